#!/usr/bin/env python3
"""The exported web page played in a real browser.

Exports pages with the real tessaro-cli, opens them in headless Chromium
through chromedriver's WebDriver HTTP API (the standard library only) and
plays them as a solver would: a crossword typed, checked, revealed, reloaded
and solved; a Cruci Puzzle word marked by dragging; a Sudoku entry; the
crossword on a phone-sized screen. Every request the browser made is read
back from its performance log: nothing but the pages themselves.

  browser_test.py --cli PATH/tessaro-cli --work DIR [--measure]

--measure also exports a 15x15 and a 50x50 and prints the export times, the
page sizes and the time from opening the 50x50 to its grid drawn.
"""

import argparse
import base64
import json
import os
import random
import re
import shutil
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
KEYS = {"tab": "\ue004", "backspace": "\ue003", "shift": "\ue008", "left": "\ue012", "up": "\ue013",
        "right": "\ue014", "down": "\ue015"}


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok   " + what)


# ---- puzzles written for the test ------------------------------------------

# A 4 x 5 crossword; the title and a clue try to break out of the page.
SMALL_GRID = ["CASA#", "ALA#O", "RE#OR", "#SOLE"]
HOSTILE_TITLE = "Prova </script><script>document.title='pwned'</script> & <b>"


def ipuz(grid, title, across, down, author="Anna"):
    """An .ipuz crossword of grid (rows of cells: a string of letters, or a
    list of cell texts; '#' black) with its clues."""
    grid = [list(row) for row in grid]
    rows, cols = len(grid), len(grid[0])
    numbers, n = [], 0
    nums = {}
    for r in range(rows):
        line = []
        for c in range(cols):
            if grid[r][c] == "#":
                line.append("#")
                continue
            starts_across = (c == 0 or grid[r][c - 1] == "#") and c + 1 < cols and grid[r][c + 1] != "#"
            starts_down = (r == 0 or grid[r - 1][c] == "#") and r + 1 < rows and grid[r + 1][c] != "#"
            if starts_across or starts_down:
                n += 1
                nums[(r, c)] = (n, starts_across, starts_down)
                line.append(n)
            else:
                line.append(0)
        numbers.append(line)
    acr = [[v[0], across(v[0])] for k, v in sorted(nums.items()) if v[1]]
    dwn = [[v[0], down(v[0])] for k, v in sorted(nums.items()) if v[2]]
    return json.dumps({
        "version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"],
        "title": title, "author": author, "notes": "Note <i>non</i> fidate",
        "dimensions": {"width": cols, "height": rows},
        "puzzle": numbers,
        "solution": grid,
        "clues": {"Across": acr, "Down": dwn},
    }, ensure_ascii=False)


def big_grid(size, seed):
    """A size x size grid of letters with a regular pattern of black squares."""
    rnd = random.Random(seed)
    rows = []
    for r in range(size):
        row = ""
        for c in range(size):
            row += "#" if (r % 6 == 5 and c % 4 == 2) or (c % 7 == 6 and r % 3 == 1) else rnd.choice("AEIOURSTLNCM")
        rows.append(row)
    return rows


SUDOKU = ["534678912", "672195348", "198342567", "859761423", "426853791",
          "713924856", "961537284", "287419635", "345286179"]


def sudoku_ipuz():
    """The Sudoku's digits as an .ipuz grid, a third of its cells left empty;
    tessaro-cli convert makes it a Sudoku."""
    solution = [[None if (r + 2 * c) % 3 == 0 else ch for c, ch in enumerate(row)] for r, row in enumerate(SUDOKU)]
    return json.dumps({"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"],
                       "dimensions": {"width": 9, "height": 9}, "puzzle": [[0] * 9 for _ in range(9)],
                       "solution": solution, "clues": {}})


KEY = "CHIAVE"
WORDS = ["MARE", "SOLE", "LUNA", "VENTO", "NEVE", "FIUME", "ROSA", "PANE"]


# ---- WebDriver ----------------------------------------------------------------

class Driver:
    def __init__(self, chromedriver, chromium, profile):
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.port = s.getsockname()[1]
        self.proc = subprocess.Popen([chromedriver, "--port=%d" % self.port],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = "http://127.0.0.1:%d" % self.port
        for _ in range(100):
            try:
                if self.call("GET", "/status").get("ready"):
                    break
            except (urllib.error.URLError, ConnectionError):
                pass
            time.sleep(0.1)
        caps = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {
                "binary": chromium,
                "args": ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                         "--window-size=1280,900", "--user-data-dir=" + profile, "--no-first-run",
                         "--disable-background-networking", "--disable-component-update"],
                "perfLoggingPrefs": {"enableNetwork": True, "enablePage": False},
            },
            "goog:loggingPrefs": {"performance": "ALL", "browser": "ALL"},
        }}}
        try:
            self.session = self.call("POST", "/session", caps)["sessionId"]
        except BaseException:
            self.proc.terminate()
            self.proc.wait(10)
            raise

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=60) as r:
                return json.loads(r.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise Failure("WebDriver %s %s: %s" % (method, path, e.read()[:400]))

    def s(self, method, path, body=None):
        return self.call(method, "/session/%s%s" % (self.session, path), body)

    def quit(self):
        try:
            self.s("DELETE", "")
        except Exception:
            pass
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()

    def open(self, path):
        self.s("POST", "/url", {"url": "file://" + path})
        self.ready()

    def ready(self):
        """The page has drawn its grid and written its lists."""
        self.wait("return performance.getEntriesByName('tessaro-grid-drawn').length > 0")

    def js(self, script, *args):
        return self.s("POST", "/execute/sync", {"script": script, "args": list(args)})

    def wait(self, script, timeout=10):
        end = time.time() + timeout
        while time.time() < end:
            if self.js(script):
                return
            time.sleep(0.05)
        raise Failure("timed out waiting for: " + script)

    def find(self, css):
        return self.s("POST", "/element", {"using": "css selector", "value": css})[ELEMENT]

    def click(self, css):
        self.s("POST", "/element/%s/click" % self.find(css), {})

    def type(self, text):
        """Keys as the keyboard sends them, to the element that has the focus."""
        actions = []
        for ch in text:
            actions += [{"type": "keyDown", "value": ch}, {"type": "keyUp", "value": ch}]
        self.s("POST", "/actions", {"actions": [{"type": "key", "id": "kb", "actions": actions}]})
        self.s("DELETE", "/actions")

    def shift_tab(self):
        self.s("POST", "/actions", {"actions": [{"type": "key", "id": "kb", "actions": [
            {"type": "keyDown", "value": KEYS["shift"]}, {"type": "keyDown", "value": KEYS["tab"]},
            {"type": "keyUp", "value": KEYS["tab"]}, {"type": "keyUp", "value": KEYS["shift"]}]}]})
        self.s("DELETE", "/actions")

    def drag(self, from_css, to_css, pointer="mouse"):
        a, b = self.find(from_css), self.find(to_css)
        self.s("POST", "/actions", {"actions": [{"type": "pointer", "id": "p", "parameters": {"pointerType": pointer},
                                                 "actions": [
            {"type": "pointerMove", "duration": 0, "origin": {ELEMENT: a}, "x": 0, "y": 0},
            {"type": "pointerDown", "button": 0},
            {"type": "pointerMove", "duration": 150, "origin": {ELEMENT: b}, "x": 0, "y": 0},
            {"type": "pointerUp", "button": 0}]}]})
        self.s("DELETE", "/actions")

    def cdp(self, cmd, params):
        return self.s("POST", "/goog/cdp/execute", {"cmd": cmd, "params": params})

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(base64.b64decode(self.s("GET", "/screenshot")))

    def log(self, kind):
        return self.s("POST", "/se/log", {"type": kind}) or []


def cell(i):
    return "#c%d" % i


def classes(d, i):
    return d.js("return document.getElementById('c' + arguments[0]).className", i).split()


def letters(d, indexes):
    return d.js("return arguments[0].map(function(i){return document.getElementById('c'+i).lastChild.textContent})",
                list(indexes))


def page_data(d):
    return d.js("return JSON.parse(document.getElementById('puzzle').textContent)")


# ---- the plays ------------------------------------------------------------------

def play_crossword(d, page, shots):
    d.open(page)
    check(d.js("return document.title") == HOSTILE_TITLE.strip(),
          "the hostile title is the page's title, as text, and no script of it ran")
    check(d.js("return document.querySelector('h1').textContent") == HOSTILE_TITLE.strip()
          and d.js("return document.querySelectorAll('script').length") == 2
          and d.js("return document.querySelectorAll('b, header i, img').length") == 0,
          "title and notes shown as text: no element of theirs in the page")
    src = d.js("return document.documentElement.outerHTML")
    check("SOLE" not in src and "CASA" not in src, "the answers do not read as text in the page")
    check(d.js("return document.getElementById('c6').getAttribute('aria-label')") == "4 orizzontale, lettera 2 di 3",
          "cells are labelled for a screen reader ('4 orizzontale, lettera 2 di 3')")
    # Keyboard only: Tab from the page's start reaches the grid.
    d.js("document.activeElement.blur()")
    for _ in range(12):
        d.type(KEYS["tab"])
        if d.js("return document.activeElement.classList.contains('keys')"):
            break
    check(d.js("return document.activeElement.classList.contains('keys')"), "the grid is reached with Tab alone")
    d.type("\ue00c")  # Escape
    check(not d.js("return document.activeElement.classList.contains('keys')"), "Escape leaves the grid")

    d.click(cell(1))  # the cursor stands on cell 0 already: a click there would turn it
    d.click(cell(0))
    check(d.js("return document.activeElement.classList.contains('keys')"), "a click on a cell gives the keys to the grid")
    d.type("CASO")
    check(letters(d, [0, 1, 2, 3]) == ["C", "A", "S", "O"], "typing fills 1 across")
    d.click("[data-action=check-word]")
    check("x" in classes(d, 3) and not any("x" in classes(d, i) for i in (0, 1, 2)),
          "checking the word marks the wrong letter only")
    d.click(cell(3))
    d.click("[data-action=reveal-letter]")
    check(letters(d, [3]) == ["A"] and "r" in classes(d, 3) and "x" not in classes(d, 3),
          "revealing the letter writes it, marked as revealed")
    d.click(cell(0))
    d.click(cell(0))  # the second click turns the cursor down
    check("w" in classes(d, 5) and "w" not in classes(d, 1), "a second click on the cell changes direction")
    d.type(KEYS["right"])
    check("w" in classes(d, 2) and "cur" in classes(d, 0), "an arrow across the direction turns the cursor first")

    d.s("POST", "/refresh", {})
    d.ready()
    check(letters(d, [0, 1, 2, 3]) == ["C", "A", "S", "A"], "a reload keeps the letters")

    # The rest of the across words through Tab, then the last cell.
    d.click(cell(3))
    d.type(KEYS["tab"])
    check("cur" in classes(d, 5), "Tab goes to the next clue")
    d.type("ALX" + KEYS["backspace"] + "A")
    check(letters(d, [5, 6, 7]) == ["A", "L", "A"], "Backspace takes back a letter")
    d.shift_tab()
    check("cur" in classes(d, 0) or "cur" in classes(d, 3), "Shift+Tab goes back a clue")
    d.type(KEYS["tab"] + KEYS["tab"] + "RE" + KEYS["tab"] + "OR" + KEYS["tab"] + "SOLE")
    check(not d.js("return document.querySelector('.status').classList.contains('solved')"),
          "not solved while a cell is empty")
    d.click(cell(9))
    d.type("O")
    check(d.js("return document.querySelector('.status').classList.contains('solved')")
          and "risolto" in d.js("return document.querySelector('.status').textContent"),
          "the solved grid shows its message")
    check(re.fullmatch(r"Tempo \d+:\d\d", d.js("return document.querySelector('.timer').textContent")) is not None,
          "the timer shows minutes and seconds")
    d.screenshot(os.path.join(shots, "desktop.png"))
    d.click("[data-action=clear]")
    d.s("POST", "/alert/dismiss", {})
    check(letters(d, [0]) == ["C"], "clearing asks first: dismissed, the letters stay")
    d.click("[data-action=clear]")
    d.s("POST", "/alert/accept", {})
    check(letters(d, range(20)) == [""] * 20 and
          not d.js("return document.querySelector('.status').classList.contains('solved')"),
          "accepted, the grid is empty again")


def play_phone(d, page, others, shots):
    d.cdp("Emulation.setDeviceMetricsOverride", {"width": 375, "height": 740, "deviceScaleFactor": 2, "mobile": True})
    d.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    try:
        for other in others:
            d.open(other)
            check(d.js("return document.documentElement.scrollWidth <= window.innerWidth"),
                  "phone-sized window, %s: no horizontal scroll" % os.path.basename(other))
        d.open(page)
        check(d.js("return document.documentElement.scrollWidth <= window.innerWidth"),
              "phone-sized window: no horizontal scroll")
        d.click(cell(6))
        check(d.js("return document.activeElement.classList.contains('keys')"),
              "a tap on a cell focuses the input that brings up the keyboard")
        check(d.js("var c = document.querySelector('.current'); return getComputedStyle(c).display != 'none'"
                   " && c.textContent.indexOf('4 orizzontale') == 0"), "the current clue is shown above the grid")
        d.screenshot(os.path.join(shots, "phone.png"))
    finally:
        d.cdp("Emulation.clearDeviceMetricsOverride", {})
        d.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})


def play_variants(d, segreto, cipher, syllables):
    """Segreto: the solver places the black squares; Cifrato: one letter
    fills every cell of its number; Sillabico: several letters a cell."""
    d.open(syllables)
    d.click(cell(1))
    d.click(cell(0))
    d.type("CA SA")
    check(letters(d, [0, 1]) == ["CA", "SA"], "a syllabic cell takes several letters, Space goes on")
    d.click("[data-action=check-word]")
    check("x" not in classes(d, 0) and "x" not in classes(d, 1), "the syllables pass the check")

    d.open(segreto)
    check(d.js("return document.querySelectorAll('.c.b').length") == 0, "Segreto shows no black square")
    d.click(cell(1))
    d.click(cell(4))
    d.type(".")
    check("sb" in classes(d, 4), "the full stop places a black square")
    d.click("[data-action=check-grid]")
    check("x" not in classes(d, 4), "a black square where the solution has one is right")
    d.click("[data-action=reveal-grid]")
    check(d.js("return document.querySelector('.status').classList.contains('solved')")
          and d.js("return document.querySelectorAll('.c.sb').length") == 4, "revealed, the squares are the solution's")

    d.open(cipher)
    data = page_data(d)
    numbers = data["numbers"]
    target = next(i for i, n in enumerate(numbers) if n and numbers.count(n) > 1
                  and i not in data.get("givens", []) and not letters(d, [i])[0])
    same = [i for i, n in enumerate(numbers) if n == numbers[target]]
    d.click(cell(target))
    d.type("Z")
    check(letters(d, same) == ["Z"] * len(same), "a Cifrato letter fills every cell of its number (%d)" % len(same))
    d.screenshot(os.path.join(d.shots, "cifrato.png"))


def find_word(grid, cols, word):
    rows = len(grid) // cols
    for i in range(len(grid)):
        for dr, dc in ((0, 1), (1, 0), (1, 1), (1, -1), (0, -1), (-1, 0), (-1, -1), (-1, 1)):
            r, c = divmod(i, cols)
            cells = [(r + dr * k) * cols + c + dc * k for k in range(len(word))
                     if 0 <= r + dr * k < rows and 0 <= c + dc * k < cols]
            if len(cells) == len(word) and "".join(grid[j] for j in cells) == word:
                return cells
    return None


def play_wordsearch(d, page, shots):
    d.open(page)
    data = page_data(d)
    word = data["words"][0]["match"]
    cells = find_word(data["letters"], data["cols"], word)
    check(cells is not None, "the word search holds " + word)
    d.drag(cell(cells[0]), cell(cells[1]))
    check(not d.js("return document.querySelector('.clues li').classList.contains('done')"),
          "a drag over two letters marks nothing")
    d.drag(cell(cells[0]), cell(cells[-1]))
    check(d.js("return document.querySelector('.clues li').classList.contains('done')")
          and all("f" in classes(d, i) for i in cells), "dragging across a word marks it and strikes it out")
    # With the keyboard: Enter on the first letter, arrows, Enter on the last.
    for k, w in enumerate(data["words"][1:], 1):
        line = find_word(data["letters"], data["cols"], w["match"])
        step = line[1] - line[0]
        if step in (1, -1, data["cols"], -data["cols"]):
            break
    d.click(cell(line[0]))
    arrow = {1: KEYS["right"], -1: KEYS["left"], data["cols"]: KEYS["down"], -data["cols"]: KEYS["up"]}[step]
    d.type("\ue007" + arrow * (len(line) - 1) + "\ue007")
    check(d.js("return document.querySelectorAll('.clues li')[arguments[0]].classList.contains('done')", k),
          "a word marked with the keyboard alone (" + w["match"] + ")")
    d.click("[data-action=reveal-grid]")
    text = d.js("return document.querySelector('.status').textContent")
    check(d.js("return document.querySelectorAll('.clues li.done').length") == len(data["words"]) and
          ("Chiave: " + KEY) in text, "all words found: the leftover letters give the key")
    d.screenshot(os.path.join(shots, "wordsearch.png"))


def play_sudoku(d, page, shots):
    d.open(page)
    data = page_data(d)
    given = set(data["givens"])
    free = [i for i in range(81) if i not in given]
    first = free[0]
    right = SUDOKU[first // 9][first % 9]
    wrong_digit = str(int(right) % 9 + 1)
    d.click(cell(first))
    d.type(wrong_digit)
    d.click("[data-action=check-letter]")
    check("x" in classes(d, first), "a wrong Sudoku digit is marked by the check")
    d.click(cell(first))
    d.type("X" + right)
    d.click("[data-action=check-letter]")
    check(letters(d, [first]) == [right] and "x" not in classes(d, first),
          "a letter is refused, the right digit is taken and passes the check")
    d.click(cell(sorted(given)[0]))
    d.type("1")
    check(letters(d, [sorted(given)[0]]) == [SUDOKU[sorted(given)[0] // 9][sorted(given)[0] % 9]],
          "a given digit cannot be overwritten")
    row = [i for i in range(81) if i // 9 == first // 9]
    d.click(cell(first))
    d.click("[data-action=reveal-word]")
    check(letters(d, row) == list(SUDOKU[first // 9]), "revealing the 'word' of a Sudoku fills its row")
    d.click("[data-action=reveal-grid]")
    check(d.js("return document.querySelector('.status').classList.contains('solved')"), "the revealed Sudoku is solved")
    d.screenshot(os.path.join(shots, "sudoku.png"))


def prints_on_one_page(d, page):
    """The print stylesheet puts grid and clues of a 15x15 on one sheet."""
    d.open(page)
    pdf = base64.b64decode(d.s("POST", "/print", {"page": {"width": 21.0, "height": 29.7}}))
    pages = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
    check(pages == 1, "printed, grid and clues of a 15x15 take one A4 page (%d)" % pages)


def no_network(d, pages):
    """Every request the browser made while the pages were open: the pages'
    own are nothing but the pages, and nothing at all left the machine
    (the browser's own start page loads chrome:// resources of its own)."""
    allowed = {"file://" + p for p in pages}
    ours, outside = [], []
    for entry in d.log("performance"):
        msg = json.loads(entry["message"])["message"]
        if msg["method"] not in ("Network.requestWillBeSent", "Network.webSocketCreated"):
            continue
        params = msg["params"]
        url = params.get("request", params).get("url", "")
        if params.get("documentURL") in allowed or url in allowed:
            ours.append(url)
        if not url.startswith(("file:", "chrome:", "data:", "about:")):
            outside.append(url)
    check(ours and set(ours) <= allowed,
          "the pages requested nothing but themselves (%d requests: %s)" % (len(ours), sorted(set(ours) - allowed)))
    check(not outside, "nothing reached the network " + " ".join(outside)[:300])
    severe = [e["message"] for e in d.log("browser") if e.get("level") == "SEVERE"]
    check(not severe, "no error in the browser's console " + " ".join(severe)[:300])
    # The page's policy forbids any request, even one a script would make.
    d.open(pages[0])
    probe = d.js("return fetch('http://127.0.0.1:9/x').then(function () { return 'sent'; },"
                 " function (e) { return 'blocked ' + e; })")
    sent = [json.loads(e["message"])["message"]["params"].get("request", {}).get("url", "")
            for e in d.log("performance")]
    check(probe.startswith("blocked") and not any(u.startswith("http") for u in sent),
          "a request from the page's own script is refused by its policy")


# ---- running --------------------------------------------------------------------

def run_cli(cli, env, *args):
    p = subprocess.run([cli] + list(args), env=env, capture_output=True, text=True, timeout=120)
    return p.returncode, p.stderr


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--measure", action="store_true")
    opts = ap.parse_args()

    chromedriver = shutil.which("chromedriver")
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromedriver or not chromium:
        print("chromium and chromium-driver are needed (scripts/deps.sh installs them)")
        return 1

    work = os.path.abspath(opts.work)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ, TESSARO_HOME=os.path.join(work, "home"), XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)

    def w(name, text, encoding="utf-8"):
        path = os.path.join(work, name)
        with open(path, "w", encoding=encoding, newline="") as f:
            f.write(text)
        return path

    def export(src, name):
        out = os.path.join(work, name)
        code, err = run_cli(opts.cli, env, "html", src, out)
        check(code == 0 and os.path.getsize(out) > 0, "tessaro-cli html " + os.path.basename(src) + " " + err.strip())
        return out

    across = {1: "Dimora </script><img src=x>", 4: "Ha le penne", 6: "Nota", 7: "Oro", 8: "Astro"}
    down = {1: "Automobile", 2: "Volatili", 3: "Sud-ovest", 5: "Minerale", 7: "Olio"}
    crossword = export(w("cruciverba.ipuz", ipuz(SMALL_GRID, HOSTILE_TITLE, across.get, down.get)), "cruciverba.html")
    sudoku_src = os.path.join(work, "sudoku.scm")
    code, err = run_cli(opts.cli, env, "convert", "--variant", "sudoku", w("sudoku.ipuz", sudoku_ipuz()),
                        sudoku_src)
    check(code == 0, "a Sudoku made with tessaro-cli convert " + err.strip())
    sudoku = export(sudoku_src, "sudoku.html")
    ws_src = os.path.join(work, "crucipuzzle.scm")
    code, err = run_cli(opts.cli, env, "wordsearch", "--rows", "8", "--cols", "8", "--words",
                        w("parole.txt", "\n".join(WORDS) + "\n"), "--backwards", "--diagonal", "--seed", "3", ws_src)
    check(code == 0, "a Cruci Puzzle made with tessaro-cli wordsearch " + err.strip())
    # The setter writes the key into the free cells: through the .txt form.
    ws_txt = os.path.join(work, "crucipuzzle.txt")
    check(run_cli(opts.cli, env, "convert", ws_src, ws_txt)[0] == 0, "the Cruci Puzzle as text")
    with open(ws_txt, encoding="latin-1", newline="") as f:
        text = f.read()
    for ch in KEY:
        text = text.replace("\u00b7", ch, 1)
    ws_keyed = w("chiave.txt", text, "latin-1")
    check(run_cli(opts.cli, env, "convert", ws_keyed, ws_src)[0] == 0, "the key written into the free cells")
    wordsearch = export(ws_src, "crucipuzzle.html")
    variants = {}
    for variant in ("segreto", "cifrato"):
        src = os.path.join(work, variant + ".scm")
        check(run_cli(opts.cli, env, "convert", "--variant", variant, os.path.join(work, "cruciverba.ipuz"), src)[0] == 0,
              "a " + variant + " made with tessaro-cli convert")
        variants[variant] = export(src, variant + ".html")

    syllables = export(w("sillabe.ipuz", ipuz([["CA", "SA", "#"], ["RE", "MO", "#"], ["TRE", "#", "LA"]], "Sillabe",
                                              lambda n: "Orizzontale %d" % n, lambda n: "Verticale %d" % n)),
                       "sillabe.html")
    medium = export(w("medio.ipuz", ipuz(big_grid(15, 15), "Medio", lambda n: "Definizione di media lunghezza %d" % n,
                                         lambda n: "Verticale %d" % n)), "medio.html")
    big = export(w("grande.ipuz", ipuz(big_grid(50, 50), "Grande", lambda n: "Definizione %d" % n,
                                       lambda n: "Verticale %d" % n)), "grande.html")
    d = Driver(chromedriver, chromium, os.path.join(work, "profile"))
    d.shots = work
    try:
        start = time.time()
        play_crossword(d, crossword, work)
        play_phone(d, crossword, [big, wordsearch, sudoku, variants["segreto"]], work)
        play_wordsearch(d, wordsearch, work)
        play_sudoku(d, sudoku, work)
        play_variants(d, variants["segreto"], variants["cifrato"], syllables)
        prints_on_one_page(d, medium)
        keys = d.js("return Object.keys(localStorage).filter(function (k) { return k.indexOf('tessaro-web:') == 0; })")
        check(len(keys) >= 6, "each puzzle keeps its progress under its own key (%d keys)" % len(keys))
        no_network(d, [crossword, wordsearch, sudoku, big, medium] + list(variants.values()))
        print("browser plays took %.1f s; screenshots in %s" % (time.time() - start, work))
        if opts.measure:
            measure(d, opts.cli, env, w, work)
    finally:
        d.quit()
    return 0


def measure(d, cli, env, w, work):
    for size in (15, 50):
        grid = big_grid(size, size)
        src = w("grid%d.ipuz" % size, ipuz(grid, "Schema %dx%d" % (size, size), lambda n: "Definizione %d" % n,
                                           lambda n: "Verticale %d" % n))
        out = os.path.join(work, "grid%d.html" % size)
        times = []
        for _ in range(5):
            t = time.perf_counter()
            code, err = run_cli(cli, env, "html", src, out)
            times.append(time.perf_counter() - t)
            check(code == 0, "export %dx%d %s" % (size, size, err))
        print("measure: tessaro-cli html %dx%d: best %.0f ms, median %.0f ms; page %d bytes"
              % (size, size, min(times) * 1000, sorted(times)[2] * 1000, os.path.getsize(out)))
        if size == 50:
            drawn = []
            for _ in range(5):
                d.s("POST", "/url", {"url": "about:blank"})
                d.open(out)
                drawn.append(d.js("return [performance.getEntriesByName('tessaro-grid-built')[0].startTime,"
                                  " performance.getEntriesByName('tessaro-grid-drawn')[0].startTime]"))
            print("measure: 50x50 in Chromium, from navigation start: grid built %s ms, drawn %s ms"
                  % ([round(x[0]) for x in drawn], [round(x[1]) for x in drawn]))
            d.screenshot(os.path.join(work, "grid50.png"))


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("FAIL " + str(e))
        sys.exit(1)
