#!/usr/bin/env python3
"""What the program costs while it waits: the share of a core and the wake-ups a second of
qogashalvora under Xvfb, offline and connected to the simulated controller (tools/zorvsim).

    bench/idle/idle.py [--build build/rel] [--seconds 30] [--generations 2 11] [--settle 20]

Each case starts the program as a new user would (an empty settings folder), waits until it
has settled, then reads the run time of every thread as the scheduler counts it
(/proc/<pid>/task/<tid>/schedstat, in nanoseconds), the user and system time of /proc/<pid>/stat
(in clock ticks, printed beside it) and the context switches of every thread (a thread that
sleeps and is woken counts one) at the start and the end of the measured span. The targets are
judged on the scheduler's count, which is exact; the tick counts depend on the kernel's way of
charging ticks and are shown to compare with figures taken that way. Connected: the program is given the simulator's
pseudo-terminal with --port and connects through Port > Connect, the automatic search on, as
a user would; it then idles on the parameters page while the live data are polled.
Needs xvfb-run and xdotool.
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime (fields 14 and 15)


def runtime_ns(pid):
    """Time on a CPU of every thread, in nanoseconds, as the scheduler counts it (the first
    field of /proc/<pid>/task/<tid>/schedstat), by thread id."""
    times = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                times[tid] = int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # the thread ended meanwhile
    return times


def switches(pid):
    """Context switches of each thread, by thread id."""
    counts = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                counts[tid] = sum(int(line.split()[1]) for line in f
                                  if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))
        except FileNotFoundError:
            pass  # the thread ended meanwhile
    return counts


def growth(before, after):
    """What a per-thread count grew by in the span: a thread that came meanwhile counts from its
    start; one that ended meanwhile is lost (its count goes with it)."""
    return sum(n - before.get(tid, 0) for tid, n in after.items())


def find_program(parent, exe):
    """The program's pid among the descendants of xvfb-run."""
    deadline = time.time() + 30
    while time.time() < deadline:
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                if os.path.realpath(f"/proc/{pid}/exe") != exe:
                    continue
                p = int(pid)
                while p > 1:
                    if p == parent:
                        return int(pid)
                    with open(f"/proc/{p}/stat") as f:
                        p = int(f.read().rsplit(")", 1)[1].split()[1])
            except (FileNotFoundError, ProcessLookupError, PermissionError, ValueError):
                continue
        time.sleep(0.2)
    raise RuntimeError("the program did not start")


def display_of(pid):
    """The program's X display and its authority file, as xvfb-run gave them."""
    found = {}
    with open(f"/proc/{pid}/environ", "rb") as f:
        for item in f.read().split(b"\0"):
            key, _, value = item.decode(errors="replace").partition("=")
            if key in ("DISPLAY", "XAUTHORITY"):
                found[key] = value
    if "DISPLAY" not in found:
        raise RuntimeError("the program has no display")
    return found


def measure(pid, seconds):
    """Share of a core from the tick counts of /proc/<pid>/stat, the same from the scheduler's
    exact run time, and wake-ups a second."""
    t0, c0, r0, s0 = time.monotonic(), cpu_ticks(pid), runtime_ns(pid), switches(pid)
    time.sleep(seconds)
    t1, c1, r1, s1 = time.monotonic(), cpu_ticks(pid), runtime_ns(pid), switches(pid)
    span = t1 - t0
    return (100.0 * (c1 - c0) / CLK_TCK / span, 100.0 * growth(r0, r1) / 1e9 / span,
            growth(s0, s1) / span)


def requests_answered(simlog):
    """How many requests the simulator answered in all; it says so when it stops."""
    simlog.seek(0)
    for line in simlog:
        if "requests answered" in line:
            return int(line.split("stopped;")[1].split()[0])
    return 0


def connect(display):
    env = dict(os.environ, **display)
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "QOGasHalvora"],
                            env=env, capture_output=True, text=True, timeout=30).stdout.split()
    if not window:
        raise RuntimeError("no main window")
    subprocess.run(["xdotool", "windowfocus", "--sync", window[-1]], env=env, check=False, timeout=10)
    time.sleep(0.5)
    subprocess.run(["xdotool", "key", "--window", window[-1], "alt+p"], env=env, check=True, timeout=10)
    time.sleep(0.5)
    subprocess.run(["xdotool", "key", "--window", window[-1], "c"], env=env, check=True, timeout=10)


def dismiss(display):
    """Escape on every message box shown (every window but the main one)."""
    env = dict(os.environ, **display)
    for window in subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], env=env,
                                 capture_output=True, text=True, timeout=30).stdout.split():
        name = subprocess.run(["xdotool", "getwindowname", window], env=env, capture_output=True, text=True,
                              timeout=10).stdout
        if not name.startswith("QOGasHalvora"):
            subprocess.run(["xdotool", "key", "--window", window, "Escape"], env=env, check=False, timeout=10,
                           stderr=subprocess.DEVNULL)


def run_case(args, name, generation=None):
    exe = os.path.realpath(os.path.join(args.build, "src/app/qogashalvora"))
    sim = None
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1366x768x24", exe]
    with tempfile.TemporaryDirectory(prefix="zorv-idle-") as home:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), LANG="en_US.UTF-8")
        env.pop("DISPLAY", None)
        if generation is not None:
            zorvsim = os.path.join(args.build, "tools/zorvsim/zorvsim")
            simlog = open(os.path.join(home, "zorvsim.log"), "w+")
            sim = subprocess.Popen([zorvsim, "--generation", str(generation), "--baud", "9600"],
                                   stdout=subprocess.PIPE, stderr=simlog, text=True)
            cmd += ["--port", sim.stdout.readline().strip()]
        xvfb = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        try:
            pid = find_program(xvfb.pid, exe)
            time.sleep(args.start)
            if generation is not None:
                display = display_of(pid)
                connect(display)
                # The simulated controller is past its service date: the reminder that comes
                # with the first live data is answered No, as the user would.
                end = time.monotonic() + args.settle
                while time.monotonic() < end:
                    time.sleep(2)
                    dismiss(display)
            else:
                time.sleep(args.settle)
            share, exact, wakeups = measure(pid, args.seconds)
        finally:
            try:
                os.kill(pid, signal.SIGTERM)
            except (ProcessLookupError, UnboundLocalError):
                pass
            try:
                xvfb.wait(timeout=15)
            except subprocess.TimeoutExpired:
                os.killpg(xvfb.pid, signal.SIGKILL)
                xvfb.wait()
            if sim:
                sim.send_signal(signal.SIGINT)
                try:
                    sim.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    sim.kill()
                    sim.wait()
        line = f"{name:<28} {exact:6.2f} % of a core ({share:.2f} % by ticks)   {wakeups:8.1f} wake-ups/s"
        if sim:
            # Proof that it was connected and polling: the controller's answers over the whole run.
            line += f"   ({requests_answered(simlog)} requests answered)"
        print(line, flush=True)
        return exact, share, wakeups


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/rel", help="the build folder (default build/rel)")
    parser.add_argument("--seconds", type=float, default=30, help="measured span of each case (default 30)")
    parser.add_argument("--start", type=float, default=5, help="seconds given to the start (default 5)")
    parser.add_argument("--settle", type=float, default=20,
                        help="seconds between connecting and measuring: recognition and read-out (default 20)")
    parser.add_argument("--generations", type=int, nargs="*", default=[2, 11])
    args = parser.parse_args()
    with open("/proc/loadavg") as f:
        print(f"load average {f.read().split()[0]}; {args.seconds:.0f} s a case")
    offline = run_case(argparse.Namespace(**{**vars(args), "settle": 0}), "offline")
    connected = [run_case(args, f"connected, generation {g}", g) for g in args.generations]
    ok = offline[0] <= 0.5 and all(c[0] <= 2.0 for c in connected)
    print("targets (offline <= 0.5 %, connected <= 2 %):", "met" if ok else "not met")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
