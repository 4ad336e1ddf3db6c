#pragma once

#include <string>

namespace kelvorati {

// Hands on what is still buffered for standard output and closes it. Returns why it did not all
// go out (a full disk, a closed descriptor), or an empty text when it did: output that was lost
// must not end in a status that says it was written.
std::string CloseStandardOutput();

}  // namespace kelvorati
