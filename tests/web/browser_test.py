#!/usr/bin/python3
"""The browser version played in headless Chromium on a phone-sized touch screen: the page loads, the
loading screen gives way to the start screen, the start button and the vehicle buttons are tapped through
a whole race to its result screen, the result is left (which saves the reward), the page is reloaded and
the saved level and money must have survived. Any console error fails the test. Screenshots of each step
and the measured figures go to the output folder.

Usage: tests/web/browser_test.py [--www build-web/www] [--out build-web/browser-test]
"""
import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, BrowserError  # noqa: E402
import network_check  # noqa: E402

PHONE = (390, 844)  # CSS pixels, held upright
RACE_SECONDS = 420  # wall-clock limit for one race in the software renderer (slow on 2 cores)


class Failure(Exception):
    pass


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


def label_of(item):
    """A button's text as a player reads it: without the arrow or icon around the words."""
    return item.get("text", "").strip(" \u25b6\u25c0>").strip().lower()


class Game:
    """The page under test, seen through the engine's probes (window.Module._switchback_*)."""

    def __init__(self, browser, out):
        self.b = browser
        self.out = out
        self.shots = []
        self.errors = []
        self.seen = 0

    def check_console(self):
        """Collects console errors, uncaught exceptions and failed loads since the last call."""
        for event in self.b.events[self.seen:]:
            method, p = event["method"], event.get("params", {})
            if method == "Runtime.consoleAPICalled" and p.get("type") in ("error", "assert"):
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in p.get("args", []))
                self.errors.append("console.error: " + text)
            elif method == "Runtime.exceptionThrown":
                d = p.get("exceptionDetails", {})
                self.errors.append("exception: " + str(d.get("exception", {}).get("description", d.get("text"))))
            elif method == "Log.entryAdded" and p.get("entry", {}).get("level") == "error":
                self.errors.append("browser: " + p["entry"].get("text", "") + " " + p["entry"].get("url", ""))
        self.seen = len(self.b.events)
        if self.errors:
            raise Failure("console errors:\n  " + "\n  ".join(self.errors))

    def probe(self, name):
        text = self.b.evaluate("window.Module && Module._%s ? Module.UTF8ToString(Module._%s()) : 'null'"
                               % (name, name))
        return json.loads(text)

    def items(self):
        state = self.probe("switchback_ui_state")
        return state["items"] if state else []

    def texts(self):
        return [i["text"] for i in self.items() if i.get("text")]

    def find(self, label=None, widget=None):
        """The topmost tappable item with this text (exact, case-insensitive) or widget name."""
        for item in reversed(self.items()):
            if "widget" not in item or item["alpha"] <= 0.05:
                continue
            if label is not None and label_of(item) != label.lower():
                continue
            if widget is not None and item["widget"] != widget:
                continue
            return item
        return None

    def wait_for(self, what, condition, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            self.b.pump(0.1)
            self.check_console()
        raise Failure("timed out after %d s waiting for %s; the screen shows %s" % (seconds, what, self.texts()))

    def canvas_origin(self):
        return self.b.evaluate("(function(){var r=Module.canvas.getBoundingClientRect();return [r.left,r.top];})()")

    def tap(self, item):
        """One finger down and up on the item's centre, a few frames apart (SDL reports it as a touch and
        as a mouse click; the engine counts it once)."""
        ox, oy = self.canvas_origin()
        x = ox + item["x"] + item["w"] / 2
        y = oy + item["y"] + item["h"] / 2
        point = [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.b.page("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.b.pump(0.12)
        self.b.page("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.b.pump(0.12)
        self.check_console()

    def tap_label(self, label, seconds=20):
        """Taps the button until it goes away (an ad that came up over it is closed first)."""
        for _ in range(4):
            item = self.wait_for('a "%s" button' % label, lambda: self.find(label=label), seconds)
            close_ads(self)
            self.tap(item)
            deadline = time.time() + 3
            while time.time() < deadline:
                if not self.find(label=label):
                    return
                self.b.pump(0.2)
        raise Failure('tapping "%s" does nothing; the screen shows %s' % (label, self.texts()))

    def screenshot(self, name):
        data = self.b.page("Page.captureScreenshot", {"format": "png"})["data"]
        path = os.path.join(self.out, name + ".png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        self.shots.append(path)

    def camera_z(self):
        position = self.probe("switchback_camera")
        return position[2] if position else None


def open_page(game, url, shot=None):
    b = game.b
    b.page("Page.navigate", {"url": url})
    start = time.time()
    if shot:
        b.pump(0.15)
        game.screenshot(shot)  # the page's own loading bar, while the game downloads
    first = game.wait_for("the first frame", lambda: b.evaluate("window.switchback && window.switchback.firstFrameMs"), 60)
    return first, time.time() - start


def close_ads(game):
    """Closes an app-open or interstitial house ad if one shows: its close button (an "X") comes after a
    count-down ("Close in 5 s")."""
    deadline = time.time() + 15
    while time.time() < deadline:
        close = game.find(label="X")
        if close:
            game.tap(close)
            game.b.pump(0.5)
            continue
        if not any(t.startswith("Close in") for t in game.texts()):
            return
        game.b.pump(0.3)


def level_shown(game):
    """The level number the start screen shows (its topmost "LEVEL n" text)."""
    for item in reversed(game.items()):
        text = item.get("text", "").upper()
        if text.startswith("LEVEL ") and item["alpha"] > 0.5:
            return text
    return None


def vehicle_buttons(game):
    """The race HUD's vehicle buttons, by widget name ("Vehicle button 1" ...), with their labels."""
    buttons = {}
    for item in game.items():
        widget = item.get("widget", "")
        if widget.startswith("Vehicle button") and item.get("text") and item["object"] == "Name":
            buttons[widget] = item
    return buttons


def play_race(game, figures):
    """Drives the player with the vehicle buttons until the race's result screen shows. The choice is
    what a player watching the screen would do: take the fastest vehicle (the last button, from the
    level list's order), and when the racer stops moving, take the next one."""
    game.wait_for("the vehicle buttons", lambda: vehicle_buttons(game), 30)
    game.screenshot("03-race-start")
    start = time.time()
    order = sorted(vehicle_buttons(game))
    choice = len(order) - 1
    chose_at = 0
    track = []  # (time, camera z)
    shot_mid = False
    first_z = game.camera_z()
    tapped_vehicle = False
    while time.time() - start < RACE_SECONDS:
        game.b.pump(0.4)
        game.check_console()
        buttons = vehicle_buttons(game)
        now = time.time()
        z = game.camera_z()
        if not buttons:
            # The HUD went away: the player crossed the finish line.
            result = game.wait_for("the result screen", lambda: result_screen(game), 30)
            figures["race_seconds"] = round(now - start)
            if not tapped_vehicle:
                raise Failure("the race ended without a vehicle button tapped")
            return result
        if z is not None:
            track.append((now, z))
        if not shot_mid and z is not None and first_z is not None and z - first_z > 300:
            game.screenshot("04-race")
            shot_mid = True
            figures["frame_interval_ms"] = frame_interval(game)
        # Moving? Compare with where the camera was 1.5 s ago.
        past = [p for p in track if now - p[0] >= 1.5]
        stalled = bool(past) and z is not None and z - past[-1][1] < 1.0 and now - chose_at > 2.0
        slow_choice = choice != len(order) - 1 and now - chose_at > 5.0
        if chose_at == 0 or stalled or slow_choice:
            choice = (choice + 1) % len(order) if chose_at else choice
            name = order[choice]
            if name in buttons:
                game.tap(buttons[name])
                tapped_vehicle = True
                chose_at = time.time()
                track = []
    raise Failure("the race did not end within %d s; the screen shows %s" % (RACE_SECONDS, game.texts()))


def frame_interval(game):
    """The browser's mean time between two animation frames over 120 frames, in ms."""
    return round(game.b.evaluate(
        "new Promise(function (done) { var t = []; function f(now) { t.push(now); if (t.length < 121) "
        "requestAnimationFrame(f); else done((t[120] - t[0]) / 120); } requestAnimationFrame(f); })"), 1)


RESULT_LABELS = ("CONTINUE", "NEXT", "NEXT LEVEL", "TRY AGAIN", "RETRY", "CLAIM", "NO THANKS", "SPIN")


def result_screen(game):
    texts = [t.upper() for t in game.texts()]
    if any("WIN" in t or "1ST" in t for t in texts):
        kind = "win"
    elif any("LOSE" in t or "LOST" in t or "GAME OVER" in t for t in texts):
        kind = "lose"
    else:
        kind = None
    buttons = [i for i in game.items() if "widget" in i and label_of(i).upper() in RESULT_LABELS]
    return kind if kind and buttons else None


def leave_result(game):
    """Leaves the result screen the way a player who wants no ads would (no spin, no video), on to the
    next level, which pays the race's reward."""
    labels = ("NO THANKS", "NEXT LEVEL", "CONTINUE", "NEXT")
    # The way out without a video may come a moment after the screen.
    label = game.wait_for("a way out of the result screen",
                          lambda: next((l for l in labels if game.find(label=l)), None), 15)
    game.tap_label(label)


SETTINGS_FILE = "/save/switchback/settings.db"


def saved_money(game):
    return game.b.evaluate("Module.ccall('switchback_saved_int', 'number', ['string', 'string', 'number'], "
                           "['%s', 'MoneyMap', -1])" % SETTINGS_FILE)


def download_sizes(www):
    """Bytes of each file the page loads, as stored and gzipped (as a web server would send them)."""
    sizes = {}
    for name in ("index.html", "switchback.js", "switchback.wasm", "switchback.data"):
        with open(os.path.join(www, name), "rb") as f:
            data = f.read()
        sizes[name] = {"bytes": len(data), "gzip": len(gzip.compress(data, 9))}
    sizes["total"] = {k: sum(v[k] for v in sizes.values()) for k in ("bytes", "gzip")}
    return sizes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--www", default="build-web/www")
    parser.add_argument("--out", default="build-web/browser-test")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for old in os.listdir(args.out):
        if old.endswith(".png"):
            os.remove(os.path.join(args.out, old))

    services = network_check.Services()
    handler = functools.partial(network_check.handler(QuietHandler, services), directory=os.path.abspath(args.www))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/" % server.server_address[1]

    browser = Browser(*PHONE)
    game = Game(browser, args.out)
    figures = {"download": download_sizes(args.www)}
    try:
        browser.page("Runtime.enable")
        browser.page("Log.enable")
        browser.page("Page.enable")
        browser.page("Emulation.setDeviceMetricsOverride",
                     {"width": PHONE[0], "height": PHONE[1], "deviceScaleFactor": 2, "mobile": True})
        browser.page("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

        first_ms, _ = open_page(game, url, shot="00-page")
        figures["first_frame_ms"] = round(first_ms)
        game.screenshot("01-loading")
        print("browser test: first frame after %d ms" % first_ms)

        # The loading screen gives way to the start screen (an app-open ad may cover it first).
        game.wait_for("the start screen", lambda: game.find(label="START") or game.find(label="X"), 30)
        game.b.pump(2)  # the app-open ad takes a moment to come
        close_ads(game)
        level_before = game.wait_for("the level number", lambda: level_shown(game), 10)
        game.screenshot("02-start")
        game.tap_label("START")

        race = play_race(game, figures)
        game.screenshot("05-result")
        print("browser test: the race ended (%s)" % race)

        stats = game.probe("switchback_frame_stats")
        figures["frame_ms"] = {k: round(v, 2) for k, v in stats.items() if k != "frames"}
        figures["frames"] = stats["frames"]
        figures["memory_mb"] = round(browser.evaluate("Module.HEAP8.buffer.byteLength") / 2 ** 20, 1)
        figures["js_heap_mb"] = round(browser.evaluate("performance.memory ? performance.memory.usedJSHeapSize : 0")
                                      / 2 ** 20, 1)

        leave_result(game)
        game.wait_for("the result screen to close", lambda: not result_screen(game), 20)
        game.b.pump(1)
        game.wait_for("the next start screen", lambda: game.find(label="START") or game.find(label="X"), 60)
        game.b.pump(2)  # an interstitial may come between races
        close_ads(game)
        saved = game.wait_for("the level number", lambda: level_shown(game), 10)
        game.screenshot("06-next-start")
        money_before_reload = saved_money(game)

        # A reload starts the game afresh from what the browser stored.
        open_page(game, url)
        game.wait_for("the start screen after the reload",
                      lambda: game.find(label="START") or game.find(label="X"), 30)
        game.b.pump(0.5)
        close_ads(game)
        after = game.wait_for("the level number after the reload", lambda: level_shown(game), 10)
        game.screenshot("07-after-reload")
        money_after_reload = saved_money(game)
        print("browser test: %s before the race, %s after it, %s after the reload; money %s, after the reload %s"
              % (level_before, saved, after, money_before_reload, money_after_reload))
        if saved == level_before:
            raise Failure("the result screen led on to the next level, but it stayed %s" % saved)
        if after != saved:
            raise Failure("the reload lost the level: %s before, %s after" % (saved, after))
        if money_after_reload != money_before_reload or money_before_reload <= 0:
            raise Failure("the reload lost the money: %s before, %s after" % (money_before_reload, money_after_reload))
        # On a wide screen the game keeps to an upright 9:16 column in the middle.
        browser.page("Emulation.setDeviceMetricsOverride",
                     {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False})
        game.b.pump(1)
        box = browser.evaluate("(function(){var r=Module.canvas.getBoundingClientRect();"
                               "return [r.left, r.top, r.width, r.height];})()")
        game.screenshot("08-wide-screen")
        if abs(box[3] - 720) > 1 or abs(box[2] - 720 * 9 / 16) > 1 or abs(box[0] - (1280 - box[2]) / 2) > 1:
            raise Failure("on a 1280x720 screen the game is not a centred 9:16 column: %s" % box)
        network_check.check(game, services, url, open_page, figures, Failure)
        game.check_console()
    finally:
        browser.close()
        server.shutdown()
    with open(os.path.join(args.out, "figures.json"), "w") as f:
        json.dump(figures, f, indent=2)
    print("browser test: figures %s" % json.dumps(figures))
    print("browser test: screenshots in %s" % args.out)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    try:
        main()
    except (Failure, BrowserError) as e:
        print("browser test FAILED: %s" % e, file=sys.stderr)
        print("0 passed, 1 failed")
        sys.exit(1)
