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
const headers = address === "route" ? {} : {"Content-Type": "application/json"};
fetch(address === "route" ? window.__korvantaReadRoute : address, {method: "POST", headers, body: JSON.stringify({path, offset, len})})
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
        body = '{"path": "%s", "offset": 0, "len": 10}' % (mail / "a.eml")
        host, origin = f"127.0.0.1:{address.port}", "korvanta://localhost"

        def post(path=address.path, headers=None, payload=body, method="POST", chunked=False):
            connection = http.client.HTTPConnection("127.0.0.1", address.port, timeout=10)
            connection.request(method, path, payload, {"Host": host, "Origin": origin, **(headers or {})},
                               encode_chunked=chunked)
            answer = connection.getresponse()
            return answer.status, answer.read()

        self.assertEqual(post(), (200, b"Subject: a"))  # the token is the proof: any holder may read
        refused = {
            "another token": post(path=address.path[:-4] + "0000"),
            "another origin": post(headers={"Origin": "https://example.org"}),
            "another host": post(headers={"Host": f"attacker.example:{address.port}"}),
            "a read without a length": post(headers={"Transfer-Encoding": "chunked"}, payload=iter([body.encode()]), chunked=True),
            "arguments over the bound": post(payload="x" * 70_000),
            "a GET": post(method="GET", payload=None),
        }
        self.assertEqual({why: status for why, (status, _) in refused.items()},
                         {"another token": 403, "another origin": 403, "another host": 403,
                          "a read without a length": 413, "arguments over the bound": 413, "a GET": 405})
        self.assertEqual(post(payload='{"path": "/etc/passwd", "offset": 0, "len": 10}'), (400, b"NOT_ALLOWED"))

        self.app.js("setTimeout(() => window.close(), 0); return null;")
        wait_until(lambda: self.app.handles() == [main], what="the explorer window closed")
        self.assertEqual(post()[0], 403)


if __name__ == "__main__":
    unittest.main()
