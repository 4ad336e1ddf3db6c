// The German text report of a financing plan, and the comparison of several.
#include "plan/plan_report.h"

#include <algorithm>
#include <cstdlib>

namespace kelvorati::plan {
namespace {

constexpr const char* kMonthNames[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Characters, not bytes: the report is UTF-8 and its columns are counted as they are seen.
size_t Width(const std::string& text) {
  size_t width = 0;
  for (unsigned char c : text) width += (c & 0xC0) != 0x80;
  return width;
}

std::string PadRight(std::string text, size_t width) {
  const size_t have = Width(text);
  if (have < width) text.append(width - have, ' ');
  return text;
}

std::string PadLeft(const std::string& text, size_t width) {
  const size_t have = Width(text);
  return have < width ? std::string(width - have, ' ') + text : text;
}

// A text cut to `width` characters, never inside a character.
std::string Cut(const std::string& text, size_t width) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == width) return text.substr(0, i);
  }
  return text;
}

// The last `width` characters of a text.
std::string KeepEnd(const std::string& text, size_t width) {
  size_t chars = 0;
  for (size_t i = text.size(); i-- > 0;) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++chars == width) return text.substr(i);
  }
  return text;
}

// A line of key figures: the label, then the value ending at column 62.
std::string Figure(const std::string& label, const std::string& value) {
  return PadRight("  " + label, 40) + PadLeft(value, 22);
}

std::string Euro(Cents cents) {
  return GermanAmount(cents) + " €";
}

std::string Percent(RatePercent rate) {
  return GermanPercent(rate) + " %";
}

std::string Hundredths(int hundredths) {
  return GermanPercent(static_cast<RatePercent>(hundredths) * (kRateUnitsPerPercent / 100)) + " %";
}

std::string LongMonth(PlanMonth month) {
  return std::string(kMonthNames[month.Month() - 1]) + " " + std::to_string(month.Year());
}

void LoanLines(std::vector<std::string>& lines, const LoanSchedule& loan, size_t number) {
  const LoanTerms& terms = loan.terms;
  const LoanFigures& f = loan.figures;
  lines.push_back("Darlehen " + std::to_string(number) + ": " + terms.name);
  lines.push_back(Figure("Darlehensbetrag", Euro(terms.amount)));
  if (terms.payoutPercent != 100 * kRateUnitsPerPercent || terms.fees != 0) {
    lines.push_back(Figure("Auszahlung " + Percent(terms.payoutPercent), Euro(PercentOf(terms.amount, terms.payoutPercent))));
    lines.push_back(Figure("Gebühren", Euro(terms.fees)));
  }
  lines.push_back(Figure("Sollzins", Percent(terms.nominalRate)));
  if (terms.initialRepayment) lines.push_back(Figure("Anfängliche Tilgung", Percent(*terms.initialRepayment)));
  if (terms.repaymentFreeYears > 0) {
    const PlanMonth last = loan.months.front().month + (terms.repaymentFreeYears * 12 - 1);
    lines.push_back(Figure("Tilgungsfrei bis " + MonthText(last) + ", Zinsen anfangs",
                           Euro(loan.months.front().payment)));
  }
  lines.push_back(Figure("Monatliche Rate", Euro(f.payment)));
  if (terms.fixedYears) {
    lines.push_back(Figure("Zinsbindung", std::to_string(*terms.fixedYears) + " Jahre"));
    if (f.fixedEnd) {
      lines.push_back(Figure("Restschuld Ende Zinsbindung " + MonthText(*f.fixedEnd), Euro(f.debtAtFixedEnd)));
      lines.push_back(Figure("Zinsen bis Ende Zinsbindung", Euro(f.interestToFixedEnd)));
      if (f.debtAtFixedEnd > 0) {
        lines.push_back(Figure("Danach Sollzins", Percent(terms.followUpRate.value_or(terms.nominalRate))));
        lines.push_back(Figure("Danach monatliche Rate", Euro(terms.followUpPayment.value_or(f.payment))));
      }
    } else {
      lines.push_back("  (vor Ende der Zinsbindung getilgt)");
    }
  }
  lines.push_back(Figure("Laufzeit in Monaten (Zahl der Raten)", std::to_string(f.months)));
  lines.push_back(Figure("Laufzeit", TermText(f.months)));
  lines.push_back(Figure("Letzte Rate " + MonthText(f.lastMonth), Euro(f.lastPayment)));
  lines.push_back(Figure("Summe der Zinsen", Euro(f.totalInterest)));
  if (f.totalSpecial > 0) lines.push_back(Figure("Summe der Sondertilgungen", Euro(f.totalSpecial)));
  lines.push_back(Figure("Effektiver Jahreszins", Hundredths(f.effectiveRateHundredths)));
}

void YearLines(std::vector<std::string>& lines, const LoanSchedule& loan, size_t number) {
  lines.push_back("Jahresübersicht Darlehen " + std::to_string(number) + ": " + loan.terms.name);
  lines.push_back("  Jahr" + PadLeft("Zinsen", 16) + PadLeft("Tilgung", 16) + PadLeft("Sondertilgung", 16) +
                  PadLeft("Restschuld", 16));
  for (const ScheduleYear& y : loan.years) {
    lines.push_back("  " + std::to_string(y.year) + PadLeft(GermanAmount(y.interest), 16) +
                    PadLeft(GermanAmount(y.repayment), 16) + PadLeft(GermanAmount(y.special), 16) +
                    PadLeft(GermanAmount(y.debtAtEnd), 16));
  }
}

std::string Title(const PlanRun& run) {
  return run.schedule.plan.name.empty() ? run.file.path : run.schedule.plan.name;
}

}  // namespace

std::string GermanAmount(Cents cents) {
  const bool negative = cents < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  std::string euros = std::to_string(magnitude / 100);
  for (size_t pos = euros.size(); pos > 3; pos -= 3) euros.insert(pos - 3, ".");
  const unsigned rest = static_cast<unsigned>(magnitude % 100);
  return (negative ? "-" : "") + euros + "," + static_cast<char>('0' + rest / 10) + static_cast<char>('0' + rest % 10);
}

std::string GermanPercent(RatePercent rate) {
  std::string decimals = std::to_string(rate % kRateUnitsPerPercent);
  decimals.insert(0, 5 - decimals.size(), '0');
  while (decimals.size() > 2 && decimals.back() == '0') decimals.pop_back();
  return std::to_string(rate / kRateUnitsPerPercent) + "," + decimals;
}

std::string MonthText(PlanMonth month) {
  const int m = month.Month();
  return std::string(m < 10 ? "0" : "") + std::to_string(m) + "/" + std::to_string(month.Year());
}

std::string TermText(int months) {
  std::string text = std::to_string(months / 12) + (months / 12 == 1 ? " Jahr" : " Jahre");
  if (months % 12 != 0) text += ", " + std::to_string(months % 12) + (months % 12 == 1 ? " Monat" : " Monate");
  return text;
}

std::vector<std::string> PlanReportLines(const PlanRun& run) {
  const FinancingSchedule& s = run.schedule;
  std::vector<std::string> lines;
  lines.push_back("KELVORATI 4.0 – Finanzierungsplan: " + Cut(Title(run), 43));
  lines.push_back("Datei " + Cut(run.file.path, 70));
  lines.push_back("Auszahlung " + LongMonth(s.plan.start + -1) + ", erste Rate Ende " + LongMonth(s.plan.start));
  for (size_t i = 0; i < s.loans.size(); ++i) {
    lines.push_back("");
    LoanLines(lines, s.loans[i], i + 1);
  }
  lines.push_back("");
  lines.push_back("Finanzierung gesamt");
  lines.push_back(Figure("Darlehen zusammen", Euro(s.totalAmount)));
  lines.push_back("  Monatliche Belastung");
  for (const BurdenStep& step : s.burden) lines.push_back(Figure("  ab " + MonthText(step.from), Euro(step.amount)));
  if (s.debtAtFixedEnds > 0) {
    lines.push_back(Figure("Restschuld Ende der Zinsbindungen", Euro(s.debtAtFixedEnds)));
    lines.push_back(Figure("Zinsen bis Ende der Zinsbindungen", Euro(s.interestToFixedEnds)));
  }
  lines.push_back(Figure("Letzte Zahlung", MonthText(s.lastMonth)));
  lines.push_back(Figure("Summe der Zinsen", Euro(s.totalInterest)));
  lines.push_back(Figure("Summe der Sondertilgungen", Euro(s.totalSpecial)));
  lines.push_back(Figure("Summe aller Zahlungen", Euro(s.totalPaid)));
  lines.push_back(Figure("Effektiver Jahreszins aller Darlehen", Hundredths(s.effectiveRateHundredths)));
  for (size_t i = 0; i < s.loans.size(); ++i) {
    lines.push_back("");
    YearLines(lines, s.loans[i], i + 1);
  }
  return lines;
}

std::vector<std::string> ComparisonLines(const std::vector<PlanRun>& runs) {
  constexpr size_t kLabel = 28;
  constexpr size_t kColumn = 17;
  constexpr size_t kPerBlock = 3;
  struct Row {
    const char* label;
    std::string (*value)(const PlanRun&);
  };
  static const Row kRows[] = {
      {"Datei", [](const PlanRun& r) { return r.file.path; }},
      {"Darlehen", [](const PlanRun& r) { return std::to_string(r.schedule.loans.size()); }},
      {"Darlehen zusammen", [](const PlanRun& r) { return Euro(r.schedule.totalAmount); }},
      {"Erste monatliche Belastung", [](const PlanRun& r) { return Euro(r.schedule.burden.front().amount); }},
      {"Höchste monatl. Belastung",
       [](const PlanRun& r) {
         Cents most = 0;
         for (const BurdenStep& step : r.schedule.burden) most = std::max(most, step.amount);
         return Euro(most);
       }},
      {"Restschuld Ende Zinsbindung", [](const PlanRun& r) { return Euro(r.schedule.debtAtFixedEnds); }},
      {"Zinsen bis Ende Zinsbindung", [](const PlanRun& r) { return Euro(r.schedule.interestToFixedEnds); }},
      {"Letzte Zahlung", [](const PlanRun& r) { return MonthText(r.schedule.lastMonth); }},
      {"Laufzeit in Monaten",
       [](const PlanRun& r) { return std::to_string(r.schedule.lastMonth - r.schedule.plan.start + 1); }},
      {"Summe der Zinsen", [](const PlanRun& r) { return Euro(r.schedule.totalInterest); }},
      {"Summe der Sondertilgungen", [](const PlanRun& r) { return Euro(r.schedule.totalSpecial); }},
      {"Summe aller Zahlungen", [](const PlanRun& r) { return Euro(r.schedule.totalPaid); }},
      {"Effektiver Jahreszins", [](const PlanRun& r) { return Hundredths(r.schedule.effectiveRateHundredths); }},
  };
  std::vector<std::string> lines;
  lines.push_back("KELVORATI 4.0 – Vergleich von " + std::to_string(runs.size()) + " Finanzierungsplänen");
  for (size_t first = 0; first < runs.size(); first += kPerBlock) {
    const size_t end = std::min(runs.size(), first + kPerBlock);
    lines.push_back("");
    std::string head(kLabel, ' ');
    std::string names = PadRight("Plan", kLabel);
    for (size_t i = first; i < end; ++i) {
      head += PadLeft("Plan " + std::to_string(i + 1), kColumn);
      names += PadLeft(Cut(Title(runs[i]), kColumn - 1), kColumn);
    }
    lines.push_back(head);
    lines.push_back(names);
    for (const Row& row : kRows) {
      std::string line = PadRight(row.label, kLabel);
      for (size_t i = first; i < end; ++i) {
        std::string value = row.value(runs[i]);
        // A long file name keeps its end, which tells the files apart.
        if (Width(value) > kColumn - 1) {
          value = "…" + KeepEnd(value, kColumn - 2);
        }
        line += PadLeft(value, kColumn);
      }
      lines.push_back(line);
    }
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace kelvorati::plan
