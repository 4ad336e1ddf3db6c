#pragma once

#include <signal.h>
#include <time.h>

#include "base/dos_error.h"

namespace kelvorati {

// Ctrl-C (SIGINT), kill (SIGTERM) and a closed terminal (SIGHUP): the signals that end a run in
// order. The front end that catches them notes the one that came here; every wait that can last
// (for a key, for the print spooler) looks at it, so that none of them outlasts the user's wish.
inline constexpr int kOrderlyStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
extern volatile sig_atomic_t g_stop_signal;

// Raised by a wait that a stop signal ended: the run ends as when the input ends, then main
// reports the printouts and the program dies of the signal (DieOfStopSignal), as the shell expects.
class StopSignal : public EndOfInput {
 public:
  explicit StopSignal(int signal_number) : signal_number_(signal_number) {}
  const char* what() const noexcept override { return "stopped by a signal"; }
  int signal_number() const { return signal_number_; }

 private:
  int signal_number_;
};

sigset_t StopSignals();
void ThrowIfStopped();

// What a wait on a file descriptor came to.
enum class WaitOutcome { Ready, TimedOut, Stopped };

// Waits until fd has one of the poll events, the time limit (nullptr: none) has passed, or a stop
// signal comes. A stop signal that came before the wait does not end it: the run is already on
// its way out, and what it waits for is the last thing it finishes.
WaitOutcome WaitForDescriptor(int fd, short events, const struct timespec* timeout);

}  // namespace kelvorati
