#include "finance/plan/plan_schedule.h"

#include <gtest/gtest.h>

#include <numeric>

#include "finance/plan/effective_rate.h"
#include "plan/plan_file.h"
#include "plan/plan_run.h"

namespace kelvorati::plan {
namespace {

constexpr RatePercent Pct(double percent) {
  return static_cast<RatePercent>(percent * kRateUnitsPerPercent + 0.5);
}

TEST(PlanMoney, MonthlyInterestRoundsHalvesAwayFromZero) {
  struct Case {
    Cents debt;
    RatePercent rate;
    Cents interest;
  } cases[] = {
      {100, Pct(6), 1},          // 0.5 cent exactly
      {100, Pct(18), 2},         // 1.5 cents exactly
      {-100, Pct(6), -1},        // a half below zero goes down
      {99, Pct(6), 0},           // 0.495 cent
      {30000000, Pct(3.5), 87500},
      {29390280, Pct(3.5), 85722},  // 857.2165 euros
      {100000000000000, Pct(100), 8333333333333},  // the largest amount a file may hold, at 100 %
  };
  for (const Case& c : cases)
    EXPECT_EQ(MonthlyInterest(c.debt, c.rate), c.interest) << c.debt << " at " << c.rate;
}

TEST(EffectiveRate, SolvesTheEquationOfTwelveEqualMonths) {
  struct Case {
    std::vector<CashFlow> flows;
    int hundredths;
    const char* why;
  } cases[] = {
      {{{0, -10000}, {12, 11000}}, 1000, "one year, one payment"},
      {{{0, -10000}, {6, 10500}}, 1025, "half a year counts as t = 1/2"},
      {{{0, -10000}, {12, 10000}}, 0, "nothing paid for the money"},
      {{{0, -10000}, {12, 9000}}, -1000, "less paid back than paid out"},
      {{{0, -1}, {12, 100000000}}, 100000000, "beyond all meaning, held at a million percent"},
  };
  for (const Case& c : cases) EXPECT_EQ(RateInHundredths(EffectiveAnnualRate(c.flows)), c.hundredths) << c.why;
}

// The worked figures of an offer, computed from the example file as a user writes it.
TEST(FinancingPlan, ExampleOfferGivesTheWorkedFigures) {
  const PlanRun run = LoadPlan(KELVORATI_SOURCE_DIR "/doc/examples/angebot-hausbank.toml");
  ASSERT_EQ(run.schedule.loans.size(), 1u);
  const LoanFigures& f = run.schedule.loans[0].figures;
  EXPECT_EQ(f.payment, 137500);
  ASSERT_TRUE(f.fixedEnd);
  EXPECT_EQ(*f.fixedEnd, PlanMonth::Of(2036, 12));
  EXPECT_EQ(f.debtAtFixedEnd, 22828370);
  EXPECT_EQ(f.interestToFixedEnd, 9328370);
  EXPECT_EQ(f.months, 348);
  EXPECT_EQ(f.lastPayment, 46808);
  EXPECT_EQ(f.totalInterest, 17759308);
  EXPECT_EQ(f.effectiveRateHundredths, 356);
}

TEST(FinancingPlan, FivePercentNominalIsFivePointOneTwoEffective) {
  const PlanRun run = ComputePlan(ParsePlanFile(
      "beginn = \"2027-01\"\n[[darlehen]]\nbetrag = 300000\nsollzins = 5\ntilgung = 2\nzinsbindung = 10\n", "p.toml"));
  EXPECT_EQ(run.schedule.loans[0].figures.effectiveRateHundredths, 512);
}

// Plans of every kind; each schedule must hold the invariants of the counting.
const char* const kPlans[] = {
    // one loan, no fixed period
    "beginn = \"2027-01\"\n[[darlehen]]\nbetrag = 300000\nsollzins = 3.5\ntilgung = 2\n",
    // three loans: a bank loan with a follow-up rate and payment, a KfW loan with repayment-free
    // years, a small loan with a monthly payment given
    "beginn = \"2026-07\"\n"
    "[[darlehen]]\nbetrag = 250000\nsollzins = 3.71\ntilgung = 1.5\nzinsbindung = 15\n"
    "anschlusszins = 5.25\nanschlussrate = 1800\n"
    "[[darlehen]]\nname = \"KfW\"\nbetrag = 100000\nsollzins = 2.03\ntilgung = 3\ntilgungsfrei = 2\nzinsbindung = 10\n"
    "[[darlehen]]\nbetrag = 30000.55\nsollzins = 4.9\nrate = 555.55\n",
    // special repayments once and yearly, one of them far beyond the end
    "beginn = \"2027-01\"\n[[darlehen]]\nbetrag = 200000\nsollzins = 4\ntilgung = 3\nzinsbindung = 10\n"
    "sondertilgung = [ { monat = \"2030-12\", betrag = 10000.00 },\n"
    "  { jaehrlich = 5000, ab = \"2028-12\", bis = \"2036-12\" }, { monat = \"2090-01\", betrag = 1 } ]\n",
    // a special repayment larger than the debt left
    "beginn = \"2027-01\"\n[[darlehen]]\nbetrag = 50000\nsollzins = 3\ntilgung = 5\n"
    "sondertilgung = [ { monat = \"2029-06\", betrag = 1000000 } ]\n",
    // a Disagio with fees
    "beginn = \"2027-03\"\n[[darlehen]]\nbetrag = 180000\nsollzins = 2.95\ntilgung = 2.5\nzinsbindung = 5\n"
    "auszahlung = 96.5\ngebuehren = 1250.50\n",
    // no interest at all
    "beginn = \"2027-01\"\n[[darlehen]]\nbetrag = 12000\nsollzins = 0\nrate = 700\n",
};

TEST(FinancingPlan, EveryScheduleAddsUpToTheCent) {
  for (const char* text : kPlans) {
    const PlanRun run = ComputePlan(ParsePlanFile(text, "p.toml"));
    Cents all_paid = 0;
    for (const LoanSchedule& loan : run.schedule.loans) {
      SCOPED_TRACE(std::string(text) + " / " + loan.terms.name);
      Cents debt = loan.terms.amount;
      Cents repaid = 0;
      for (const ScheduleMonth& m : loan.months) {
        ASSERT_EQ(m.interest + m.repayment, m.payment);
        ASSERT_EQ(m.interest, MonthlyInterest(debt, m.rate));
        ASSERT_GE(m.repayment, 0);
        ASSERT_GE(m.special, 0);
        debt -= m.repayment + m.special;
        ASSERT_EQ(m.debtAfter, debt);
        ASSERT_GE(debt, 0);
        repaid += m.repayment + m.special;
      }
      EXPECT_EQ(loan.months.back().debtAfter, 0);
      EXPECT_EQ(repaid, loan.terms.amount);
      Cents year_interest = 0;
      for (const ScheduleYear& y : loan.years) year_interest += y.interest;
      EXPECT_EQ(year_interest, loan.figures.totalInterest);
      EXPECT_EQ(loan.figures.totalPaid, loan.terms.amount + loan.figures.totalInterest);
      all_paid += loan.figures.totalPaid;
    }
    EXPECT_EQ(run.schedule.totalPaid, all_paid);
  }
}

TEST(FinancingPlan, RepaymentFreeYearsPayTheInterestAlone) {
  const PlanRun run = ComputePlan(ParsePlanFile(kPlans[1], "p.toml"));
  const LoanSchedule& kfw = run.schedule.loans[1];
  for (int k = 0; k < 24; ++k) {
    EXPECT_EQ(kfw.months[k].repayment, 0);
    EXPECT_EQ(kfw.months[k].payment, MonthlyInterest(10000000, Pct(2.03)));
  }
  EXPECT_EQ(kfw.months[24].payment, kfw.figures.payment);
  EXPECT_EQ(kfw.figures.payment, MonthlyInterest(10000000, Pct(2.03) + Pct(3)));
  // The burden changes when the KfW loan starts its repayment and when the first loan's fixed
  // period ends.
  bool at_kfw = false;
  bool at_follow_up = false;
  for (const BurdenStep& step : run.schedule.burden) {
    at_kfw = at_kfw || step.from == PlanMonth::Of(2028, 7);
    at_follow_up = at_follow_up || step.from == PlanMonth::Of(2041, 7);
  }
  EXPECT_TRUE(at_kfw);
  EXPECT_TRUE(at_follow_up);
  const LoanSchedule& bank = run.schedule.loans[0];
  EXPECT_EQ(bank.months[180].rate, Pct(5.25));
  EXPECT_EQ(bank.months[180].payment, 180000);
}

TEST(FinancingPlan, SpecialRepaymentsShortenTheTermButLeaveTheRate) {
  const PlanRun with = ComputePlan(ParsePlanFile(kPlans[2], "p.toml"));
  std::string without_text = kPlans[2];
  without_text.erase(without_text.find("sondertilgung"));
  const PlanRun without = ComputePlan(ParsePlanFile(without_text, "p.toml"));
  const LoanSchedule& loan = with.schedule.loans[0];
  EXPECT_LT(loan.figures.months, without.schedule.loans[0].figures.months);
  EXPECT_EQ(loan.figures.totalSpecial, 1000000 + 9 * 500000);  // the one in 2090 comes after the end
  EXPECT_EQ(loan.months[47].special, 1500000);  // December 2030: once and yearly together
  EXPECT_EQ(loan.months[47].payment, loan.figures.payment);
  // The bank's effective rate is that of the plan without them.
  EXPECT_EQ(loan.figures.effectiveRateHundredths, without.schedule.loans[0].figures.effectiveRateHundredths);

  const PlanRun clearing = ComputePlan(ParsePlanFile(kPlans[3], "p.toml"));
  const LoanSchedule& cleared = clearing.schedule.loans[0];
  EXPECT_EQ(cleared.figures.lastMonth, PlanMonth::Of(2029, 6));
  EXPECT_EQ(cleared.months.back().special + cleared.months.back().repayment,
            cleared.months[cleared.months.size() - 2].debtAfter);
}

TEST(FinancingPlan, DisagioAndFeesRaiseTheEffectiveRate) {
  const PlanRun run = ComputePlan(ParsePlanFile(kPlans[4], "p.toml"));
  const LoanFigures& f = run.schedule.loans[0].figures;
  // 2.95 % nominal is 2.99 % effective before the Disagio of 3.5 % and the fees spread over five
  // years.
  EXPECT_GT(f.effectiveRateHundredths, 299 + 60);
  EXPECT_LT(f.effectiveRateHundredths, 299 + 110);
}

}  // namespace
}  // namespace kelvorati::plan
