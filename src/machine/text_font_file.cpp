#include "machine/text_font_file.h"

#include <stdexcept>

#include "base/dos_error.h"
#include "machine/platform.h"

namespace kelvorati {

TextFont LoadTextFont(const Platform& platform) {
  try {
    return TextFont::FromFileBytes(platform.ReadDataFile(TextFont::kFileName));
  } catch (const DosError&) {
  } catch (const std::invalid_argument&) {
  }
  return TextFont::Boxes();
}

}  // namespace kelvorati
