"""The explorer window's file commands in the real program: files dropped on the window become
readable, and a large range crosses both of the page's byte routes unchanged: the page scheme and the
window's loopback address, which answers no one who does not hold its token, come from elsewhere,
name another host or name their host or origin twice, and nothing once the window is gone or shows
another page. The address is in the policy of the explorer's page only; it answers every range
whole and empty ranges without a critical of its server (the program runs with criticals made
fatal), and it stays open to the page while another process floods it with idle connections."""

import hashlib
import http.client
import json
import os
import resource
import socket
import subprocess
import sys
import unittest
import urllib.parse

from harness import App, Home, wait_until

SCHEME = "korvanta://localhost/__ipc/explorer_read"
READ_RANGE = """
const [address, path, offset, len] = arguments;
const args = JSON.stringify({path, offset, len});
(address === "route" ? fetch(window.__korvantaReadRoute + "?args=" + encodeURIComponent(args), {cache: "no-store"})
  : fetch(address, {method: "POST", headers: {"Content-Type": "application/json"}, body: args}))
  .then(async (r) => {
    if (!r.ok) return done({error: await r.text()});
    const digest = await crypto.subtle.digest("SHA-256", await r.arrayBuffer());
    done({sha256: Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, "0")).join("")});
  }, (e) => done({error: String(e)}));
"""


# Another local process that opens `count` connections to a port and holds them, sending nothing,
# until its standard input closes.
FLOOD = """
import resource, socket, sys
resource.setrlimit(resource.RLIMIT_NOFILE, (resource.getrlimit(resource.RLIMIT_NOFILE)[1],) * 2)
port, count = int(sys.argv[1]), int(sys.argv[2])
held = [socket.create_connection(("127.0.0.1", port), timeout=30) for _ in range(count)]
print(len(held), flush=True)
sys.stdin.read()
"""


def descriptors(pid):
    return len(os.listdir(f"/proc/{pid}/fd"))


def open_files_limit(pid):
    """The (soft, hard) limit of open files of a process, as /proc tells it."""
    line = next(l for l in open(f"/proc/{pid}/limits") if l.startswith("Max open files"))
    soft, hard = line.split()[3:5]
    return int(soft), int(hard)


def raw_request(port, lines):
    """Sends a request's head as these lines and answers the status (0 when the connection ends without one)."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as connection:
        connection.sendall(("\r\n".join(lines) + "\r\n\r\n").encode())
        answer = connection.makefile("rb").readline()
    return int(answer.split()[1]) if answer else 0


class ExplorerFiles(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        # Criticals of the toolkit or of the route's server end the program.
        self.app = App(self.home, env={"G_DEBUG": "fatal-criticals"})

    def tearDown(self):
        self.app.close()
        self.home.remove()

    def test_a_dropped_folder_is_listed_and_read_in_ranges(self):
        mail = self.home.root / "Mail"
        mail.mkdir()
        data = os.urandom(5 * 1024 * 1024)
        (mail / "big.pst").write_bytes(data)
        self.app.open_window("explorer")
        big = str(mail / "big.pst")
        for route in (SCHEME, "route"):
            self.assertEqual(self.app.ajs(READ_RANGE, route, big, 0, 16), {"error": "NOT_ALLOWED"})

        self.assertEqual(self.app.command("test_drop_files", {"label": "explorer", "paths": [str(mail)]}), {"ok": None})
        listed = self.app.command("explorer_list", {"path": str(mail)})
        self.assertEqual(listed, {"ok": [{"path": big, "name": "big.pst", "size": len(data)}]})
        offset, length = 1000, 4 * 1024 * 1024
        for route in (SCHEME, "route"):
            self.assertEqual(self.app.ajs(READ_RANGE, route, big, offset, length),
                             {"sha256": hashlib.sha256(data[offset:offset + length]).hexdigest()}, route)

    def open_explorer_on(self, *names):
        """A mail folder with these files (name: bytes) dropped on the explorer window; answers the
        folder and the parts of the window's loopback address."""
        mail = self.home.root / "Mail"
        mail.mkdir()
        for name, data in names:
            path = mail / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
        self.app.open_window("explorer")
        self.app.command("test_drop_files", {"label": "explorer", "paths": [str(mail)]})
        return mail, urllib.parse.urlsplit(self.app.js("return window.__korvantaReadRoute"))

    def get(self, address, args=None, headers=None, body=None, method="GET", path=None):
        """A request to the loopback address as the page would send it, the read's `args` in its query."""
        query = "?args=" + urllib.parse.quote(json.dumps(args)) if args is not None else ""
        connection = http.client.HTTPConnection("127.0.0.1", address.port, timeout=10)
        try:
            connection.request(method, (path or address.path) + query, body,
                               {"Host": f"127.0.0.1:{address.port}", "Origin": "korvanta://localhost", **(headers or {})})
            answer = connection.getresponse()
            return answer.status, answer.read()
        finally:
            connection.close()

    def test_the_loopback_address_answers_only_the_window_that_holds_it(self):
        main = self.app.current_handle()
        self.assertIsNone(self.app.js("return window.__korvantaReadRoute ?? null"))  # no reads in the main window
        mail, address = self.open_explorer_on(("a.eml", b"Subject: a\r\n\r\nbody"))
        self.assertEqual(address.hostname, "127.0.0.1")
        read = {"path": str(mail / "a.eml"), "offset": 0, "len": 10}
        get = lambda **kw: self.get(address, kw.pop("args", read), **kw)  # noqa: E731

        self.assertEqual(get(), (200, b"Subject: a"))  # the token is the proof: any holder may read
        head = [f"GET {address.path}?args={urllib.parse.quote(json.dumps(read))} HTTP/1.1"]
        host, origin = f"Host: 127.0.0.1:{address.port}", "Origin: korvanta://localhost"
        refused = {
            "another token": get(path=address.path[:-4] + "0000"),
            "another origin": get(headers={"Origin": "https://example.org"}),
            "no origin (a link or an image)": get(headers={"Origin": ""}),
            "another host": get(headers={"Host": f"attacker.example:{address.port}"}),
            "a body": get(body="x"),
            "arguments over the bound": get(args="x" * 40_000),
            "a POST": get(method="POST", body="x"),
            "two hosts, the wrong one first": (raw_request(address.port, head + ["Host: attacker.example", host, origin]), b""),
            "two origins": (raw_request(address.port, head + [host, origin, "Origin: https://example.org"]), b""),
        }
        self.assertEqual({why: status for why, (status, _) in refused.items()},
                         {"another token": 403, "another origin": 403, "no origin (a link or an image)": 403,
                          "another host": 403, "a body": 413, "arguments over the bound": 413, "a POST": 405,
                          "two hosts, the wrong one first": 400, "two origins": 400})
        self.assertEqual(get(args={"path": "/etc/passwd", "offset": 0, "len": 10}), (400, b"NOT_ALLOWED"))

        # The token counts only while the window shows its own page.
        self.app.navigate("korvanta://localhost/print.html")
        self.app.wait_for_page()
        self.assertIsNone(self.app.js("return window.__korvantaReadRoute ?? null"))
        self.assertEqual(get()[0], 403)
        self.app.navigate("korvanta://localhost/explorer.html")
        self.app.wait_for_page()
        self.assertEqual(get(), (200, b"Subject: a"))

        self.app._session("DELETE", "/window")  # as the user closes it (the page has a history now)
        wait_until(lambda: self.app.handles() == [main], what="the explorer window closed")
        self.assertEqual(get()[0], 403)

    def test_every_range_is_answered_whole_and_empty_ranges_too(self):
        quotes = '"' * 250  # a path far longer once escaped for the query: 6 bytes for each quote
        data = os.urandom(64 * 1024)
        mail, address = self.open_explorer_on(("a.mbox", data), ("empty.eml", b""),
                                              ("/".join([quotes] * 12) + "/q.eml", b"Subject: q\r\n\r\n"))
        deep = str(mail / "/".join([quotes] * 12) / "q.eml")
        self.assertGreater(len(urllib.parse.quote(json.dumps(deep))), 16 * 1024)
        read = {"path": str(mail / "a.mbox"), "offset": 100, "len": 16 * 1024}
        ranges = "bytes=" + ",".join(["0-16383"] * 24)
        cases = [
            ("24 ranges", read, {"Range": ranges}, data[100:100 + 16 * 1024]),
            ("one range", read, {"Range": "bytes=5-9"}, data[100:100 + 16 * 1024]),
            ("no bytes asked", {**read, "len": 0}, {}, b""),
            ("the offset at the end", {**read, "offset": len(data)}, {}, b""),
            ("an empty file", {"path": str(mail / "empty.eml"), "offset": 0, "len": 100}, {"Range": "bytes=0-0"}, b""),
            ("a path of many quotes", {"path": deep, "offset": 0, "len": 10}, {}, b"Subject: q"),
        ]
        for why, args, headers, expected in cases:
            self.assertEqual(self.get(address, args, headers), (200, expected), why)
        self.assertFalse(self.app.status_file.exists(), "the program ended")

    def test_the_loopback_origin_is_in_the_policy_of_the_explorer_page_only(self):
        main = self.app.current_handle()
        _, address = self.open_explorer_on(("a.eml", b"Subject: a\r\n\r\n"))
        probe = f"http://127.0.0.1:{address.port}/read/0"
        reach = "fetch(arguments[0]).then((r) => done(r.status), (e) => done(String(e)));"
        self.assertEqual(self.app.ajs(reach, probe), 403)  # the explorer's page reaches it (and is refused)
        self.app.switch_to(main)
        # The main window's page served again, now that the address is open.
        self.app.js("window.__before = true; setTimeout(() => location.reload(), 0);")
        wait_until(lambda: self.app._page_ready() and not self.app.js("return window.__before ?? false"), what="the reload")
        self.app.open_window("print")
        windows = {"main": main, "print": self.app.current_handle()}
        for label, handle in windows.items():
            self.app.switch_to(handle)
            self.assertIn("TypeError", self.app.ajs(reach, probe), label)

    def test_a_flood_of_idle_connections_leaves_the_address_open(self):
        data = os.urandom(1024 * 1024)
        mail, address = self.open_explorer_on(("a.mbox", data))
        pid = int(self.app.pid_file.read_text())
        soft, hard = open_files_limit(pid)
        self.assertEqual(soft, hard)  # the program raised its limit to what the system grants
        limit = 1024  # the usual limit, which a flood could reach before
        resource.prlimit(pid, resource.RLIMIT_NOFILE, (limit, limit))
        read = lambda: self.app.ajs(READ_RANGE, "route", str(mail / "a.mbox"), 0, len(data))  # noqa: E731
        expected = {"sha256": hashlib.sha256(data).hexdigest()}

        flood = subprocess.Popen([sys.executable, "-c", FLOOD, str(address.port), "2000"],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(flood.kill)
        self.assertEqual(flood.stdout.readline().strip(), "2000")
        # The read is served while every connection of the flood is still held open.
        self.assertEqual(read(), expected)
        self.assertIsNone(flood.poll())
        self.assertLess(descriptors(pid), limit)
        flood.stdin.close()
        flood.wait(30)
        self.assertEqual(self.get(address, {"path": str(mail / "a.mbox"), "offset": 0, "len": 4}), (200, data[:4]))

        # With no descriptor left for a moment, the address pauses and then takes connections again.
        resource.prlimit(pid, resource.RLIMIT_NOFILE, (descriptors(pid) + 4, limit))
        flood = subprocess.Popen([sys.executable, "-c", FLOOD, str(address.port), "200"],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.addCleanup(flood.kill)
        self.assertEqual(flood.stdout.readline().strip(), "200")
        resource.prlimit(pid, resource.RLIMIT_NOFILE, (limit, limit))
        flood.stdin.close()
        flood.wait(30)
        self.assertEqual(read(), expected)
        self.assertFalse(self.app.status_file.exists(), "the program ended")


if __name__ == "__main__":
    unittest.main()
