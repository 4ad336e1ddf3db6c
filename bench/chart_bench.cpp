// How much drawing a chart costs: the bar and the pie chart of the cost plan's example values,
// in instructions (counted by callgrind, when valgrind is installed) and in milliseconds.
//
//   kelvorati_chart_bench            prints both figures for each chart
//   kelvorati_chart_bench --count K  draws chart K (bar, pie) once with callgrind's counting on;
//                                    run under valgrind --tool=callgrind --instr-atstart=no
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless/headless_platform.h"
#include "shell/chart_screen.h"
#include "shell/program.h"

extern char** environ;

namespace kelvorati {
namespace {

struct Bench {
  std::ostringstream out;
  HeadlessPlatform platform{{}, DateTime{1993, 3, 5, 9, 41, 7}, out};
  Program program{platform};

  Bench() {
    const char* labels[] = {"Kaufpr/Erwerbskst.", "Erschließungskst.", "Baukosten", "Außenanl/Nebenkst."};
    const int32_t values[] = {117700, 50000, 220000, 40200};
    program.ChartTitle = "<5> KOSTENPLAN";
    for (int k = 1; k <= 4; ++k) {
      program.ChartLabels[k] = cp437::FromUtf8(labels[k - 1]);
      program.ChartValues[k] = values[k - 1];
    }
  }
};

struct Chart {
  const char* name;
  ChartKind kind;
};
constexpr Chart kCharts[] = {{"bar", ChartKind::Bar}, {"pie", ChartKind::Pie}};

// One chart drawn with counting on, after one drawn to warm the caches and the allocator.
int CountOnce(ChartKind kind) {
  Bench bench;
  DrawChart(bench.program, kind);
  CALLGRIND_START_INSTRUMENTATION;
  DrawChart(bench.program, kind);
  CALLGRIND_STOP_INSTRUMENTATION;
  return 0;
}

double MillisecondsPerChart(ChartKind kind) {
  Bench bench;
  constexpr int kRounds = 200;
  DrawChart(bench.program, kind);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) DrawChart(bench.program, kind);
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kRounds;
}

// The instructions callgrind collected for one chart, read from its closing summary.
std::optional<long long> InstructionsPerChart(const char* chart) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  std::vector<std::string> args = {"valgrind",       "--tool=callgrind", "--instr-atstart=no",
                                   "--callgrind-out-file=/dev/null",   "/proc/self/exe",
                                   "--count",        chart};
  char self[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length > 0) args[4] = std::string(self, static_cast<size_t>(length));
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "valgrind", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  std::string log;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) log.append(buffer, static_cast<size_t>(n));
  close(pipe_fds[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  waitpid(pid, &status, 0);
  const size_t at = log.find("Collected :");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) return std::nullopt;
  return std::stoll(log.substr(at + std::strlen("Collected :")));
}

}  // namespace
}  // namespace kelvorati

int main(int argc, char** argv) {
  using namespace kelvorati;
  if (argc == 3 && std::strcmp(argv[1], "--count") == 0) {
    for (const Chart& chart : kCharts)
      if (std::strcmp(argv[2], chart.name) == 0) return CountOnce(chart.kind);
    return 2;
  }
  {
    Bench bench;
    DrawChart(bench.program, ChartKind::Bar);
    if (!bench.program.charts.font.FontReady()) std::printf("note: TRIP.CHR not found, the charts have no text\n");
  }
  for (const Chart& chart : kCharts) {
    std::printf("%s chart: %.3f ms", chart.name, MillisecondsPerChart(chart.kind));
    if (const auto instructions = InstructionsPerChart(chart.name)) {
      std::printf(", %lld instructions\n", *instructions);
    } else {
      std::printf(" (instructions: valgrind not found)\n");
    }
  }
  return 0;
}
