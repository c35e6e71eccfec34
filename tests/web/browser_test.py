#!/usr/bin/python3
"""The web build in headless chromium: the first screen, an autoplayed doll, a reload that keeps it.

Serves build/web on 127.0.0.1, drives chromium through its debugging protocol, reads the page's
console lines ("pomelle-...") and its requests, writes screenshots and the figures to
build/web-test/. The first screen must download none of the pictures left for later (build/web/assets);
while the doll is played, the first download of each mouth picture fails once, and the game must
get it on a later try. Exit 0 when green, 1 with the reason otherwise.
"""
import atexit, base64, functools, http.server, json, os, signal, subprocess, sys, tempfile, threading, time
import urllib.parse, urllib.request
import websocket

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.path.join(ROOT, 'build', 'web')
OUT = os.path.join(ROOT, 'build', 'web-test')


FLAKY = []  # path parts whose first request is answered 503
FAILED_ONCE = set()
FLAKY_LOCK = threading.Lock()


def serve():
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_GET(self):
            path = self.path.split('?')[0]
            with FLAKY_LOCK:
                flaky = any(part in path for part in FLAKY) and path not in FAILED_ONCE
                if flaky:
                    FAILED_ONCE.add(path)
            if flaky:
                self.send_error(503, 'busy')
                return
            super().do_GET()

    handler = functools.partial(Quiet, directory=PAGE)
    httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd


OPEN = []  # browsers to end however the test ends


class Browser:
    def __init__(self, profile):
        flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                 '--remote-debugging-port=0', '--user-data-dir=' + profile, '--window-size=450,800',
                 '--autoplay-policy=no-user-gesture-required', '--no-first-run', 'about:blank']
        if os.geteuid() == 0:
            flags.insert(0, '--no-sandbox')
        port_file = os.path.join(profile, 'DevToolsActivePort')
        if os.path.exists(port_file):
            os.remove(port_file)  # the last run's
        # Its own process group: the launcher script, the browser and its helpers end together.
        self.proc = subprocess.Popen(['chromium'] + flags, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        OPEN.append(self)
        for _ in range(200):
            if os.path.exists(port_file) and open(port_file).read().count('\n') >= 1:
                break
            time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        targets = []
        for _ in range(100):
            try:
                targets = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json' % port))
                targets = [t for t in targets if t['type'] == 'page']
                if targets:
                    break
            except OSError:
                pass
            time.sleep(0.05)
        self.ws = websocket.create_connection(targets[0]['webSocketDebuggerUrl'], timeout=1)
        self.next_id = 0
        self.lines = []
        self.requests = {}  # id -> [time, url, bytes or None, status]
        self.call('Runtime.enable')
        self.call('Page.enable')
        self.call('Network.enable')
        self.call('Network.setCacheDisabled', cacheDisabled=True)
        # A portrait phone: 412 x 892 CSS pixels at 2.625 device pixels each.
        self.call('Emulation.setDeviceMetricsOverride', width=412, height=892, deviceScaleFactor=2.625, mobile=True)
        self.call('Emulation.setTouchEmulationEnabled', enabled=True)

    def pump(self):
        try:
            msg = json.loads(self.ws.recv())
        except websocket.WebSocketTimeoutException:
            return None
        method = msg.get('method')
        if method == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in msg['params']['args'])
            self.lines.append((time.monotonic(), text))
        elif method == 'Network.requestWillBeSent':
            p = msg['params']
            self.requests[p['requestId']] = [time.monotonic(), p['request']['url'], None, None]
        elif method == 'Network.responseReceived':
            p = msg['params']
            if p['requestId'] in self.requests:
                self.requests[p['requestId']][3] = p['response']['status']
        elif method in ('Network.loadingFinished', 'Network.loadingFailed'):
            p = msg['params']
            if p['requestId'] in self.requests:
                self.requests[p['requestId']][2] = p.get('encodedDataLength', 0)
        return msg

    def lazy(self, part='/assets/'):
        """The requests for assets left out of the first download, in the order sent."""
        return sorted((r for r in self.requests.values() if part in r[1]), key=lambda r: r[0])

    def downloaded(self):
        return sum(r[2] or 0 for r in self.requests.values())

    def wait_quiet(self, part, seconds, quiet=1.5):
        """Until every request for `part` has finished and none came for `quiet` seconds."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.pump()
            reqs = self.lazy(part)
            if reqs and all(r[2] is not None for r in reqs) and time.monotonic() - reqs[-1][0] > quiet:
                return True
        return False

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            msg = self.pump()
            if msg and msg.get('id') == self.next_id:
                return msg.get('result', {})
        raise RuntimeError('no answer to ' + method)

    def wait_line(self, prefix, seconds):
        deadline = time.monotonic() + seconds
        seen = 0
        while time.monotonic() < deadline:
            for t, text in self.lines[seen:]:
                if text.startswith(prefix):
                    return t, text
            seen = len(self.lines)
            self.pump()
        return None, None

    def screenshot(self, name):
        data = self.call('Page.captureScreenshot', format='png')['data']
        path = os.path.join(OUT, name)
        with open(path, 'wb') as f:
            f.write(base64.b64decode(data))
        return path

    def evaluate(self, expression):
        r = self.call('Runtime.evaluate', expression=expression, awaitPromise=True, returnByValue=True)
        return r.get('result', {}).get('value')

    def close(self):
        if self not in OPEN:
            return
        OPEN.remove(self)
        try:
            self.call('Browser.close')
        except Exception:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(self.proc.pid, signal.SIGKILL)  # helpers that outlived the browser
        except ProcessLookupError:
            pass


FRAME_TIME = '''new Promise(done => { let n = 0, t0 = performance.now();
  function tick() { if (++n < 120) requestAnimationFrame(tick); else done((performance.now() - t0) / n); }
  requestAnimationFrame(tick); })'''


def fail(reason):
    print('web test: FAILED: ' + reason)
    close_all()
    sys.exit(1)


def close_all():
    for b in list(OPEN):
        b.close()


def main():
    atexit.register(close_all)
    os.makedirs(OUT, exist_ok=True)
    if not os.path.exists(os.path.join(PAGE, 'pomelle.wasm')):
        fail('no build/web (run ./scripts/web.sh)')
    httpd = serve()
    base = 'http://127.0.0.1:%d/index.html' % httpd.server_address[1]
    figures = {}
    # A new player: the page up to the first screen that takes touches, and its frame time. The
    # first download of the music fails: it is tried again and starts all the same.
    FLAKY.append('/assets/Resources/Music/')
    with tempfile.TemporaryDirectory() as profile:
        b = Browser(profile)
        start = time.monotonic()
        b.call('Page.navigate', url=base + '?seed=7')
        t, _ = b.wait_line('pomelle-timing: first frame', 60)
        if t is None:
            fail('no first frame; console: ' + ' | '.join(x for _, x in b.lines[-10:]))
        figures['first_frame_s'] = round(t - start, 2)
        t, _ = b.wait_line('pomelle-ready', 60)
        if t is None:
            fail('the first screen never came; console: ' + ' | '.join(x for _, x in b.lines[-10:]))
        figures['first_touchable_s'] = round(t - start, 2)
        ready = t
        b.wait_line('never', 2)
        b.screenshot('first-screen.png')
        figures['first_screen_bytes'] = b.downloaded()
        t, _ = b.wait_line('[info] downloaded assets/Resources/Music/', 20)
        # The loading screen, then the face to wash. Music may start late; a picture that the first
        # screens draw must not pop in.
        b.wait_line('never', max(0.0, ready + 6 - time.monotonic()))
        b.screenshot('face-wash.png')
        early = [r[1].split('/assets/')[-1] for r in b.lazy() if not r[1].endswith('.ogg')]
        if early:
            fail('the first screen downloaded pictures left for later (add them to first-screen.txt): ' +
                 ' '.join(early))
        if t is None or not any('cannot download assets/Resources/Music/' in x for _, x in b.lines):
            fail('the music refused once was not logged and fetched again: ' +
                 ' | '.join(x for _, x in b.lines if 'download' in x))
        figures['first_screen_music_requests'] = len(b.lazy('.ogg'))
        figures['first_screen_frame_ms'] = round(b.evaluate(FRAME_TIME), 2)
        b.close()

    # A whole doll played, then the same profile again as a player coming back. The first download
    # of each mouth tile fails: logged once each, the doll is finished all the same.
    FLAKY[:] = ['/assets/Resources/ItemData/mouth/']
    FAILED_ONCE.clear()
    with tempfile.TemporaryDirectory() as profile:
        b = Browser(profile)
        start = time.monotonic()
        b.call('Page.navigate', url=base + '?autoplay=1&seed=7')
        t, _ = b.wait_line('pomelle-timing: first frame', 60)
        if t is None:
            fail('no first frame; console: ' + ' | '.join(x for _, x in b.lines[-10:]))
        # The first dressing step: its catalogue tiles are the first pictures fetched on demand.
        b.wait_line('never', 3)
        b.screenshot('autoplay-step.png')
        # The tiles drawn as soon as their pictures are in, before autoplay moves on to the next step.
        b.wait_quiet('/ItemData/', 120, quiet=0.3)
        b.screenshot('dressing-step.png')
        if not b.wait_quiet('/ItemData/', 120):
            fail('the catalogue pictures of the first dressing step never came: ' + str(len(b.lazy('/ItemData/'))))
        step = b.lazy('/ItemData/')
        figures['dressing_step_requests'] = len(step)
        figures['dressing_step_bytes'] = sum(r[2] for r in step)
        with open(os.path.join(OUT, 'dressing-step-requests.txt'), 'w') as f:
            f.writelines('%s %s %d\n' % (r[1].split('/assets/')[-1], r[3], r[2]) for r in step)
        figures['dress_frame_ms'] = round(b.evaluate(FRAME_TIME), 2)
        t, doll = b.wait_line('doll ', 300)
        if t is None:
            fail('no finished doll; console: ' + ' | '.join(x for _, x in b.lines[-10:]))
        figures['autoplay_doll_s'] = round(t - start, 2)
        b.wait_line('pomelle-data-synced', 10)
        b.screenshot('finished.png')
        figures['lazy_requests'] = len(b.lazy())
        figures['total_bytes'] = b.downloaded()
        warned = [x for _, x in b.lines if 'cannot download' in x]
        refused = sorted(FAILED_ONCE)
        if not refused or len(warned) != len(refused):
            fail('%d downloads refused once, %d logged: %s' % (len(refused), len(warned), ' | '.join(warned[:3])))
        figures['refused_once'] = len(refused)
        # Autoplay keeps the console to warnings, so the later tries are read from the requests.
        got = {urllib.parse.urlsplit(r[1]).path for r in b.lazy() if r[3] == 200}
        figures['refused_got_later'] = sum(path in got for path in refused)
        if figures['refused_got_later'] != len(refused):
            fail('refused downloads never tried again: ' + ' '.join(p for p in refused if p not in got))
        b.close()

        b = Browser(profile)
        b.call('Page.navigate', url=base + '?seed=7')
        _, listing = b.wait_line('pomelle-data:', 60)
        b.wait_line('never', 4)
        b.screenshot('reloaded.png')
        b.close()
        photo = doll.split()[-1]
        if not listing or 'DollData.json' not in listing:
            fail('after the reload the saved dolls are gone: ' + str(listing))
        if '/' in photo and os.path.basename(photo) not in listing:
            fail('after the reload the doll\'s photo ' + photo + ' is gone: ' + listing)
    print('web test: green ' + json.dumps(figures) + ' doll: ' + doll)
    with open(os.path.join(OUT, 'figures.json'), 'w') as f:
        json.dump(figures, f)


if __name__ == '__main__':
    main()
