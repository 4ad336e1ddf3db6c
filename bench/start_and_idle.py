#!/usr/bin/env python3
"""What the program costs to start and to wait, beside bare programs doing the same, from one run.

The terminal: start -> first paint of the main menu -> exit on an 80 x 25 pseudo-terminal, the
resident and private memory at the menu and the shared libraries mapped then, against a bare C++
ncurses program painting the same menu; the instructions of --version (valgrind's callgrind).
The window, on Xvfb: CPU ticks and wake-ups (context switches of all its threads) a second while
it waits in the main menu and in a form, against a minimal SDL2 program waiting in SDL_WaitEvent
and one blinking one cell. The targets are printed beside the figures; nothing fails on them.

Usage: start_and_idle.py PROGRAM CURSES_PEER SDL_PEER|none [--display :N]
(cmake --build build --target bench). Without --display (or KELVORATI_BENCH_DISPLAY) an Xvfb of
its own is started where Xvfb is installed; xdotool takes the window into a form.
"""

import fcntl
import os
import pty
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

RUNS = 15
IDLE_SECONDS = 10
WINDOW_SIZE = (1440, 960)  # the program's window on a 1600 x 1200 screen
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
TERMINAL_ENV = {**os.environ, "TERM": "xterm-256color", "LC_ALL": "C.UTF-8"}


def menu_dump(program, directory):
    """The program's main menu as the headless run dumps it, and its last word: the first paint is
    complete when that has arrived, the bottom row being painted last."""
    dump = subprocess.run([program, "--headless", "--keys", "{attrs}{screen}"], cwd=directory,
                          capture_output=True, check=True).stdout
    path = os.path.join(directory, "menu.dump")
    with open(path, "wb") as f:
        f.write(dump)
    screen = dump.decode().split("--- screen\n", 1)[1]
    return path, re.findall(r"[A-Za-z0-9]{4,}", screen)[-1].encode()


def memory_and_libraries(pid):
    with open(f"/proc/{pid}/smaps_rollup") as f:
        fields = {line.split(":")[0]: int(line.split()[1]) for line in f if line.split()[-1] == "kB"}
    with open(f"/proc/{pid}/maps") as f:
        libraries = {line.split()[-1] for line in f if re.search(r"\.so(\.[0-9.]+)?$", line.strip())}
    private = fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0)
    return fields["Rss"], private, len(libraries)


def terminal_run(command, marker, directory, quit_key):
    """Milliseconds from the start to the first paint and from the quit key to the end, memory (kB)
    at the menu and the libraries mapped then."""
    started = time.perf_counter()
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(directory)
        os.execve(command[0], command, TERMINAL_ENV)
    output, painted = b"", None
    deadline = time.monotonic() + 10
    while painted is None and time.monotonic() < deadline:
        if select.select([master], [], [], 1)[0]:
            output += os.read(master, 65536)
            if marker in output:
                painted = time.perf_counter()
    if painted is None:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        raise RuntimeError(f"{command[0]} painted no menu: {output[-200:]!r}")
    time.sleep(0.05)  # what follows the paint (the cursor) is part of the menu too
    rss, private, libraries = memory_and_libraries(pid)
    quit = time.perf_counter()
    os.write(master, quit_key)
    try:
        while os.read(master, 65536):
            pass
    except OSError:  # the terminal's other end is gone
        pass
    os.waitpid(pid, 0)
    ended = time.perf_counter()
    os.close(master)
    return (painted - started) * 1000, (ended - quit) * 1000, rss, private, libraries


def instructions(command):
    if not shutil.which("valgrind"):
        return None
    result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *command],
                            capture_output=True, text=True)
    found = re.search(r"Collected : (\d+)", result.stderr)
    return int(found.group(1)) if found else None


def terminal(program, peer):
    with tempfile.TemporaryDirectory(prefix="kelvorati-start-") as directory:
        dump, marker = menu_dump(program, directory)
        figures = {}
        for name, command, key in (("kelvorati", [program], b"q"), ("peer", [peer, dump], b"q")):
            runs = [terminal_run(command, marker, directory, key) for _ in range(RUNS)]
            figures[name] = [statistics.median(r[i] for r in runs) for i in range(5)]
            figures[name].append(instructions([command[0], "--version"]))
    k, p = figures["kelvorati"], figures["peer"]
    print(f"Terminal, 80 x 25 pty, median of {RUNS} starts     kelvorati       bare ncurses peer   target")
    print(f"  start -> first paint of the menu      {k[0]:8.2f} ms   {p[0]:8.2f} ms        "
          f"<= 1.5x peer: {k[0] / p[0]:.2f}x {verdict(k[0] <= 1.5 * p[0])}")
    print(f"  Q on the menu -> exit                 {k[1]:8.2f} ms   {p[1]:8.2f} ms")
    print(f"  resident memory at the menu           {k[2] / 1024:8.2f} MB   {p[2] / 1024:8.2f} MB        "
          f"<= 1.5x peer: {k[2] / p[2]:.2f}x {verdict(k[2] <= 1.5 * p[2])}")
    print(f"  private memory at the menu            {k[3] / 1024:8.2f} MB   {p[3] / 1024:8.2f} MB")
    print(f"  shared libraries mapped               {k[4]:8.0f}      {p[4]:8.0f}           "
          f"<= 12 {verdict(k[4] <= 12)}")
    if k[5] is not None and p[5] is not None:
        print(f"  instructions of --version             {k[5] / 1e6:8.2f} M    {p[5] / 1e6:8.2f} M")
    else:
        print("  instructions of --version: valgrind is not installed")


def verdict(met):
    return "(met)" if met else "(NOT MET)"


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def context_switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                total += sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
        except FileNotFoundError:  # a thread that ended meanwhile
            pass
    return total


def idle(pid, xserver=None):
    """CPU ticks, CPU %, wake-ups a second of pid and the X server's CPU % over IDLE_SECONDS."""
    ticks, switches = cpu_ticks(pid), context_switches(pid)
    server = cpu_ticks(xserver) if xserver else 0
    time.sleep(IDLE_SECONDS)
    ticks, switches = cpu_ticks(pid) - ticks, context_switches(pid) - switches
    server = cpu_ticks(xserver) - server if xserver else None
    percent = lambda t: t * 100 / (IDLE_SECONDS * TICKS_PER_SECOND)
    return ticks, percent(ticks), switches / IDLE_SECONDS, None if server is None else percent(server)


def window_of(title, env):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--name", title], env=env, capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.1)
    return None


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1200x24", "-nolisten",
                               "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    return server, ":" + number


def window(program, peer, display):
    if not display and not shutil.which("Xvfb"):
        print("Window: Xvfb is not installed, nothing measured")
        return
    if not shutil.which("xdotool"):
        print("Window: xdotool is not installed, nothing measured")
        return
    server = None
    if not display:
        server, display = start_xvfb()
    env = {**os.environ, "DISPLAY": display}
    env.pop("WAYLAND_DISPLAY", None)
    xserver = server.pid if server else None
    rows = []
    try:
        kelvorati = subprocess.Popen([program, "--window"], env=env, stdin=subprocess.DEVNULL)
        try:
            found = window_of("KELVORATI", env)
            if not found:
                print("Window: the program's window did not appear")
                return
            time.sleep(1)
            rows.append(("kelvorati in the main menu", idle(kelvorati.pid, xserver),
                         "0 ticks and <= 1 wake-up/s", lambda r: r[0] == 0 and r[2] <= 1))
            subprocess.run(["xdotool", "key", "--window", found, "1"], env=env)
            time.sleep(1)
            rows.append(("kelvorati in a form (cursor blinks)", idle(kelvorati.pid, xserver), "<= 1.5 % CPU",
                         lambda r: r[1] <= 1.5))
        finally:
            kelvorati.terminate()
            kelvorati.wait()
        for name, arguments in (("SDL2 peer in SDL_WaitEvent", []), ("SDL2 peer blinking one cell", ["--blink"])):
            process = subprocess.Popen([peer, *map(str, WINDOW_SIZE), *arguments], env=env)
            try:
                window_of("idle peer", env)
                time.sleep(1)
                rows.append((name, idle(process.pid, xserver), "", None))
            finally:
                process.terminate()
                process.wait()
    finally:
        if server:
            server.terminate()
            server.wait()
    print(f"Window on Xvfb {display}, {IDLE_SECONDS} s each         ticks    CPU    wake-ups/s"
          + ("  X server CPU" if xserver else "") + "   target")
    for name, (ticks, percent, wakeups, server_percent), target, met in rows:
        line = f"  {name:36} {ticks:5d} {percent:6.2f} % {wakeups:8.1f}"
        if xserver:
            line += f"     {server_percent:6.2f} %"
        if target:
            line += f"     {target} {verdict(met((ticks, percent, wakeups)))}"
        print(line)


def main():
    arguments = sys.argv[1:]
    display = os.environ.get("KELVORATI_BENCH_DISPLAY")
    if "--display" in arguments:
        at = arguments.index("--display")
        display = arguments[at + 1]
        del arguments[at:at + 2]
    if len(arguments) != 3:
        print(__doc__)
        return 2
    program, curses_peer, sdl_peer = map(os.path.abspath, arguments)
    terminal(program, curses_peer)
    if os.path.basename(sdl_peer) == "none":
        print("Window: built without SDL2, nothing measured")
    else:
        window(program, sdl_peer, display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
