// How much drawing a chart costs, and showing it in the terminal: the bar and the pie chart of the
// cost plan's example values, and the charts made into characters (80 × 25), a sixel image
// (as it is, twice as large, and reduced to 613 × 459) and kitty graphics commands; in
// instructions (counted by callgrind, when valgrind is installed) and in milliseconds.
//
//   kelvorati_chart_bench            prints both figures for each
//   kelvorati_chart_bench --count K  does K (bar, pie, blocks, ...) once with callgrind's counting on;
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

#include "base/cp437.h"
#include "frontends/headless/headless_platform.h"
#include "frontends/terminal/block_picture.h"
#include "frontends/terminal/kitty_image.h"
#include "frontends/terminal/sixel_image.h"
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

// One thing measured: the work, done on a bench with the bar chart drawn.
struct Task {
  const char* name;
  void (*run)(Bench&);
  ChartKind shown = ChartKind::Bar;  // the chart on the bench before the task
};
size_t g_sink = 0;  // keeps the results from being optimised away
constexpr Task kTasks[] = {
    {"bar", [](Bench& b) { DrawChart(b.program, ChartKind::Bar); }},
    {"pie", [](Bench& b) { DrawChart(b.program, ChartKind::Pie); }},
    {"blocks", [](Bench& b) { g_sink += RenderBlocks(b.platform.Graphics(), 80, 25, 10, 20).cells.size(); }},
    {"sixel", [](Bench& b) { g_sink += EncodeSixel(b.platform.Graphics(), SixelSizeFor(800, 500)).size(); }},
    {"sixel-2x",
     [](Bench& b) { g_sink += EncodeSixel(b.platform.Graphics(), SixelSizeFor(1300, 1000)).size(); }},
    {"sixel-613",
     [](Bench& b) { g_sink += EncodeSixel(b.platform.Graphics(), SixelSizeFor(613, 460)).size(); }},
    {"kitty", [](Bench& b) { g_sink += EncodeKittyImage(b.platform.Graphics(), 66, 25).size(); }},
    {"blocks-pie",
     [](Bench& b) { g_sink += RenderBlocks(b.platform.Graphics(), 80, 25, 10, 20).cells.size(); },
     ChartKind::Pie},
    {"sixel-pie",
     [](Bench& b) { g_sink += EncodeSixel(b.platform.Graphics(), SixelSizeFor(800, 500)).size(); },
     ChartKind::Pie},
    {"kitty-pie", [](Bench& b) { g_sink += EncodeKittyImage(b.platform.Graphics(), 66, 25).size(); },
     ChartKind::Pie},
};

// The task with counting on, after it ran once to warm the caches and the allocator.
int CountOnce(const Task& task) {
  Bench bench;
  DrawChart(bench.program, task.shown);
  task.run(bench);
  CALLGRIND_START_INSTRUMENTATION;
  task.run(bench);
  CALLGRIND_STOP_INSTRUMENTATION;
  return 0;
}

double MillisecondsPerRun(const Task& task) {
  Bench bench;
  constexpr int kRounds = 100;
  DrawChart(bench.program, task.shown);
  task.run(bench);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) task.run(bench);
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
  std::vector<std::string> args = {"valgrind",
                                   "--tool=callgrind",
                                   "--instr-atstart=no",
                                   "--callgrind-out-file=/dev/null",
                                   "/proc/self/exe",
                                   "--count",
                                   chart};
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
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
    log.append(buffer, static_cast<size_t>(n));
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
    for (const Task& task : kTasks)
      if (std::strcmp(argv[2], task.name) == 0) return CountOnce(task);
    return 2;
  }
  {
    Bench bench;
    DrawChart(bench.program, ChartKind::Bar);
    if (!bench.program.charts.font.FontReady())
      std::printf("note: TRIP.CHR not found, the charts have no text\n");
  }
  for (const Task& task : kTasks) {
    std::printf("%-10s %8.3f ms", task.name, MillisecondsPerRun(task));
    if (const auto instructions = InstructionsPerChart(task.name)) {
      std::printf(", %10lld instructions\n", *instructions);
    } else {
      std::printf(" (instructions: valgrind not found)\n");
    }
  }
  return g_sink == 0;
}
