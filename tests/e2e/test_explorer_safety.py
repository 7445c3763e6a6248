"""The "Open & Search" window with hostile mail and printing, in the real program: a message full of
scripts, active content and fetching styles runs nothing and reaches no server until the user loads its
images, its link goes to the default handler, and marked messages print to a PDF."""

import socket
import subprocess
import threading
import unittest

from harness import App, Home, wait_until, written_size

# The page's and the frame's text and title, where a script that ran would have left its marker.
MARKS = """
const frame = document.querySelector("[data-testid=reader-frame]");
const inner = frame && frame.contentDocument;
return [document.title, document.body.textContent, inner ? inner.title + inner.documentElement.textContent : ""].join("|");
"""
FRAME_TEXT = """
const frame = document.querySelector("[data-testid=reader-frame]");
return frame && frame.contentDocument && frame.contentDocument.body ? frame.contentDocument.body.textContent : "";
"""
# Scrolls every scrolling box of the page to its end, and the frame's own document.
SCROLL = """
const boxes = [document.scrollingElement, ...document.querySelectorAll("*")].filter((e) => e && e.scrollHeight > e.clientHeight);
for (const box of boxes) box.scrollTop = box.scrollHeight;
const frame = document.querySelector("[data-testid=reader-frame]");
frame.scrollIntoView({block: "end"});
frame.contentWindow.scrollTo(0, 1e6);
return boxes.length;
"""
# Whether the frame's document has loaded with every image of it settled (loaded, refused or broken): a fetch
# the document or an image would start has been started by then.
FRAME_SETTLED = """
const frame = document.querySelector("[data-testid=reader-frame]");
const inner = frame && frame.contentDocument;
return !!inner && inner.readyState === "complete" && [...inner.images].every((image) => image.complete);
"""
CENTER = """
document.querySelector("[data-testid=reader-frame]").contentDocument.querySelector(arguments[0]).scrollIntoView({block: "center"});
"""


class Listener:
    """A TCP listener on 127.0.0.1 that counts the connections it accepts (plain HTTP or TLS alike)."""

    def __init__(self):
        self.socket = socket.socket()
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(64)
        self.port = self.socket.getsockname()[1]
        self.connections = 0
        self.marks = {}  # the local ports of the test's own connections, each with its acceptance
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                connection, peer = self.socket.accept()
            except OSError:
                return
            if peer[1] in self.marks:
                self.marks[peer[1]].set()
            else:
                self.connections += 1
            connection.close()

    def count_so_far(self):
        """The connections made before this call: connections are accepted in the order they were made,
        so once a connection of the test's own is accepted every earlier one is counted."""
        with socket.socket() as mark:
            mark.bind(("127.0.0.1", 0))
            accepted = self.marks[mark.getsockname()[1]] = threading.Event()
            mark.connect(("127.0.0.1", self.port))
            if not accepted.wait(30):
                raise AssertionError("the listener did not accept the test's own connection")
        return self.connections

    def close(self):
        self.socket.close()


def hostile_eml(other, image):
    """An HTML message whose every way of running code or fetching aims at `other`, and whose one
    remote image aims at `image`."""
    o = f"127.0.0.1:{other}"
    mark = "top.document.title='PWN'+'ED-{0}'; document.documentElement.append('PWN'+'ED-{0}')"
    filler = "".join(f"<p>Paragraph {n} of the long letter.</p>" for n in range(120))
    html = f"""<!doctype html><html><head>
<meta http-equiv="refresh" content="0;url=http://{o}/refresh">
<base href="http://{o}/base/">
<link rel="stylesheet" href="https://{o}/link.css">
<style>@import url("http://{o}/import.css"); @import '//{o}/import2.css';
@font-face {{font-family: Remote; src: url(https://{o}/font.woff)}}
body {{background: url(//{o}/background.png); font-family: Remote}}</style>
<script>{mark.format('script')}</script>
</head><body onload="{mark.format('onload')}">
<p>Visible text of the letter.</p>
<img src="//127.0.0.1:{image}/picture.png" onerror="{mark.format('onerror')}" alt="picture">
<img src="relative.png" onload="{mark.format('onload-img')}">
<p id="hover" onmouseover="{mark.format('onmouseover')}" style="background-image: url('http://{o}/attribute.png')">Hover here</p>
<a id="bad" href="javascript:{mark.format('javascript')}">Bad link</a>
<a id="good" href="https://{o}/read?id=7&amp;lang=en#part">Good link</a>
<svg width="20" height="20" onload="{mark.format('svg-onload')}"><script>{mark.format('svg')}</script><circle r="5"/></svg>
<form action="http://{o}/form" method="post"><input name="q" value="x" autofocus><button formaction="https://{o}/go">Send</button></form>
<iframe src="http://{o}/frame" srcdoc="<script>{mark.format('srcdoc')}</script>"></iframe>
<object data="https://{o}/object"></object><embed src="//{o}/embed">
{filler}<img src="http://{o}/late.png" loading="lazy"></body></html>"""
    return ("From: Mallory <mallory@example.com>\r\nTo: you@example.com\r\nSubject: Hostile letter\r\n"
            "Date: Tue, 05 Mar 2024 10:00:00 +0000\r\nMIME-Version: 1.0\r\n"
            "Content-Type: text/html; charset=utf-8\r\n\r\n" + html.replace("\n", "\r\n") + "\r\n")


def plain_eml(subject, day, body):
    return (f"From: Anna <anna@example.com>\r\nTo: you@example.com\r\nSubject: {subject}\r\n"
            f"Date: {day} Mar 2024 10:00:00 +0000\r\nMIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + body + "\r\n")


class ExplorerSafety(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.app = App(self.home)
        self.mail = self.home.root / "Mail"
        self.mail.mkdir()

    def tearDown(self):
        self.app.close()
        self.home.remove()

    def open_folder(self, *subjects):
        """Opens the explorer and picks the mail folder through its button; waits for the messages' rows."""
        self.app.open_window("explorer", "explorer.html")
        self.app.wait_for("[data-testid=explorer-empty] .btn-secondary", timeout=30)
        self.app.answer_dialogs([str(self.mail)])
        self.app.click("[data-testid=explorer-empty] .btn-secondary")
        wait_until(lambda: all(subject in (self.app.text("[data-testid=message-list]") or "") for subject in subjects),
                   timeout=30, what="the listed messages")

    def in_frame(self, action):
        """Runs `action` with the driver in the reader's frame, then returns to the page."""
        self.assertEqual(self.app.js("return document.querySelectorAll('iframe').length"), 1)
        self.app._session("POST", "/frame", {"id": 0})
        try:
            return action()
        finally:
            self.app._session("POST", "/frame/parent", {})

    def hover(self, css):
        element = self.app._session("POST", "/element", {"using": "css selector", "value": css})
        move = {"type": "pointerMove", "duration": 100, "x": 0, "y": 0, "origin": element}
        self.app._session("POST", "/actions", {"actions": [{"type": "pointer", "id": "mouse", "actions": [move]}]})

    def test_hostile_mail_runs_nothing_and_fetches_only_its_images_on_request(self):
        other, image = Listener(), Listener()
        self.addCleanup(other.close)
        self.addCleanup(image.close)
        (self.mail / "hostile.eml").write_text(hostile_eml(other.port, image.port))
        self.open_folder("Hostile letter")
        self.app.click("[data-testid=message-list] [role=listitem] button")
        wait_until(lambda: "Visible text of the letter." in self.app.js(FRAME_TEXT), timeout=20, what="the message")
        self.assertIn("Good link", self.app.js(FRAME_TEXT))
        self.assertTrue(self.app.testid("reader-blocked"))

        self.assertGreater(self.app.js(SCROLL), 0)
        wait_until(lambda: self.app.js(FRAME_SETTLED), what="the scrolled letter's images")
        self.app.js(SCROLL)
        wait_until(lambda: self.app.js(FRAME_SETTLED), what="the scrolled letter's images")
        self.assertNotIn("PWNED", self.app.js(MARKS))
        self.assertEqual((other.count_so_far(), image.count_so_far()), (0, 0))

        # The user follows both links (the bar of the mail view stays over the top of the pane). The good
        # link is followed last: once it reaches the default handler, the clicks before it were handled.
        self.app.js(CENTER, "#good")
        self.in_frame(lambda: (self.app.click("#bad"), self.hover("#hover")))
        self.in_frame(lambda: self.app.click("#good"))
        address = f"https://127.0.0.1:{other.port}/read?id=7&lang=en#part"
        wait_until(lambda: address in self.home.opened(), what="the link handed to the default handler")
        self.assertEqual((other.count_so_far(), image.count_so_far()), (0, 0))
        self.assertEqual(self.home.opened(), [address])
        self.assertNotIn("PWNED", self.app.js(MARKS))

        self.app.js("document.querySelector('[data-testid=reader-blocked]').scrollIntoView({block: 'center'})")
        self.app.click("[data-testid=reader-blocked] button")
        wait_until(lambda: image.connections > 0, timeout=20, what="the image's connection")
        wait_until(lambda: "Visible text of the letter." in self.app.js(FRAME_TEXT), what="the message again")
        wait_until(lambda: self.app.js(FRAME_SETTLED), what="the letter with its image")
        self.assertNotIn("PWNED", self.app.js(MARKS))
        self.assertEqual(len(self.app.handles()), 2)
        self.assertTrue(self.app.url().endswith("/explorer.html"), self.app.url())
        self.assertTrue(self.app.testid("reader-message"))

    def test_marked_messages_print_to_a_pdf_with_a_cjk_font(self):
        (self.mail / "a.eml").write_text(plain_eml("Quarterly report", "Mon, 04", "The opening letter.\r\n" * 5))
        (self.mail / "b.eml").write_text(plain_eml("季度报告 第二版", "Tue, 05", "第二封信的正文。\r\n" * 5))
        self.open_folder("Quarterly report", "季度报告 第二版")
        # Until both files are opened and their texts indexed, the status lines above the list come and go
        # and move the rows: a click aimed at a box would land where the box stood a moment before.
        wait_until(lambda: "opened" in self.app.text("[data-testid=mail-status]")
                   and self.app.text("[data-testid=mail-progress]") == "", timeout=30, what="the files read")
        for row in (0, 1):
            box = f"[data-testid=message-list] [data-row='{row}'] input[type=checkbox]"
            self.app.click(box)
            wait_until(lambda: self.app.js("return document.querySelector(arguments[0]).checked", box),
                       what=f"the message in row {row} marked")
        pdf = self.home.root / "printed.pdf"
        self.app.print_to_pdf("[data-testid=mail-print-marked]", pdf)

        def tool(*command):
            return subprocess.run([command[0], str(pdf), *command[1:]], capture_output=True, text=True, check=True).stdout

        pages = int(next(line.split()[1] for line in tool("pdfinfo").splitlines() if line.startswith("Pages:")))
        self.assertGreaterEqual(pages, 2, tool("pdfinfo"))
        text = tool("pdftotext", "-")
        self.assertIn("Quarterly report", text)
        self.assertIn("季度报告 第二版", text)
        self.assertIn("The opening letter.", text)
        self.assertIn("第二封信的正文。", text)
        for toolbar in ("Print / Save as PDF", "Close", "Loading"):
            self.assertNotIn(toolbar, text)
        self.assertRegex(tool("pdffonts"), r"(?i)wenquanyi|microhei|wqy")


if __name__ == "__main__":
    unittest.main()
