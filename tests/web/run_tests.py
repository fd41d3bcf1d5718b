#!/usr/bin/env python3
"""The browser tests: the page in headless Chromium, driven through
chromedriver, against the desktop build's own answers.

usage: run_tests.py WEB-FOLDER MANDAP   (scripts/web test builds both)

Each test serves a fresh copy of the page's folder on the loopback interface,
so a test may add a script or take a file away without touching the build."""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "host", "web"))
import serve  # noqa: E402

WEB = None
MANDAP = None
TOUR = os.path.join(ROOT, "tests", "scripts", "tour.txt")
DESIGN_W, DESIGN_H = 768, 1024

# Screenshots match when at most this share of their pixels differs from the
# desktop's by more than FUZZ of a channel's range: the same code draws both,
# so only a different rounding in a library may move a pixel.
PIXEL_SHARE = 0.001
FUZZ = "2%"


class Page:
    """A served copy of the page and a Chromium of its own."""

    def __init__(self, phone=False, profile=None):
        self.folder = tempfile.mkdtemp(prefix="mandap-web-")
        shutil.copytree(WEB, self.folder, dirs_exist_ok=True)
        self.server = serve.make_server(self.folder, 0)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.base = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.profile = profile or tempfile.mkdtemp(prefix="mandap-chromium-")
        self.phone = phone
        self.driver = None

    def open(self):
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        for flag in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + self.profile]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        if self.phone:
            options.add_experimental_option("mobileEmulation", {
                "deviceMetrics": {"width": 412, "height": 915, "pixelRatio": 2.625, "touch": True},
                "userAgent": "Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 "
                             "(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36"})
        else:
            options.add_argument("--window-size=1280,900")
        self.driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")),
                                       options=options)
        return self

    def stop_serving(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def close(self):
        if self.driver:
            self.driver.quit()
        self.stop_serving()
        shutil.rmtree(self.folder, ignore_errors=True)

    def add(self, name, text):
        with open(os.path.join(self.folder, name), "w") as f:
            f.write(text)

    def go(self, query):
        self.driver.get(self.base + "index.html" + query)

    def js(self, code, *args):
        return self.driver.execute_script(code, *args)

    def wait(self, what, seconds=120):
        end = time.time() + seconds
        while time.time() < end:
            value = self.js("return " + what)
            if value:
                return value
            time.sleep(0.2)
        raise AssertionError("the page never had %s; notice: %s; errors: %s" % (
            what, self.js("return window.mandapNotice"), self.js("return window.mandapErrors")))

    def play(self, query):
        """Plays a script page to its end; its exit status and trace."""
        self.go(query)
        self.wait("window.mandapDone")
        return self.js("return window.mandapExit"), self.js("return window.mandapTrace")

    def touch(self, design_x, design_y):
        """A tap of one finger at a design point (origin bottom left)."""
        r = self.js("var r = document.getElementById('game').getBoundingClientRect();"
                    "return [r.left, r.top, r.width, r.height];")
        x = r[0] + design_x * r[2] / DESIGN_W
        y = r[1] + (DESIGN_H - design_y) * r[3] / DESIGN_H
        point = [{"x": x, "y": y}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.1)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def trace_has(self, text, seconds=60):
        self.wait("window.mandapTrace.some(function (l) { return l.indexOf(%s) >= 0; })"
                  % json.dumps(text), seconds)

    def canvas_is_blank(self):
        return self.js("""
            var c = document.getElementById('game');
            var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            for (var i = 0; i < d.length; i += 4 * 97)
                if (d[i] > 8 || d[i + 1] > 8 || d[i + 2] > 8) return false;
            return true;""")


def desktop(script, folder, *args):
    """The desktop's headless run of a script: its trace lines, in folder (its
    photos too, never in the real pictures folder)."""
    env = dict(os.environ, XDG_PICTURES_DIR=os.path.join(folder, "Pictures"))
    run = subprocess.run([MANDAP, "--headless", "--trace", "--script", script,
                          "--store", os.path.join(folder, "store.db")] + list(args),
                         cwd=folder, capture_output=True, text=True, timeout=300, env=env)
    return run.returncode, run.stdout.splitlines()


def same_place(line):
    """A trace line with the folder of a photo taken out: each host keeps its
    photos where it keeps them (the page with its store), the rest of the line
    is the game's."""
    return re.sub(r"^(\S+ photo )/.*/(mandap-photo-\d+\.png)$", r"\1.../\2", line)


def design_box(picture):
    """Where the desktop shows a picture once the title has settled."""
    with tempfile.TemporaryDirectory() as tmp:
        script = os.path.join(tmp, "where.txt")
        with open(script, "w") as f:
            f.write("wait 6.4\ndump tree\n")
        _, lines = desktop(script, tmp)
    for line in lines:
        if re.search(r"\b%s\b" % re.escape(picture), line):
            m = re.search(r"box=\(([-\d.]+), ([-\d.]+),", line)
            return float(m.group(1)), float(m.group(2))
    raise AssertionError("the title shows no " + picture)


def pixels_differing(a, b):
    run = subprocess.run(["compare", "-metric", "AE", "-fuzz", FUZZ, a, b, "null:"],
                         capture_output=True, text=True)
    return float(run.stderr.split()[0])


class BrowserTests(unittest.TestCase):
    def setUp(self):
        self.pages = []

    def tearDown(self):
        for p in self.pages:
            p.close()

    def page(self, **kw):
        p = Page(**kw).open()
        self.pages.append(p)
        return p

    def test_tour_trace_and_screenshots_match_the_desktop(self):
        with tempfile.TemporaryDirectory() as tmp:
            code, expected = desktop(TOUR, tmp)
            self.assertEqual(code, 0)
            page = self.page()
            with open(TOUR) as f:
                page.add("tour.txt", f.read())
            exit_code, trace = page.play("?script=tour.txt&seed=1&store=tour&trace=1")
            self.assertEqual(exit_code, 0)
            for n, (want, got) in enumerate(zip(expected, trace), 1):
                self.assertEqual(same_place(got), same_place(want), "trace line %d differs" % n)
            self.assertEqual(len(trace), len(expected), "the traces differ in length")

            shots = re.findall(r"^shot (\S+)", open(TOUR).read(), re.M)
            self.assertTrue(shots)
            for name in shots:
                data = page.js("return mandapShot(arguments[0])", name)
                self.assertIsNotNone(data, "the page kept no " + name)
                mine = os.path.join(tmp, "web-" + name)
                with open(mine, "wb") as f:
                    f.write(base64.b64decode(data))
                differing = pixels_differing(os.path.join(tmp, name), mine)
                self.assertLessEqual(differing, PIXEL_SHARE * DESIGN_W * DESIGN_H,
                                     "%s: %d pixels differ" % (name, differing))

    def test_the_benchmark_page_measures_every_scene_of_the_table(self):
        # Run once, as CI runs every benchmark: a figure for each scene and a
        # clean end (nothing is timed here). Each opening resets the process.
        with open(os.path.join(ROOT, "scenes", "scene_table.cpp")) as f:
            scenes = re.findall(r"SCENE_ROW\((\w+)\)", f.read())
        self.assertTrue(scenes)
        page = self.page()
        page.go("?bench=1")
        page.wait("window.mandapDone", 300)
        self.assertEqual(page.js("return window.mandapExit"), 0)
        measured = [line.split()[1] for line in page.js("return window.mandapTrace")
                    if line.startswith("bench ")]
        self.assertEqual(measured, scenes)

    def test_a_tap_on_a_phone_leads_from_the_title_to_the_chooser(self):
        close = design_box("close.png")
        play = design_box("paly_btne.png")
        page = self.page(phone=True)
        page.go("?trace=1&store=phone")
        page.trace_has("scene Main_Screen")
        # The canvas fits the phone's width, in portrait.
        w, h = page.js("var r = document.getElementById('game').getBoundingClientRect();"
                       "return [r.width, r.height];")
        self.assertAlmostEqual(w, 412, delta=1)
        self.assertAlmostEqual(h / w, DESIGN_H / DESIGN_W, delta=0.01)
        time.sleep(2.0)
        page.touch(*close)
        time.sleep(1.5)
        page.touch(*play)
        # The later pictures are drawn on the phone first; the tap waits for them.
        page.trace_has("scene Level_Screen", 180)

    def test_progress_outlives_a_reload(self):
        page = self.page()
        page.add("write.txt", "store set WebProgress int 7\nwait 0.5\n")
        page.add("read.txt", "expect store WebProgress 7\n")
        code, trace = page.play("?script=write.txt&store=kept")
        self.assertEqual(code, 0)
        self.assertIn("0.000 store WebProgress int 7", trace)
        code, _ = page.play("?script=read.txt&store=kept")
        self.assertEqual(code, 0, "the value written before the reload was not read after it")
        # A store of another name is another store.
        code, trace = page.play("?script=read.txt&store=other")
        self.assertEqual(code, 1)
        self.assertTrue(any(line.startswith("expect failed:") for line in trace))

    def test_refused_storage_is_said_and_the_game_plays_on_in_memory(self):
        page = self.page()
        # As a private window or a full disk answers: IndexedDB cannot be opened.
        page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            IDBFactory.prototype.open = function () { throw new DOMException("refused", "SecurityError"); };
        """})
        page.add("keep.txt", "store set WebKept int 3\nwait 0.2\nexpect store WebKept 3\n")
        code, _ = page.play("?script=keep.txt&store=refused")
        self.assertEqual(code, 0)
        self.assertIn("Progress cannot be saved", page.js("return window.mandapNotice") or "")

    def test_a_damaged_store_is_set_aside(self):
        page = self.page()
        page.add("write.txt", "store set WebProgress int 7\n")
        page.add("read.txt", "expect scene LoadingScreen\n")
        self.assertEqual(page.play("?script=write.txt&store=damaged")[0], 0)
        page.driver.set_script_timeout(30)
        page.driver.execute_async_script("""
            var done = arguments[0];
            Module.FS.writeFile("/store/damaged.db", "this is not a database, only words");
            Module.FS.syncfs(false, function () { done(); });""")
        code, trace = page.play("?script=read.txt&store=damaged")
        self.assertEqual(code, 0, trace)
        # The damaged file is kept beside a fresh store, as on the desktop.
        self.assertIn("moved aside to /store/damaged.db.damaged-1", trace[0])

    def test_a_second_visit_plays_offline(self):
        page = self.page()
        page.go("?store=offline&trace=1")
        page.driver.set_script_timeout(60)
        page.driver.execute_async_script(
            "var done = arguments[0]; navigator.serviceWorker.ready.then(function () { done(); });")
        # Every file is kept once the worker has installed.
        page.wait("navigator.serviceWorker.controller")
        page.stop_serving()
        page.go("?store=offline&trace=1")
        page.trace_has("scene Main_Screen", 30)
        self.assertIsNone(page.js("return window.mandapNotice"))

    def test_a_missing_asset_shows_a_message(self):
        cases = [
            # A picture the title shows was not among the files built.
            ("picture", "Main_Screen_bg.png"),
            # A download of the game's files fails.
            ("bundle", "first.bin"),
        ]
        for kind, name in cases:
            with self.subTest(kind=kind):
                page = self.page()
                index_path = os.path.join(page.folder, "assets", "index.json")
                if kind == "picture":
                    with open(index_path) as f:
                        index = json.load(f)
                    for b in index["bundles"]:
                        b["files"] = [e for e in b["files"] if e[0] != name]
                    with open(index_path, "w") as f:
                        json.dump(index, f)
                else:
                    os.remove(os.path.join(page.folder, "assets", name))
                page.go("?store=missing")
                notice = page.wait("window.mandapNotice", 30)
                self.assertIn(name, notice)
                self.assertTrue(page.js("return !document.getElementById('notice').hidden"))
                if kind == "picture":
                    self.assertFalse(page.canvas_is_blank(), "the game did not go on drawing")


def main():
    global WEB, MANDAP
    WEB, MANDAP = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(BrowserTests)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    failed = len(result.failures) + len(result.errors)
    print("web: %d passed, %d failed" % (result.testsRun - failed, failed))
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
