#!/usr/bin/env python3
"""Shift-JIS speed before and after UTF-8 support: the programs of a base
commit (by default the last one before the encoding-aware text layer) are
built beside the current ones and both are timed in turn on the Shift-JIS
data, with their pages compared where the text must come out the same.
Appends the table to bench/RESULTS.md.

Usage: sjis_compare.py NEW_BIN WORK [BASE_COMMIT]"""
import os
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench  # noqa: E402  (the runners, the private scratch folder)
import scale  # noqa: E402  (the keywords)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORK = bench.WORK
# The files whose first commit brought the text layer.
TEXT_LAYER = ["common/text.cpp", "docs/encodings.md"]


def git(*args):
    return subprocess.run(["git"] + list(args), cwd=ROOT, check=True, capture_output=True,
                          text=True).stdout.strip()


def base_commit(given):
    """The commit to compare with: `given`, or the parent of the commit that
    added the text layer."""
    if given:
        return git("rev-parse", "--verify", given + "^{commit}")
    added = git("rev-list", "HEAD", "--", *TEXT_LAYER).split()
    if not added:
        sys.exit("no commit adds " + " or ".join(TEXT_LAYER) + "; name the base commit")
    return git("rev-parse", "--verify", added[-1] + "^")


def build_base(commit):
    """The bin folder of a Release build of `commit`, in build-base/ (ignored
    by git, never inside a tracked folder); built once, from `git archive`, so
    the repository's worktrees are left alone."""
    folder = os.path.join(ROOT, "build-base", commit[:12])
    binaries = os.path.join(folder, "build", "bin")
    if os.path.exists(os.path.join(folder, ".built")):
        return binaries
    source = os.path.join(folder, "src")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(source)
    print("building %s in %s" % (commit[:12], folder), file=sys.stderr, flush=True)
    archive = subprocess.Popen(["git", "archive", commit], cwd=ROOT, stdout=subprocess.PIPE)
    subprocess.run(["tar", "-x", "-C", source], stdin=archive.stdout, check=True)
    if archive.wait() != 0:
        sys.exit("git archive %s failed" % commit)
    build = os.path.join(folder, "build")
    subprocess.run(["cmake", "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                    "-DHX_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "-j", "4"], check=True, stdout=subprocess.DEVNULL)
    open(os.path.join(folder, ".built"), "w").close()
    return binaries


# Drive D is this run's scratch folder: the pages written there are ours alone.
CONFIG = bench.scratch("sjis.ini")


def env_for(binaries, extra=None):
    env = bench.base_env({
        "PATH": "%s:%s:/usr/bin:/bin" % (bench.STUB, binaries),
        "HXNAV": CONFIG,
        "HXDRIVES": "C=%s;D=%s" % (WORK, bench.SCRATCH),
    })
    env.update(extra or {})
    return env


def search_folder(corpus):
    """A folder of ours that searches `corpus` through links to its folders
    and a copy of its reference page: hxfk writes its page where it runs."""
    folder = bench.scratch("fk-" + os.path.basename(corpus))
    os.makedirs(folder)
    for name in sorted(os.listdir(corpus)):
        if name.startswith("C"):
            os.symlink(os.path.join(corpus, name), os.path.join(folder, name))
    shutil.copyfile(os.path.join(corpus, "hxtree.hpt"), os.path.join(folder, "hxtree.hpt"))
    return folder


def rows_of_hxfk():
    """(name, run(binaries), output path) of each hxfk row."""
    rows = []
    for label, copies in (("10 MB", 1), ("100 MB", 10)):
        folder = search_folder(os.path.join(WORK, "scale", "corpus%d" % copies))
        for kind, key in scale.KEYWORDS:
            for mode, opts in (("/V", ["/V"]), ("first hit", [])):
                def run(binaries, key=key, opts=opts, folder=folder):
                    return bench.run_plain([os.path.join(binaries, "hxfk"), key] + opts, folder,
                                           env_for(binaries))
                rows.append(("hxfk %s %s %s" % (mode, kind, label), run,
                             os.path.join(folder, "hxfk.hpt")))
        if copies == 10:
            # One thread: the work per file, apart from the spread over cores.
            for kind, key in scale.KEYWORDS:
                def run(binaries, key=key, folder=folder):
                    return bench.run_plain([os.path.join(binaries, "hxfk"), key, "/V"], folder,
                                           env_for(binaries, {"HXFK_THREADS": "1"}))
                rows.append(("hxfk /V %s %s, one thread" % (kind, label), run,
                             os.path.join(folder, "hxfk.hpt")))
    return rows


def row_of_hxcut():
    folder = bench.cut_copy(os.path.join(WORK, "scale", "cut10", "TEXT.TXT.orig"),
                            bench.scratch("cut10"))

    run = lambda binaries: bench.run_hxcut(binaries, folder, os.path.join(folder, "TEXT.SRC"),
                                           env_for(binaries), timeout=600)
    return ("hxcut 10 MB", run, os.path.join(folder, "TEXT.TXT"))


def row_of_hxtl():
    folder = os.path.join(WORK, "scale", "tl10000")
    out = bench.scratch("TREE.HPT")

    def run(binaries):
        if os.path.exists(out):
            os.remove(out)
        return bench.run_plain([os.path.join(binaries, "hxtl"), "start.hpt", "D:\\TREE.HPT"],
                               folder, env_for(binaries), timeout=600)
    return ("hxtl 10,000 pages", run, out)


def row_of_hxtree():
    folder = os.path.join(WORK, "scale", "tree")
    return ("hxtree /s 100,000 files",
            lambda binaries: bench.run_plain([os.path.join(binaries, "hxtree"), "/s"], folder,
                                             env_for(binaries)),
            bench.scratch("hxtree.hpt"))


def rows_of_hxnav():
    """The viewer's first screen of its largest page, and paging 128 times
    through it, timed from the first screen on; what it draws is not
    compared (the screen handling changed on purpose)."""
    folder = os.path.join(WORK, "page")
    first = [("wait", b"L00023"), ("mark",), ("send", b"\x1b")]
    pages = [("wait", b"L00023"), ("start",), ("send", b"\x1b[1;2B" * 128), ("wait", b"L03082"),
             ("mark",), ("send", b"\x1b")]
    return [(name, lambda binaries, script=script: bench.run_pty(
                [os.path.join(binaries, "hxnav"), "BIG.HPT"], folder, env_for(binaries), script),
             None)
            for name, script in (("hxnav first screen", first),
                                 ("hxnav 128 pages (Shift+Down)", pages))]


def same_output(run, out, old, new):
    """Whether `out` holds the same bytes after a run of each build."""
    run(old)
    with open(out, "rb") as f:
        before = f.read()
    run(new)
    with open(out, "rb") as f:
        after = f.read()
    if before == after:
        return "equal"
    at = next((i for i, (a, b) in enumerate(zip(before, after)) if a != b),
              min(len(before), len(after)))
    return "differs at byte %d (%d and %d bytes)" % (at, len(before), len(after))


def measure(name, run, out, old, new):
    """One table line: old and new timed in turn, and the output compared."""
    try:
        output = same_output(run, out, old, new) if out else "-"
        pair = bench.median_pair(lambda: run(new), lambda: run(old))
    except RuntimeError as error:
        print("failed:", name, error, file=sys.stderr, flush=True)
        return "| %s | failed: %s | | | | | | | | |" % (name, str(error).replace("|", "/")[:200])
    return "| %s | %.4f | %.4f | %.2f | %.4f | %.4f | %.2f | %.1f | %.1f | %s |" % (
        name, pair.theirs_t, pair.ours_t, pair.ours_t / pair.theirs_t, pair.theirs_cpu,
        pair.ours_cpu, pair.ours_cpu / max(pair.theirs_cpu, 1e-6), pair.theirs_m / 1024,
        pair.ours_m / 1024, output)


def main():
    given = sys.argv[3] if len(sys.argv) > 3 else ""
    base = base_commit(given)
    old = build_base(base)
    new = bench.BIN
    bench.write_config(CONFIG, ["hxnav=true", "pagelimit=0", "hxtree=D:\\hxtree.hpt"])
    lines = ["", "## Shift-JIS before and after UTF-8 support", "",
             "Old: %s%s; new: %s. Both Release builds, "
             "timed in turn (new, old), median of %d pairs after one untimed pair; CPU is "
             "user+sys of the whole run; output: the page or text each writes, compared byte "
             "for byte." % (git("log", "-1", "--format=%h", base),
                            "" if given else ", the last commit before the text layer",
                            git("log", "-1", "--format=%h"), bench.RUNS), "",
             "| Shift-JIS data | old s | new s | new/old | old CPU s | new CPU s | "
             "CPU new/old | old peak MiB | new peak MiB | output |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    rows = rows_of_hxfk() + [row_of_hxcut(), row_of_hxtl(), row_of_hxtree()] + rows_of_hxnav()
    for row in rows:
        lines.append(measure(*row, old, new))
        print(lines[-1], flush=True)
    bench.publish(lines, "a")


if __name__ == "__main__":
    main()
