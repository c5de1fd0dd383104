#!/usr/bin/env python3
"""A second, independent statement of hxcut's jlreq rule, written from the
class tables of docs/line_breaking.md: it reformats the bytes of a DOS text
file (Shift-JIS or UTF-8, CR LF line ends) as `hxcut /Rjlreq` must.

Usage as a program: jlreq_reference.py FILE WIDTH TAB [hang|nohang] prints
the reformatted bytes."""
import sys
import unicodedata

# The classes, each with its members (ASCII and half-width forms with their
# full-width kin).
CLASSES = {
    "opening": "‘“（〔［｛〈《「『【⦅〘〖«〝([{｢",
    "closing": "’”）〕］｝〉》」』】⦆〙〗»〟)]}｣",
    "hyphen": "‐〜゠–～",
    "dividing": "？！‼⁇⁈⁉?!",
    "middle_dot": "・：；:;･",
    "full_stop": "。．.｡",
    "comma": "、，,､",
    "inseparable": "—―…‥〳〴〵",
    "iteration": "ヽヾゝゞ々〻〃",
    "prolonged": "ーｰ",
    "small_kana": "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
                  "ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯ",
    "voiced_mark": "\u3099\u309a゛゜ﾞﾟ",
    "space": "\t \u3000",
    "digit": "0123456789０１２３４５６７８９",
    "prefix": "$#¥£€№＄￥￡＃",
    "postfix": "%‰°′″℃℉¢％￠",
    "unit": "㍉㌔㌢㍍㌘㌧㌃㌶㍑㍗㌍㌦㌣㌫㍊㌻㎜㎝㎞㎎㎏㏄㎡",
}
CLASS_OF = {ch: name for name, members in CLASSES.items() for ch in members}

NO_START = {"closing", "hyphen", "dividing", "middle_dot", "full_stop", "comma",
            "iteration", "prolonged", "small_kana", "voiced_mark", "space"}
HANGING = {"full_stop", "comma"}
AFTER_DIGIT = {"digit", "postfix", "unit"}


# Characters the CP932 converter writes as the pair of another.
WRITTEN_AS_PAIR = "\u2014"


def held_by_cp932(ch):
    """True when CP932 holds the character as two bytes."""
    if ch in WRITTEN_AS_PAIR:
        return True
    try:
        return len(ch.encode("cp932")) == 2
    except UnicodeEncodeError:
        return False


def joins(ch):
    """True when the character belongs to the cluster before it."""
    if ch in "\uff9e\uff9f":
        return False
    return (unicodedata.category(ch) in ("Mn", "Me", "Mc") or "\ufe00" <= ch <= "\ufe0f"
            or ch in "\u200c\u200d")


class Cluster:
    def __init__(self, text, sjis, ambiguous_wide=False):
        self.text = text
        first = text[0]
        self.first = first
        self.cls = CLASS_OF.get(first, "other")
        if sjis:
            self.width = len(text.encode("cp932"))
        else:
            self.width = sum(char_width(c, ambiguous_wide) for c in text)
        code = ord(first)
        self.western = (0x21 <= code <= 0x7E or
                        (not sjis and self.width == 1 and code >= 0xA0
                         and not 0xFF61 <= code <= 0xFF9F and not held_by_cp932(first)))


def char_width(ch, ambiguous_wide=False):
    """Columns of a character of a UTF-8 text: the width the terminal gives
    it, two for one CP932 holds when the terminal draws those wide (a
    Shift-JIS text counts its bytes)."""
    code = ord(ch)
    if code < 0x80:
        return 1
    if joins(ch) or (unicodedata.category(ch) == "Cf" and ch != "\u00ad"):
        return 0
    if unicodedata.east_asian_width(ch) in ("W", "F"):
        return 2
    return 2 if ambiguous_wide and held_by_cp932(ch) else 1


def clusters_of(text, sjis, ambiguous_wide=False):
    out = []
    for ch in text:
        if out and not sjis and joins(ch) and unicodedata.category(out[-1][-1]) != "Cc":
            out[-1] += ch
        else:
            out.append(ch)
    return [Cluster(t, sjis, ambiguous_wide) for t in out]


def may_break(a, b):
    """May a line end between cluster a and cluster b?"""
    if b.cls in NO_START or a.cls == "opening":
        return False
    if a.western and b.western:
        return False
    if a.cls == "inseparable" and a.first == b.first:
        return False
    if a.cls == "digit" and b.cls in AFTER_DIGIT:
        return False
    if a.cls == "prefix" and b.cls == "digit":
        return False
    return True


def tab_width(column, tab):
    return tab - column % tab


def break_lines(cl, width, tab, hang):
    """The paragraph's clusters as lines: lists of clusters."""
    lines, start, n = [], 0, len(cl)
    while start < n:
        column, last, i, end = 0, None, start, None
        while i < n:
            c = cl[i]
            w = tab_width(column, tab) if c.text == "\t" else c.width
            if i > start and may_break(cl[i - 1], c):
                last = i
            if i > start and column + w > width:
                if hang and c.cls in HANGING and column + w <= width + 1:
                    if i + 1 == n:
                        break  # the last cluster hangs: the rest is one line
                    if may_break(c, cl[i + 1]):
                        end = i + 1
                        break
                end = last if last is not None else i
                break
            column += w
            i += 1
        if end is None:
            lines.append(cl[start:])
            break
        lines.append(cl[start:end])
        start = end
    return lines


def line_text(line, tab, widths=None):
    """The line's text, tabs expanded; its columns and cluster count go to
    `widths` when given."""
    out, column = [], 0
    for c in line:
        if c.text == "\t":
            spaces = tab_width(column, tab)
            out.append(" " * spaces)
            column += spaces
        else:
            out.append(c.text)
            column += c.width
    if widths is not None:
        widths.append((column, len(line)))
    return "".join(out)


def starts_paragraph(line):
    return line[:1] in ("\t", " ", "\u3000")


def guess_encoding(data):
    """Shift-JIS unless the bytes are UTF-8 holding a multi-byte character."""
    try:
        return "cp932" if data.decode("utf-8").isascii() else "utf-8"
    except UnicodeDecodeError:
        return "cp932"


def reformat(data, width, tab, hang=True, widths=None, encoding=None, ambiguous_wide=False):
    """The bytes of a text file (no Ctrl+Z, no byte that is no character of
    its encoding) reformatted. `encoding` is "cp932", "utf-8" or "euc_jp"
    (guessed between the first two when not given); an EUC-JP text is laid
    out as its UTF-8 form. A Shift-JIS text comes out with CR LF between its
    lines; the others keep the line end of their first line (LF when they
    have none) and their final line end. The columns and cluster count of
    each line broken from a paragraph go to `widths` when given.
    `ambiguous_wide` counts the ambiguous characters CP932 holds two columns
    wide in UTF-8 (and EUC-JP) text, as "ambiguous=wide" does."""
    encoding = encoding or guess_encoding(data)
    sjis = encoding == "cp932"
    text = data.decode(encoding)
    lines = [line[:-1] if line.endswith("\r") else line for line in text.split("\n")]
    ends_with_line_end = text.endswith("\n")
    if ends_with_line_end:
        lines.pop()
    first_end = text.find("\n")
    line_end = "\r\n" if sjis or (first_end > 0 and text[first_end - 1] == "\r") else "\n"
    out, paragraph, line_open = [], "", False

    def end_paragraph():
        nonlocal paragraph, line_open
        if paragraph:
            broken = break_lines(clusters_of(paragraph, sjis, ambiguous_wide), width, tab, hang)
            out.append(line_end.join(line_text(line, tab, widths) for line in broken))
            line_open = True
        paragraph = ""

    for line in lines:
        if line == "":
            end_paragraph()
            out.append(line_end * (2 if line_open else 1))
            line_open = False
            continue
        if starts_paragraph(line):
            end_paragraph()
            if line_open:
                out.append(line_end)
            line_open = False
        paragraph += line
    end_paragraph()
    if line_open and ends_with_line_end and not sjis:
        out.append(line_end)
    return "".join(out).encode(encoding)


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        source = f.read()
    sys.stdout.buffer.write(reformat(source, int(sys.argv[2]), int(sys.argv[3]),
                                     len(sys.argv) < 5 or sys.argv[4] != "nohang"))
