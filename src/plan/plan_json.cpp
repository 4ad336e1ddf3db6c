// The plans as JSON, for programs that read them on.
#include "plan/plan_json.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace kelvorati::plan {
namespace {

using Json = nlohmann::ordered_json;

// Cents as euros: the shortest decimal that reads back as the same double is the amount itself.
double Euros(Cents cents) {
  return static_cast<double>(cents) / 100;
}
double Percent(RatePercent rate) {
  return static_cast<double>(rate) / kRateUnitsPerPercent;
}
double Hundredths(int hundredths) {
  return hundredths / 100.0;
}
std::string Month(PlanMonth m) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", m.Year(), m.Month());
  return text;
}

Json Loan(const LoanSchedule& loan) {
  const LoanTerms& t = loan.terms;
  const LoanFigures& f = loan.figures;
  Json j;
  j["name"] = t.name;
  j["betrag"] = Euros(t.amount);
  j["sollzins"] = Percent(t.nominalRate);
  j["tilgung"] = t.initialRepayment ? Json(Percent(*t.initialRepayment)) : Json();
  j["rate"] = Euros(f.payment);
  j["zinsbindung"] = t.fixedYears ? Json(*t.fixedYears) : Json();
  j["anschlusszins"] = Percent(t.followUpRate.value_or(t.nominalRate));
  j["anschlussrate"] = Euros(t.followUpPayment.value_or(f.payment));
  j["tilgungsfrei"] = t.repaymentFreeYears;
  j["auszahlung"] = Percent(t.payoutPercent);
  j["gebuehren"] = Euros(t.fees);
  j["ende_zinsbindung"] = f.fixedEnd ? Json(Month(*f.fixedEnd)) : Json();
  j["restschuld_ende_zinsbindung"] = f.fixedEnd ? Json(Euros(f.debtAtFixedEnd)) : Json();
  j["zinsen_bis_ende_zinsbindung"] = f.fixedEnd ? Json(Euros(f.interestToFixedEnd)) : Json();
  j["laufzeit_monate"] = f.months;
  j["laufzeit_jahre"] = f.months / 12;
  j["laufzeit_restmonate"] = f.months % 12;
  j["letzte_rate"] = Euros(f.lastPayment);
  j["letzter_monat"] = Month(f.lastMonth);
  j["summe_zinsen"] = Euros(f.totalInterest);
  j["summe_sondertilgungen"] = Euros(f.totalSpecial);
  j["summe_zahlungen"] = Euros(f.totalPaid);
  j["effektivzins"] = Hundredths(f.effectiveRateHundredths);
  Json years = Json::array();
  for (const ScheduleYear& y : loan.years) {
    years.push_back({{"jahr", y.year},
                     {"zinsen", Euros(y.interest)},
                     {"tilgung", Euros(y.repayment)},
                     {"sondertilgung", Euros(y.special)},
                     {"restschuld", Euros(y.debtAtEnd)}});
  }
  j["jahre"] = std::move(years);
  Json months = Json::array();
  for (const ScheduleMonth& m : loan.months) {
    months.push_back({{"monat", Month(m.month)},
                      {"sollzins", Percent(m.rate)},
                      {"zahlung", Euros(m.payment)},
                      {"zinsen", Euros(m.interest)},
                      {"tilgung", Euros(m.repayment)},
                      {"sondertilgung", Euros(m.special)},
                      {"restschuld", Euros(m.debtAfter)}});
  }
  j["monate"] = std::move(months);
  return j;
}

Json Plan(const PlanRun& run) {
  const FinancingSchedule& s = run.schedule;
  Json j;
  j["datei"] = run.file.path;
  j["name"] = s.plan.name;
  j["beginn"] = Month(s.plan.start);
  Json loans = Json::array();
  for (const LoanSchedule& loan : s.loans) loans.push_back(Loan(loan));
  j["darlehen"] = std::move(loans);
  Json burden = Json::array();
  for (const BurdenStep& step : s.burden) burden.push_back({{"ab", Month(step.from)}, {"betrag", Euros(step.amount)}});
  j["gesamt"] = {{"betrag", Euros(s.totalAmount)},
                 {"belastung", std::move(burden)},
                 {"restschuld_ende_zinsbindungen", Euros(s.debtAtFixedEnds)},
                 {"zinsen_bis_ende_zinsbindungen", Euros(s.interestToFixedEnds)},
                 {"letzter_monat", Month(s.lastMonth)},
                 {"summe_zinsen", Euros(s.totalInterest)},
                 {"summe_sondertilgungen", Euros(s.totalSpecial)},
                 {"summe_zahlungen", Euros(s.totalPaid)},
                 {"effektivzins", Hundredths(s.effectiveRateHundredths)}};
  return j;
}

}  // namespace

std::string PlanJson(const std::vector<PlanRun>& runs) {
  Json plans = Json::array();
  for (const PlanRun& run : runs) plans.push_back(Plan(run));
  return Json{{"plaene", std::move(plans)}}.dump(2) + "\n";
}

}  // namespace kelvorati::plan
