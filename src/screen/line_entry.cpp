#include "screen/line_entry.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/dos_error.h"
#include "machine/platform.h"

namespace kelvorati {
namespace {

// The cells of one entry field and what they show of the line typed so far.
class EntryField {
 public:
  EntryField(TextDisplay& text, int last_col)
      : text_(text), row_(text.CursorRow()), first_col_(text.CursorCol()) {
    width_ = std::max(1, std::min(last_col, TextDisplay::kCols) - first_col_ + 1);
  }

  // While typing, the end of the line shows, with a free cell for the cursor once the line fills
  // the field.
  void ShowEnd(const std::string& line) {
    const int length = static_cast<int>(line.size());
    const int visible = length < width_ ? length : std::max(1, width_ - 1);
    Show(line.substr(static_cast<size_t>(length - visible)));
    text_.Locate(row_, std::min(first_col_ + visible, first_col_ + width_ - 1));
  }

  // A finished entry shows from its beginning.
  void ShowStart(const std::string& line) {
    Show(line.substr(0, std::min(line.size(), static_cast<size_t>(width_))));
  }

 private:
  void Show(const std::string& part) {
    text_.Locate(row_, first_col_);
    const int length = static_cast<int>(part.size());
    text_.Print(part + std::string(static_cast<size_t>(std::max(0, shown_ - length)), ' '));
    shown_ = length;
  }

  TextDisplay& text_;
  int row_;
  int first_col_;
  int width_ = 1;
  int shown_ = 0;  // cells written so far; blanked again when the line gets shorter
};

// Control characters are editing keys or nothing; they never become part of the line.
bool IsPrintable(Key key) { return !key.IsExtended() && key.code >= 32; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipBlanksAndTabs(std::string_view entry) {
  size_t start = entry.find_first_not_of(" \t");
  return start == std::string_view::npos ? entry.size() : start;
}

// The decimal exponent of the first significant digit of an unsigned mantissa, 0 for 1–9.99…
long long LeadingExponent(std::string_view mantissa) {
  size_t point = mantissa.find('.');
  std::string_view integer = mantissa.substr(0, point);
  size_t first = integer.find_first_not_of('0');
  if (first != std::string_view::npos) return static_cast<long long>(integer.size() - first) - 1;
  if (point == std::string_view::npos) return 0;
  std::string_view fraction = mantissa.substr(point + 1);
  size_t nonzero = fraction.find_first_not_of('0');
  return nonzero == std::string_view::npos ? 0 : -static_cast<long long>(nonzero) - 1;
}

}  // namespace

std::string ReadLine(Platform& platform, int last_col, int max_chars) {
  TextDisplay& text = platform.Text();
  EntryField field(text, last_col);
  std::string line;
  text.SetCursorVisible(true);
  for (;;) {
    const Key key = platform.WaitForKey();
    if (key == keys::Enter) break;
    if (key == keys::Backspace || key == keys::Left) {
      if (!line.empty()) line.pop_back();
    } else if (key == keys::Esc) {
      line.clear();
    } else if (IsPrintable(key) && static_cast<int>(line.size()) < max_chars) {
      line += static_cast<char>(key.code);
    } else {
      continue;
    }
    field.ShowEnd(line);
  }
  field.ShowStart(line);
  text.SetCursorVisible(false);
  text.NewLine();
  // The clock stood still while the line was read; the step after it shows the time again.
  platform.ServiceTimerEvent();
  return line;
}

float LineNumber(std::string_view entry) {
  entry.remove_prefix(SkipBlanksAndTabs(entry));
  size_t i = 0;
  const auto digits = [&] {
    size_t from = i;
    while (i < entry.size() && IsDigit(entry[i])) ++i;
    return i - from;
  };
  bool negative = false;
  if (i < entry.size() && (entry[i] == '+' || entry[i] == '-')) negative = entry[i++] == '-';
  const size_t mantissa_start = i;
  size_t mantissa_digits = digits();
  if (i < entry.size() && entry[i] == '.') {
    ++i;
    mantissa_digits += digits();
  }
  if (mantissa_digits == 0) return 0;
  std::string number(entry.substr(mantissa_start, i - mantissa_start));
  const std::string mantissa = number;

  // The exponent counts only with at least one digit after the letter (and its sign).
  long long exponent = 0;
  if (i < entry.size() && (entry[i] == 'E' || entry[i] == 'e' || entry[i] == 'D' || entry[i] == 'd')) {
    size_t mark = i++;
    bool exponent_negative = false;
    if (i < entry.size() && (entry[i] == '+' || entry[i] == '-')) exponent_negative = entry[i++] == '-';
    if (i < entry.size() && IsDigit(entry[i])) {
      for (; i < entry.size() && IsDigit(entry[i]); ++i) {
        // Far beyond any float: no need to count further, and no overflow of the count.
        if (exponent < 100000) exponent = exponent * 10 + (entry[i] - '0');
      }
      if (exponent_negative) exponent = -exponent;
      number += "e" + std::to_string(exponent);
    } else {
      i = mark;
    }
  }

  float value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Out of range either way: too large is an overflow for the trap, too small is 0.
    if (LeadingExponent(mantissa) + exponent > 0) throw DosError(dos_codes::kOverflow, "overflow");
    value = 0;
  }
  if (!std::isfinite(value)) throw DosError(dos_codes::kOverflow, "overflow");
  return negative ? -value : value;
}

std::string LineText(std::string_view entry) {
  entry.remove_prefix(SkipBlanksAndTabs(entry));
  if (!entry.empty() && entry.front() == '"') {
    entry.remove_prefix(1);
    return std::string(entry.substr(0, entry.find('"')));
  }
  return std::string(entry.substr(0, entry.find(',')));
}

}  // namespace kelvorati
