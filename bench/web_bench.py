#!/usr/bin/env python3
"""Measures hxweb's export of a whole hypertext beside hxtl and hxlink on the
same pages, and appends the table to bench/RESULTS.md.

Hypertexts: the sample hypertext, the cross-linked one of 1,000 pages that
hxtl and hxlink are measured on at scale, and Debian's Japanese manual pages
made a hypertext. Every hxweb run writes its site anew into an emptied folder.

Usage: python3 bench/web_bench.py BIN WORK"""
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


def median_run(make_run):
    runs = [make_run() for _ in range(bench.RUNS)]
    return statistics.median(r.seconds for r in runs), max(r.peak_kib for r in runs)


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

    def hxweb():
        shutil.rmtree(site, ignore_errors=True)
        return bench.run_plain([os.path.join(BIN, "hxweb"), "start.hpt", "..\\" + site_name],
                               folder, bench.base_env(), timeout=600)

    for run in (hxtl, hxlink, hxweb):  # warms the caches
        run()
    tl, _ = median_run(hxtl)
    link, _ = median_run(hxlink)
    web, peak = median_run(hxweb)
    row = "| %s | %d | %.4f | %.4f | %.4f | %.2f | %.2f | %.1f |" % (
        label, site_pages(site), tl, link, web, web / tl, web / link, peak / 1024)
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
        "%d cores, median of %d runs, each after the site folder was removed." % (
            os.cpu_count(), bench.RUNS),
        "hxweb walks the pages as hxlink does, writes one HTML file per page, the",
        "title tree of hxtl as index.html and report.html; hxtl writes one page and",
        "does not walk the manual hypertext (its buttons name pages of other folders).",
        "", "| hypertext | pages written | hxtl s | hxlink s | hxweb s | hxweb/hxtl |"
        " hxweb/hxlink | hxweb peak MiB |", "|---|---|---|---|---|---|---|---|"]
    report += [row if row.startswith("|") else "| failed: %s |" % row[:200] for row in rows]
    bench.publish(report, "a")


if __name__ == "__main__":
    main()
