"""The "Open & Search" window keeps a mail's sender from learning that it was read, printed or that its
links were followed, in the real program: remote images in every spelling the browser reads as an
address stay unfetched while the mail is read, printed and saved as a PDF (the print even after "Load
images"), and clicked links reach the default handler whole without the program connecting to them."""

import subprocess
import unittest

from harness import App, Home, wait_until
from test_explorer_safety import FRAME_SETTLED, FRAME_TEXT, Listener, written_size

LINKS_TAKEN = """
const inner = document.querySelector("[data-testid=reader-frame]").contentDocument;
const here = inner.URL.split("#")[0] + "#";
return [...inner.querySelectorAll("a[href]")].every((link) => link.getAttribute("href").startsWith(here));
"""


def mail(subject, html):
    return (f"From: Mallory <mallory@example.com>\r\nTo: you@example.com\r\nSubject: {subject}\r\n"
            "Date: Tue, 05 Mar 2024 10:00:00 +0000\r\nMIME-Version: 1.0\r\n"
            "Content-Type: text/html; charset=utf-8\r\n\r\n" + html.replace("\n", "\r\n") + "\r\n")


def spelled_images(port):
    """An image in each spelling of a remote address that the browser's URL and CSS parsers accept."""
    h = f"127.0.0.1:{port}"
    return mail("Pictures of the trip", f"""<!doctype html><html><head>
<style>p.escaped {{ background: \\75 rl(ht\\74 tps://{h}/escaped.png); min-height: 40px }}</style>
</head><body><p>Letter with pictures.</p>
<img src="https:{h}/no-slashes.png" width="20" height="20">
<img src="https:\\\\{h}/backslashes.png" width="20" height="20">
<img src="ht&#9;tps://{h}/tab.png" width="20" height="20">
<img src="ht&#10;tps://{h}/newline.png" width="20" height="20">
<p class="escaped">Escaped url.</p>
<p style='background-image: image-set("https://{h}/image-set.png" 1x); min-height: 40px'>Image set.</p>
<ul style="list-style-image: url(https:{h}/list.png)"><li>List item.</li></ul>
<table background="https:{h}/table.png" width="200" height="40"><tr><td>Table cell.</td></tr></table>
</body></html>""")


class ExplorerPrivacy(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.app = App(self.home)
        self.mail = self.home.root / "Mail"
        self.mail.mkdir()
        self.explorer = None
        self.print_window = None

    def tearDown(self):
        self.app.close()
        self.home.remove()

    def open_message(self, subject, text):
        """Opens the explorer on the mail folder and shows its one message."""
        self.app.open_window("explorer", "explorer.html")
        self.explorer = self.app.current_handle()
        self.app.wait_for("[data-testid=explorer-empty] .btn-secondary", timeout=30)
        self.app.answer_dialogs([str(self.mail)])
        self.app.click("[data-testid=explorer-empty] .btn-secondary")
        wait_until(lambda: subject in (self.app.text("[data-testid=message-list]") or ""), timeout=30, what="the message")
        self.show_message(subject, text)

    def show_message(self, subject, text):
        """Shows the listed message with this subject."""
        row = self.app.js("return [...document.querySelectorAll('[data-testid=message-list] [role=listitem]')]"
                          ".find((r) => r.textContent.includes(arguments[0])).getAttribute('aria-posinset')", subject)
        self.app.click(f"[data-testid=message-list] [role=listitem][aria-posinset='{row}'] button")
        wait_until(lambda: text in self.app.js(FRAME_TEXT), timeout=20, what="the message's body")

    def print_to_pdf(self, name):
        """Prints the shown message, saves it as a PDF and returns the PDF's text; back in the explorer."""
        handles = set(self.app.handles())
        if self.print_window:
            self.app.switch_to(self.print_window)
            self.app.js("document.body.setAttribute('data-earlier', '1')")
            self.app.switch_to(self.explorer)
        self.app.click("[data-testid=mail-print]")
        if not self.print_window:
            self.print_window = wait_until(lambda: next(iter(set(self.app.handles()) - handles), None), timeout=30,
                                           what="the print window")
        self.app.switch_to(self.print_window)
        self.app.wait_for_page()
        wait_until(lambda: self.app.js("return !document.body.hasAttribute('data-earlier') && "
                                       "document.querySelector('.mv-subject')?.textContent === 'Pictures of the trip'"),
                   timeout=20, what="the printed message")
        wait_until(lambda: self.app.exists("button.ko-print-primary"), timeout=20, what="the print bar")
        pdf = self.home.root / name
        self.app.answer_dialogs([str(pdf)])
        self.app.click("button.ko-print-primary")
        wait_until(lambda: written_size(pdf) > 0, timeout=30, what="the PDF")
        self.app.switch_to(self.explorer)
        return subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True, check=True).stdout

    def test_no_spelling_of_a_remote_image_is_fetched_when_read_or_printed(self):
        images = Listener()
        self.addCleanup(images.close)
        (self.mail / "pictures.eml").write_text(spelled_images(images.port))
        self.open_message("Pictures of the trip", "Table cell.")
        self.assertTrue(self.app.testid("reader-blocked"))
        wait_until(lambda: self.app.js(FRAME_SETTLED), what="the letter's images")
        self.assertEqual(images.count_so_far(), 0, "reading")

        # The PDF is written once the printed document has loaded: any fetch of it came before.
        self.assertIn("Letter with pictures.", self.print_to_pdf("blocked.pdf"))
        self.assertEqual(images.count_so_far(), 0, "printing")

        # Loading the images is for the reader only: the printed message still fetches none.
        self.app.js("document.querySelector('[data-testid=reader-blocked]').scrollIntoView({block: 'center'})")
        self.app.click("[data-testid=reader-blocked] button")
        wait_until(lambda: images.connections > 0, timeout=20, what="the reader's fetch of the images")
        wait_until(lambda: self.app.js(FRAME_SETTLED), timeout=40, what="the letter's images loaded")
        loaded = images.count_so_far()
        self.assertIn("Letter with pictures.", self.print_to_pdf("loaded.pdf"))
        self.assertEqual(images.count_so_far(), loaded, "printing after the images were loaded")


    def test_clicked_links_reach_the_default_handler_and_no_connection_is_made(self):
        secure, plain = Listener(), Listener()
        self.addCleanup(secure.close)
        self.addCleanup(plain.close)
        https = f"https://127.0.0.1:{secure.port}/read?id=7&lang=en#part"
        http = f"http://127.0.0.1:{plain.port}/go?to=a%20b"
        (self.mail / "links.eml").write_text(mail("Links to follow", f"""<p>Links to follow.</p>
<p><a id="secure" href="{https.replace('&', '&amp;')}">Secure link</a></p>
<p><a id="plain" href="{http}"><b>Plain link</b></a></p>
<p><a id="mail" href="mailto:anna@example.com?subject=Hi&amp;attach=/etc/passwd">Mail link</a></p>"""))
        self.open_message("Links to follow", "Links to follow.")
        # The reader takes the letter's links once its frame has loaded (the text shows before that): a
        # taken link points into the frame itself. Its document is complete a moment before its load
        # handler has run, so the test waits for the links, not for the document.
        wait_until(lambda: self.app.js(FRAME_SETTLED), what="the letter's frame loaded")
        wait_until(lambda: self.app.js(LINKS_TAKEN), what="the letter's links taken by the reader")
        self.app._session("POST", "/frame", {"id": 0})
        try:
            for n, link in enumerate(("#secure", "#plain b", "#mail"), 1):
                self.app.click(link)
                wait_until(lambda: len(self.home.opened()) >= n, what=f"the link {link} handed to the default handler")
        finally:
            self.app._session("POST", "/frame/parent", {})
        # Each link was handed on before the next was clicked: what the clicks made has been made.
        self.assertEqual(self.home.opened(), [https, http, "mailto:anna@example.com?subject=Hi"])
        self.assertEqual((secure.count_so_far(), plain.count_so_far()), (0, 0))
        self.assertEqual(len(self.app.handles()), 2)
        self.assertTrue(self.app.js("return location.href").endswith("/explorer.html"))

    def test_links_of_any_length_reach_the_handler_whole_or_not_at_all(self):
        """Links of 100,000 characters (more than the handler is given) are refused, one of 60,000 goes
        whole, and the program lives through each click; a mail link hiding a field behind an escape
        loses it."""
        fits = "https://example.com/fits?q=" + "a" * 60_000
        hidden = "mailto:anna@example.com%3Fattach=/etc/passwd?body=" + "b" * 50_000
        long_links = {"web": "https://example.com/long?q=" + "a" * 100_000,
                      "mail": "mailto:anna@example.com?subject=Hi&body=" + "a" * 100_000}
        links = "".join(f'<p><a id="{name}" href="{href}">{name}</a></p>'
                        for name, href in [*long_links.items(), ("fits", fits), ("escaped", hidden), ("short", "https://example.com/short")])
        (self.mail / "html.eml").write_text(mail("Long links", "<p>Long links.</p>" + links))
        (self.mail / "plain.eml").write_text(
            "From: Mallory <mallory@example.com>\r\nTo: you@example.com\r\nSubject: Long text\r\n"
            "Date: Mon, 04 Mar 2024 10:00:00 +0000\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
            f"Long text.\r\nhttps://example.com/text?q={'a' * 100_000}\r\nhttps://example.com/after\r\n")

        def click_all(selectors, last):
            self.app._session("POST", "/frame", {"id": 0})
            try:
                for selector in selectors:
                    self.app.js("document.querySelector(arguments[0]).scrollIntoView({block: 'center'})", selector)
                    self.app.click(selector)
            finally:
                self.app._session("POST", "/frame/parent", {})
            wait_until(lambda: last in self.home.opened(), what=f"{last} handed to the default handler")

        self.open_message("Long links", "Long links.")
        click_all(["#web", "#mail", "#fits", "#escaped", "#short"], "https://example.com/short")
        self.show_message("Long text", "Long text.")
        click_all([".mv-plain a:nth-of-type(1)", ".mv-plain a:nth-of-type(2)"], "https://example.com/after")
        self.assertCountEqual(self.home.opened(), [fits, "mailto:anna@example.com?body=" + "b" * 50_000,
                                              "https://example.com/short", "https://example.com/after"])
        self.assertFalse(self.app.status_file.exists(), "the program ended")
        self.assertTrue(self.app.js("return location.href").endswith("/explorer.html"))

    def test_a_link_followed_by_another_before_the_frame_is_drawn_still_reaches_the_handler(self):
        """Two links clicked in one go, with only the layout between them that the second click's hit test
        makes: the frame is not drawn between the two jumps, and both addresses reach the handler."""
        (self.mail / "two.eml").write_text(mail("Two links", '<p>Two links.</p><p><a id="one" href="https://example.com/one">one</a>'
                                                 ' <a id="two" href="https://example.com/two">two</a></p>'))
        self.open_message("Two links", "Two links.")
        self.app.js("const doc = document.querySelector('[data-testid=reader-frame]').contentDocument;"
                    "doc.getElementById('one').click(); void doc.body.offsetWidth; doc.getElementById('two').click();")
        both = ["https://example.com/one", "https://example.com/two"]
        wait_until(lambda: sorted(self.home.opened()) == both, what="both links handed on")
        self.assertEqual(sorted(self.home.opened()), both)


if __name__ == "__main__":
    unittest.main()
