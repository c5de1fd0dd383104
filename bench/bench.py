#!/usr/bin/env python3
"""Measures each program against what a user would run instead, side by side
(A B A B order, median of several runs), and writes bench/RESULTS.md."""
import atexit
import collections
import datetime
import glob
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

BIN = os.path.abspath(sys.argv[1])
WORK = os.path.abspath(sys.argv[2])
RUNS = int(os.environ.get("HX_BENCH_RUNS", "5"))
# Files of this run alone (time's reports, the other tools' output, the
# configuration): the work folder may be shared by several runs at once.
SCRATCH = tempfile.mkdtemp(prefix="hx-bench-")
atexit.register(shutil.rmtree, SCRATCH, True)
REPORT = os.path.join(SCRATCH, "time.txt")
STUB = os.path.join(SCRATCH, "stub")  # holds "hxnav": a viewer that ends at once
CONFIG = os.path.join(SCRATCH, "hxnav.ini")
# GNU time's report line, found by its first word: the report also holds
# lines of time's own ("Command exited with non-zero status 1").
TIME_FORMAT = "hx-time peak_kib=%M"

# One timed run: wall seconds, peak memory, and user+sys CPU seconds of the
# whole run (time's own few included).
Run = collections.namedtuple("Run", "seconds peak_kib cpu")
# Medians of the runs of two commands timed in turn, and the highest peaks.
Pair = collections.namedtuple("Pair", "ours_t ours_m theirs_t theirs_m ours_cpu theirs_cpu")


def scratch(name):
    """A path for output this run writes and reads back."""
    return os.path.join(SCRATCH, name)


def write_config(path, lines):
    """A configuration file of `lines`, DOS line ends."""
    with open(path, "w") as f:
        f.write("".join(line + "\r\n" for line in lines))


os.makedirs(STUB)
os.symlink(shutil.which("true"), os.path.join(STUB, "hxnav"))
write_config(CONFIG, ["hxnav=true"])


def timed(cmd):
    """The command under GNU time, which reports its peak memory in REPORT:
    the memory of a forked Python child would hide the program's own."""
    if os.path.exists(REPORT):
        os.remove(REPORT)
    return ["/usr/bin/time", "-f", TIME_FORMAT, "-o", REPORT] + cmd


def peak_kib(cmd):
    """The peak memory of the run just ended, or a RuntimeError that says
    what time left instead."""
    try:
        with open(REPORT) as f:
            text = f.read()
    except OSError:
        text = ""
    for line in text.splitlines():
        if line.startswith("hx-time "):
            fields = dict(field.split("=", 1) for field in line.split()[1:])
            return int(fields["peak_kib"])
    raise RuntimeError("%s: no peak memory in the report of time(1): %r" % (
        os.path.basename(cmd[0]), text[-300:]))


def base_env(extra=None):
    env = {
        "PATH": STUB + ":" + BIN + ":/usr/bin:/bin",
        "HOME": WORK,
        "HXDRIVES": "C=" + WORK,
        "HXNAV": CONFIG,
        "LANG": "C.UTF-8",
        "TERM": "xterm",
        "LESSHISTFILE": "-",
        "LESSCHARSET": "dos",  # Shift-JIS bytes as characters: no binary-file question
    }
    env.update(extra or {})
    return env


def run_plain(cmd, cwd, env, out_path=os.devnull, timeout=300, ok=(0,)):
    """Runs without a terminal; returns its Run. A run that outlives
    `timeout` is killed with its process group and fails, and so does one
    whose exit status is not in `ok`."""
    with open(out_path, "wb") as out:
        start = time.perf_counter()
        proc = subprocess.Popen(timed(cmd), cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                stdout=out, stderr=subprocess.DEVNULL, start_new_session=True)
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            if time.perf_counter() - start > timeout:
                os.killpg(proc.pid, signal.SIGKILL)
                os.wait4(proc.pid, 0)
                raise RuntimeError("%s did not end within %d s" % (cmd[0], timeout))
            time.sleep(0.001)
        elapsed = time.perf_counter() - start
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) not in ok:
        raise RuntimeError("%s failed with status %d" % (cmd, status))
    return Run(elapsed, peak_kib(cmd), usage.ru_utime + usage.ru_stime)


CURSOR_QUERY = b"\x1b[6n"


def run_pty(cmd, cwd, env, script, rows=25, cols=80, timeout=120):
    """Runs under a pseudo-terminal and plays `script`: ("wait", bytes) reads
    until the output holds the bytes (after what was matched before),
    ("send", bytes) types, ("start",) starts the clock again, ("mark",)
    ends the timed part. Then reads until
    the program ends. Returns its Run, timed until the mark or the end. A
    program still running after `timeout` is killed and fails the run with
    the end of what it showed."""
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        os.chdir(cwd)
        os.execvpe("/usr/bin/time", timed(cmd), env)
    start = time.perf_counter()
    deadline = start + timeout
    out = bytearray()
    seen = 0
    marked = None
    queried = 0  # output before this is searched for cursor position queries

    def read_some():
        """False once the program closed the terminal or time ran out.
        Answers each cursor position query as a terminal would, at once:
        left unanswered, the program would wait out its own time limit."""
        nonlocal queried
        if time.perf_counter() > deadline:
            return False
        ready, _, _ = select.select([fd], [], [], 0.5)
        if not ready:
            return True
        try:
            data = os.read(fd, 65536)
        except OSError:
            return False
        out.extend(data)
        while True:
            found = out.find(CURSOR_QUERY, queried)
            if found < 0:
                break
            os.write(fd, b"\x1b[1;1R")
            queried = found + len(CURSOR_QUERY)
        queried = max(queried, len(out) - len(CURSOR_QUERY) + 1)
        return bool(data)

    try:
        for step in script:
            if step[0] == "send":
                os.write(fd, step[1])
            elif step[0] == "start":
                start = time.perf_counter()
            elif step[0] == "mark":
                marked = time.perf_counter() - start
            else:
                while out.find(step[1], seen) < 0:
                    if not read_some():
                        raise RuntimeError("%s: %r never shown; it showed at last %r" % (
                            cmd[0], step[1], bytes(out[-200:])))
                seen = out.find(step[1], seen) + len(step[1])
        while read_some():
            pass
        ended = time.perf_counter() - start
        if time.perf_counter() > deadline:
            raise RuntimeError("%s did not end within %d s; it showed at last %r" % (
                cmd[0], timeout, bytes(out[-200:])))
    finally:
        if time.perf_counter() > deadline:
            try:
                os.killpg(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        _, _, usage = os.wait4(pid, 0)
        os.close(fd)
    return Run(marked if marked is not None else ended, peak_kib(cmd),
               usage.ru_utime + usage.ru_stime)


def median_pair(ours, theirs):
    """Runs ours and theirs alternately, after one untimed run of each that
    warms the caches; returns their Pair."""
    ours()
    theirs()
    a, b = [], []
    for _ in range(RUNS):
        a.append(ours())
        b.append(theirs())
    return Pair(statistics.median(r.seconds for r in a), max(r.peak_kib for r in a),
                statistics.median(r.seconds for r in b), max(r.peak_kib for r in b),
                statistics.median(r.cpu for r in a), statistics.median(r.cpu for r in b))


def attempt(measure):
    """What `measure` returns, or the reason it failed as a string: one
    failed row never ends the whole run."""
    try:
        return measure()
    except RuntimeError as error:
        print("failed:", error, file=sys.stderr, flush=True)
        return str(error)


TABLE_HEAD = ["| ours | theirs | ours s | theirs s | ratio | goal | ours peak MiB | theirs peak MiB |",
              "|---|---|---|---|---|---|---|---|"]


def publish(lines, mode):
    """Prints the report and writes it to bench/RESULTS.md ("w" anew, "a" added)."""
    text = "\n".join(lines) + "\n"
    print(text)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "RESULTS.md"), mode) as f:
        f.write(text)


def table_row(name, other, result, goal):
    """A line of the table of TABLE_HEAD; `result` is a Pair or why it failed."""
    if isinstance(result, str):
        return "| %s | %s | - | - | - | %s | failed: %s | - |" % (
            name, other, goal, result.replace("|", "/")[:200])
    return "| %s | %s | %.4f | %.4f | %.2f | %s | %.1f | %.1f |" % (
        name, other, result.ours_t, result.theirs_t, result.ours_t / result.theirs_t, goal,
        result.ours_m / 1024, result.theirs_m / 1024)


YES = [("wait", b"Yes or No"), ("send", b"y")]


def bench_hxfk(rows):
    folder = os.path.join(WORK, "search")
    files = sorted(os.path.basename(p) for p in glob.glob(os.path.join(folder, "F*.TXT")))
    cenv = dict(base_env(), LC_ALL="C")
    for label, extra, grep_opts in (("hxfk (first hit)", [], ["-m1"]),
                                    ("hxfk /V", ["/V"], [])):
        ours = lambda: run_pty([os.path.join(BIN, "hxfk"), "hxbenchmark", "/F*.TXT"] + extra,
                               folder, base_env(), [("wait", b"?:"), ("send", b"y")])
        theirs = lambda: run_plain(["grep", "-i", "-n"] + grep_opts + ["hxbenchmark"] + files,
                                   folder, cenv, scratch("grep.out"))
        rows.append((label, "grep -i -n" + (" -m1" if grep_opts else ""),
                     attempt(lambda: median_pair(ours, theirs)), "<= 1.0"))


def bench_hxtree(rows):
    folder = os.path.join(WORK, "tree")
    ours = lambda: run_plain([os.path.join(BIN, "hxtree"), "/s"], folder, base_env())
    theirs = lambda: run_plain(["find", ".", "-type", "f", "-printf", "%s %p\\n"], folder,
                               base_env(), scratch("find.out"))
    rows.append(("hxtree /s", "find -type f -printf", attempt(lambda: median_pair(ours, theirs)),
                 "<= 1.0"))


def cut_copy(source, folder):
    """Writes `source` into `folder` as TEXT.TXT and as TEXT.SRC, without the
    Ctrl+Z some manual pages hold: hxcut refuses a text with data after one
    and waits for a key. Returns the folder."""
    os.makedirs(folder, exist_ok=True)
    with open(source, "rb") as f:
        data = f.read().replace(b"\x1a", b"")
    for name in ("TEXT.TXT", "TEXT.SRC"):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return folder


def run_hxcut(binaries, folder, source, env, timeout=120):
    """hxcut on a fresh copy of `source` as TEXT.TXT in `folder`. The last
    run's backup goes before the clock starts, as fold's last output is
    emptied before its clock: deleting a large file is no part of
    reformatting it."""
    shutil.copyfile(source, os.path.join(folder, "TEXT.TXT"))
    backup = os.path.join(folder, "_hxcut_.bak")
    if os.path.exists(backup):
        os.remove(backup)
    return run_pty([os.path.join(binaries, "hxcut"), "TEXT.TXT"], folder, env, YES,
                   timeout=timeout)


def bench_hxcut(rows):
    cached = os.path.join(WORK, "cut", "TEXT.TXT")
    # The cached text as first built: the runs before rewrote it in place.
    if os.path.exists(cached + ".orig"):
        cached += ".orig"
    folder = cut_copy(cached, scratch("cut"))

    ours = lambda: run_hxcut(BIN, folder, os.path.join(folder, "TEXT.SRC"), base_env())
    theirs = lambda: run_plain(["fold", "-b", "-w", "77", "TEXT.SRC"], folder, base_env(),
                               scratch("fold.out"))
    rows.append(("hxcut", "fold -b -w 77", attempt(lambda: median_pair(ours, theirs)), "<= 1.0"))


def bench_hxnav(rows):
    folder = os.path.join(WORK, "page")
    shift_down = b"\x1b[1;2B"
    first = lambda prog, keys: run_pty(prog, folder, base_env(),
                                       [("wait", b"L00023"), ("mark",), ("send", keys)])
    flips = lambda prog, key, quit: run_pty(
        prog, folder, base_env(),
        [("wait", b"L00023"), ("send", key * 128), ("wait", b"L03082"), ("mark",), ("send", quit)])
    hxnav = [os.path.join(BIN, "hxnav"), "BIG.HPT"]
    less = ["less", "BIG.HPT"]
    rows.append(("hxnav first screen", "less",
                 attempt(lambda: median_pair(lambda: first(hxnav, b"\x1b"),
                                             lambda: first(less, b"q"))), "<= 1.0"))
    rows.append(("hxnav 128 pages", "less, 128 spaces",
                 attempt(lambda: median_pair(lambda: flips(hxnav, shift_down, b"\x1b"),
                                             lambda: flips(less, b" ", b"q"))), "<= 1.0"))
    # The same with PgDn, and with the status line, the mouse and the hits of a
    # keyword (every line holds the kanji) drawn in reverse video.
    rows.append(("hxnav 128 PgDn", "less, 128 spaces",
                 attempt(lambda: median_pair(lambda: flips(hxnav, b"\x1b[6~", b"\x1b"),
                                             lambda: flips(less, b" ", b"q"))), "<= 1.0"))
    full = scratch("hxnav-full.ini")
    write_config(full, ["hxnav=true", "status=on", "mouse=on"])
    full_env = base_env({"HXNAV": full})
    full_flips = lambda: run_pty(
        hxnav + ["-頁"], folder, full_env,
        [("wait", b"L00023"), ("send", b" " * 128), ("wait", b"L03082"), ("mark",), ("send", b"\x1b")])
    rows.append(("hxnav 128 pages, status, mouse, hits", "less, 128 spaces",
                 attempt(lambda: median_pair(full_flips, lambda: flips(less, b" ", b"q"))),
                 "<= 1.0"))


def bench_hxtl(lines):
    """Time per tree entry for growing hypertexts, with and without cross links."""
    for kind in ("tl", "tlx"):
        base = None
        for pages in (375, 750, 1500, 3000):
            folder = os.path.join(WORK, "%s%d" % (kind, pages))
            out = os.path.join(folder, "TREE.HPT")

            def once():
                if os.path.exists(out):
                    os.remove(out)
                return run_plain([os.path.join(BIN, "hxtl"), "start.hpt", "TREE.HPT"], folder,
                                 base_env())
            try:
                times = [once() for _ in range(RUNS)]
            except RuntimeError as error:
                lines.append("| %s | %d | failed: %s | | | | |" % (kind, pages, error))
                continue
            seconds = statistics.median(r.seconds for r in times)
            peak = max(r.peak_kib for r in times)
            with open(out, "rb") as f:
                entries = f.read().count(b"\n") - 2
            per_entry = seconds / max(entries, 1)
            base = base or per_entry
            lines.append("| %s | %d | %d | %.3f | %.2f | %.2f | %.1f |" % (
                "cross links" if kind == "tlx" else "tree", pages, entries, seconds,
                per_entry * 1e6, per_entry / base, peak / 1024))


def main():
    rows = []
    for bench in (bench_hxfk, bench_hxtree, bench_hxcut, bench_hxnav):
        bench(rows)
    tl_lines = []
    bench_hxtl(tl_lines)

    report = ["# Benchmark results", "",
              "%s, %d cores, median of %d runs (A B A B order)." % (
                  datetime.date.today().isoformat(), os.cpu_count(), RUNS), ""]
    report += TABLE_HEAD + [table_row(*row) for row in rows]
    report += ["", "hxtl: time per tree entry as the hypertext grows (goal: flat).", "",
               "| hypertext | pages | entries | seconds | us/entry | vs smallest | peak MiB |",
               "|---|---|---|---|---|---|---|"] + tl_lines
    publish(report, "w")


if __name__ == "__main__":
    main()
