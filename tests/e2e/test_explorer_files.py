"""The explorer window's file commands in the real program: files dropped on the window become
readable, and a large range crosses both of the page's byte routes unchanged: the page scheme and the
window's loopback address, which answers no one who does not hold its token, come from elsewhere or
name another host, and nothing once the window is gone."""

import hashlib
import http.client
import os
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


class ExplorerFiles(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.app = App(self.home)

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

    def test_the_loopback_address_answers_only_the_window_that_holds_it(self):
        mail = self.home.root / "Mail"
        mail.mkdir()
        (mail / "a.eml").write_bytes(b"Subject: a\r\n\r\nbody")
        main = self.app.current_handle()
        self.assertIsNone(self.app.js("return window.__korvantaReadRoute ?? null"))  # no reads in the main window
        self.app.open_window("explorer")
        self.app.command("test_drop_files", {"label": "explorer", "paths": [str(mail)]})
        address = urllib.parse.urlsplit(self.app.js("return window.__korvantaReadRoute"))
        self.assertEqual(address.hostname, "127.0.0.1")
        query = "?args=" + urllib.parse.quote('{"path": "%s", "offset": 0, "len": 10}' % (mail / "a.eml"))
        host, origin = f"127.0.0.1:{address.port}", "korvanta://localhost"

        def get(path=address.path + query, headers=None, body=None, method="GET"):
            connection = http.client.HTTPConnection("127.0.0.1", address.port, timeout=10)
            connection.request(method, path, body, {"Host": host, "Origin": origin, **(headers or {})})
            answer = connection.getresponse()
            return answer.status, answer.read()

        self.assertEqual(get(), (200, b"Subject: a"))  # the token is the proof: any holder may read
        refused = {
            "another token": get(path=address.path[:-4] + "0000" + query),
            "another origin": get(headers={"Origin": "https://example.org"}),
            "no origin (a link or an image)": get(headers={"Origin": ""}),
            "another host": get(headers={"Host": f"attacker.example:{address.port}"}),
            "a body": get(body="x"),
            "arguments over the bound": get(path=address.path + "?args=" + "x" * 20_000),
            "a POST": get(method="POST", body=query),
        }
        self.assertEqual({why: status for why, (status, _) in refused.items()},
                         {"another token": 403, "another origin": 403, "no origin (a link or an image)": 403,
                          "another host": 403, "a body": 413, "arguments over the bound": 413, "a POST": 405})
        outside = "?args=" + urllib.parse.quote('{"path": "/etc/passwd", "offset": 0, "len": 10}')
        self.assertEqual(get(path=address.path + outside), (400, b"NOT_ALLOWED"))

        self.app.js("setTimeout(() => window.close(), 0); return null;")
        wait_until(lambda: self.app.handles() == [main], what="the explorer window closed")
        self.assertEqual(get()[0], 403)


if __name__ == "__main__":
    unittest.main()
