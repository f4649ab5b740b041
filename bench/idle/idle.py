#!/usr/bin/env python3
"""What the program costs while it waits, page by page: the share of a core and the wake-ups a
second of qogashalvora under Xvfb on every page of the main window and in the map page's 3D
view, offline and connected to the simulated controller (tools/zorvsim).

    bench/idle/idle.py [--build build/rel] [--seconds 15] [--generations 2 11] [--runs 1]

Each case starts the program as a new user would (an empty settings folder, 1366x768, Polish
unless --lang says otherwise), waits until it has settled and then shows each page as a user
does: a click on its tab (for the 3D view, on the map page's 3D button as well), the mouse then
moved off the window. A click that does not change what the window shows there means that the
page could not be reached: it is reported as such and counts as a failure. The start page is
measured last, after every other page has been shown and hidden, so that whatever a page leaves
running once hidden is counted too.

On each page the program is left alone for --settle-page seconds, then the run time of every
thread as the scheduler counts it (/proc/<pid>/task/<tid>/schedstat, in nanoseconds), the user
and system time of /proc/<pid>/stat (in clock ticks, printed beside it) and the context switches
of every thread (a thread that sleeps and is woken counts one) are read at the start and the end
of the measured span. The bounds are judged on the scheduler's count, which is exact, against
the floor: bench/idle's floor program (a window of the same size and an empty precise 20 ms
timer), what the wake-ups of the tick alone cost on this machine. It runs beside the program,
both held to one CPU (--cpu, by default the last one), and is measured over the same span as
each page: on a virtual machine one CPU's wake-up can cost two or three times another's, and
the same CPU's cost drifts over minutes, so a floor taken on another CPU or at another time
judges the program against another machine. Offline every page may cost at most the floor +
0.5 % of a core, connected at most 2 % + twice the floor. Connected: the program is given the
simulator's pseudo-terminal with --port and connects through Port > Connect, the automatic
search on, as a user would; the live data are polled and the oscilloscope moves meanwhile.
With --runs N every case is run N times and each page's spread is printed at the end, with its
bound; every figure above its bound is listed. --pages picks pages; --perf DIR records a perf
profile of each page instead. Needs xvfb-run, xdotool and ImageMagick's import, and the floor
program built (target zorv_bench_idle_floor).
"""

import argparse
import os
import signal
import subprocess
import sys
import tempfile
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")


# A page's bound, in % of a core, from the floor measured beside it.
def bound_offline(floor):
    return floor + 0.5


def bound_connected(floor):
    return 2.0 + 2 * floor

# The pages in the order they are shown: the start page last. Each is (name, tab index, 3D).
PAGES = [
    ("Autokalibracja", 1, False),
    ("Bledy", 2, False),
    ("Mapa 2D", 3, False),
    ("Mapa 3D", 3, True),
    ("Rejestrator", 4, False),
    ("Parametry", 0, False),
]
TABS = 5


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


def measure(pids, seconds):
    """For each process, over one span: share of a core from the tick counts of /proc/<pid>/stat,
    the same from the scheduler's exact run time, and wake-ups a second."""
    def read():
        return [(cpu_ticks(p), runtime_ns(p), switches(p)) for p in pids]
    t0, before = time.monotonic(), read()
    time.sleep(seconds)
    t1, after = time.monotonic(), read()
    span = t1 - t0
    return [(100.0 * (c1 - c0) / CLK_TCK / span, 100.0 * growth(r0, r1) / 1e9 / span, growth(s0, s1) / span)
            for (c0, r0, s0), (c1, r1, s1) in zip(before, after)]


def pin(pid, cpu):
    """Holds every thread of a process to one CPU (threads it starts later inherit it)."""
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            os.sched_setaffinity(int(tid), {cpu})
        except (ProcessLookupError, FileNotFoundError):
            pass  # the thread ended meanwhile


def requests_answered(simlog):
    """How many requests the simulator answered in all; it says so when it stops."""
    simlog.seek(0)
    for line in simlog:
        if "requests answered" in line:
            return int(line.split("stopped;")[1].split()[0])
    return 0


class Screen:
    """The program's display: its main window, clicks and pictures of it."""

    def __init__(self, display):
        self.env = dict(os.environ, **display)
        found = self.run("search", "--sync", "--onlyvisible", "--name", "QOGasHalvora").split()
        if not found:
            raise RuntimeError("no main window")
        self.window = found[-1]

    def run(self, *args, check=False):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=30,
                              check=check).stdout

    def geometry(self):
        """Left, top, width and height of the main window on the screen."""
        values = {}
        for line in self.run("getwindowgeometry", "--shell", self.window).split():
            key, _, value = line.partition("=")
            values[key] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def picture(self):
        """The main window's pixels: (width, height, rgb bytes)."""
        ppm = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.env, capture_output=True,
                             timeout=30, check=True).stdout
        return Picture(ppm)

    def click(self, x, y):
        """A left click at a point of the window; then the mouse is put away."""
        left, top, _, _ = self.geometry()
        self.run("mousemove", "--sync", str(left + x), str(top + y))
        time.sleep(0.2)
        self.run("click", "1")
        time.sleep(0.3)
        self.away()

    def away(self):
        """The mouse to the screen's bottom right corner: the window fills the screen, and there
        it rests on the status bar's last panel, which nothing under the mouse changes."""
        self.run("mousemove", "--sync", "1365", "767")

    def key(self, *keys):
        self.run("key", "--window", self.window, *keys, check=True)

    def dismiss(self):
        """Escape on every message box shown (every window but the main one)."""
        for window in self.run("search", "--onlyvisible", "--name", ".").split():
            name = self.run("getwindowname", window)
            if not name.startswith("QOGasHalvora"):
                self.run("key", "--window", window, "Escape")


class Picture:
    def __init__(self, ppm):
        # P6 header: magic, width, height, maximum, each followed by white space.
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise RuntimeError("unexpected picture format")
        self.ppm = ppm
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1:pos + 1 + 3 * self.width * self.height]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def differs(self, other, box):
        """The share of the box's pixels that are not the same in both pictures."""
        left, top, right, bottom = box
        changed = total = 0
        for y in range(top, bottom, 2):
            for x in range(left, right, 2):
                total += 1
                if self.pixel(x, y) != other.pixel(x, y):
                    changed += 1
        return changed / max(total, 1)


def accelerator(key, lang):
    """The letter after "&" in the text of a menu item, in the program's language (English
    unless the locale is Polish), from the program's table of texts."""
    table = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../resources/Lang/Teksty.tsv")
    column = 2 if lang.startswith("pl") else 1
    with open(table, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == key:
                text = fields[column]
                return text[text.index("&") + 1].lower()
    raise RuntimeError(f"no text {key}")


def dark(rgb, limit=200):
    return sum(rgb) < 3 * limit


def find_tabs(picture):
    """The page tabs: (top, bottom, [(left, right), ...]) of the tab row, found as the first row
    band under the menu bar whose columns hold the tabs' vertical edges. The row has TABS tabs
    side by side from the left edge of the window."""
    width = min(picture.width, 900)
    for top in range(15, min(picture.height, 120)):
        # The tab row's top edge: a long run of dark-ish pixels from near the left edge.
        run = 0
        for x in range(0, width):
            if dark(picture.pixel(x, top), 215):
                run += 1
            elif run:
                break
        if run < 200:
            continue
        # The edges: columns dark over most of the next 20 rows.
        edges = []
        for x in range(0, width):
            if sum(dark(picture.pixel(x, y), 215) for y in range(top + 4, top + 22)) >= 16:
                if not edges or x - edges[-1][1] > 2:
                    edges.append([x, x])
                else:
                    edges[-1][1] = x
        if len(edges) >= TABS + 1:
            bounds = [e[0] for e in edges]
            tabs = [(bounds[i], bounds[i + 1]) for i in range(TABS)]
            return top, top + 24, tabs
    return None


def show_page(screen, tab, in3d, tabs):
    """Shows the page as a user does; False when the window did not change where it should."""
    top, bottom, spans = tabs
    before = screen.picture()
    left, right = spans[tab]
    screen.click((left + right) // 2, (top + bottom) // 2)
    time.sleep(1.0)
    after = screen.picture()
    page = (10, bottom + 10, max(11, after.width - 180), after.height - 40)
    if in3d:
        button = find_3d_button(after, bottom)
        if button is None:
            return False
        screen.click(*button)
        time.sleep(1.5)
        shown = screen.picture()
        return shown.differs(after, page) > 0.05
    # The page shown before and this one look apart.
    return before.differs(after, page) > 0.05


def find_3d_button(picture, tab_bottom):
    """The map page's 3D button: the third push button of the row under the map chart (two
    clear buttons, then the 3D one), found by the top edges of its buttons: the first pixel row
    from the top that holds at least three dark runs as wide as buttons are."""
    right = min(picture.width, 990)
    for y in range(tab_bottom + 40, picture.height - 100):
        runs, start = [], None
        for x in range(0, right + 1):
            on = x < right and dark(picture.pixel(x, y), 190)
            if on and start is None:
                start = x
            elif not on and start is not None:
                if 50 <= x - start <= 250:
                    runs.append((start, x))
                start = None
        if len(runs) >= 3:
            left, end = runs[2]
            return (left + end) // 2, y + 10
    return None


def floor_exe(args):
    return os.path.realpath(os.path.join(args.build, "bench/idle/zorv_bench_idle_floor"))


class Floor:
    """bench/idle's floor program (zorv_bench_idle_floor, a window of the program's size and an
    empty precise 20 ms timer) on its own display, held to the CPU the program is held to, so that
    both are measured over the same span on the same CPU."""

    def __init__(self, args):
        self.exe = floor_exe(args)
        self.xvfb = subprocess.Popen(["xvfb-run", "-a", "-s", "-screen 0 1366x768x24", self.exe],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        self.pid = find_program(self.xvfb.pid, self.exe)
        pin(self.pid, args.cpu)

    def close(self):
        os.killpg(self.xvfb.pid, signal.SIGTERM)
        self.xvfb.wait()


def run_case(args, name, generation=None):
    """One start of the program: every page measured beside the floor; a list of (page, exact,
    ticks, wake-ups, floor), exact None for a page that could not be reached."""
    exe = os.path.realpath(os.path.join(args.build, "src/app/qogashalvora"))
    sim = None
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1366x768x24", exe]
    results = []
    floor = None
    with tempfile.TemporaryDirectory(prefix="zorv-idle-") as home:
        # A session folder of its own too: a copy of the program open in the desktop session
        # holds the single-instance lock in the session's folder.
        runtime = os.path.join(home, "run")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_RUNTIME_DIR=runtime, LANG=args.lang)
        env.pop("DISPLAY", None)
        for variable in ("LC_ALL", "LC_MESSAGES"):  # they would stand over the LANG asked for
            env.pop(variable, None)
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
            pin(pid, args.cpu)
            time.sleep(args.start)
            screen = Screen(display_of(pid))
            if generation is not None:
                screen.run("windowfocus", "--sync", screen.window)
                time.sleep(0.5)
                screen.key("alt+p")
                time.sleep(0.5)
                screen.key(accelerator("1_V1", args.lang))
            # Offline, the automatic search of the start ends in a message that no controller
            # was found; connected, the simulated controller is past its service date and the
            # reminder comes with the first live data. Both are answered as the user would.
            end = time.monotonic() + args.settle
            while time.monotonic() < end:
                time.sleep(2)
                screen.dismiss()
            screen.away()
            tabs = None
            for _ in range(10):
                picture = screen.picture()
                tabs = find_tabs(picture)
                if tabs:
                    break
                # A message box over the tabs: answered, then looked again.
                screen.dismiss()
                time.sleep(2)
            if tabs is None:
                with open(os.path.join(tempfile.gettempdir(), "zorv-idle-tabs.ppm"), "wb") as f:
                    f.write(picture.ppm)
                raise RuntimeError(f"the page tabs were not found (the window is in {f.name})")
            if not args.perf:
                floor = Floor(args)
            shown_other = False
            for page, tab, in3d in PAGES:
                if args.pages and page not in args.pages:
                    continue
                if generation is not None:
                    screen.dismiss()
                # The start page is already shown when no other page was: a click on its tab
                # changes nothing to tell by.
                already = tab == 0 and not in3d and not shown_other
                shown_other = shown_other or not already
                if not already and not show_page(screen, tab, in3d, tabs):
                    results.append((page, None, None, None, None))
                    print(f"  {name:<24} {page:<16} not reached", flush=True)
                    continue
                time.sleep(args.settle_page)
                if args.perf:
                    # A profile of the page, for finding what runs; its figure is not judged.
                    data = os.path.join(args.perf, f"{name.split()[-1]}-{page.replace(' ', '')}.data")
                    subprocess.run(["perf", "record", "-F", "2000", "--call-graph", "dwarf,16384", "-p",
                                    str(pid), "-o", data, "--", "sleep", str(args.seconds)],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
                    print(f"  {name:<24} {page:<16} profile in {data}", flush=True)
                    continue
                (share, exact, wakeups), (_, under, _) = measure([pid, floor.pid], args.seconds)
                results.append((page, exact, share, wakeups, under))
                print(f"  {name:<24} {page:<16} {exact:6.2f} % of a core ({share:.2f} % by ticks)"
                      f"   {wakeups:6.1f} wake-ups/s   floor {under:.2f} %", flush=True)
        finally:
            if floor:
                floor.close()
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
        if sim:
            # Proof that it was connected and polling: the controller's answers over the whole run.
            print(f"  {name:<24} {requests_answered(simlog)} requests answered", flush=True)
        return results


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/rel", help="the build folder (default build/rel)")
    parser.add_argument("--seconds", type=float, default=15, help="measured span of each page (default 15)")
    parser.add_argument("--start", type=float, default=5, help="seconds given to the start (default 5)")
    parser.add_argument("--settle", type=float, default=20,
                        help="seconds between connecting and the first page: recognition and read-out (default 20)")
    parser.add_argument("--settle-offline", type=float, default=10,
                        help="seconds offline before the first page: the automatic search of the start (default 10)")
    parser.add_argument("--settle-page", type=float, default=3,
                        help="seconds between showing a page and measuring it (default 3)")
    parser.add_argument("--generations", type=int, nargs="*", default=[2, 11])
    parser.add_argument("--runs", type=int, default=1, help="times every case is run (default 1)")
    parser.add_argument("--lang", default="pl_PL.UTF-8", help="the program's locale (default pl_PL.UTF-8)")
    parser.add_argument("--pages", nargs="*", help="only these pages (names as printed)")
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)),
                        help="the CPU the program and the floor are held to (default the last one)")
    parser.add_argument("--perf", metavar="DIR",
                        help="record a profile of each page into DIR with perf instead of measuring it")
    args = parser.parse_args()
    with open("/proc/loadavg") as f:
        print(f"load average {f.read().split()[0]}; {args.seconds:.0f} s a page", flush=True)
    cases = [("offline", None, bound_offline)] + [(f"connected, generation {g}", g, bound_connected)
                                                    for g in args.generations]
    # Per page, one (figure, bound, floor) a run; figure None when the page was not reached.
    figures = {}
    floors = []
    if not args.perf and not os.path.exists(floor_exe(args)):
        print("the floor program was not built (target zorv_bench_idle_floor): no bound to judge by", flush=True)
        return 2
    print(f"the program and the floor (an empty 20 ms timer) both on CPU {args.cpu}", flush=True)
    for run in range(args.runs):
        if args.runs > 1:
            print(f"run {run + 1} of {args.runs}", flush=True)
        for name, generation, bound in cases:
            case_args = argparse.Namespace(
                **{**vars(args), "settle": args.settle_offline if generation is None else args.settle})
            for page, exact, _, _, under in run_case(case_args, name, generation):
                if under is not None:
                    floors.append(under)
                figures.setdefault((name, page), []).append(
                    (exact, bound(under) if under is not None else None, under))
    if args.perf:
        return 0

    def spread(values, unit=" %"):
        return (f"{min(values):.2f} .. {max(values):.2f}{unit}" if len(values) > 1 else f"{values[0]:.2f}{unit}")

    print("per page (offline <= floor + 0.5 %, connected <= 2 % + twice the floor):")
    if floors:
        print(f"  {'floor (empty 20 ms timer)':<41} {spread(floors)}")
    failed = []
    short = []
    for (name, page), runs in figures.items():
        reached = [exact for exact, _, _ in runs if exact is not None]
        line = f"{spread(reached):<18}" if reached else f"{'not reached':<18}"
        bounds = [b for _, b, _ in runs if b is not None]
        line += f" bound {spread(bounds)}" if bounds else ""
        # A page fails when any run could not reach it or went above that run's bound.
        above = [(i, exact, b, f) for i, (exact, b, f) in enumerate(runs) if exact is not None and exact > b]
        if len(reached) < len(runs):
            line += "   not reached in every run"
        elif above:
            line += "   above the bound"
        if above or len(reached) < len(runs):
            failed.append(f"{name}, {page}")
        for i, exact, b, f in above:
            short.append(f"  {name}, {page}, run {i + 1}: {exact:.2f} % against {b:.2f} % (floor {f:.2f} %),"
                         f" {exact - b:.2f} % over")
        print(f"  {name:<24} {page:<16} {line}")
    if failed:
        print("bounds not met:", "; ".join(failed))
        for entry in short:
            print(entry)
        return 1
    print("bounds met on every page")
    return 0


if __name__ == "__main__":
    sys.exit(main())
