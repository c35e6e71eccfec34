#!/usr/bin/python3
"""The web build in headless chromium: the first screen, an autoplayed doll, a reload that keeps it.

Serves build/web on 127.0.0.1, drives chromium through its debugging protocol, reads the page's
console lines ("pomelle-..."), writes screenshots and the figures to build/web-test/.
Exit 0 when green, 1 with the reason otherwise, 77 when autoplay is not in this build.
"""
import base64, functools, http.server, json, os, socket, subprocess, sys, tempfile, threading, time
import websocket

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = os.path.join(ROOT, 'build', 'web')
OUT = os.path.join(ROOT, 'build', 'web-test')


def serve():
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=PAGE)
    handler.log_message = lambda *a: None
    httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    return httpd


class Browser:
    def __init__(self, profile):
        flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                 '--remote-debugging-port=0', '--user-data-dir=' + profile, '--window-size=450,800',
                 '--autoplay-policy=no-user-gesture-required', '--no-first-run', 'about:blank']
        if os.geteuid() == 0:
            flags.insert(0, '--no-sandbox')
        self.proc = subprocess.Popen(['chromium'] + flags, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, 'DevToolsActivePort')
        for _ in range(200):
            if os.path.exists(port_file) and open(port_file).read().count('\n') >= 1:
                break
            time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        targets = []
        for _ in range(100):
            try:
                import urllib.request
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
        self.call('Runtime.enable')
        self.call('Page.enable')

    def pump(self):
        try:
            msg = json.loads(self.ws.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if msg.get('method') == 'Runtime.consoleAPICalled':
            text = ' '.join(str(a.get('value', a.get('description', ''))) for a in msg['params']['args'])
            self.lines.append((time.monotonic(), text))
        return msg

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
        try:
            self.call('Browser.close')
        except Exception:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


FRAME_TIME = '''new Promise(done => { let n = 0, t0 = performance.now();
  function tick() { if (++n < 120) requestAnimationFrame(tick); else done((performance.now() - t0) / n); }
  requestAnimationFrame(tick); })'''


def fail(reason):
    print('web test: FAILED: ' + reason)
    sys.exit(1)


def main():
    os.makedirs(OUT, exist_ok=True)
    if not os.path.exists(os.path.join(PAGE, 'pomelle.wasm')):
        fail('no build/web (run ./scripts/web.sh)')
    httpd = serve()
    base = 'http://127.0.0.1:%d/index.html' % httpd.server_address[1]
    figures = {}
    with tempfile.TemporaryDirectory() as profile:
        b = Browser(profile)
        start = time.monotonic()
        b.call('Page.navigate', url=base + '?autoplay=1&seed=7')
        t, _ = b.wait_line('pomelle-timing: first frame', 60)
        if t is None:
            fail('no first frame; console: ' + ' | '.join(x for _, x in b.lines[-10:]))
        figures['first_frame_s'] = round(t - start, 2)
        t, _ = b.wait_line('pomelle-ready', 60)
        if t is None:
            fail('the first screen never took touches; console: ' + ' | '.join(x for _, x in b.lines[-10:]))
        figures['first_touchable_s'] = round(t - start, 2)
        b.screenshot('first-screen.png')
        t, doll = b.wait_line('pomelle-doll-finished', 240)
        if t is None:
            bad = [x for _, x in b.lines if 'unknown' in x.lower() and 'autoplay' in x.lower()]
            b.close()
            if bad:
                print('web test: skipped: this build has no --autoplay (' + bad[0] + ')')
                sys.exit(77)
            fail('no finished doll; console: ' + ' | '.join(x for _, x in b.lines[-10:]))
        b.screenshot('finished.png')
        b.wait_line('pomelle-data-synced', 10)
        b.close()

        b = Browser(profile)
        b.call('Page.navigate', url=base + '?seed=7')
        t, listing = b.wait_line('pomelle-data:', 60)
        b.wait_line('pomelle-ready', 60)
        figures['dress_frame_ms'] = None
        b.screenshot('reloaded.png')
        b.close()
        if not listing or 'DollData.json' not in listing:
            fail('after the reload the saved dolls are gone: ' + str(listing))
    print('web test: green ' + json.dumps(figures) + ' doll: ' + doll)
    with open(os.path.join(OUT, 'figures.json'), 'w') as f:
        json.dump(figures, f)


if __name__ == '__main__':
    main()
