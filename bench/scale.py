#!/usr/bin/env python3
"""Measures the programs at scale, side by side with the tools a user would
run instead, and appends the tables to bench/RESULTS.md.

Data (built once, cached under the work folder): Debian's Japanese manual
pages in Shift-JIS (CP932) with DOS line ends, one file per page, copied to
about 10 MB, 100 MB and 1 GB, with a reference page listing every file; a
tree of 100,000 small files; texts of 10 and 100 MB for hxcut; hypertexts of
up to 100,000 pages for hxtl and hxlink, and the manual pages as a
hypertext for hxlink.

With a third argument "hypertext" only the hxtl and hxlink tables are made."""
import os
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench  # noqa: E402  (the runners and the A B A B pairing)
import make_data  # noqa: E402  (the manual pages and the hypertexts)

WORK = bench.WORK
BIN = bench.BIN
SIZES = (("10 MB", 1), ("100 MB", 10), ("1 GB", 100))
# Keywords: ASCII in most pages, and a Shift-JIS word ("ファイル").
KEYWORDS = (("ASCII", b"option"), ("Shift-JIS", "\u30d5\u30a1\u30a4\u30eb".encode("cp932")))


# The UTF-8 rows: every hxfk mode on the same pages in UTF-8 (the keyword is
# given as the user types it; hxfk takes it to each file's encoding).
UTF8_MODES = (("all hits", "option", ["/V"], []),
              ("first hit", "option", [], ["-m1"]),
              ("Japanese keyword", "\u30d5\u30a1\u30a4\u30eb", ["/V"], []),
              ("no hit", "zqxjvkw", ["/V"], []))
# HX_SCALE_ONLY=utf8 runs only the UTF-8 part; HX_SCALE_SIZES="10 MB,100 MB"
# keeps those sizes only.
ONLY = os.environ.get("HX_SCALE_ONLY", "")
# A search that finds nothing ends with status 1, ours as grep's and ripgrep's.
NO_HIT_OK = (0, 1)
SIZES_WANTED = [s.strip() for s in os.environ.get("HX_SCALE_SIZES", "").split(",") if s.strip()]


def pages(encoding="cp932"):
    """(name, bytes with CR LF) of every manual page, in CP932 or UTF-8."""
    out = []
    for folder, name, text in make_data.manual_texts():
        data = "\r\n".join(text.splitlines()).encode(encoding, "replace") + b"\r\n"
        base = name[:-3] if name.endswith(".gz") else name
        out.append((os.path.basename(folder) + "_" + base.replace(".", "_") + ".txt", data))
    if not out:
        sys.exit("no manual pages under " + make_data.MAN_JA + " (install manpages-ja)")
    return out


def make_corpus(folder, copies, manual):
    """`copies` folders C000.. of every page, about 10 MB each, and the
    reference page hxtree.hpt naming each file as a button."""
    done = os.path.join(folder, ".made")
    if os.path.exists(done):
        return
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    reference = []
    for c in range(copies):
        sub = "C%03d" % c
        os.makedirs(os.path.join(folder, sub))
        for name, data in manual:
            with open(os.path.join(folder, sub, name), "wb") as f:
                f.write(data)
            reference.append(b"< " + sub.encode() + b"\\" + name.encode() + b" >\r\n")
    with open(os.path.join(folder, "hxtree.hpt"), "wb") as f:
        f.write(b"".join(reference))
    open(done, "w").close()


def make_tree(folder, manual):
    """100,000 files: 10 x 10 folders of 1,000 small files."""
    done = os.path.join(folder, ".made")
    if os.path.exists(done):
        return
    shutil.rmtree(folder, ignore_errors=True)
    n = 0
    for a in range(10):
        for b in range(10):
            sub = os.path.join(folder, "D%d" % a, "S%d" % b)
            os.makedirs(sub)
            for c in range(1000):
                with open(os.path.join(sub, "F%03d.TXT" % c), "wb") as f:
                    f.write(manual[n % len(manual)][1][:200 + n % 700])
                n += 1
    open(done, "w").close()


def make_cut_text(path, size, manual):
    if os.path.exists(path + ".orig"):
        return
    # hxcut refuses a text with data after a Ctrl+Z, which some pages hold.
    blob = b"".join(data for _, data in manual).replace(b"\x1a", b"")
    with open(path + ".orig", "wb") as f:
        written = 0
        while written < size:
            f.write(blob)
            written += len(blob)


def enough_disk(path, need_bytes):
    stat = os.statvfs(path)
    return stat.f_bavail * stat.f_frsize > need_bytes


def count_lines(path):
    with open(path, "rb") as f:
        return f.read().count(b"\n")


def add(rows, row):
    """Keeps a row and prints it at once, so that a run cut short still tells."""
    rows.append(row)
    print(bench.table_row(*row), flush=True)


def goal(other_name):
    """The goal of an hxfk row against `other_name`."""
    if other_name.startswith("grep"):
        return "<= 0.8"
    return "<= 1.0" if "default" in other_name else "<= 0.9"


def bench_hxfk(rows, notes, label, folder):
    hxfk = os.path.join(BIN, "hxfk")
    page = os.path.join(folder, "hxfk.hpt")
    cenv = dict(bench.base_env(), LC_ALL="C")
    grep_out = bench.scratch("grep.out")
    for kind, key in KEYWORDS:
        key_arg = key.decode("latin-1")  # passed as the very bytes
        for mode, hx_opts, tool_opts in (("/V", ["/V"], []), ("first hit", [], ["-m1"])):
            if mode == "first hit" and kind != "ASCII":
                continue
            def ours(threads=None):
                env = bench.base_env({"HXFK_THREADS": threads} if threads else None)
                return bench.run_plain([hxfk, key_arg.encode("latin-1")] + hx_opts, folder, env)

            others = [("grep -r -i -n -F", ["grep", "-r", "-i", "-n", "-F"], None),
                      ("rg (default threads)", ["rg", "-i", "-n", "-F", "-uuu", "-a"], None),
                      ("rg -j1 (ours on 1 thread)", ["rg", "-j1", "-i", "-n", "-F", "-uuu", "-a"],
                       "1")]
            if label != "1 GB":
                others = others[:1]  # ripgrep at the largest size only
            for other_name, cmd, threads in others:
                pattern = key
                if cmd[0] == "rg" and not key.isascii():
                    # ripgrep takes a pattern of other bytes only as escapes.
                    cmd = [c for c in cmd if c != "-F"]
                    pattern = "(?-u)" + "".join("\\x%02X" % b for b in key)
                full = cmd + tool_opts + ["-e", pattern] + sorted(
                    d for d in os.listdir(folder) if d.startswith("C"))
                theirs = lambda full=full: bench.run_plain(full, folder, cenv, grep_out)
                result = bench.attempt(
                    lambda: bench.median_pair(lambda threads=threads: ours(threads), theirs))
                name = "hxfk %s %s %s%s" % (mode, kind, label, " (1 thread)" if threads else "")
                add(rows, (name, other_name, result, goal(other_name)))
                if isinstance(result, str):
                    continue
                hits_ours = count_lines(page) - 1
                hits_theirs = count_lines(grep_out)
                if hits_ours != hits_theirs:
                    print("note: hits %d against %d" % (hits_ours, hits_theirs), flush=True)
                    notes.append("%s against %s: %d hit lines, theirs %d" % (
                        name, other_name, hits_ours, hits_theirs))


def taskset(cores, cmd):
    """`cmd` pinned to the first `cores` cores, or as it is."""
    return ["taskset", "-c", ",".join(str(c) for c in range(cores))] + cmd if cores else cmd


def floor_reader():
    """The read floor's program (bench/read_floor.cpp), built once per run."""
    out = bench.scratch("read_floor")
    if not os.path.exists(out):
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "read_floor.cpp")
        subprocess.run(["g++", "-O2", "-std=c++20", "-pthread", "-o", out, source], check=True)
    return out


def read_floor(folder, cores=None):
    """Median seconds of the plain reader over the files of `folder` (its
    C* folders), on all cores or pinned."""
    subs = sorted(d for d in os.listdir(folder) if d.startswith("C"))
    runs = [bench.run_plain(taskset(cores, [floor_reader()] + subs), folder, bench.base_env())
            for _ in range(bench.RUNS + 1)][1:]
    return statistics.median(r.seconds for r in runs)


def bench_hxfk_utf8(rows, floors, notes, label, folder, floor_s):
    """Every mode on the UTF-8 pages: against ripgrep on default threads, on
    one thread, and with both pinned to one and to two cores (grep at 10 MB).
    Each row's ours / floor goes to `floors`."""
    hxfk = os.path.join(BIN, "hxfk")
    page = os.path.join(folder, "hxfk.hpt")
    cenv = dict(bench.base_env(), LC_ALL="C.UTF-8")
    grep_out = bench.scratch("grep.out")
    subs = sorted(d for d in os.listdir(folder) if d.startswith("C"))
    rg = ["rg", "-i", "-n", "-F", "-uuu", "-a"]
    for mode, key, hx_opts, tool_opts in UTF8_MODES:
        others = [("rg (default threads)", rg, None, None),
                  ("rg -j1 (ours on 1 thread)", ["rg", "-j1"] + rg[1:], "1", None),
                  ("rg, both pinned to 1 core", rg, None, 1),
                  ("rg, both pinned to 2 cores", rg, None, 2)]
        if label == "10 MB":
            others = [("grep -r -i -n -F", ["grep", "-r", "-i", "-n", "-F"], None, None)] + others[:1]
        for other_name, cmd, threads, cores in others:
            def ours(threads=threads, cores=cores):
                env = bench.base_env({"HXFK_THREADS": threads} if threads else None)
                return bench.run_plain(taskset(cores, [hxfk, key] + hx_opts), folder, env,
                                       timeout=900, ok=NO_HIT_OK)
            full = taskset(cores, cmd + tool_opts + ["-e", key] + subs)
            theirs = lambda full=full: bench.run_plain(full, folder, cenv, grep_out, timeout=900,
                                                       ok=NO_HIT_OK)
            name = "hxfk UTF-8 %s %s%s" % (mode, label, {
                "1": " (1 thread)"}.get(threads, "") + (" (%d core%s)" % (
                    cores, "s" if cores > 1 else "") if cores else ""))
            goal = "<= 0.8" if other_name.startswith("grep") else (
                "<= 0.8" if "default" in other_name else "<= 0.9" if threads else "<= 1.0")
            result = bench.attempt(lambda: bench.median_pair(ours, theirs))
            add(rows, (name, other_name, result, goal))
            if isinstance(result, str):
                continue
            if floor_s:
                floors.append("| %s | %.4f | %.4f | %.2f | %s |" % (
                    name, result.ours_t, floor_s, result.ours_t / floor_s,
                    "<= 1.3" if mode == "no hit" and not threads and not cores else "-"))
                print(floors[-1], flush=True)
            hits_ours = count_lines(page) - 1
            hits_theirs = count_lines(grep_out)
            if hits_ours != hits_theirs:
                notes.append("%s against %s: %d hit lines, theirs %d" % (
                    name, other_name, hits_ours, hits_theirs))


def bench_utf8_against_sjis(lines, label, utf8_folder, sjis_folder, ratio_bytes):
    """hxfk on the same pages in UTF-8 and in Shift-JIS, timed in turn."""
    hxfk = os.path.join(BIN, "hxfk")
    for mode, key, hx_opts, _ in UTF8_MODES:
        run = lambda folder: bench.run_plain([hxfk, key] + hx_opts, folder, bench.base_env(),
                                             timeout=900, ok=NO_HIT_OK)
        result = bench.attempt(lambda: bench.median_pair(lambda: run(utf8_folder),
                                                         lambda: run(sjis_folder)))
        if isinstance(result, str):
            lines.append("| %s %s | failed: %s | | | | |" % (mode, label, result[:200]))
            continue
        ratio = result.ours_t / result.theirs_t
        lines.append("| %s %s | %.4f | %.4f | %.2f | %.2f | <= 1.1 |" % (
            mode, label, result.ours_t, result.theirs_t, ratio, ratio * ratio_bytes))
        print(lines[-1], flush=True)


def make_flat(folder, manual, files=100000):
    """`files` small files in one folder, and a reference page naming them."""
    done = os.path.join(folder, ".made")
    if os.path.exists(done):
        return
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    reference = []
    for n in range(files):
        name = "F%06d.TXT" % n
        with open(os.path.join(folder, name), "wb") as f:
            f.write(manual[n % len(manual)][1][:200 + n % 700])
        reference.append(b"< " + name.encode() + b" >\r\n")
    with open(os.path.join(folder, "hxtree.hpt"), "wb") as f:
        f.write(b"".join(reference))
    open(done, "w").close()


def bench_pattern_form(rows, folder):
    """The /F pattern form against the reference page of the same files."""
    hxfk = os.path.join(BIN, "hxfk")
    drive_path = "C:\\" + os.path.relpath(folder, WORK).replace("/", "\\") + "\\*.TXT"
    for mode, key, hx_opts, _ in UTF8_MODES[:2] + UTF8_MODES[3:]:
        ours = lambda: bench.run_plain([hxfk, key, "/F" + drive_path] + hx_opts, folder,
                                       bench.base_env(), timeout=900, ok=NO_HIT_OK)
        theirs = lambda: bench.run_plain([hxfk, key] + hx_opts, folder, bench.base_env(),
                                         timeout=900, ok=NO_HIT_OK)
        add(rows, ("hxfk /F 100,000 files in one folder, %s" % mode,
                   "hxfk, the same files by reference page",
                   bench.attempt(lambda: bench.median_pair(ours, theirs)), "<= 1.1"))


def bench_hxnav_utf8(rows, folder):
    """The viewer's first screen of a UTF-8 page against less's."""
    page = os.path.join(folder, "BIG8.HPT")
    if not os.path.exists(page):
        # As many lines as the viewer's 65535 bytes hold.
        data, i = b"", 0
        while True:
            line = "L%05d \u9801%d \u65e5\u672c\u8a9e\u306e\u30da\u30fc\u30b8 %s%s\r\n" % (
                i, i % 10, "abcdefghij" * (i % 3), " <x.hpt>" if i % 5 == 0 else "")
            if len(data) + len(line.encode("utf-8")) > 65535:
                break
            data += line.encode("utf-8")
            i += 1
        with open(page, "wb") as f:
            f.write(data)
    first = lambda prog, keys, env: bench.run_pty(prog, folder, env,
                                                  [("wait", b"L00023"), ("mark",), ("send", keys)])
    less_env = bench.base_env({"LESSCHARSET": "utf-8"})
    add(rows, ("hxnav first screen, UTF-8 page", "less",
               bench.attempt(lambda: bench.median_pair(
                   lambda: first([os.path.join(BIN, "hxnav"), "BIG8.HPT"], b"\x1b",
                                 bench.base_env()),
                   lambda: first(["less", "BIG8.HPT"], b"q", less_env))), "<= 1.5"))


def utf8_part(report, manual):
    """The UTF-8 rows, added to `report`."""
    scale = os.path.join(WORK, "scale")
    manual8 = pages("utf-8")
    rows, floors, notes, per_byte = [], [], [], []
    sjis_size = sum(len(d) for _, d in manual)
    utf8_size = sum(len(d) for _, d in manual8)
    for label, copies in SIZES:
        if SIZES_WANTED and label not in SIZES_WANTED:
            continue
        folder = os.path.join(scale, "utf8corpus%d" % copies)
        if not os.path.exists(os.path.join(folder, ".made")) and not enough_disk(
                scale, 3 * copies * utf8_size):
            notes.append("%s UTF-8 corpus skipped: not enough free disk" % label)
            continue
        make_corpus(folder, copies, manual8)
        floor_s = bench.attempt(lambda: read_floor(folder))
        floor_s = None if isinstance(floor_s, str) else floor_s
        bench_hxfk_utf8(rows, floors, notes, label, folder, floor_s)
        sjis_folder = os.path.join(scale, "corpus%d" % copies)
        if label != "10 MB":
            make_corpus(sjis_folder, copies, manual)
            bench_utf8_against_sjis(per_byte, label, folder, sjis_folder, sjis_size / utf8_size)
    flat = os.path.join(scale, "flat_utf8")
    make_flat(flat, manual8)
    bench_pattern_form(rows, flat)
    for label, size in (("10 MB", 10 << 20), ("100 MB", 100 << 20)):
        folder = os.path.join(scale, "cut_utf8_%d" % (size >> 20))
        os.makedirs(folder, exist_ok=True)
        make_cut_text(os.path.join(folder, "TEXT.TXT"), size, manual8)
        bench_hxcut(rows, folder, label + " UTF-8")
    view = os.path.join(scale, "view_utf8")
    os.makedirs(view, exist_ok=True)
    bench_hxnav_utf8(rows, view)
    report += ["", "## UTF-8 at scale", "",
               "The same %d manual pages in UTF-8 (%.1f MB; %.1f MB in CP932), CR LF." % (
                   len(manual8), utf8_size / 1e6, sjis_size / 1e6), ""]
    report += bench.TABLE_HEAD + [bench.table_row(*row) for row in rows]
    report += ["", "Each hxfk UTF-8 row against the read floor: every file opened, read "
               "whole and closed, on all cores (bench/read_floor.cpp).", "",
               "| row | ours s | floor s | ours / floor | goal |", "|---|---|---|---|---|"] + floors
    report += ["", "hxfk on the same pages in UTF-8 and in Shift-JIS (default threads); per "
               "byte is the time ratio times Shift-JIS bytes / UTF-8 bytes.", "",
               "| mode | UTF-8 s | Shift-JIS s | UTF-8 / Shift-JIS | per byte | goal |",
               "|---|---|---|---|---|---|"] + per_byte
    if notes:
        report += ["", "Notes:", ""] + ["* " + n for n in notes]


def bench_hxtree(rows, folder):
    ours = lambda: bench.run_plain([os.path.join(BIN, "hxtree"), "/s"], folder, bench.base_env())
    theirs = lambda: bench.run_plain(["find", ".", "-type", "f", "-printf", "%s %p\\n"], folder,
                                     bench.base_env(), bench.scratch("find.out"))
    add(rows, ("hxtree /s 100,000 files", "find -type f -printf",
               bench.attempt(lambda: bench.median_pair(ours, theirs)), "<= 0.8"))


def bench_hxcut(rows, folder, label):
    source = os.path.join(folder, "TEXT.TXT.orig")
    ours = lambda: bench.run_hxcut(BIN, folder, source, bench.base_env(), timeout=600)
    theirs = lambda: bench.run_plain(["fold", "-b", "-w", "77", "TEXT.TXT.orig"], folder,
                                     bench.base_env(), bench.scratch("fold.out"))
    add(rows, ("hxcut " + label, "fold -b -w 77",
               bench.attempt(lambda: bench.median_pair(ours, theirs)),
               "<= 0.6" if label.startswith("100 MB") else "-"))


def hypertext_folder(pages):
    """The cross-linked hypertext of `pages` pages, built once."""
    folder = os.path.join(WORK, "scale", "tl%d" % pages)
    if not os.path.exists(os.path.join(folder, ".made")):
        shutil.rmtree(folder, ignore_errors=True)
        make_data.make_hypertext(os.path.join(WORK, "scale"), "tl%d" % pages, pages, True)
        open(os.path.join(folder, ".made"), "w").close()
    return folder


def bench_hxtl(lines, hxtl_seconds):
    """Time per tree entry; `hxtl_seconds` gets the median time of each size."""
    base = None
    for pages in (1000, 10000, 100000):
        folder = hypertext_folder(pages)
        out = os.path.join(folder, "TREE.HPT")

        def once():
            if os.path.exists(out):
                os.remove(out)
            return bench.run_plain([os.path.join(BIN, "hxtl"), "start.hpt", "TREE.HPT"], folder,
                                   bench.base_env(), timeout=600)
        times = bench.attempt(lambda: [once() for _ in range(bench.RUNS)])
        if isinstance(times, str):
            lines.append("| %d | failed: %s | | | | |" % (pages, times[:200]))
            continue
        seconds = statistics.median(r.seconds for r in times)
        hxtl_seconds[pages] = seconds
        peak = max(r.peak_kib for r in times)
        entries = count_lines(out) - 2
        per_entry = seconds / max(entries, 1)
        base = base or per_entry
        lines.append("| %d | %d | %.3f | %.2f | %.2f | %.1f |" % (
            pages, entries, seconds, per_entry * 1e6, per_entry / base, peak / 1024))
        print(lines[-1], flush=True)


def link_counts(page):
    """(pages, buttons) from the counts line of an hxlink page."""
    with open(page, "rb") as f:
        last = f.read().decode("cp932", "replace").strip().splitlines()[-1]
    fields = dict(part.split() for part in last.split(",")[:2])
    return int(fields["pages"]), int(fields["buttons"])


def bench_hxlink(lines, hxtl_seconds):
    """Time per button of the whole check on the hxtl hypertexts and on the
    manual pages as a hypertext, beside hxtl's time on the same pages."""
    manual = os.path.join(WORK, "scale", "manht")
    if not os.path.exists(os.path.join(manual, ".made")):
        shutil.rmtree(manual, ignore_errors=True)
        make_data.make_manual_hypertext(os.path.join(WORK, "scale"), "manht")
        open(os.path.join(manual, ".made"), "w").close()
    base = None
    for label, folder in [("%d" % p, hypertext_folder(p)) for p in (1000, 10000, 100000)] + [
            ("manual pages", manual)]:
        out = os.path.join(folder, "LINKS.HPT")

        def once():
            # Broken buttons end the check with status 1, which is no failure here.
            return bench.run_plain([os.path.join(BIN, "hxlink"), "start.hpt", "LINKS.HPT"],
                                   folder, bench.base_env(), timeout=600, ok=(0, 1))
        times = bench.attempt(lambda: [once() for _ in range(bench.RUNS)])
        if isinstance(times, str):
            lines.append("| %s | failed: %s | | | | | | |" % (label, times[:200]))
            continue
        seconds = statistics.median(r.seconds for r in times)
        peak = max(r.peak_kib for r in times)
        pages, buttons = link_counts(out)
        per_button = seconds / max(buttons, 1)
        base = base or per_button
        hxtl = hxtl_seconds.get(int(label)) if label.isdigit() else None
        lines.append("| %s | %d | %d | %.3f | %.2f | %.2f | %.1f | %s |" % (
            label, pages, buttons, seconds, per_button * 1e6, per_button / base, peak / 1024,
            "%.3f (%.2f)" % (hxtl, seconds / hxtl) if hxtl else "-"))
        print(lines[-1], flush=True)


HXLINK_HEAD = [
    "", "hxlink at scale: the whole check (broken buttons, orphans, counts) on the same",
    "cross-linked hypertexts as hxtl, and on the Japanese manual pages made a hypertext",
    "(a button for each name(N) a page names; pages that are not there give broken",
    "buttons). Goals: time per button flat, peak below 8 MB, at most twice hxtl's time.",
    "", "| pages | walked | buttons | seconds | us/button | vs smallest | peak MiB |"
    " hxtl seconds (hxlink/hxtl) |", "|---|---|---|---|---|---|---|---|"]


def main_hypertext():
    os.makedirs(os.path.join(WORK, "scale"), exist_ok=True)
    hxtl_seconds, tl_lines, link_lines = {}, [], []
    bench_hxtl(tl_lines, hxtl_seconds)
    bench_hxlink(link_lines, hxtl_seconds)
    report = ["", "## Hypertexts at scale", "",
              "%d cores, median of %d runs." % (os.cpu_count(), bench.RUNS), "",
              "hxtl at scale, cross-linked hypertexts (goal: time per entry flat).", "",
              "| pages | entries | seconds | us/entry | vs smallest | peak MiB |",
              "|---|---|---|---|---|---|"] + tl_lines + HXLINK_HEAD + link_lines
    bench.publish(report, "a")


def main():
    scale = os.path.join(WORK, "scale")
    os.makedirs(scale, exist_ok=True)
    manual = pages()
    if ONLY == "utf8":
        report = []
        utf8_part(report, manual)
        bench.publish(report, "a")
        return
    rows, notes = [], []
    for label, copies in SIZES:
        folder = os.path.join(scale, "corpus%d" % copies)
        size = copies * sum(len(d) for _, d in manual)
        if not os.path.exists(os.path.join(folder, ".made")) and not enough_disk(scale, 3 * size):
            notes.append("%s corpus skipped: not enough free disk" % label)
            continue
        make_corpus(folder, copies, manual)
        bench_hxfk(rows, notes, label, folder)
    tree = os.path.join(scale, "tree")
    make_tree(tree, manual)
    bench_hxtree(rows, tree)
    for label, size in (("10 MB", 10 << 20), ("100 MB", 100 << 20)):
        folder = os.path.join(scale, "cut%d" % (size >> 20))
        os.makedirs(folder, exist_ok=True)
        make_cut_text(os.path.join(folder, "TEXT.TXT"), size, manual)
        bench_hxcut(rows, folder, label)
    tl_lines, link_lines, hxtl_seconds = [], [], {}
    bench_hxtl(tl_lines, hxtl_seconds)
    bench_hxlink(link_lines, hxtl_seconds)

    report = ["", "## At scale", "",
              "%d cores, median of %d pairs (A B A B order); data: %d manual pages (%.1f MB)." % (
                  os.cpu_count(), bench.RUNS, len(manual),
                  sum(len(d) for _, d in manual) / 1e6), ""]
    report += bench.TABLE_HEAD + [bench.table_row(*row) for row in rows]
    report += ["", "hxtl at scale, cross-linked hypertexts (goal: time per entry flat).", "",
               "| pages | entries | seconds | us/entry | vs smallest | peak MiB |",
               "|---|---|---|---|---|---|"] + tl_lines + HXLINK_HEAD + link_lines
    if notes:
        report += ["", "Notes:", ""] + ["* " + n for n in notes]
    utf8_part(report, manual)
    bench.publish(report, "a")


if __name__ == "__main__":
    main_hypertext() if sys.argv[3:] == ["hypertext"] else main()
