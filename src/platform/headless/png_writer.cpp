#include "platform/headless/png_writer.h"

#include <stdexcept>

#include "platform/platform.h"

namespace kelvorati {

void WriteDisplayPng(const Platform&, const std::string& path) {
  throw std::runtime_error("PNG output is not available yet: " + path);
}

}  // namespace kelvorati
