// What the terminal front end sends to an 80 × 25 terminal (TERM=xterm-256color) for a typed
// digit, a clock tick and the change from the main menu to the affordability table, in bytes.
//
//   kelvorati_terminal_bytes_bench PROGRAM
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int g_terminal = -1;

// Everything the program writes until it has been quiet for quiet_ms, waiting at most limit_ms
// for the first byte.
std::string Drain(int quiet_ms, int limit_ms = 3000) {
  std::string bytes;
  for (int wait = limit_ms;;) {
    struct pollfd fd = {g_terminal, POLLIN, 0};
    if (poll(&fd, 1, wait) <= 0) break;
    char buffer[65536];
    const ssize_t n = read(g_terminal, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    wait = quiet_ms;
  }
  return bytes;
}

std::string Press(const char* keys) {
  if (write(g_terminal, keys, std::char_traits<char>::length(keys)) < 0) return {};
  return Drain(300);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
    return 2;
  }
  struct winsize size = {25, 80, 0, 0};
  const pid_t pid = forkpty(&g_terminal, nullptr, nullptr, &size);
  if (pid < 0) return 1;
  if (pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }
  Drain(500);
  Press("5");  // the cost plan's form, with the clock in its header
  Drain(100, 100);
  const std::string tick = Drain(200, 1500);
  const std::string digit = Press("1");
  Press("\033");
  Press("m");
  const std::string table = Press("2");
  std::printf("typed digit: %zu bytes\nclock tick: %zu bytes\nmain menu to affordability table: %zu bytes\n",
              digit.size(), tick.size(), table.size());
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return 0;
}
