#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvorati::cp437 {

// The glyph the PC shows for a byte, as Unicode; codes 1–31 and 127 are the PC's symbol glyphs,
// code 0 shows as a blank.
char32_t ToUnicode(uint8_t code);
// The CP437 byte for a Unicode character, if the code page has one.
std::optional<uint8_t> FromUnicode(char32_t ch);

std::string ToUtf8(std::string_view cp437_bytes);
void AppendUtf8(std::string& out, char32_t ch);
// Decodes UTF-8 text into CP437 bytes; characters without a CP437 byte become "?".
std::string FromUtf8(std::string_view utf8);
// Decodes one UTF-8 character at pos (advanced past it); malformed bytes are returned one by one.
char32_t DecodeUtf8(std::string_view utf8, size_t& pos);

}  // namespace kelvorati::cp437

namespace kelvorati {
// The program's own texts are written in the source as UTF-8 and used as CP437 bytes:
// "(N)ÄCHSTE"_cp is the byte string the PC would hold.
inline std::string operator""_cp(const char* text, size_t length) {
  return cp437::FromUtf8(std::string_view(text, length));
}
}  // namespace kelvorati
