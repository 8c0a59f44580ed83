#!/usr/bin/python3
"""The browser version played in headless Chromium on a phone-sized touch screen, in one browser session:
the page loads and the loading screen gives way to the start screen (the first tap, on the app-open ad's
close button, must leave the page's audio running). A save as after three races is then prepared through
the page's own settings store (prepare_save: the game's store writes CurrentLv and Level 4, the page
stores it in IndexedDB, and a reload starts from it), because racing levels 1 to 3 in the software
renderer would take minutes. From there everything is played by touch: the level 4 start screen offers
upgrades for videos (no coins yet), the start button and the vehicle buttons drive a race to its win
screen, the lucky wheel's claim shows a rewarded video (closed by its "X" once earned) and pays the
multiplied reward, the mini-game's character is walked with the on-screen stick to the money pile and
the first build plot, the finished factory pays 200 coins, the run button shows an interstitial
(closed by its "X" after its count-down) and leads to level 5, whose start screen sells an upgrade for
coins. A reload must keep the level, money, coins, factories and
upgrades. The sounds each step should start are checked on the engine's sound history. Any console error
fails the test. Screenshots of each step and the measured figures go to the output folder.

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
        # Twice the time a step takes on a quiet machine: a loaded one (CI builds beside the browser) slows
        # the software renderer's frames, and with them the game's clock.
        deadline = time.time() + 2 * seconds
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            self.b.pump(0.1)
            self.check_console()
        raise Failure("timed out after %d s waiting for %s; the screen shows %s" % (2 * seconds, what, self.texts()))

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
    b.evaluate("window.leftBehind = true")  # gone once the new page stands
    b.page("Page.navigate", {"url": url})
    start = time.time()
    if shot:
        b.pump(0.15)
        game.screenshot(shot)  # the page's own loading bar, while the game downloads
    first = game.wait_for("the first frame", lambda: b.evaluate(
        "!window.leftBehind && window.switchback && window.switchback.firstFrameMs"), 60)
    return first, time.time() - start


def ad_state(game):
    """The house ad's count-down text ("Close in 3 s", "Reward in 2 s", "Reward earned!", "" once an
    interstitial may be closed), or None when no ad shows."""
    items = game.items()
    if not any(i["object"] == "Ad mark" for i in items):
        return None
    return next((i.get("text", "") for i in reversed(items) if i["object"] == "Countdown"), "")


def close_ads(game):
    """Closes an app-open or interstitial house ad if one shows: its close button (an "X") comes after a
    count-down ("Close in 5 s"), a rewarded video's after "Reward in 15 s" gives way to "Reward earned!"."""
    # Generous: on a loaded machine the software renderer's frames, and with them the ad's clock, slow down.
    deadline = time.time() + 60
    while time.time() < deadline:
        state = ad_state(game)
        if state is None:
            return
        close = game.find(label="X")
        if close and not state.startswith("Close in") and not state.startswith("Reward in"):
            game.tap(close)
            game.b.pump(0.5)
            continue
        game.b.pump(0.3)
    raise Failure("an ad did not let itself be closed; the screen shows %s" % game.texts())


def watch_ad(game, shot):
    """Waits for a full-screen house ad (a rewarded video after a "watch" button), takes its picture and,
    once its count-down is over, closes it with its "X"."""
    game.wait_for("an ad", lambda: ad_state(game) is not None, 10)
    game.screenshot(shot)
    kind = ad_state(game)
    close_ads(game)
    return kind


def level_shown(game):
    """The level number the start screen shows ("LEVEL n"; the upgrade offers' "Level n" labels are
    buttons' texts and do not count)."""
    for item in reversed(game.items()):
        text = item.get("text", "").upper()
        if text.startswith("LEVEL ") and item["alpha"] > 0.5 and "widget" not in item:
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


def play_race(game, figures, shots):
    """Drives the player with the vehicle buttons until the race's result screen shows. The choice is
    what a player watching the screen would do: take the fastest vehicle (the last button, from the
    level list's order), and when the racer stops moving, take the next one."""
    game.wait_for("the vehicle buttons", lambda: vehicle_buttons(game), 30)
    game.screenshot(shots[0])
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
            game.screenshot(shots[1])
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


SETTINGS_FILE = "/save/switchback/settings.db"
UPGRADE_KEYS = ["Veh%d" % i for i in range(1, 11)]


def saved(game, key):
    return game.b.evaluate("Module.ccall('switchback_saved_int', 'number', ['string', 'string', 'number'], "
                           "['%s', '%s', -1])" % (SETTINGS_FILE, key))


def saved_money(game):
    return saved(game, "MoneyMap")  # -1 while the game has not written it


def upgrades_bought(game):
    return sum(max(0, saved(game, key)) for key in UPGRADE_KEYS)


def prepare_save(game, values):
    """Writes keys into the page's own settings store (the file the game keeps in IndexedDB), waits until
    the browser has stored it, for the next reload to start from. The test uses it once, to skip the
    first three levels: a save as the game writes it after three races, without the minutes those races
    take in the software renderer."""
    for key, value in values.items():
        game.b.evaluate("Module.ccall('switchback_save_int', null, ['string', 'string', 'number'], "
                        "['%s', '%s', %d])" % (SETTINGS_FILE, key, value))
    game.b.pump(0.3)  # the game commits its store's writes at the end of a frame
    game.b.evaluate("Module.syncDataFolder()")
    game.wait_for("the save to be stored", lambda: not game.b.evaluate("Module.syncingDataFolder()"), 10)


class Sounds:
    """What the page plays: the state of the browser's AudioContext (SDL's audio) and the clips the
    engine started audibly, step by step."""

    def __init__(self, game):
        self.game = game
        self.heard = []

    def context(self):
        return self.game.b.evaluate("(function(){var s=Module.SDL2;return s&&s.audioContext?"
                                    "s.audioContext.state:'none';})()")

    def collect(self):
        state = self.game.probe("switchback_sounds")
        if not state or not state["device"]:
            raise Failure("the game has no audio device in the browser")
        self.heard += state["sounds"]
        return state["sounds"]

    def expect(self, step, clips):
        """Each clip must have started since the last check (and the context must be running)."""
        got = self.collect()
        missing = [c for c in clips if c not in got]
        if missing or self.context() != "running":
            raise Failure("%s: expected the sounds %s, heard %s (audio %s)" % (step, clips, got, self.context()))


def offers(game):
    """The upgrade offers on the start screen: {"Offer 1": {"name", "level", "button"}, ...}, the button
    being the coin price or the video button."""
    found = {}
    for item in game.items():
        widget = item.get("widget", "")
        if not widget.startswith("Offer ") or not item.get("text"):
            continue
        offer = found.setdefault(widget, {})
        if item["object"] == "Name":
            offer["name"] = item["text"]
        elif item["object"] == "Level":
            offer["level"] = item["text"]
        elif item["object"] in ("Label", "Price"):  # the video button's label, or the coin price
            offer["button"] = item
    return found


def buy_upgrade(game, sounds, with_video, shots):
    """Taps the first upgrade offer; a video offer ("FREE") shows a rewarded ad first. The saved upgrade
    levels must rise by one and the coins fall by the price (nothing when paid with a video)."""
    listed = game.wait_for("the upgrade offers", lambda: len(offers(game)) == 3 and offers(game), 10)
    game.screenshot(shots[0])
    offer = listed["Offer 1"]
    label = label_of(offer["button"])
    if with_video != (label == "free"):
        raise Failure("the offers' buttons read %s with %d coins" % (
            [label_of(o["button"]) for o in listed.values()], saved(game, "Coin")))
    price = 0 if with_video else int(label)
    before, coins = upgrades_bought(game), saved(game, "Coin")
    sounds.collect()
    game.tap(offer["button"])
    if with_video:
        kind = watch_ad(game, shots[1])
        if kind is None or not kind.startswith("Reward"):
            raise Failure("the video upgrade showed no rewarded ad (%s)" % kind)
    game.wait_for("the upgrade to be saved", lambda: upgrades_bought(game) == before + 1, 10)
    game.b.pump(0.8)
    sounds.expect("buying an upgrade", ["toolbox"])
    if saved(game, "Coin") != coins - price:
        raise Failure("the upgrade for %d coins left %d of %d coins" % (price, saved(game, "Coin"), coins))
    # The offer refills with another vehicle as it slides back in: read it once it shows again.
    after = game.wait_for("the refilled offer", lambda: offers(game).get("Offer 1", {}).get("name") and
                          offers(game)["Offer 1"], 10)
    game.screenshot(shots[-1])
    print("browser test: bought %s %s for %s; the offer now shows %s %s" % (
        offer["name"], offer["level"], "a video" if with_video else "%d coins" % price, after["name"],
        after["level"]))


def spin_wheel(game, sounds, reward):
    """The win screen's lucky wheel: its "CLAIM" button shows a rewarded ad, and the reward, multiplied
    by where the wheel's pointer stopped, is paid into the factory money."""
    claim = game.wait_for("the wheel's claim button", lambda: game.find(label="CLAIM"), 15)
    game.screenshot("07-wheel")
    money = max(0, saved_money(game))
    game.tap(claim)
    kind = watch_ad(game, "08-wheel-video")
    if kind is None or not kind.startswith("Reward"):
        raise Failure("the wheel's claim showed no rewarded ad (%s)" % kind)
    paid = game.wait_for("the wheel's reward", lambda: saved_money(game) - money, 15)
    if paid % reward or not 2 <= paid // reward <= 5:
        raise Failure("the wheel paid %d for a reward of %d" % (paid, reward))
    game.screenshot("09-wheel-paid")
    return paid // reward


MAP_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "MiniGame",
                        "map.json")


def object_at(game, name):
    return game.b.evaluate("JSON.parse(Module.UTF8ToString(Module.ccall('switchback_object', 'number', "
                           "['string'], ['%s'])))" % name)


def walk_to(game, goal, what, seconds=25):
    """Steers the mini-game's character with the on-screen stick (a held finger, moved about) to a point
    (x, z) of the map: the stick's right is the world's +x, its up the world's +z."""
    stick = game.wait_for("the stick", lambda: game.find(widget="Joystick"), 10)
    ox, oy = game.canvas_origin()
    cx, cy = ox + stick["x"] + stick["w"] / 2, oy + stick["y"] + stick["h"] / 2
    reach = stick["w"] / 2
    touch = lambda kind, x, y: game.b.page("Input.dispatchTouchEvent", {
        "type": kind, "touchPoints": [{"x": x, "y": y, "id": 2, "radiusX": 4, "radiusY": 4, "force": 1}]})
    touch("touchStart", cx, cy)
    deadline = time.time() + seconds
    try:
        while time.time() < deadline:
            p = object_at(game, "Player")
            dx, dz = goal[0] - p[0], goal[1] - p[2]
            distance = (dx * dx + dz * dz) ** 0.5
            if distance < 1.0:
                return
            scale = reach * min(1.0, max(0.35, distance / 4)) / distance
            touch("touchMove", cx + dx * scale, cy - dz * scale)
            game.b.pump(0.1)
            game.check_console()
    finally:
        game.b.page("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        game.b.pump(0.1)
    raise Failure("the character did not reach %s within %d s (at %s)" % (what, seconds, object_at(game, "Player")))


def build_factory(game, sounds):
    """The mini-game: the character walks to the money pile, carries the race money to the first build
    plot and pays it in until the factory stands; the factory pays its coins."""
    with open(MAP_FILE) as f:
        plot = json.load(f)["plots"][0]
    game.wait_for("the mini-game", lambda: game.find(widget="Joystick"), 30)
    close_ads(game)
    game.b.pump(0.5)
    sounds.expect("the mini-game", ["Home"])
    game.screenshot("10-minigame")
    money, coins = saved_money(game), saved(game, "Coin")
    pile = object_at(game, "Money pile 0")
    if not pile or saved(game, "IdFactoryBuild") not in (0, -1):
        raise Failure("the mini-game shows no money pile or starts with factories built")
    walk_to(game, (pile[0], pile[2]), "the money pile")
    # The carried money shows at the top (it is saved at the first payment).
    carried = lambda: int(next((i["text"] for i in game.items() if i["object"] == "Coin2Txt"), "0") or 0)
    game.wait_for("the money to be picked up", lambda: carried() == money, 10)
    game.b.pump(1.0)
    game.screenshot("11-minigame-carrying")
    site = object_at(game, "Plot 0")
    walk_to(game, (site[0] + plot["pad"][0], site[2] + plot["pad"][1]), "the build plot")
    game.wait_for("the factory to be built", lambda: saved(game, "IdFactoryBuild") == 1, 20)
    game.b.pump(1.5)
    game.screenshot("12-factory-built")
    sounds.expect("building a factory", ["UseMoney", "Build"])
    got = saved(game, "Coin") - max(0, coins)
    if got != 200:
        raise Failure("the first factory paid %d coins, not 200" % got)
    game.tap_label("NEXT RACE", seconds=10)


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
        sounds = Sounds(game)
        sounds.collect()  # turns the engine's sound history on
        # Headless Chromium lets any page play at once; a phone's browser holds the page's audio until
        # the user acts. Hold it as a phone would, so that the first tap must resume it.
        figures["audio_at_first_frame"] = sounds.context()
        browser.evaluate("Module.SDL2.audioContext.suspend()")
        if sounds.context() != "suspended":
            raise Failure("the page's audio cannot be held (%s)" % sounds.context())

        # The loading screen gives way to the start screen (an app-open ad may cover it first).
        game.wait_for("the start screen", lambda: game.find(label="START") or game.find(label="X"), 30)
        game.b.pump(2)  # the app-open ad takes a moment to come
        close_ads(game)
        game.wait_for("the level number", lambda: level_shown(game) == "LEVEL 1", 10)
        game.screenshot("02-start")
        # A tap on the level's title, which is no button: the first tap if no ad came.
        game.tap(next(i for i in game.items() if i["object"] == "Level" and "widget" not in i))
        game.b.pump(0.3)
        played = browser.evaluate("Module.SDL2.audioContext.currentTime")
        game.b.pump(0.5)
        played = browser.evaluate("Module.SDL2.audioContext.currentTime") - played
        if sounds.context() != "running" or played < 0.2:
            raise Failure("after the first tap the page's audio is %s and played %.2f s in 0.5 s"
                          % (sounds.context(), played))

        # A save as after three races: the start screen now offers upgrades, and the race leads to the
        # mini-game.
        prepare_save(game, {"CurrentLv": 4, "Level": 4})
        open_page(game, url)
        game.wait_for("the start screen", lambda: game.find(label="START") or game.find(label="X"), 30)
        game.b.pump(0.5)
        close_ads(game)
        sounds.collect()
        level_before = game.wait_for("the level number", lambda: level_shown(game), 10)
        if level_before != "LEVEL 4":
            raise Failure("the prepared save did not take: the start screen shows %s" % level_before)
        # Without coins the offers are bought with a video ("FREE"); the coins come from the mini-game.
        listed = game.wait_for("the upgrade offers", lambda: len(offers(game)) == 3 and offers(game), 10)
        game.screenshot("03-upgrades")
        if any(label_of(o["button"]) != "free" for o in listed.values()):
            raise Failure("without coins the offers read %s" % [label_of(o["button"]) for o in listed.values()])
        game.tap_label("START")

        race = play_race(game, figures, ["04-race-start", "05-race"])
        print("browser test: the race ended (%s)" % race)
        if race != "win":
            # The bots draw their vehicles at random: a lost race is tried again, as a player would.
            game.screenshot("06-lost")
            game.tap_label("TRY AGAIN")
            game.wait_for("the start screen", lambda: game.find(label="START") or game.find(label="X"), 30)
            game.b.pump(1)
            close_ads(game)
            game.tap_label("START")
            race = play_race(game, figures, ["04-race-start-again", "05-race-again"])
            print("browser test: the race tried again ended (%s)" % race)
            if race != "win":
                raise Failure("the level 4 race was lost twice, so the wheel cannot be played")
        game.screenshot("06-win")
        sounds.expect("the win", ["audioWin"])

        stats = game.probe("switchback_frame_stats")
        figures["frame_ms"] = {k: round(v, 2) for k, v in stats.items() if k != "frames"}
        figures["frames"] = stats["frames"]
        figures["memory_mb"] = round(browser.evaluate("Module.HEAP8.buffer.byteLength") / 2 ** 20, 1)
        figures["js_heap_mb"] = round(browser.evaluate("performance.memory ? performance.memory.usedJSHeapSize : 0")
                                      / 2 ** 20, 1)

        # The claim pays the multiplied reward and moves on to the mini-game by itself.
        figures["wheel"] = spin_wheel(game, sounds, 600)
        build_factory(game, sounds)
        # Leaving the mini-game is this run's first break for an interstitial, which always shows.
        kind = watch_ad(game, "13-interstitial")
        if not kind.startswith("Close in"):
            raise Failure("leaving the mini-game showed no interstitial (%s)" % kind)

        game.wait_for("the next start screen", lambda: game.find(label="START") or game.find(label="X"), 60)
        game.b.pump(2)  # an interstitial may come between races
        close_ads(game)
        saved_level = game.wait_for("the level number", lambda: level_shown(game), 10)
        if saved_level != "LEVEL 5":
            raise Failure("the mini-game led on to %s, not LEVEL 5" % saved_level)
        buy_upgrade(game, sounds, False, ["14-upgrades-coins", "15-upgrade-bought"])
        kept = {key: saved(game, key) for key in ["CurrentLv", "MoneyMap", "Coin", "IdFactoryBuild"] + UPGRADE_KEYS}

        # A reload starts the game afresh from what the browser stored.
        open_page(game, url)
        game.wait_for("the start screen after the reload",
                      lambda: game.find(label="START") or game.find(label="X"), 30)
        game.b.pump(0.5)
        close_ads(game)
        after = game.wait_for("the level number after the reload", lambda: level_shown(game), 10)
        game.screenshot("16-after-reload")
        print("browser test: %s before the race, %s after the mini-game, %s after the reload; saved %s"
              % (level_before, saved_level, after, kept))
        if after != saved_level:
            raise Failure("the reload lost the level: %s before, %s after" % (saved_level, after))
        lost = {key: (value, saved(game, key)) for key, value in kept.items() if saved(game, key) != value}
        if lost:
            raise Failure("the reload lost saved progress (before, after): %s" % lost)
        figures["sounds"] = sorted(set(sounds.heard))
        # On a wide screen the game keeps to an upright 9:16 column in the middle.
        browser.page("Emulation.setDeviceMetricsOverride",
                     {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False})
        game.b.pump(1)
        box = browser.evaluate("(function(){var r=Module.canvas.getBoundingClientRect();"
                               "return [r.left, r.top, r.width, r.height];})()")
        game.screenshot("17-wide-screen")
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
