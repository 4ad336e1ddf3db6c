#pragma once

#include <string>
#include <string_view>

namespace kelvorati {

// The plain number format of numbers written without a mask: " " or "-", up to 16 significant
// digits of the value held in memory (a single 6.8 is 6.800000190734863), no 0 before the point,
// no trailing zeros or bare point, one blank after. Pass a float as it is: the double it widens to
// is exactly the value held in memory.
std::string FormatPlain(double value);

// A format mask such as "#########.##": rounded to the mask's decimals (halves away from zero, on
// the exact binary value), right-aligned, one 0 before the point below 1, a minus sign takes a
// position, "%" followed by the full number when the value is too wide. Characters of the mask
// other than "#" and "." (a trailing blank, for instance) are written as they stand.
std::string FormatMask(double value, std::string_view mask);

// FormatMask for a mask written where only `room` cells are left before the frame. A too-wide
// value whose full digits would not fit is shown behind "%" with the seven significant digits of
// single precision and its exponent ("%5.359627E+24"), so it never runs over the frame.
std::string FormatMaskWithin(double value, std::string_view mask, std::size_t room);

// The plain number format of a single with only the digits it holds for the value typed: 10.3
// rather than 10.30000019073486.
std::string FormatPlainShortest(float value);

// The number input rule: leading blanks are skipped, then digits and "."; reading stops at the
// first character that does not fit, an empty text is 0 ("1.2.3" is 1.2, "1 2" is 1).
double ParseNumber(std::string_view text);

}  // namespace kelvorati
