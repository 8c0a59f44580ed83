"""The browser version's network: the remote configuration and the analytics upload go out through the
page's fetch, while the frames go on, to addresses the test's own server answers. The test lays a services
file over the build's one in the saved data folder (as a player's device would hold it), reloads the page
and waits until the game has probed and fetched the configuration (and used its value) and the collector
has taken the events of the race played before, with no failure logged."""
import json
import threading
import time

CONFIG_PATH = "/services/config"
COLLECT_PATH = "/services/collect"
INTERVAL = 45  # the remote interstitial interval the test serves
SERVICES_FILE = "/save/switchback/config/services.json"  # <data folder>/config/services.json


class Services:
    """What reached the test's configuration and collector addresses."""

    def __init__(self):
        self.lock = threading.Lock()
        self.probes = 0
        self.fetches = 0
        self.events = []

    def snapshot(self):
        with self.lock:
            return self.probes, self.fetches, list(self.events)


def handler(base, services):
    """`base` (a static file handler) that also answers the configuration and collector addresses."""

    class Handler(base):
        def answer(self, body, head=False):
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            if not head:
                self.wfile.write(body)

        def do_HEAD(self):
            if self.path != CONFIG_PATH:
                return super().do_HEAD()
            with services.lock:
                services.probes += 1
            self.answer(b"", head=True)

        def do_GET(self):
            if self.path != CONFIG_PATH:
                return super().do_GET()
            with services.lock:
                services.fetches += 1
            self.answer(json.dumps({"Time_Show_Ads": INTERVAL}).encode())

        def do_POST(self):
            if self.path != COLLECT_PATH:
                self.send_error(404)
                return
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            batch = json.loads(body)
            with services.lock:
                services.events.extend(batch)
            self.answer(b"{}")

    return Handler


def log_lines(game, since=0):
    """The lines the page logged to its console, from its event number `since` on."""
    lines = []
    for event in game.b.events[since:]:
        if event["method"] == "Runtime.consoleAPICalled":
            lines.append(" ".join(str(a.get("value", "")) for a in event["params"].get("args", [])))
    return lines


def check(game, services, url, open_page, figures, failure):
    """Points the game's services at the test's server, reloads the page and waits for both to work;
    raises `failure` when a request failed."""
    services_file = json.dumps({
        "analytics": {"collectorUrl": url.rstrip("/") + COLLECT_PATH, "batchSize": 20, "timeoutSeconds": 10,
                      "maxBackoffSeconds": 300, "maxFolderMegabytes": 32},
        "remoteConfig": {"url": url.rstrip("/") + CONFIG_PATH, "timeoutSeconds": 10},
    })
    game.b.evaluate(
        "(function () { var dir = '/save/switchback/config'; try { FS.mkdir(dir); } catch (e) {}"
        " FS.writeFile('%s', %s); })()" % (SERVICES_FILE, json.dumps(services_file)))
    # No explicit copy: a file the game's data folder gains reaches IndexedDB on its own.
    game.wait_for("the services file to be stored", lambda: not game.b.evaluate("Module.syncingDataFolder()"), 10)
    seen = len(game.b.events)
    start = time.time()
    open_page(game, url)

    def used():
        probes, fetches, events = services.snapshot()
        value = "Time_Show_Ads: %d" % INTERVAL in log_lines(game, seen)
        played = any(e.get("name", "").startswith("PLAY_LEVEL_") for e in events)
        return probes >= 1 and fetches >= 1 and value and played

    game.wait_for("the remote configuration and the analytics upload through fetch", used, 60)
    probes, fetches, events = services.snapshot()
    figures["network"] = {"seconds": round(time.time() - start, 1), "probes": probes, "fetches": fetches,
                          "events_uploaded": len(events)}
    failed = [l for l in log_lines(game, seen) if l.startswith(("warning: analytics", "warning: remote config"))]
    if failed:
        raise failure("a service request failed: %s" % failed)
    print("browser test: remote configuration fetched (%d probe(s), %d fetch(es)); %d event(s) uploaded"
          % (probes, fetches, len(events)))
    check_delivered_once(game, services, url, open_page, figures, failure)


def check_delivered_once(game, services, url, open_page, figures, failure):
    """The uploader's cursor (a file of its own, apart from the settings store) reaches IndexedDB once the
    collector took a batch: after a reload, nothing the collector has is sent again."""
    game.b.pump(1)  # the frame that takes the collector's answer writes the cursor
    game.wait_for("the upload's cursor to be stored", lambda: not game.b.evaluate("Module.syncingDataFolder()"), 10)
    figures["data_folder_syncs"] = game.b.evaluate("[Module.dataFolderSyncs, Module.dataFolderSyncMs]")
    before = len(services.snapshot()[2])
    open_page(game, url)
    # The first upload after a start sends all the log holds past the stored cursor.
    deadline = time.time() + 15
    while time.time() < deadline and len(services.snapshot()[2]) == before:
        game.b.pump(0.5)
    game.b.pump(1)
    _, _, events = services.snapshot()
    keys = [(e.get("session"), e.get("seq")) for e in events]
    twice = sorted({k for k in keys if keys.count(k) > 1})
    if twice:
        raise failure("after a reload, %d event(s) the collector had taken went out again: %s"
                      % (len(twice), twice[:5]))
    print("browser test: after a reload no delivered event went out again (%d uploaded in all);"
          " data folder copies before it: %s (count, ms)" % (len(events), figures["data_folder_syncs"]))
