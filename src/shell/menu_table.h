#pragma once

#include "shell/entry_points.h"

namespace kelvorati {

// The main menu's rows 12–21, both columns, every text exactly 34 characters (UTF-8 here).
struct MenuRow {
  // Left: the calculation. `item` is what the menu bar repaints (items 1 to 5 carry the "*");
  // the screen is first drawn with `drawn`, which the items cover at once.
  const char* item;
  const char* drawn;
  EntryPoint entry;
  // Right: the information texts and quitting. Where `info_file` is set, the letter in the
  // brackets of `right` opens that text.
  const char* right;
  const char* info_file;
};

inline constexpr MenuRow kMenuRows[10] = {
    {"*<1> HAUSKAUF ODER MIETE ?        ", " <1> HAUSKAUF ODER MIETE ?        ", EntryPoint::RentOrBuy,
     " <I> ALLGEMEINE PROGRAMMINFO      ", "HANDBUCH.TXT"},
    {"*<2> FINANZIELLE BELASTBARKEIT    ", " <2> FINANZIELLE BELASTBARKEIT    ", EntryPoint::Affordability,
     " <S> STEUERTIPS                   ", "STEUERTP.TXT"},
    {"*<3> WERTERMITTLUNG               ", " <3> VERKEHRSWERTERMITTLUNG       ", EntryPoint::Valuation,
     " <F> FINANZIERUNGSTIPS            ", "FINANZTP.TXT"},
    {"*<4> FINANZIERUNGSBERECHNUNG      ", " <4> FINANZIERUNGSBERECHNUNG      ", EntryPoint::Financing,
     " <C> CHECKLISTE                   ", "CHECKLST.TXT"},
    {"*<5> KOSTENPLAN FÜR IHR EIGENHEIM ", " <5> KOSTENPLAN FÜR IHR EIGENHEIM ", EntryPoint::CostPlan,
     "                                  ", nullptr},
    {" <6> BAUSPAREN I                  ", " <6> BAUSPAREN I                  ", EntryPoint::BuildingSavings,
     "                                  ", nullptr},
    {" <7> HYPOTHEKENTILGUNGSPLAN I     ", " <7> HYPOTHEKENTILGUNGSPLAN I     ", EntryPoint::AnnuityPlan,
     " <Q> QUIT - ENDE KELVORATI 4.0    ", nullptr},
    {" <8> HYPOTHEKENTILGUNGSPLAN II    ", " <8> HYPOTHEKENTILGUNGSPLAN II    ", EntryPoint::EqualInstalmentPlan,
     "----------------------------------", nullptr},
    {" <9> HYPOTHEKENRESTSCHULD         ", " <9> HYPOTHEKENRESTSCHULD         ", EntryPoint::RemainingDebt,
     " <M> VANTOMIRIX - PRODUKTINFO     ", "WERBUNG.TXT"},
    {" <0> HYPOTHEKENTILGUNGSDAUER      ", " <0> HYPOTHEKENTILGUNGSDAUER      ", EntryPoint::RepaymentDuration,
     "                                  ", nullptr},
};

// The letter of an information text's row: the one in its brackets.
constexpr char InfoLetter(const MenuRow& row) { return row.right[2]; }

}  // namespace kelvorati
