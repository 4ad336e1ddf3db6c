#pragma once

namespace kelvorati {

// The right column of the main menu's rows 12–21: the information texts and quitting, every text
// exactly 34 characters. Where `info_file` is set, the letter in the brackets of `text` opens that
// text. The left column is the calculation table's.
struct InfoMenuRow {
  const char* text;
  const char* info_file;
};

inline constexpr InfoMenuRow kInfoMenuRows[10] = {
    {" <I> ALLGEMEINE PROGRAMMINFO      ", "HANDBUCH.TXT"},
    {" <S> STEUERTIPS                   ", "STEUERTP.TXT"},
    {" <F> FINANZIERUNGSTIPS            ", "FINANZTP.TXT"},
    {" <C> CHECKLISTE                   ", "CHECKLST.TXT"},
    {"                                  ", nullptr},
    {"                                  ", nullptr},
    {" <Q> QUIT - ENDE KELVORATI 4.0    ", nullptr},
    {"----------------------------------", nullptr},
    {" <M> VANTOMIRIX - PRODUKTINFO     ", "WERBUNG.TXT"},
    {"                                  ", nullptr},
};

// The letter of an information text's row: the one in its brackets.
constexpr char InfoLetter(const InfoMenuRow& row) { return row.text[2]; }

}  // namespace kelvorati
