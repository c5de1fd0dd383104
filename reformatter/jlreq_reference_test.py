#!/usr/bin/env python3
"""hxcut's jlreq rule against the independent reference (jlreq_reference.py):
Japanese manual-page text and the hard cases of the fixture, in Shift-JIS,
UTF-8 and EUC-JP, reformatted by the real program at several widths and tab sizes, with
and without hanging, must come out byte for byte as the reference has them;
and no line may pass the width (one column with hanging) unless it holds a
single cluster wider than the width.

Usage: jlreq_reference_test.py HXCUT SOURCE_DIR"""
import gzip
import os
import subprocess
import sys
import tempfile
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jlreq_reference as ref  # noqa: E402

MAN_JA = "/usr/share/man/ja"
SETTINGS = [(w, 8, hang) for w in (7, 10, 16, 20, 33, 40, 77) for hang in (True, False)]
SETTINGS += [(12, 4, True), (25, 3, False), (1, 8, True), (2, 8, False)]
# The manual pages are long: fewer settings, and the start of each page.
PAGE_SETTINGS = [(w, 8, hang) for w in (10, 20, 40, 77) for hang in (True, False)]
PAGE_CHARS = 1500


def dos_text(text):
    return "\r\n".join(text.split("\n"))


def without_controls(text):
    """The text without the control codes (a Ctrl+Z among them) a text file
    does not hold, tabs and line ends kept."""
    return "".join(c for c in text if c in "\t\n" or not unicodedata.category(c) == "Cc")


def corpora(source_dir):
    """(name, text, settings) of the texts compared."""
    fixtures = os.path.join(source_dir, "tests", "fixtures")
    # One fixture with DOS line ends, one with LF alone.
    for name, line_ends in (("manpage_ls_ja.txt", dos_text), ("jlreq_cases_ja.txt", str)):
        with open(os.path.join(fixtures, name), encoding="utf-8", newline="") as f:
            yield name, line_ends(f.read()), SETTINGS
    pages = []
    for folder, _, files in sorted(os.walk(MAN_JA)):
        for name in sorted(files):
            opener = gzip.open if name.endswith(".gz") else open
            with opener(os.path.join(folder, name), "rb") as f:
                pages.append(f.read().decode("utf-8", "replace")[:PAGE_CHARS])
    if pages:
        text = without_controls("\n".join(pages))
        yield "%d Japanese manual pages" % len(pages), dos_text(text), PAGE_SETTINGS
    else:
        print("note: no manual pages under " + MAN_JA + "; the fixtures only")


def encoded(text):
    """(name, codec, bytes) of the text in each encoding; what one cannot
    hold becomes "?"."""
    for name, codec in (("UTF-8", "utf-8"), ("Shift-JIS", "cp932"), ("EUC-JP", "euc_jp")):
        yield name, codec, text.encode(codec, "replace")


# The configuration line that names each encoding, so that no guess is made.
ENCODING_KEYS = {"utf-8": "encoding=utf-8\r\n", "cp932": "encoding=sjis\r\n",
                 "euc_jp": "encoding=euc-jp\r\n"}


def run_hxcut(hxcut, box, data, words, config=""):
    path = os.path.join(box, "T.TXT")
    with open(path, "wb") as f:
        f.write(data)
    with open(os.path.join(box, "hxnav.ini"), "w") as f:
        f.write(config)
    env = dict(os.environ, HOME=box, HXNAV=os.path.join(box, "hxnav.ini"), HXDRIVES="C=" + box)
    done = subprocess.run([hxcut, "T.TXT"] + words, cwd=box, env=env, input=b"y",
                          capture_output=True, timeout=60)
    if done.returncode != 0:
        raise AssertionError("hxcut %s ended with %d: %r" % (words, done.returncode, done.stdout))
    with open(path, "rb") as f:
        return f.read()


def first_difference(got, want):
    got_lines, want_lines = got.split(b"\r\n"), want.split(b"\r\n")
    for i, (g, w) in enumerate(zip(got_lines, want_lines)):
        if g != w:
            return "line %d: hxcut %r, reference %r" % (i + 1, g, w)
    return "line counts %d and %d" % (len(got_lines), len(want_lines))


def over_width(widths, width, hang):
    """The first (columns, clusters) of a line wider than allowed, or None: a
    line of one cluster may be wider."""
    allowed = width + (1 if hang else 0)
    return next(((c, n) for c, n in widths if c > allowed and n > 1), None)


def main():
    hxcut, source_dir = sys.argv[1], sys.argv[2]
    failures, runs = [], 0
    with tempfile.TemporaryDirectory() as box:
        for name, text, settings in corpora(source_dir):
            for encoding, codec, data in encoded(text):
                for width, tab, hang in settings:
                    words = ["/W%d" % width, "/T%d" % tab, "/Rjlreq"] + ([] if hang else ["/Hoff"])
                    label = "%s in %s, %s" % (name, encoding, " ".join(words))
                    got = run_hxcut(hxcut, box, data, words, ENCODING_KEYS[codec])
                    widths = []
                    want = ref.reformat(data, width, tab, hang, widths, codec)
                    runs += 1
                    if got != want:
                        failures.append(label + ": " + first_difference(got, want))
                    wide = over_width(widths, width, hang)
                    if wide is not None:
                        failures.append(label + ": a line of %d columns and %d clusters" % wide)
                # On a terminal that draws ambiguous characters wide.
                if codec != "cp932":
                    for width in (20, 77):
                        got = run_hxcut(hxcut, box, data, ["/W%d" % width, "/Rjlreq"],
                                        ENCODING_KEYS[codec] + "ambiguous=wide\r\n")
                        if got != ref.reformat(data, width, 8, True, None, codec, True):
                            failures.append("%s in %s, /W%d /Rjlreq with ambiguous=wide"
                                            % (name, encoding, width))
                        runs += 1
                # The configuration keys choose the same rule as the switches.
                got = run_hxcut(hxcut, box, data, ["/W30"],
                                ENCODING_KEYS[codec] + "width=40\r\nrule=JLREQ\r\nhang=off\r\n")
                if got != ref.reformat(data, 30, 8, False, encoding=codec):
                    failures.append("%s in %s with rule=jlreq and hang=off from the configuration"
                                    % (name, encoding))
                runs += 1
    for failure in failures:
        print("FAIL " + failure)
    print("%d runs compared, %d failures" % (runs, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
