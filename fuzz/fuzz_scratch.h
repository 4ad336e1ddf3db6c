#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace kelvorati::fuzz {

// A folder of this fuzzer process's own in the temporary folder (the fuzz target's run folder),
// made the current directory once: whatever a target writes (a file to read back, a printout a
// fuzzed option asks for) stays in there and no two fuzzer processes share it.
inline const std::filesystem::path& ScratchDirectory(const char* target) {
  static const std::filesystem::path dir = [target] {
    auto d = std::filesystem::temp_directory_path() /
             ("kelvorati_" + std::string(target) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::filesystem::current_path(d);
    return d;
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace kelvorati::fuzz
