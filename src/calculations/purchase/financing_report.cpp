// Calculation 4's printed report: costs, financing means, subsidies, tax items and burden.
#include "calculations/purchase/financing_report.h"

#include <string>

#include "finance/financing_case.h"
#include "base/cp437.h"
#include "base/date_time.h"
#include "base/dos_error.h"
#include "printing/printer_lines.h"
#include "shell/error_trap.h"
#include "shell/program.h"

namespace kelvorati {
namespace {

// A line of text and an amount right behind it.
void Item(PrinterLines& out, std::string_view label, float value) {
  out.Text(label).Amount(value).EndLine();
}

// A financing mean: its amount at column 47, its monthly cost at column 65.
void Mean(PrinterLines& out, std::string_view label, float amount, float monthly) {
  out.Text(label).Column(47).Amount(amount).Column(65).Amount(monthly).EndLine();
}

// A condition of a financing mean, at column 24.
void Condition(PrinterLines& out, std::string_view label, float value) {
  out.Text(label).Column(24).Amount(value).EndLine();
}

// Square metres times DM per square metre, a year's and a month's amount.
void AreaLine(PrinterLines& out, std::string_view label, float area, float perArea, float year,
              float monthly) {
  out.Text(label).Column(24).Amount(area).Column(30).Text("qm x").Column(36).Amount(perArea);
  out.Column(42).Text("DM=").Column(47).Amount(year).Column(65).Amount(monthly).EndLine();
}

// A tax item whose amount stands at column 47.
void TaxItem(PrinterLines& out, std::string_view label, float value) {
  out.Text(label).Column(47).Amount(value).EndLine();
}

// The whole-number masks that put the last digit of a value into a given column.
std::string WholeMask(int last_col) {
  return std::string(static_cast<size_t>(last_col), '#');
}

// Date, title, customer and object.
void HeadLines(PrinterLines& out, const FinancingCase& c, const DateTime& today) {
  out.Text(ReportDateLine(today)).EndLine();
  out.Text("                          FINANZIERUNGSBERECHNUNG").EndLine();
  out.EndLine();
  out.Text(" Kunde : ").Zone().Text(c.customerName).EndLine();
  out.Text(" Objekt: ").Zone().Text(c.objectName).EndLine();
  out.Text(std::string(78, '\xCD')).EndLine();
}

// The twelve cost items and their total.
void CostLines(PrinterLines& out, const FinancingCase& c) {
  Item(out, " Grundstückskosten            DM "_cp, c.landCost);
  Item(out, " Erschließungskosten          DM "_cp, c.developmentCost);
  Item(out, " Baukosten ETW/Wohnhaus       DM ", c.buildingCost);
  Item(out, "           Garage             DM ", c.garageCost);
  Item(out, " Außenanlagen                 DM "_cp, c.outdoorCost);
  Item(out, " Grunderwerbssteuer           DM ", c.transferTax);
  Item(out, " Notarkosten                  DM ", c.notaryCost);
  Item(out, " Maklergebühren               DM "_cp, c.brokerCost);
  Item(out, " Schätzkosten                 DM "_cp, c.valuationCost);
  Item(out, " Disagio                      DM ", c.disagio);
  Item(out, " Zwischenfinanzierungszinsen  DM ", c.interimInterest);
  Item(out, " Darlehensbearbeitungskosten  DM ", c.loanFee);
  out.EndLine();
  Item(out, " ≡≡≡≡≡≡≡ GESAMTKOSTEN ≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡ DM : "_cp, c.totalCost);
}

// The financing means with their conditions and the financing total; fills in ownFundsTotal.
void MeansLines(PrinterLines& out, FinancingCase& c) {
  out.Text(std::string(78, '\xC4')).EndLine();
  out.Text("  FINANZIERUNGSMITTEL       KONDITIONEN      BETRAG in DM    MTL.KOSTEN in DM ").EndLine();
  out.Text(std::string(79, '\xC4')).EndLine();

  Item(out, " Eigenkapital         :                       ", c.equity);
  Item(out, " Eigenleistung        :                       ", c.ownWork);
  ComputeOwnFundsTotal(c);
  Item(out, std::string(46, ' '), c.ownFundsTotal);
  Mean(out, " Öffentliche Mittel   :"_cp, c.publicAmount, c.publicMonthly);
  Condition(out, " ├──  Zinsen  in %    :"_cp, c.publicRate);
  Condition(out, " └──  Tilgung in %    :"_cp, c.publicRepayment);
  Mean(out, " Hypothek z.Zt.       :", c.mortgageAmount, c.mortgageMonthly);
  Condition(out, " ├──  Zinsen  in %    :"_cp, c.mortgageRate);
  Condition(out, " ├──  Tilgung in %    :"_cp, c.mortgageRepayment);
  Condition(out, " ├──  Auszahlung in % :"_cp, c.mortgagePayout);
  Condition(out, " └──  Anz.Jahre fest  :"_cp, c.mortgageFixedYears);
  Mean(out, " Bausparvertragssumme :", c.savingsContract, c.savingsMonthly);
  Condition(out, " ├──  Guthaben     DM :"_cp, c.savingsBalance);
  Condition(out, " └┬─  Darlehen     DM :"_cp, c.savingsLoan);
  Condition(out, "  ├─  Zinsen  in %    :"_cp, c.savingsLoanRate);
  Condition(out, "  └─  Tilgung in %    :"_cp, c.savingsLoanRepayment);
  Mean(out, " ≡≡≡≡≡≡≡ GESAMTFINANZIERUNGSSUMME ≡≡≡≡≡≡ DM : "_cp, c.financingTotal, c.financingMonthly);
  out.Text(std::string(79, '\xC4')).EndLine();
}

// Subsidy and rent, the tax items down to the total tax saving, and the housing benefit; fills in
// taxSavingTotal.
void SubsidyAndTaxLines(PrinterLines& out, FinancingCase& c) {
  AreaLine(out, " - Aufwendungsdarlehen:", c.subsidyArea, c.subsidyPerArea, c.subsidyYear, c.subsidyMonthly);
  AreaLine(out, " - Mieteinnahme       :", c.rentArea, c.rentPerArea, c.rentYear, c.rentMonthly);
  out.Text(" Steuersparnis _______:").EndLine();
  TaxItem(out, " Einkommen ALT p.a.   :", c.incomeOld);
  // Each deduction line is " -" alone; its percentage, label and amount follow on the next line.
  out.Text(" -").EndLine();
  out.Column(2)
      .Amount(c.pricePercent)
      .Column(7)
      .Text("% vom Kaufpreis :")
      .Column(47)
      .Amount(c.priceDeduction);
  out.EndLine();
  out.Text(" -").EndLine();
  out.Column(2).Amount(c.landPercent).Column(7).Text("% v.50% Landpr. :").Column(47).Amount(c.landDeduction);
  out.EndLine();
  TaxItem(out, " - Schuldzins (Zweif.):", c.debtInterest);
  TaxItem(out, " Einkommen NEU p.a.   :", c.incomeNew);
  out.Text(" Baukindergeld        :").EndLine();
  out.Text(" │ Kind(er) x   DM    :"_cp).EndLine();
  out.Text(" └"_cp).Column(5).Amount(c.childCount).Column(16).Amount(c.childAmount);
  out.Column(47).Amount(c.childTotal).EndLine();
  ComputeTaxSavingTotal(c);
  TaxItem(out, " Ges.Steuerersparnis  :", c.taxSavingTotal);
  TaxItem(out, " - Wohngeld    p.a.   :", c.housingBenefitYear);
  out.Mask(c.housingBenefitMonthly, WholeMask(68)).EndLine();
}

// The monthly burden without and with the running costs.
void BurdenLines(PrinterLines& out, const FinancingCase& c) {
  out.Text(" ≡≡≡≡≡ MONATLICHE NETTO - BELASTUNG ≡≡≡≡ DM : "_cp).Column(65).Amount(c.burdenWithout).EndLine();
  out.Text(" zzgl.Bewirt-         :").EndLine();
  out.Text(" -schaftungskosten    :").EndLine();
  out.Mask(c.runningCosts, WholeMask(69)).EndLine();
  out.Text(" ≡ GESAMTAUFWAND FÜR DIE/DAS EIGENE ETW/HAUS ≡ DM :"_cp).EndLine();
  out.Mask(c.burdenWith, WholeMask(69)).EndLine();
}

}  // namespace

std::vector<std::string> FinancingReportLines(FinancingCase& c, const DateTime& today) {
  PrinterLines out;
  HeadLines(out, c, today);
  CostLines(out, c);
  MeansLines(out, c);
  SubsidyAndTaxLines(out, c);
  BurdenLines(out, c);
  return out.Lines();
}

void PrintFinancingReport(Program& program, FinancingCase& c) {
  PrinterDevice& printer = program.platform.Printer();
  const std::vector<std::string> lines = FinancingReportLines(c, program.platform.Now());
  try {
    for (const std::string& line : lines) printer.Write(line);
  } catch (const DosError&) {
    // A report the printer cut short is over: what came out is handed on as it is, so that the
    // next D starts a printout of its own rather than going on inside this one.
    EndCutPrintout(program);
    throw;
  }
  EndPrintout(program);
}

}  // namespace kelvorati
