#!/usr/bin/env python3
"""hxweb's site read for real: written from the sample hypertext and pages of
both encodings, then checked with Python's HTML parser ("html") or opened in
headless Chromium ("browser"): every link followed, every anchor landing with
its line at the top, the Japanese text equal to the page decoded, a page
holding a script that runs nothing, and a screenshot of a Japanese page kept
in the build folder.

Usage: hxweb_site_test.py html|browser ARTIFACT_FOLDER
"""
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

SKIP = 77
SOURCE = os.environ.get("HX_SOURCE_DIR", os.path.join(os.path.dirname(__file__), ".."))
BIN = os.environ.get("HX_BIN_DIR", os.path.join(SOURCE, "build", "bin"))
MODE = sys.argv[1] if len(sys.argv) > 1 else "html"
ARTIFACTS = sys.argv[2] if len(sys.argv) > 2 else tempfile.gettempdir()

SJIS_LINES = [
    "シフトJISのページ",
    "漢字：表示、予定、能力（二バイト目が 0x5C の文字）",
    "ひらがな：あいうえお　カタカナ：アイウエオ　半角ｶﾀｶﾅ：ｱｲｳｴｵ",
    "<utf8.hpt>  UTF-8 のページへ",
]
UTF8_LINES = [
    "UTF-8 のページ",
    "日本語の文章：吾輩は猫である。名前はまだ無い。",
    "記号：〜・「かぎ」・①②③",
    "<sjis.hpt>  シフトJISのページへ",
]
SCRIPT_LINES = [
    "a page that holds markup",
    "<script>alert(1)</script>",
    "text <img src=x onerror=alert(2)> and \"quotes\" & 'more'",
    '<" onmouseover="alert(3)>',
]
LONG_LINES = ["a long page"] + ["line %d" % i for i in range(1, 120)]
START_LINES = [
    "表紙 / the start page",
    "<sjis.hpt>",
    "<utf8.hpt>",
    "<script.hpt>",
    "<long.hpt -\\40>  line 40 of the long page",
    "<long.hpt -\\119>  its last line",
    "<long.hpt -\\120>  past its end: the viewer's end position, below the last line",
    "<UPPER.HPT>",
    "<*samples>  the sample hypertext",
    "<tool.exe /q>  a program",
    "<dir /w>  a DOS command",
]


def write_lines(path, lines, encoding):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode(encoding))


class Site:
    """A sandbox with the hypertext, and the site hxweb wrote from it."""

    def __init__(self):
        self.base = tempfile.mkdtemp(prefix="hxweb_site_")
        self.root = os.path.join(self.base, "c")
        web = os.path.join(self.root, "web")
        write_lines(os.path.join(web, "start.hpt"), START_LINES, "cp932")
        write_lines(os.path.join(web, "sjis.hpt"), SJIS_LINES, "cp932")
        write_lines(os.path.join(web, "utf8.hpt"), UTF8_LINES, "utf-8")
        write_lines(os.path.join(web, "script.hpt"), SCRIPT_LINES, "cp932")
        write_lines(os.path.join(web, "long.hpt"), LONG_LINES, "cp932")
        write_lines(os.path.join(web, "UPPER.HPT"), ["UPPER", "<start.hpt>"], "cp932")
        shutil.copytree(os.path.join(SOURCE, "samples"), os.path.join(web, "samples"))
        self.env = {
            "HXDRIVES": "C=" + self.root,
            "HOME": self.root,
            "HXNAV": os.path.join(self.root, "hxnav.ini"),
            "LANG": "C.UTF-8",
            "PATH": BIN + ":/usr/bin:/bin",
        }
        run = subprocess.run([os.path.join(BIN, "hxweb"), "web\\start.hpt", "site"],
                             cwd=self.root, env=self.env, capture_output=True, timeout=120)
        if run.returncode != 0:
            raise RuntimeError("hxweb failed: %r %r" % (run.stdout, run.stderr))
        self.site = os.path.join(self.root, "site")

    def remove(self):
        shutil.rmtree(self.base, ignore_errors=True)

    def html_files(self):
        for folder, _, names in os.walk(self.site):
            for name in names:
                if name.endswith(".html"):
                    yield os.path.join(folder, name)


VOID = {"meta", "link", "br", "img", "input", "hr"}


class PageParser(html.parser.HTMLParser):
    """Tags kept balanced, the ids, the links, and the text of each line."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.errors, self.ids, self.links, self.tags = [], [], set(), [], []
        self.lines, self._line_depth = [], None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.append(tag)
        for name in attrs:
            if name.startswith("on"):
                self.errors.append("event attribute %s" % name)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        if tag == "a":
            self.links.append(attrs.get("href", ""))
        if tag == "link":
            self.links.append(attrs.get("href", ""))
        if tag in VOID:
            return
        self.stack.append(tag)
        if tag == "span" and attrs.get("class") == "l" and self._line_depth is None:
            self._line_depth = len(self.stack)
            self.lines.append("")

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.errors.append("</%s> closes %s" % (tag, self.stack[-1:] or "nothing"))
            return
        if self._line_depth == len(self.stack):
            self._line_depth = None
        self.stack.pop()

    def handle_data(self, data):
        if self._line_depth is not None:
            self.lines[-1] += data


def parse(path):
    parser = PageParser()
    with open(path, "rb") as f:
        parser.feed(f.read().decode("utf-8"))  # strict: the site is UTF-8
    parser.close()
    return parser


def page_text(lines):
    """The lines as the site shows them: each led by its flag."""
    return [("." if "<" in line and ">" in line[line.index("<"):] else " ") + line
            for line in lines]


class HtmlCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site()

    @classmethod
    def tearDownClass(cls):
        cls.site.remove()

    def test_every_file_parses_and_runs_nothing(self):
        files = list(self.site.html_files())
        self.assertGreater(len(files), 15)
        for path in files:
            parser = parse(path)
            self.assertEqual(parser.errors, [], path)
            self.assertEqual(parser.stack, [], path)
            self.assertNotIn("script", parser.tags, path)

    def test_every_link_names_a_file_and_an_anchor_there(self):
        for path in self.site.html_files():
            for href in parse(path).links:
                url = urllib.parse.urlsplit(href)
                if url.scheme:
                    continue
                target = path if not url.path else os.path.normpath(
                    os.path.join(os.path.dirname(path), urllib.parse.unquote(url.path)))
                self.assertTrue(os.path.isfile(target), "%s: %s" % (path, href))
                self.assertTrue(target.startswith(self.site.site + os.sep), href)
                if url.fragment:
                    self.assertIn(url.fragment, parse(target).ids, "%s: %s" % (path, href))

    def test_a_start_line_past_the_end_links_the_last_line(self):
        links = parse(os.path.join(self.site.site, "start.hpt.html")).links
        self.assertEqual(links.count("long.hpt.html#L119"), 2, links)

    def test_the_text_is_the_page_decoded(self):
        for name, lines in [("sjis.hpt", SJIS_LINES), ("utf8.hpt", UTF8_LINES),
                            ("script.hpt", SCRIPT_LINES)]:
            parser = parse(os.path.join(self.site.site, name + ".html"))
            self.assertEqual(parser.lines, page_text(lines), name)

    def test_programs_are_no_links(self):
        parser = parse(os.path.join(self.site.site, "start.hpt.html"))
        for href in parser.links:
            self.assertNotIn("tool", href)
            self.assertNotIn("dir", href)


def find_browser():
    """Chromium, its driver and Selenium, or the reason the browser tests skip."""
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    driver = shutil.which("chromedriver")
    if not chromium or not driver:
        return None, "no chromium and chromedriver on PATH"
    try:
        import selenium  # noqa: F401
    except ImportError:
        return None, "no Selenium for %s" % sys.executable
    return (chromium, driver), ""


class BrowserCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        chromium, driver = find_browser()[0]
        cls.profile = tempfile.mkdtemp(prefix="hxweb_chromium_")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + cls.profile,
                     "--window-size=1000,700"]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        cls.site = Site()
        cls.driver = webdriver.Chrome(service=Service(driver), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.site.remove()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def url(self, name):
        return "file://" + urllib.parse.quote(os.path.join(self.site.site, name))

    def assert_no_alert(self):
        from selenium.common.exceptions import NoAlertPresentException
        with self.assertRaises(NoAlertPresentException):
            self.driver.switch_to.alert.text  # noqa: B018

    def line_texts(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('.page .l'), e => e.textContent)")

    def test_every_link_from_the_index_opens_and_lands(self):
        seen, queue, anchors = set(), [self.url("index.html")], 0
        while queue:
            url = queue.pop()
            if url in seen:
                continue
            seen.add(url)
            self.driver.get(url)
            page, _, fragment = url.partition("#")
            path = urllib.parse.unquote(urllib.parse.urlsplit(page).path)
            self.assertTrue(os.path.isfile(path), url)
            if not path.endswith(".html"):
                continue
            self.assertEqual(self.driver.execute_script("return document.characterSet"), "UTF-8")
            self.assertTrue(self.driver.execute_script("return !!document.querySelector('nav')"),
                            url)
            if fragment:
                anchors += 1
                top = self.driver.execute_script(
                    "const e = document.getElementById(arguments[0]);"
                    "return e ? e.getBoundingClientRect().top : null", fragment)
                self.assertIsNotNone(top, url)
                self.assertLess(abs(top), 1.5, url)
            for href in self.driver.execute_script(
                    "return Array.from(document.querySelectorAll('a[href]'), a => a.href)"):
                if href.startswith("file://"):
                    queue.append(href)
        self.assertGreater(len(seen), 20)
        self.assertGreaterEqual(anchors, 2)

    def test_japanese_text_equals_the_page_decoded(self):
        for name, lines in [("sjis.hpt", SJIS_LINES), ("utf8.hpt", UTF8_LINES)]:
            self.driver.get(self.url(name + ".html"))
            self.assertEqual(self.line_texts(), page_text(lines), name)
        sample = os.path.join(SOURCE, "samples", "nihongo.hpt")
        with open(sample, "rb") as f:
            lines = f.read().decode("cp932").split("\r\n")
        self.driver.get(self.url("samples/nihongo.hpt.html"))
        shown = self.line_texts()
        self.assertEqual([line[1:] for line in shown], [l.expandtabs(8) for l in lines[:len(shown)]])
        self.assertGreaterEqual(len(shown), len(lines) - 1)

    def test_a_page_with_a_script_runs_nothing(self):
        self.driver.get(self.url("script.hpt.html"))
        self.assert_no_alert()
        self.assertEqual(self.driver.execute_script("return document.scripts.length"), 0)
        self.assertEqual(self.driver.execute_script("return document.images.length"), 0)
        self.assertEqual(self.line_texts(), page_text(SCRIPT_LINES))
        # Hovering and clicking what would be markup does nothing either.
        for element in self.driver.find_elements("css selector", ".page .l"):
            element.click()
        self.assert_no_alert()

    def test_a_screenshot_of_a_japanese_page_is_kept(self):
        self.driver.get(self.url("sjis.hpt.html"))
        shot = os.path.join(ARTIFACTS, "hxweb_japanese.png")
        self.assertTrue(self.driver.save_screenshot(shot))
        with open(shot, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        self.assertGreater(os.path.getsize(shot), 5000)
        print("screenshot: " + shot)


def sandbox_home():
    """Points this process and the browser it starts at a home folder of
    their own: no test touches the real one."""
    home = tempfile.mkdtemp(prefix="hxweb_home_")
    os.environ["HOME"] = home
    os.environ["HXDRIVES"] = "C=" + home
    os.environ["HXNAV"] = os.path.join(home, "hxnav.ini")
    for name, folder in (("XDG_CONFIG_HOME", ".config"), ("XDG_CACHE_HOME", ".cache"),
                         ("XDG_DATA_HOME", ".local/share")):
        os.environ[name] = os.path.join(home, folder)
    return home


def main():
    home = sandbox_home()
    try:
        return run_mode()
    finally:
        shutil.rmtree(home, ignore_errors=True)


def run_mode():
    if MODE == "browser":
        found, why = find_browser()
        if not found:
            print("SKIPPED: the browser tests need headless Chromium: " + why)
            return SKIP
        suite = unittest.defaultTestLoader.loadTestsFromTestCase(BrowserCheck)
    else:
        suite = unittest.defaultTestLoader.loadTestsFromTestCase(HtmlCheck)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() and result.testsRun > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
