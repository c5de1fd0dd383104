#!/usr/bin/env python3
"""Measures each program against what a user would run instead, side by side
(A B A B order, median of several runs), and writes bench/RESULTS.md."""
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
import termios
import fcntl
import time

BIN = os.path.abspath(sys.argv[1])
WORK = os.path.abspath(sys.argv[2])
RUNS = int(os.environ.get("HX_BENCH_RUNS", "5"))
STUB = os.path.join(WORK, "stub")  # holds "hxnav": a viewer that ends at once
PEAK = os.path.join(WORK, "peak.txt")


def timed(cmd):
    """The command under GNU time, which writes its peak memory (KiB) to PEAK:
    the memory of a forked Python child would hide the program's own."""
    return ["/usr/bin/time", "-f", "%M", "-o", PEAK] + cmd


def peak_kib():
    with open(PEAK) as f:
        return int(f.read().split()[-1])


def base_env(extra=None):
    env = {
        "PATH": STUB + ":" + BIN + ":/usr/bin:/bin",
        "HOME": WORK,
        "HXDRIVES": "C=" + WORK,
        "HXNAV": os.path.join(WORK, "hxnav.ini"),
        "LANG": "C.UTF-8",
        "TERM": "xterm",
        "LESSHISTFILE": "-",
        "LESSCHARSET": "dos",  # Shift-JIS bytes as characters: no binary-file question
    }
    env.update(extra or {})
    return env


def run_plain(cmd, cwd, env, out_path=os.devnull, timeout=300):
    """Runs without a terminal; returns (seconds, peak KiB). A run that
    outlives `timeout` is killed with its process group and fails."""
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
    if status != 0:
        raise RuntimeError("%s failed with status %d" % (cmd, status))
    return elapsed, peak_kib()


def run_pty(cmd, cwd, env, script, rows=25, cols=80, timeout=120):
    """Runs under a pseudo-terminal and plays `script`: ("wait", bytes) reads
    until the output holds the bytes (after what was matched before),
    ("send", bytes) types, ("mark",) ends the timed part. Then reads until
    the program ends. Returns (seconds until the mark or the end, peak KiB)."""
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

    def read_some():
        """False once the program closed the terminal or time ran out."""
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
        return bool(data)

    try:
        for step in script:
            if step[0] == "send":
                os.write(fd, step[1])
            elif step[0] == "mark":
                marked = time.perf_counter() - start
            else:
                while out.find(step[1], seen) < 0:
                    if not read_some():
                        raise RuntimeError("%s: %r never shown" % (cmd[0], step[1]))
                seen = out.find(step[1], seen) + len(step[1])
        while read_some():
            pass
        ended = time.perf_counter() - start
    finally:
        if time.perf_counter() > deadline:
            os.kill(pid, signal.SIGKILL)
        _, status, usage = os.wait4(pid, 0)
        os.close(fd)
    return (marked if marked is not None else ended), peak_kib()


def median_pair(ours, theirs):
    """Runs ours and theirs alternately, after one untimed run of each that
    warms the caches; returns their median times and peaks."""
    ours()
    theirs()
    a, b = [], []
    for _ in range(RUNS):
        a.append(ours())
        b.append(theirs())
    return (statistics.median(t for t, _ in a), max(m for _, m in a),
            statistics.median(t for t, _ in b), max(m for _, m in b))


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
                                   folder, cenv, os.path.join(WORK, "grep.out"))
        rows.append((label, "grep -i -n" + (" -m1" if grep_opts else ""),
                     median_pair(ours, theirs), "<= 1.0"))


def bench_hxtree(rows):
    folder = os.path.join(WORK, "tree")
    ours = lambda: run_plain([os.path.join(BIN, "hxtree"), "/s"], folder, base_env())
    theirs = lambda: run_plain(["find", ".", "-type", "f", "-printf", "%s %p\\n"], folder,
                               base_env(), os.path.join(WORK, "find.out"))
    rows.append(("hxtree /s", "find -type f -printf", median_pair(ours, theirs), "<= 1.0"))


def bench_hxcut(rows):
    folder = os.path.join(WORK, "cut")
    source = os.path.join(folder, "TEXT.TXT")
    pristine = source + ".orig"
    if not os.path.exists(pristine):
        shutil.copyfile(source, pristine)

    def ours():
        shutil.copyfile(pristine, source)
        return run_pty([os.path.join(BIN, "hxcut"), "TEXT.TXT"], folder, base_env(), YES)

    theirs = lambda: run_plain(["fold", "-b", "-w", "77", "TEXT.TXT.orig"], folder, base_env(),
                               os.path.join(WORK, "fold.out"))
    rows.append(("hxcut", "fold -b -w 77", median_pair(ours, theirs), "<= 1.0"))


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
    rows.append(("hxnav first screen", "less", median_pair(lambda: first(hxnav, b"\x1b"),
                                                           lambda: first(less, b"q")), "<= 1.0"))
    rows.append(("hxnav 128 pages", "less, 128 spaces",
                 median_pair(lambda: flips(hxnav, shift_down, b"\x1b"),
                             lambda: flips(less, b" ", b"q")), "<= 1.0"))
    # The same with PgDn, and with the status line, the mouse and the hits of a
    # keyword (every line holds the kanji) drawn in reverse video.
    rows.append(("hxnav 128 PgDn", "less, 128 spaces",
                 median_pair(lambda: flips(hxnav, b"\x1b[6~", b"\x1b"),
                             lambda: flips(less, b" ", b"q")), "<= 1.0"))
    full = os.path.join(WORK, "hxnav-full.ini")
    with open(os.path.join(WORK, "hxnav.ini")) as base, open(full, "w") as f:
        f.write(base.read() + "status=on\r\nmouse=on\r\n")
    full_env = base_env({"HXNAV": full})
    full_flips = lambda: run_pty(
        hxnav + ["-頁"], folder, full_env,
        [("wait", b"L00023"), ("send", b" " * 128), ("wait", b"L03082"), ("mark",), ("send", b"\x1b")])
    rows.append(("hxnav 128 pages, status, mouse, hits", "less, 128 spaces",
                 median_pair(full_flips, lambda: flips(less, b" ", b"q")), "<= 1.0"))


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
            seconds = statistics.median(t for t, _ in times)
            peak = max(m for _, m in times)
            with open(out, "rb") as f:
                entries = f.read().count(b"\n") - 2
            per_entry = seconds / max(entries, 1)
            base = base or per_entry
            lines.append("| %s | %d | %d | %.3f | %.2f | %.2f | %.1f |" % (
                "cross links" if kind == "tlx" else "tree", pages, entries, seconds,
                per_entry * 1e6, per_entry / base, peak / 1024))


def main():
    os.makedirs(STUB, exist_ok=True)
    stub = os.path.join(STUB, "hxnav")
    if not os.path.exists(stub):
        os.symlink(shutil.which("true"), stub)
    with open(os.path.join(WORK, "hxnav.ini"), "w") as f:
        f.write("hxnav=true\r\n")
    rows = []
    for bench in (bench_hxfk, bench_hxtree, bench_hxcut, bench_hxnav):
        try:
            bench(rows)
        except RuntimeError as error:
            print("failed:", error, file=sys.stderr)
            rows.append((bench.__name__[6:], "-", None, "failed"))
    tl_lines = []
    bench_hxtl(tl_lines)

    report = ["# Benchmark results", "",
              "%s, %d cores, median of %d runs (A B A B order)." % (
                  datetime.date.today().isoformat(), os.cpu_count(), RUNS), "",
              "| ours | theirs | ours s | theirs s | ratio | goal | ours peak MiB | theirs peak MiB |",
              "|---|---|---|---|---|---|---|---|"]
    for name, other, result, goal in rows:
        if result is None:
            report.append("| %s | %s | - | - | - | failed | - | - |" % (name, other))
            continue
        ours_t, ours_m, theirs_t, theirs_m = result
        report.append("| %s | %s | %.4f | %.4f | %.2f | %s | %.1f | %.1f |" % (
            name, other, ours_t, theirs_t, ours_t / theirs_t, goal, ours_m / 1024,
            theirs_m / 1024))
    report += ["", "hxtl: time per tree entry as the hypertext grows (goal: flat).", "",
               "| hypertext | pages | entries | seconds | us/entry | vs smallest | peak MiB |",
               "|---|---|---|---|---|---|---|"] + tl_lines
    text = "\n".join(report) + "\n"
    print(text)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "RESULTS.md"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
