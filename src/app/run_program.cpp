#include "app/run_program.h"

#include "calculations/calculations.h"
#include "machine/platform.h"
#include "shell/program.h"
#include "shell/shell_screens.h"

namespace kelvorati {
namespace {

// Every place control can jump to, and the screen that runs there.
EntryPointFunction EntryPointFor(EntryPoint entry) {
  switch (entry) {
    case EntryPoint::StartUp: return StartUp;
    case EntryPoint::RestartAfterError: return RestartAfterError;
    case EntryPoint::MainMenu: return MainMenu;
    case EntryPoint::RentOrBuy: return RentOrBuy;
    case EntryPoint::Affordability: return Affordability;
    case EntryPoint::Valuation: return Valuation;
    case EntryPoint::ValuationForm: return ValuationForm;
    case EntryPoint::Financing: return Financing;
    case EntryPoint::CostPlan: return CostPlan;
    case EntryPoint::BuildingSavings: return BuildingSavings;
    case EntryPoint::AnnuityPlan: return AnnuityPlan;
    case EntryPoint::EqualInstalmentPlan: return EqualInstalmentPlan;
    case EntryPoint::RemainingDebt: return RemainingDebt;
    case EntryPoint::RepaymentDuration: return RepaymentDuration;
    case EntryPoint::ShowInfoText: return ShowInfoText;
    case EntryPoint::ChartScreen: return ChartScreen;
    case EntryPoint::Quit: break;
  }
  return MainMenu;
}

}  // namespace

void RunProgram(Platform& platform) {
  RunEntryPoints(platform, EntryPointFor);
}

}  // namespace kelvorati
