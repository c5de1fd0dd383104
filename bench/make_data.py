#!/usr/bin/env python3
"""Builds the benchmark data from Debian's Japanese manual pages, converted to
Shift-JIS (CP932) with DOS line ends: the files hxfk searches, a directory
tree for hxtree, a long text for hxcut, the largest page the viewer loads,
and hypertexts for hxtl."""
import gzip
import os
import random
import re
import sys

MAN_JA = "/usr/share/man/ja"
KEYWORD = "hxbenchmark"


def manual_texts():
    """(folder, file name, text) of every Japanese manual page."""
    for folder, _, files in sorted(os.walk(MAN_JA)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            opener = gzip.open if name.endswith(".gz") else open
            try:
                with opener(path, "rb") as f:
                    yield folder, name, f.read().decode("utf-8", "replace")
            except OSError:
                continue


def corpus_lines():
    lines = []
    for _, _, text in manual_texts():
        for line in text.splitlines():
            lines.append(line.encode("cp932", "replace"))
    if not lines:
        sys.exit("no manual pages under " + MAN_JA + " (install manpages-ja)")
    return lines


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def text_of(lines, start, size):
    """About `size` bytes of corpus lines from `start` on, CR LF ended."""
    out, n, i = [], 0, start
    while n < size:
        line = lines[i % len(lines)] + b"\r\n"
        out.append(line)
        n += len(line)
        i += 1
    return b"".join(out), i


def make_search_files(lines, root):
    """512 files of 128 KiB; every fourth holds the keyword near its end."""
    pos = 0
    for k in range(512):
        data, pos = text_of(lines, pos, 128 * 1024)
        if k % 4 == 0:
            cut = len(data) - 2000
            cut = data.index(b"\r\n", cut) + 2
            data = data[:cut] + b"see " + KEYWORD.encode() + b" here\r\n" + data[cut:]
        write(os.path.join(root, "search", "F%04d.TXT" % k), data)


def make_tree(lines, root):
    """20,000 small files in 20 x 10 directories of 100 files."""
    base = os.path.join(root, "tree")
    for a in range(20):
        for b in range(10):
            folder = os.path.join(base, "D%02d" % a, "S%02d" % b)
            os.makedirs(folder, exist_ok=True)
            for c in range(100):
                n = (a * 1000 + b * 100 + c)
                with open(os.path.join(folder, "F%03d.TXT" % c), "wb") as f:
                    f.write(lines[n % len(lines)] * (1 + n % 7))


def make_cut_text(lines, root):
    data, _ = text_of(lines, 7, 4 * 1024 * 1024)
    write(os.path.join(root, "cut", "TEXT.TXT"), data)


def make_big_page(root):
    """Exactly 3083 lines in exactly 65535 bytes; each line names its index."""
    count, size = 3083, 65535
    heads = []
    for i in range(count):
        line = b"L%05d " % i + ("\u9801%d" % (i % 10)).encode("cp932")
        if i % 5 == 0:
            line += b" <x.hpt>"
        heads.append(line)
    spare = size - sum(len(h) + 2 for h in heads)
    out = []
    for i, head in enumerate(heads):
        pad = spare // count + (1 if i < spare % count else 0)
        out.append(head + (b" " + b"abcdefghijklmnopqrstuvwxyz" * 2)[:pad])
    data = b"\r\n".join(out) + b"\r\n"
    assert len(data) == size and data.count(b"\n") == count
    write(os.path.join(root, "page", "BIG.HPT"), data)


def make_hypertext(root, name, pages, cross_links):
    """A tree of `pages` pages, ten children each. Without cross links every
    page also links back to start.hpt (each such link walks the tree again
    below it, so the tree entries grow with the square of the pages); with
    cross links there are no back links, and every page names a leaf page
    of some other branch."""
    folder = os.path.join(root, name)
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(pages)
    first_leaf = (pages - 2) // 10 + 1
    for i in range(pages):
        page = "start.hpt" if i == 0 else "P%05d.HPT" % i
        body = ["Page %d \u306e\u30bf\u30a4\u30c8\u30eb" % i]
        for c in range(i * 10 + 1, min(i * 10 + 11, pages)):
            body.append("  <P%05d.HPT>  child %d" % (c, c))
        if i > 0 and cross_links:
            body.append("  <P%05d.HPT>  see also" % rng.randrange(first_leaf, pages))
        elif i > 0:
            body.append("  <start.hpt>  back to the start")
        write(os.path.join(folder, page), ("\r\n".join(body) + "\r\n").encode("cp932"))


def make_manual_hypertext(root, name):
    """The Japanese manual pages as a hypertext: a start page with a button
    to each section's start.hpt, which lists the pages of the section; each
    page holds its manual text (its "<" and ">" made "[" and "]", so that
    the text makes no buttons) and, after each line that names another page
    as name(N), a button to that page, relative to its own folder. Names of
    pages that are not there stay as buttons: the broken ones of a real
    hypertext. Returns the number of pages written."""
    folder = os.path.join(root, name)
    texts = {}
    for source, file_name, text in manual_texts():
        section = os.path.basename(source)
        base = file_name[:-3] if file_name.endswith(".gz") else file_name
        stem, _, number = base.rpartition(".")
        if stem and number:
            texts[(section, stem, number)] = text
    page_of = lambda stem, number: "%s_%s.hpt" % (stem.replace(".", "_"), number)
    sections = {}
    for section, stem, number in sorted(texts):
        sections.setdefault(section, []).append((stem, number))
    reference = re.compile(r"([A-Za-z_][A-Za-z0-9_.+-]*) ?\(([1-8])[a-z]*\)")
    font = re.compile(r"\\f(\(..|\[[^\]]*\]|.)")
    for (section, stem, number), text in texts.items():
        body = ["%s(%s)" % (stem, number)]
        for line in text.splitlines():
            line = font.sub("", line).replace("\\-", "-")
            body.append(line.replace("<", "[").replace(">", "]"))
            for ref, ref_number in reference.findall(line):
                if (ref, ref_number) == (stem, number[:1]):
                    continue
                target = "..\\man%s\\%s" % (ref_number, page_of(ref, ref_number))
                body.append("  <%s>  %s(%s)" % (target, ref, ref_number))
        write(os.path.join(folder, section, page_of(stem, number[:1])),
              ("\r\n".join(body) + "\r\n").encode("cp932", "replace"))
    for section, entries in sections.items():
        lines = ["%s" % section] + ["<%s>  %s(%s)" % (page_of(s, n[:1]), s, n)
                                    for s, n in entries]
        write(os.path.join(folder, section, "start.hpt"),
              ("\r\n".join(lines) + "\r\n").encode("cp932", "replace"))
    top = ["Japanese manual pages"] + ["<*%s>" % section for section in sorted(sections)]
    write(os.path.join(folder, "start.hpt"), ("\r\n".join(top) + "\r\n").encode("cp932"))
    return len(texts)


def main():
    root = sys.argv[1]
    lines = corpus_lines()
    make_search_files(lines, root)
    make_tree(lines, root)
    make_cut_text(lines, root)
    make_big_page(root)
    for pages in (375, 750, 1500, 3000):
        make_hypertext(root, "tl%d" % pages, pages, False)
    for pages in (375, 750, 1500, 3000):
        make_hypertext(root, "tlx%d" % pages, pages, True)


if __name__ == "__main__":
    main()
