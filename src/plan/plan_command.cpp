// kelvorati plan: financing plans from files, as text, JSON, CSV, PDF and a chart.
#include "plan/plan_command.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>

#include "plan/output_files.h"
#include "plan/plan_chart.h"
#include "printing/sheet_workbook.h"
#include "plan/plan_json.h"
#include "plan/plan_pdf.h"
#include "plan/plan_report.h"
#include "plan/schedule_table.h"

namespace kelvorati::plan {
namespace {

struct PlanOptions {
  std::vector<std::string> files;
  bool json = false;
  bool help = false;
  std::string csv;
  std::string xlsx;
  std::string pdf;
  std::string chart;
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

PlanOptions ParseOptions(const std::vector<std::string>& args) {
  PlanOptions options;
  bool only_files = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (only_files || arg.empty() || arg[0] != '-') {
      options.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_files = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--csv" || arg == "--xlsx" || arg == "--pdf" || arg == "--chart") {
      if (i + 1 == args.size()) throw std::invalid_argument(arg + " braucht einen Dateinamen");
      std::string& target = arg == "--csv"    ? options.csv
                            : arg == "--xlsx" ? options.xlsx
                            : arg == "--pdf"  ? options.pdf
                                              : options.chart;
      target = args[++i];
      if (target.empty()) throw std::invalid_argument(arg + " braucht einen Dateinamen");
    } else {
      throw std::invalid_argument("unbekannte Option " + arg);
    }
  }
  if (!options.chart.empty() && !EndsWith(options.chart, ".png") && !EndsWith(options.chart, ".svg"))
    throw std::invalid_argument("--chart: der Dateiname endet auf .png oder .svg");
  if (!options.help && options.files.empty()) throw std::invalid_argument("keine Plandatei angegeben");
  // An output written over a plan file would lose the plan.
  for (const std::string* output : {&options.csv, &options.xlsx, &options.pdf, &options.chart}) {
    std::error_code error;
    for (const std::string& file : options.files)
      if (!output->empty() && std::filesystem::equivalent(*output, file, error))
        throw std::invalid_argument(*output + " ist eine der Plandateien");
  }
  return options;
}

DateTime Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

const char* PlanUsageText() {
  return "Aufruf: kelvorati plan DATEI... [--json] [--csv DATEI] [--xlsx DATEI]\n"
         "                      [--pdf DATEI] [--chart DATEI.png|DATEI.svg]\n"
         "Liest Finanzierungspläne (TOML) und zeigt je Darlehen Rate, Restschuld und\n"
         "Zinsen am Ende der Zinsbindung, Laufzeit, Zinsen, letzte Rate und effektiven\n"
         "Jahreszins, dazu die monatliche Belastung und eine Jahresübersicht; mehrere\n"
         "Dateien stehen zum Vergleich nebeneinander.\n"
         "  --json          alle Zahlen und die Monatspläne als JSON statt des Berichts\n"
         "  --csv DATEI     die Monatspläne als CSV (RFC 4180, Datum JJJJ-MM-TT)\n"
         "  --xlsx DATEI    die Monatspläne als Arbeitsmappe: Beträge als Zahlen, Daten als Daten\n"
         "  --pdf DATEI     der Bericht als PDF auf A4\n"
         "  --chart DATEI   die Restschuld jedes Darlehens als Diagramm (.png oder .svg)\n"
         "Exit-Status 0; 2 bei falschen Argumenten oder einer abgelehnten Plandatei (dann\n"
         "ist nichts geschrieben); 1, wenn eine Ausgabe nicht geschrieben werden konnte.\n";
}

int RunPlan(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  PlanOptions options;
  try {
    options = ParseOptions(args);
  } catch (const std::invalid_argument& error) {
    err << "kelvorati plan: " << error.what() << "\nAufruf: kelvorati plan --help\n";
    return 2;
  }
  if (options.help) {
    out << PlanUsageText();
    return 0;
  }
  // Every file is read and computed before anything is written: a refused plan leaves no output.
  std::vector<PlanRun> runs;
  try {
    for (const std::string& file : options.files) runs.push_back(LoadPlan(file));
  } catch (const PlanFileError& error) {
    err << "kelvorati plan: " << error.what() << "\n";
    return 2;
  }
  const std::vector<std::string> report = runs.size() == 1 ? PlanReportLines(runs.front()) : ComparisonLines(runs);
  try {
    OutputFiles files;
    if (!options.csv.empty()) files.Stage(options.csv, ScheduleCsv(MonthlyScheduleTable(runs)));
    if (!options.xlsx.empty())
      files.Stage(options.xlsx, SpreadsheetWorkbook(ScheduleSheet(MonthlyScheduleTable(runs)), std::time(nullptr)));
    if (!options.pdf.empty()) files.Stage(options.pdf, ReportPdf(report, Now()));
    if (!options.chart.empty())
      files.Stage(options.chart, TheDebtChart()(runs, EndsWith(options.chart, ".svg") ? ChartFormat::Svg : ChartFormat::Png));
    files.Commit();
  } catch (const std::exception& error) {
    err << "kelvorati plan: " << error.what() << "\n";
    return 1;
  }
  out << (options.json ? PlanJson(runs) : JoinLines(report));
  return out ? 0 : 1;
}

int RunPlanCommand(int argc, char** argv) {
  return RunPlan(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
}

}  // namespace kelvorati::plan
