/*
 * Maps an entry point to the function that runs there, by one switch over the shell's own places
 * and the calculations.
 */
#include "shell/entry_points.h"

#include "calc/calculations.h"
#include "shell/shell_screens.h"

namespace kelvorati {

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
    // Quit has no function to run: it leaves the switch and ends at the MainMenu below, as a value
    // matching no case does, so a caller has to test for Quit before asking here.
    case EntryPoint::Quit: break;
  }
  return MainMenu;
}

}  // namespace kelvorati
