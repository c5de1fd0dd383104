#!/usr/bin/env python3
"""Measures hxweb's export of a whole hypertext beside hxtl and hxlink on the
same pages, and appends the table to bench/RESULTS.md.

Hypertexts: the sample hypertext, the cross-linked one of 1,000 pages that
hxtl and hxlink are measured on at scale, and Debian's Japanese manual pages
made a hypertext. Every hxweb run writes its site anew into an emptied folder.
With BEFORE (the bin folder of another build) its hxweb runs too, each run of
it paired with one of BIN's, so that the ratio of each pair tells on a
machine shared with others.

Usage: python3 bench/web_bench.py BIN WORK [BEFORE]"""
import os
import shutil
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench  # noqa: E402  (the runners)
import make_data  # noqa: E402  (the manual pages as a hypertext)
import scale  # noqa: E402  (the cross-linked hypertexts)

BIN = bench.BIN
WORK = bench.WORK
BEFORE = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def samples_folder():
    folder = os.path.join(WORK, "scale", "samples")
    if not os.path.exists(os.path.join(folder, ".made")):
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(os.path.join(SOURCE, "samples"), folder)
        open(os.path.join(folder, ".made"), "w").close()
    return folder


def manual_folder():
    folder = os.path.join(WORK, "scale", "manht")
    if not os.path.exists(os.path.join(folder, ".made")):
        shutil.rmtree(folder, ignore_errors=True)
        make_data.make_manual_hypertext(os.path.join(WORK, "scale"), "manht")
        open(os.path.join(folder, ".made"), "w").close()
    return folder


def site_pages(site):
    return sum(name.endswith(".html") for _, _, names in os.walk(site) for name in names) - 2


def measure(label, folder):
    site_name = os.path.basename(folder) + "_site"
    site = os.path.join(os.path.dirname(folder), site_name)
    tree = os.path.join(folder, "TREE.HPT")

    def hxtl():
        if os.path.exists(tree):
            os.remove(tree)
        return bench.run_plain([os.path.join(BIN, "hxtl"), "start.hpt", "TREE.HPT"], folder,
                               bench.base_env(), timeout=600)

    def hxlink():
        return bench.run_plain([os.path.join(BIN, "hxlink"), "start.hpt", "LINKS.HPT"], folder,
                               bench.base_env(), timeout=600, ok=(0, 1))

    def hxweb(bin_folder):
        shutil.rmtree(site, ignore_errors=True)
        return bench.run_plain([os.path.join(bin_folder, "hxweb"), "start.hpt", "..\\" + site_name],
                               folder, bench.base_env(), timeout=600)

    runners = {"tl": hxtl, "link": hxlink, "web": lambda: hxweb(BIN)}
    if BEFORE:
        runners["before"] = lambda: hxweb(BEFORE)
    for run in runners.values():  # warms the caches
        run()
    runs = {name: [] for name in runners}
    for _ in range(bench.RUNS):
        for name, run in runners.items():
            runs[name].append(run())
    seconds = {name: statistics.median(r.seconds for r in rs) for name, rs in runs.items()}
    peak = {name: max(r.peak_kib for r in rs) / 1024 for name, rs in runs.items()}
    hxweb(BIN)  # the site counted is this build's
    tl, link, web = seconds["tl"], seconds["link"], seconds["web"]
    if BEFORE:
        pairs = statistics.median(
            a.seconds / b.seconds for a, b in zip(runs["web"], runs["before"]))
        before = "%.4f | %.2f | %.1f" % (seconds["before"], pairs, peak["before"])
    else:
        before = "- | - | -"
    row = "| %s | %d | %.4f | %.4f | %s | %.4f | %.2f | %.2f | %.1f |" % (
        label, site_pages(site), tl, link, before, web, web / tl, web / link, peak["web"])
    print(row, flush=True)
    return row


def main():
    os.makedirs(os.path.join(WORK, "scale"), exist_ok=True)
    rows = []
    for label, folder in (("samples", samples_folder()),
                          ("1,000 pages, cross-linked", scale.hypertext_folder(1000)),
                          ("Japanese manual pages", manual_folder())):
        rows.append(bench.attempt(lambda: measure(label, folder)))
    report = [
        "", "## hxweb: a hypertext as a web site", "",
        "%d cores, median of %d runs, each after the site folder was removed;" % (
            os.cpu_count(), bench.RUNS),
        "\"before\": the hxweb of another build, run in turn with this one (the",
        "ratio is the median of the pairs' ratios).",
        "hxweb walks the pages as hxlink does, writes one HTML file per page, the",
        "title tree of hxtl as index.html and report.html; hxtl writes one page and",
        "does not walk the manual hypertext (its buttons name pages of other folders).",
        "", "| hypertext | pages written | hxtl s | hxlink s | before s | hxweb/before |"
        " before peak MiB | hxweb s | hxweb/hxtl | hxweb/hxlink | hxweb peak MiB |",
        "|---|---|---|---|---|---|---|---|---|---|---|"]
    report += [row if row.startswith("|") else "| failed: %s |" % row[:200] for row in rows]
    bench.publish(report, "a")


if __name__ == "__main__":
    main()
