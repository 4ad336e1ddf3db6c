#pragma once

#include <string_view>

namespace kelvorati {
struct Program;

// Screen pieces calculations 9 and 0 share.

struct MortgageTerms;

// Mortgage, interest rate, repayment rate and payments per year from the first four form fields.
MortgageTerms ReadMortgageTerms(const Program& program);

void ShowComputing(Program& program);
void HideComputing(Program& program, int blanks);

// Runs the period loop under "Der Computer rechnet....." at row 11, column 50, then blanks the
// indicator with `blanks` blanks, also when an overflow leaves for the error trap, which would
// otherwise wait for its key under a screen that still claims to be computing.
template <typename Compute>
auto WhileComputing(Program& program, int blanks, Compute compute) {
  ShowComputing(program);
  try {
    auto result = compute();
    HideComputing(program, blanks);
    return result;
  } catch (...) {
    HideComputing(program, blanks);
    throw;
  }
}

// Why the figures were not computed, at row 21 where the G message also goes.
void SayRefused(Program& program, std::string_view message);

}  // namespace kelvorati
