"""End-to-end harness: the real `korvanta` program in a virtual display, driven through
WebKitWebDriver's W3C protocol (standard library only).

Each App runs the program under a wrapper that records its exit status, with HOME and the XDG
folders in a temporary Home. The Home also installs a stand-in default handler for web and mail
addresses that only records what it was asked to open. Run the test scripts inside
`xvfb-run -a -s "-screen 0 1920x1080x24"` (CTest does so).
"""

import base64
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import sys
import unittest
import urllib.error
import urllib.request
from pathlib import Path

# The one scan for the processes that carry a run's mark, shared with the check after the suites.
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from leftover_processes import carrying  # noqa: E402

BINARY = os.environ.get("KORVANTA_BINARY", str(Path(__file__).resolve().parents[2] / "build" / "korvanta"))
ARTIFACTS = Path(os.environ.get("KORVANTA_ARTIFACTS", tempfile.gettempdir()))
DOVECOT = os.environ.get("KORVANTA_DOVECOT", str(Path(BINARY).parent / "tests" / "e2e" / "e2e_dovecot"))
SMALL_VOLUME = os.environ.get("KORVANTA_SMALL_VOLUME", str(Path(BINARY).parent / "tests" / "e2e" / "e2e_small_volume"))


# Records the payloads of each event of this name the page's window receives.
LISTEN = """
const [name] = arguments;
window.__events = window.__events || {};
window.__events[name] = [];
window.__korvantaShell.call({kind: "shell", op: "event:listen", args: {event: name}}).then(() => {
  window.__korvantaShell.addListener(name, (e) => window.__events[name].push(e.payload));
  done(null);
});
"""


# A pixel at the window's corner whose colour (an alpha of 1/255 or 2/255) changes every frame until it is removed.
DRAWING_MARK = """
const mark = document.createElement("div");
mark.id = "e2e-drawing-mark";
mark.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;pointer-events:none;z-index:2147483647";
document.documentElement.append(mark);
const step = (n) => {
  if (!mark.isConnected) return;
  mark.style.backgroundColor = `rgba(0, 0, 0, ${(1 + (n % 2)) / 255})`;
  requestAnimationFrame(() => step(n + 1));
};
step(0);
return null;
"""


def wait_until(check, timeout=10.0, interval=0.05, what="condition"):
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


def written_size(path):
    """The file's size once it stayed the same for half a second, else 0."""
    if not path.exists():
        return 0
    size = path.stat().st_size
    time.sleep(0.5)
    return size if path.stat().st_size == size else 0


def skips_are_failures():
    """Whether the environment says this is a CI run (CI is "true" or "1"), where every test must run."""
    return os.environ.get("CI") in ("true", "1")


def skip_here(test, why):
    """Skips `test` (a unittest.TestCase) that cannot run on this machine, with the reason; under CI=true the
    same is a failure."""
    if skips_are_failures():
        test.fail(f"CI=true and this test cannot run here: {why}")
    test.skipTest(why)


def end_processes_with(variable):
    """Ends every process whose environment holds `variable`: what a run left behind after its own
    children ended (a session bus's activated services, a daemon that forked away)."""
    for _ in range(50):
        left = carrying(variable)
        if not left:
            return
        for pid in left:
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        time.sleep(0.02)


def web_processes(program):
    """The web processes of the program with this process id."""
    parent = lambda p: read_proc(p, "stat").rsplit(")", 1)[-1].split()[1:2] == [str(program)]
    return {int(p) for p in os.listdir("/proc")
            if p.isdigit() and read_proc(p, "comm").startswith("WebKitWebProces") and parent(p)}


def read_proc(pid, name):
    try:
        return Path(f"/proc/{pid}/{name}").read_text()
    except OSError:
        return ""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Home:
    """A temporary home folder with the XDG folders and the recording default handler (web and mail
    addresses, folders)."""

    def __init__(self):
        self.root = Path(tempfile.mkdtemp(prefix="korvanta-e2e-"))
        self.data = self.root / ".local/share"
        self.config = self.root / ".config"
        self.opened_log = self.root / "opened.txt"
        for folder in (self.data / "applications", self.config, self.root / ".cache", self.root / "runtime"):
            folder.mkdir(parents=True, exist_ok=True)
        (self.root / "runtime").chmod(0o700)
        recorder = self.root / "record-open.sh"
        # Handlers the program starts side by side append under one lock: a long address is written
        # in several pieces, and two of them must not interleave.
        recorder.write_text(f"#!/bin/sh\nexec 9>>'{self.opened_log}.lock'\nflock 9\n"
                            f"printf '%s\\n' \"$1\" >> '{self.opened_log}'\n")
        recorder.chmod(0o755)
        types = [f"x-scheme-handler/{s}" for s in ("http", "https", "mailto")] + ["inode/directory"]
        (self.data / "applications" / "korvanta-recorder.desktop").write_text(
            "[Desktop Entry]\nType=Application\nName=Recorder\nNoDisplay=true\n"
            f"Exec={recorder} %u\nMimeType=" + "".join(f"{t};" for t in types) + "\n")
        (self.config / "mimeapps.list").write_text(
            "[Default Applications]\n" + "".join(f"{t}=korvanta-recorder.desktop\n" for t in types))

    def env(self):
        env = dict(os.environ)
        env.update(HOME=str(self.root), XDG_DATA_HOME=str(self.data), XDG_CONFIG_HOME=str(self.config),
                   XDG_CACHE_HOME=str(self.root / ".cache"), XDG_RUNTIME_DIR=str(self.root / "runtime"),
                   NO_AT_BRIDGE="1", LANG="C", LC_ALL="C.UTF-8", GTK_A11Y="none")
        return env

    def opened(self):
        return self.opened_log.read_text().splitlines() if self.opened_log.exists() else []

    def window_state_file(self):
        return self.data / "com.korvanta.app" / "window-state.json"

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def stop_fixture(process):
    """Ends a test-kit program that runs until its standard input closes."""
    process.stdin.close()
    try:
        process.wait(20)
    except subprocess.TimeoutExpired:
        process.kill()
    process.stdout.close()


def build_page_script(config, script):
    """One of the front end's probes built as a single classic script (its vite config under frontend/build/)."""
    frontend = Path(__file__).resolve().parents[2] / "frontend"
    out = Path(tempfile.mkdtemp(prefix="korvanta-probe-"))
    try:
        subprocess.run(["npx", "vite", "build", "--config", config, "--outDir", str(out), "--logLevel", "error"],
                       cwd=frontend, check=True, timeout=300)
        return (out / script).read_text(encoding="utf-8")
    finally:
        shutil.rmtree(out, ignore_errors=True)


def enter_account(app, mail, email, user, password):
    """The account form as a user fills it for the test server: STARTTLS on its plain port."""
    app.wait_for("#account-email")
    app.type("#account-email", email)
    app.type("#account-username", user)
    app.type("#account-host", mail.host)
    app.choose("#account-port", "manual")
    app.type("#account-port", str(mail.plain_port))
    app.choose("#account-encryption", "STARTTLS")
    app.type("#account-password", password)


class MailServer:
    """The test kit's Dovecot on 127.0.0.1, run by its test program: `users` maps user names to
    passwords, `messages` lists (user, folder, count[, attachment KB]) of seeded messages; with an
    attachment size every second message of the entry carries an attachment of that size. `env()` trusts its CA."""

    def __init__(self, users, messages=()):
        spec = {"users": [{"name": name, "password": password} for name, password in users.items()],
                "messages": [{"user": m[0], "folder": m[1], "count": m[2], "attachmentKb": m[3] if len(m) > 3 else 0}
                             for m in messages]}
        self.process = subprocess.Popen([DOVECOT, json.dumps(spec)], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        line = self.process.stdout.readline()
        if not line:
            self.process.wait(10)
            raise RuntimeError("the test Dovecot did not start")
        ready = json.loads(line)
        self.host = "127.0.0.1"
        self.plain_port = ready["plainPort"]
        self.tls_port = ready["tlsPort"]
        self.ca_file = ready["caFile"]

    def env(self):
        return {"SSL_CERT_FILE": self.ca_file}

    def account(self, email, user, password):
        """The account record of a user of this server as the commands take it: STARTTLS on the plain port."""
        return {"email": email, "imapHost": self.host, "imapPort": self.plain_port, "encryption": "STARTTLS",
                "username": user, "password": password}

    def _command(self, command):
        self.process.stdin.write((json.dumps(command) + "\n").encode())
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline() or b'{"error": "the server program ended"}')
        if "error" in answer:
            raise RuntimeError(answer["error"])

    def crash(self):
        """The server goes away as a crashed mail host would: sessions dropped, connections refused; its mail stays."""
        self._command({"stop": True})

    def restart(self):
        """The crashed server comes back on the same ports."""
        self._command({"start": True})

    def add(self, user, folder, count, date):
        """`count` new messages in the folder with the Date of that day ("2026-06-01")."""
        self._command({"add": {"user": user, "folder": folder, "count": count, "date": date}})

    def stop(self):
        """Closing its standard input stops the server."""
        stop_fixture(self.process)


class SmallVolume:
    """The test kit's size-limited tmpfs of `megabytes`, run by its test program; `.path` is None (and
    `.why_not` says why) when it cannot be mounted. `.stop()` unmounts it."""

    def __init__(self, megabytes):
        self.process = subprocess.Popen([SMALL_VOLUME, str(megabytes)], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        ready = json.loads(self.process.stdout.readline() or b'{"error": "the volume program ended"}')
        self.path = Path(ready["path"]) if "path" in ready else None
        self.why_not = ready.get("error", "")

    def stop(self):
        stop_fixture(self.process)


class WebDriverError(Exception):
    """A failure answered by the driver; `error` is its WebDriver error code ("no such frame", …)."""

    def __init__(self, value):
        super().__init__(value)
        self.error = value.get("error") if isinstance(value, dict) else None


class App:
    """One run of the program under WebKitWebDriver, on a session bus of its own (so that runs
    never meet as instances of one program) with a Secret Service of its own (gnome-keyring).
    `dialogs` are the first scripted dialog answers."""

    def __init__(self, home, dialogs=None, args=(), test_commands=True, env=None):
        self.home = home
        self.bus = self.driver = None
        try:
            self._start(dialogs, args, test_commands, env)
        except BaseException:
            self._end_processes()  # a start that failed half way leaves nothing running
            raise

    def _start(self, dialogs, args, test_commands, env):
        home = self.home
        bus_env = {**home.env(), **self.marker()}
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=bus_env)
        self.env = home.env()
        self.env.update(env or {})
        self.env.update(self.marker())
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().decode().strip()
        # The keystore: gnome-keyring, unlocked, with its keyrings in the Home; it ends with the bus.
        subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"], input=b"e2e-keyring",
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30, check=True)
        run = Path(tempfile.mkdtemp(prefix="run-", dir=home.root))
        self.status_file = run / "exit-status"
        self.pid_file = run / "pid"
        self.dialog_file = run / "dialogs.json"
        self.dialog_file.write_text(json.dumps(dialogs or []))
        wrapper = run / "korvanta-under-test"
        wrapper.write_text(
            "#!/bin/sh\n"
            f"'{BINARY}' \"$@\" &\nchild=$!\necho \"$child\" > '{self.pid_file}'\n"
            "trap 'kill -TERM \"$child\" 2>/dev/null' TERM INT\n"
            "wait \"$child\"; status=$?\n"
            "while kill -0 \"$child\" 2>/dev/null; do wait \"$child\"; status=$?; done\n"
            f"echo \"$status\" > '{self.status_file}'\n")
        wrapper.chmod(0o755)
        self.port = free_port()
        # KORVANTA_E2E_VERBOSE=1 shows the program's output and its pages' console.
        quiet = None if os.environ.get("KORVANTA_E2E_VERBOSE") else subprocess.DEVNULL
        self.driver = subprocess.Popen(["WebKitWebDriver", f"--port={self.port}"], env=self.env,
                                       stdout=quiet, stderr=quiet)
        wait_until(self._driver_ready, what="WebKitWebDriver")
        arguments = ["--automation", f"--test-dialogs={self.dialog_file}", *args]
        if test_commands:
            arguments.append("--test-commands")
        answer = self._request("POST", "/session", {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": str(wrapper), "args": arguments}}}})
        self.session = answer["sessionId"]
        self.wait_for_page()

    # The W3C protocol -------------------------------------------------------------------

    def _driver_ready(self):
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/status", timeout=2):
                return True
        except OSError:
            return False

    def _request(self, method, path, body=None, timeout=60):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as e:
            raise WebDriverError(json.loads(e.read()).get("value"))

    def _session(self, method, path, body=None, timeout=60):
        return self._request(method, f"/session/{self.session}{path}", body, timeout)

    def js(self, script, *args):
        return self._session("POST", "/execute/sync", {"script": script, "args": list(args)})

    def ajs(self, script, *args):
        """Runs an asynchronous script; it ends by calling `done(value)`."""
        body = "const done = arguments[arguments.length - 1];\n" + script
        return self._session("POST", "/execute/async", {"script": body, "args": list(args)})

    def call(self, kind, name, args=None):
        """A call through the shell's channel: {"ok": result} or {"error": text}."""
        message = {"kind": kind, "cmd" if kind == "command" else "op": name, "args": args or {}}
        return self.ajs("window.__korvantaShell.call(arguments[0]).then("
                        "(t) => done({ok: JSON.parse(t)}), (e) => done({error: String(e)}));", message)

    def command(self, name, args=None):
        return self.call("command", name, args)

    def send(self, kind, name, args=None):
        """Sends a call whose answer may never come back (it closes the window or ends the program).
        The call is made a moment after the script has returned, so that the driver has the script's
        answer before the window can go away. On a busy machine the answer can still be on its way
        to the driver when the window goes, and the driver then answers "unknown error": the call was
        made, and the caller checks what it did (the program's end, the window gone)."""
        message = {"kind": kind, "cmd" if kind == "command" else "op": name, "args": args or {}}
        try:
            self.js("const m = arguments[0]; setTimeout(() => window.__korvantaShell.call(m), 50); return null;", message)
        except WebDriverError as e:
            if e.error != "unknown error":
                raise

    def shell(self, op, args=None):
        return self.call("shell", op, args)

    def listen(self, event):
        """Records the payloads of each `event` the current window receives from now on; `heard` answers them."""
        self.ajs(LISTEN, event)

    def heard(self, event):
        return self.js("return window.__events[arguments[0]]", event)

    def navigate(self, url):
        self._session("POST", "/url", {"url": url})

    def url(self):
        return self._session("GET", "/url")

    def rect(self):
        return self._session("GET", "/window/rect")

    def set_rect(self, width, height):
        return self._session("POST", "/window/rect", {"width": width, "height": height})

    def handles(self):
        return self._session("GET", "/window/handles")

    def switch_to(self, handle):
        self._session("POST", "/window", {"handle": handle})

    def current_handle(self):
        return self._session("GET", "/window")

    def open_window(self, label, page=None, html="<p>Korvanta</p>"):
        """Opens the window "explorer" or "print" with the program's own command, called from the
        driver's current window, and makes it the driver's; answers its handle. The print window
        is handed `html` to show. `page`, when given, must be the window's own page."""
        assert page in (None, f"{label}.html"), page
        before = set(self.handles())
        if label == "explorer":
            answer = self.command("open_explorer_window", {"title": "Korvanta"})
        else:
            answer = self.command("print_document", {"html": html, "title": ""})
        assert answer == {"ok": None}, answer
        handle = wait_until(lambda: next(iter(set(self.handles()) - before), None), what=f"the window {label}")
        self.switch_to(handle)
        self.wait_for_page()
        return handle

    def print_to_pdf(self, button, pdf):
        """Clicks the print button `button` of the current window, saves the print window's document as the PDF
        file `pdf` through its print-to-file and comes back to the window it started from."""
        start, before = self.current_handle(), set(self.handles())
        self.click(button)
        printing = wait_until(lambda: next(iter(set(self.handles()) - before), None), timeout=30, what="the print window")
        self.switch_to(printing)
        try:
            self.wait_for_page()
            wait_until(lambda: self.exists("button.ko-print-primary"), timeout=20, what="the print bar")
            self.answer_dialogs([str(pdf)])
            self.click("button.ko-print-primary")
            wait_until(lambda: written_size(pdf) > 0, timeout=30, what="the PDF")
        finally:
            self.switch_to(start)

    def _element(self, css):
        element = self._session("POST", "/element", {"using": "css selector", "value": css})
        return element[next(iter(element))]

    def click(self, css):
        self._session("POST", f"/element/{self._element(css)}/click", {})

    def click_to_leave(self, css):
        """Clicks an element whose click ends the program or closes the window. As with send(), the
        click comes well after the script has returned, so that the driver has its answer first even on a
        loaded machine."""
        self._element(css)
        self.js("const e = document.querySelector(arguments[0]); setTimeout(() => e.click(), 500); return null;", css)

    def type(self, css, text):
        """Clears the field and types the text into it, key by key."""
        element = self._element(css)
        # Select all and delete, as a user would: a page that controls the field keeps its value
        # through the driver's own clearing.
        self._session("POST", f"/element/{element}/value", {"text": "\ue009a\ue009\ue003"})
        self._session("POST", f"/element/{element}/value", {"text": text})

    def paste(self, css, text):
        """Puts the text into the field in one change, as pasting or a password manager does."""
        self.js("const e = document.querySelector(arguments[0]); e.focus();"
                "Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(e, arguments[1]);"
                "e.dispatchEvent(new Event('input', {bubbles: true}));", css, text)

    def choose(self, css, value):
        """Chooses an entry of a select element; the page sees the change event a user's choice sends
        (the driver cannot click into the native list of a select)."""
        self.js("const e = document.querySelector(arguments[0]); e.scrollIntoView({block: 'center'});"
                "Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(e, arguments[1]);"
                "e.dispatchEvent(new Event('change', {bubbles: true}));", css, value)

    def text(self, css):
        return self.js("const e = document.querySelector(arguments[0]); return e ? e.textContent : null;", css)

    def exists(self, css):
        return self.js("return !!document.querySelector(arguments[0]);", css)

    def wait_for(self, css, timeout=10.0):
        wait_until(lambda: self.exists(css), timeout, what=css)

    def press(self, key, *modifiers):
        """Presses `key` (a character or a WebDriver key code such as F1 "\ue031") with the modifier keys held."""
        keys = [{"type": "keyDown", "value": m} for m in modifiers]
        keys += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        keys += [{"type": "keyUp", "value": m} for m in reversed(modifiers)]
        self._session("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": keys}]})
        self._session("DELETE", "/actions")

    def testid(self, testid):
        """Whether an element with this data-testid is on the page."""
        return self.js("return !!document.querySelector(`[data-testid='${arguments[0]}']`)", testid)

    def settle(self):
        """Waits for the splash to go and for running animations (a panel slides in) to end; under Xvfb
        they may start late."""
        wait_until(lambda: not self.testid("splash"), timeout=30.0, what="the splash to go")
        wait_until(lambda: self.js("return document.getAnimations().every((a) => a.playState !== 'running')"),
                   what="the animations")
        # The window's picture follows the page a few frames late.
        self.ajs("requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 200)));")

    def finish_first_start(self, locale="en"):
        """Answers the first start's language choice when it shows, and waits for the wizard's frame."""
        wait_until(lambda: self.testid("first-launch") or self.testid("open-settings"), what="the page's start")
        if self.testid("first-launch"):
            self.settle()
            self.click(f"[data-testid=first-launch-{locale}]")
            self.click("[data-testid=first-launch-continue]")
        wait_until(lambda: self.testid("open-settings"), what="the wizard's frame")
        self.settle()

    def use_locale(self, locale):
        """Stores the first start as done in this language and reloads; waits for the welcome screen."""
        self.reload_in_locale(locale)
        self.wait_for("[data-testid='task-tile-backup']", timeout=30.0)  # as long as the splash may take
        self.settle()

    def screenshot(self, name):
        """Saves the current window as `name` among the artifacts. Without a compositor (the program
        leaves it off where there is no GPU, as under Xvfb) WebKit takes a screenshot at the page's
        next drawing, which a page that does not change never does: while the screenshot is taken a
        mark of one pixel changes its almost transparent colour every frame."""
        ARTIFACTS.mkdir(parents=True, exist_ok=True)
        path = ARTIFACTS / name
        self.js(DRAWING_MARK)
        try:
            path.write_bytes(base64.b64decode(self._session("GET", "/screenshot")))
        finally:
            self.js("document.getElementById('e2e-drawing-mark')?.remove(); return null")
        return path

    def wait_for_page(self):
        wait_until(self._page_ready, what="the page")

    def reload_in_locale(self, locale):
        """Stores the first start as done in this language, reloads the current window and waits for the page
        that replaced it (the old page stays complete until its unload begins, so it is marked)."""
        self.js("window.__korvantaBeforeReload = true;"
                "localStorage.setItem('korvanta_settings', JSON.stringify({firstLaunchDone: true, locale: arguments[0]}));"
                "location.reload();", locale)
        wait_until(lambda: self._page_ready("&& !window.__korvantaBeforeReload"), what="the reloaded page")

    def _page_ready(self, also=""):
        try:
            return self.js(f"return document.readyState === 'complete' && !!window.__korvantaShell {also}")
        except WebDriverError as e:
            if e.error == "no such frame":
                return False  # the script ran into the unload of the page before: not there yet
            raise

    # The program's end --------------------------------------------------------------------

    def exit_status(self, timeout=10.0):
        wait_until(self.status_file.exists, timeout, what="the program's end")
        return int(self.status_file.read_text().strip() or -1)

    def answer_dialogs(self, answers):
        """The answers the next dialogs take, first one first."""
        self.dialog_file.write_text(json.dumps(answers))

    def dialog_log(self):
        log = Path(str(self.dialog_file) + ".log")
        return [json.loads(line) for line in log.read_text().splitlines()] if log.exists() else []

    def close(self):
        try:
            if not self.status_file.exists():
                self._request("DELETE", f"/session/{self.session}", timeout=15)
        except (WebDriverError, OSError):
            pass  # the session may be gone with the program; the driver is ended below anyway
        try:
            wait_until(self.status_file.exists, timeout=5, what="the program's end")
        except AssertionError:
            try:
                os.kill(int(self.pid_file.read_text()), signal.SIGKILL)
            except (OSError, ValueError):
                pass  # never started, or already gone: its driver and bus are ended below all the same
        self._end_processes()

    def _end_processes(self):
        for process in (self.driver, self.bus):
            if process is None:
                continue
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        # The keyring daemon forks away from its starter, and the bus starts the accessibility bus and
        # its registry on demand: all of them carry this run's mark.
        end_processes_with("=".join(*self.marker().items()))

    def marker(self):
        """The variable every process of this run carries, and no other's."""
        return {"KORVANTA_E2E_RUN": f"{os.getpid()}-{id(self)}"}


class Keyring:
    """gnome-keyring's secret service, unlocked, on the session bus of an App."""

    def __init__(self, app):
        self.daemon = subprocess.Popen(["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
                                       stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                       env=app.env)
        self.daemon.stdin.write(b"test-keyring")
        self.daemon.stdin.close()
        bus = app.env["DBUS_SESSION_BUS_ADDRESS"]
        wait_until(lambda: subprocess.run(
            ["dbus-send", f"--bus={bus}", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets"],
            capture_output=True, text=True).stdout.strip().endswith("true"), what="the secret service")

    def stop(self):
        self.daemon.terminate()
        try:
            self.daemon.wait(10)
        except subprocess.TimeoutExpired:
            self.daemon.kill()


class OneAppTestCase(unittest.TestCase):
    """Tests that share one run of the program in one temporary home for the whole class."""

    @classmethod
    def setUpClass(cls):
        cls.home = Home()
        cls.app = App(cls.home)

    @classmethod
    def tearDownClass(cls):
        cls.app.close()
        cls.home.remove()

    def stored_settings(self):
        """The settings record of the page storage, or {} without one."""
        return json.loads(self.app.js("return localStorage.getItem('korvanta_settings') || '{}'"))


class FreshAppTestCase(unittest.TestCase):
    """Tests that each start the program in a fresh temporary home, in English on the welcome screen. A class
    attribute `mail` (a MailServer) lends the program its environment."""

    mail = None

    def setUp(self):
        # cleanups, unlike tearDown, also run when the start itself fails
        self.home = Home()
        self.addCleanup(self.home.remove)
        self.app = App(self.home, env=self.mail.env() if self.mail else None)
        # a test may start the program again into self.app: the one running at the end is closed
        self.addCleanup(lambda: self.app.close())
        self.app.use_locale("en")


def second_start(app, *args, cwd=None, timeout=10):
    """Starts the program once more beside a running App, as a user would; returns (exit code,
    seconds taken)."""
    started = time.monotonic()
    done = subprocess.run([BINARY, *args], env=app.env, cwd=cwd, timeout=timeout,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return done.returncode, time.monotonic() - started
