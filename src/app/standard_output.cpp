#include "app/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace kelvorati {

std::string CloseStandardOutput() {
  // A stream that failed earlier has dropped what came after without a word, and the cause is
  // long gone from errno; a write of what is still buffered, tried once more, names it again.
  const bool failed_before = !std::cout || std::ferror(stdout) != 0;
  std::cout.clear();
  errno = 0;
  std::cout.flush();
  int error_number = 0;
  if (std::fflush(stdout) != 0 || !std::cout) error_number = errno;
  if (std::fclose(stdout) != 0 && error_number == 0) error_number = errno;
  if (error_number == 0 && !failed_before) return {};
  if (error_number == 0) {
    // Nothing was left to try again with: say so, though not why.
    return "part of it was lost";
  }
  return std::strerror(error_number);
}
}  // namespace kelvorati
