#include "base/stop_signal.h"

#include <poll.h>

namespace kelvorati {

volatile sig_atomic_t g_stop_signal = 0;

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kOrderlyStopSignals) sigaddset(&set, sig);
  return set;
}

void ThrowIfStopped() {
  if (g_stop_signal != 0) throw StopSignal(g_stop_signal);
}

WaitOutcome WaitForDescriptor(int fd, short events, const struct timespec* timeout) {
  const bool stop_came_before = g_stop_signal != 0;
  struct pollfd poll_fd = {fd, events, 0};
  // The stop signals are held back from the test of the flag until ppoll waits, which lets them
  // in: one that comes in between ends the wait instead of being missed until the time limit.
  const sigset_t stop_signals = StopSignals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &stop_signals, &previous);
  const int ready = !stop_came_before && g_stop_signal != 0 ? -1 : ppoll(&poll_fd, 1, timeout, &previous);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (!stop_came_before && g_stop_signal != 0) return WaitOutcome::Stopped;
  if (ready == 0) return WaitOutcome::TimedOut;
  // A signal that is not a stop signal (a resize) only ends this round: the caller waits again.
  return WaitOutcome::Ready;
}

}  // namespace kelvorati
