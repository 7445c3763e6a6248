"""The explorer and print windows in the real program under a virtual display: one explorer window
with its size and title whose page opens what the main window hands over, the pickers and saving with
scripted dialogs, and printing a document to PDF from the print page."""

import re
import subprocess
import time
import unittest

from harness import App, Home, wait_until

PAGE_CALL = """
const [cmd, args] = arguments;
window.__korvantaShell.call({kind: "command", cmd, args}).then((t) => done({ok: JSON.parse(t)}),
                                                               (e) => done({error: String(e)}));
"""
# Posts bytes to a command as the page's byte calls do; answers the JSON answer or the error text.
POST_BYTES = """
const [cmd, text, headers] = arguments;
fetch("korvanta://localhost/__ipc/" + cmd, {method: "POST",
      headers: {"Content-Type": "application/octet-stream", ...headers}, body: new TextEncoder().encode(text)})
  .then(async (r) => done(r.ok ? {ok: JSON.parse(await r.text())} : {error: await r.text()}), (e) => done({error: String(e)}));
"""
READ = """
const [path] = arguments;
fetch("korvanta://localhost/__ipc/explorer_read", {method: "POST", headers: {"Content-Type": "application/json"},
      body: JSON.stringify({path, offset: 0, len: 1048576})})
  .then(async (r) => done(r.ok ? {ok: new TextDecoder().decode(await r.arrayBuffer())} : {error: await r.text()}));
"""


def x_windows():
    """The top-level windows of the display: {id: (name, width, height)}."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True, check=True).stdout
    found = {}
    for match in re.finditer(r'^\s+(0x[0-9a-f]+) "(.*)": \(.*?\)\s+(\d+)x(\d+)', tree, re.M):
        found[match[1]] = (match[2], int(match[3]), int(match[4]))
    return found


def x_window(name, width, height):
    return wait_until(lambda: next((i for i, w in x_windows().items() if w == (name, width, height)), None),
                      what=f'the window "{name}" {width}x{height}')


class ExplorerWindows(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.apps = [App(self.home)]
        self.main = self.app.current_handle()

    def tearDown(self):
        for app in self.apps:
            app.close()
        self.home.remove()

    @property
    def app(self):
        return self.apps[-1]

    def page(self, cmd, args=None):
        return self.app.ajs(PAGE_CALL, cmd, args or {})

    def open_explorer(self, title):
        """Opens the explorer from "main"; the driver goes to it once its page is drawn; answers its handle."""
        before = set(self.app.handles())
        self.assertEqual(self.app.command("open_explorer_window", {"title": title}), {"ok": None})
        handle = wait_until(lambda: next(iter(set(self.app.handles()) - before), None), what="the explorer window")
        self.app.switch_to(handle)
        self.app.wait_for_page()
        self.app.wait_for("[data-testid=explorer-page]")
        return handle

    def mail_folder(self, name):
        """A folder holding one message in `<name>.eml`."""
        folder = self.home.root / name
        folder.mkdir()
        (folder / f"{name}.eml").write_text(f"From: Anna <anna@example.com>\nSubject: Letter {name}\n\nHello\n")
        return str(folder)

    def wait_for_status(self, text):
        """Waits until the explorer's mail view's status line holds `text` (EML files are named by their folder)."""
        wait_until(lambda: text in (self.app.text("[data-testid=mail-status]") or ""), timeout=20, what=text)

    def test_one_explorer_window_with_its_size_title_and_requests(self):
        folders = {name: self.mail_folder(name) for name in ("first", "one", "two")}
        explorer = self.open_explorer("  Mail  ")
        window = x_window("  Mail  ", 1200, 800)
        hints = subprocess.run(["xprop", "-id", window, "WM_NORMAL_HINTS"], capture_output=True, text=True).stdout
        self.assertIn("minimum size: 900 by 600", hints)
        self.assertEqual(self.page("open_explorer_window", {"title": "x"}), {"error": "NOT_ALLOWED"})
        self.app.switch_to(self.main)
        self.app.command("open_explorer_window", {"title": "  Mail  ", "request": {"kind": "folder", "path": folders["first"]}})
        self.app.switch_to(explorer)
        self.wait_for_status("first opened.")
        wait_until(lambda: "Letter first" in self.app.text("[data-testid=message-list]"), what="the listed message")
        self.assertEqual(self.page("explorer_take_request"), {"ok": None})

        self.app.switch_to(self.main)
        self.assertEqual(self.app.command("open_explorer_window", {"title": "   "}), {"ok": None})
        self.assertEqual(x_windows()[window][0], "Korvanta")
        for name in ("one", "two"):
            self.app.command("open_explorer_window", {"title": "   ", "request": {"kind": "folder", "path": folders[name]}})
        self.assertEqual(len(self.app.handles()), 2)
        self.app.switch_to(explorer)
        self.wait_for_status("two opened.")

        # The size the user gave the window comes back with the next run.
        self.app.set_rect(1000, 700)
        self.app.switch_to(self.main)
        self.app.send("command", "confirm_quit")
        self.app.exit_status()
        self.apps.append(App(self.home))
        self.main = self.app.current_handle()
        self.open_explorer("Mail")
        self.assertEqual(self.app.rect()["width"], 1000)
        self.assertEqual(self.app.rect()["height"], 700)

    def test_the_welcome_tile_and_a_handed_over_archive(self):
        archive = self.home.root / "out" / "backup.kovault"
        archive.parent.mkdir()
        archive.write_bytes(b"age-encryption.org/v1\n")
        self.app.finish_first_start()
        wait_until(lambda: self.app.testid("task-tile-explorer"), what="the welcome screen")
        self.app.click("[data-testid=task-tile-explorer]")
        explorer = wait_until(lambda: next(iter(set(self.app.handles()) - {self.main}), None), what="the explorer")
        self.app.switch_to(explorer)
        self.app.wait_for_page()
        self.app.wait_for("[data-testid=explorer-page]")
        self.assertEqual(self.app.ajs(READ, str(archive)), {"error": "NOT_ALLOWED"})
        self.app.switch_to(self.main)
        self.assertEqual(self.app.command("open_explorer_window", {"title": "Korvanta",
                                                                   "request": {"kind": "archive", "path": str(archive)}}),
                         {"ok": None})
        self.app.switch_to(explorer)
        wait_until(lambda: self.app.text("[data-testid=archive-name]") == "backup.kovault", what="the archive's dialog")
        self.assertEqual(self.page("explorer_take_request"), {"ok": None})
        self.assertEqual(self.app.ajs(READ, str(archive)), {"ok": "age-encryption.org/v1\n"})

    def test_pickers_and_saving_with_scripted_dialogs(self):
        mail = self.home.root / "Mail"
        mail.mkdir()
        for name in ("a.eml", "b.pst", "c.eml", "ä.eml"):
            (mail / name).write_text(name)
        self.open_explorer("Korvanta")
        self.app.answer_dialogs([[str(mail / "a.eml"), str(mail / "b.pst")], None, None,
                                 "file://" + str(mail / "%C3%A4.eml")])
        self.assertEqual(self.page("explorer_pick_files", {"label": "   "}), {"ok": [str(mail / "a.eml"), str(mail / "b.pst")]})
        self.assertEqual(self.page("explorer_pick_files", {"label": "Mail"}), {"ok": []})
        self.assertEqual(self.page("explorer_pick_folder"), {"ok": None})
        self.assertEqual(self.page("explorer_pick_files"), {"ok": [str(mail / "ä.eml")]})
        self.assertEqual(self.app.ajs(READ, str(mail / "b.pst")), {"ok": "b.pst"})
        self.assertEqual(self.app.ajs(READ, str(mail / "ä.eml")), {"ok": "ä.eml"})
        self.assertEqual(self.app.ajs(READ, str(mail / "c.eml")), {"error": "NOT_ALLOWED"})
        first = self.app.dialog_log()[0]
        self.assertEqual(first["kind"], "open")
        self.assertEqual(first["filters"], [{"name": "E-Mail",
                                             "extensions": ["eml", "mbox", "msg", "pst", "ost", "olm", "zip", "kovault"]}])

        out = self.home.root / "out"
        out.mkdir()
        self.app.answer_dialogs([str(out / "Letter.eml")])
        self.assertEqual(self.app.ajs(POST_BYTES, "explorer_save_file", "From: a\r\n\r\nHello", {"name": "Re%3A%20a%2Fb.eml"}),
                         {"ok": str(out / "Letter.eml")})
        self.assertEqual((out / "Letter.eml").read_bytes(), b"From: a\r\n\r\nHello")
        self.assertEqual([p.name for p in out.iterdir()], ["Letter.eml"])
        save = self.app.dialog_log()[-1]
        self.assertEqual((save["kind"], save["proposedName"], save["startFolder"]),
                         ("save", "Re a b.eml", str(self.home.root / "Downloads")))

    def test_a_document_printed_to_pdf_from_the_print_page(self):
        explorer = self.open_explorer("Korvanta")
        self.app.listen("print-ready")
        before = set(self.app.handles())
        html = "<style>@page{margin:15mm 14mm}body{margin:0}</style><h1>Hi</h1><p>Body</p>"
        self.assertEqual(self.page("print_document", {"html": html, "title": ""}), {"ok": None})
        wait_until(lambda: len(self.app.heard("print-ready")) == 1, what="print-ready")
        print_window = wait_until(lambda: next(iter(set(self.app.handles()) - before), None), what="the print window")
        x_window("Korvanta", 900, 700)
        self.app.switch_to(print_window)
        self.app.wait_for_page()
        wait_until(lambda: self.app.exists("button.ko-print-primary"), what="the print bar")
        self.assertEqual(self.app.text("h1"), "Hi")
        # on the screen the message keeps the paper's margin (14 mm) and the bar spans the window
        left, bar = self.app.js("return [document.querySelector('h1').getBoundingClientRect().left,"
                                " document.querySelector('.ko-print-bar').getBoundingClientRect().left]")
        self.assertEqual((round(left), bar), (53, 0))
        self.assertEqual(self.page("print_take_document"), {"ok": None})
        pdf = self.home.root / "printed.pdf"
        self.app.answer_dialogs([str(pdf)])
        self.app.click("button.ko-print-primary")
        wait_until(lambda: pdf.exists() and pdf.stat().st_size > 0, timeout=30, what="the PDF")
        time.sleep(0.5)
        text = subprocess.run(["pdftotext", str(pdf), "-"], capture_output=True, text=True, check=True).stdout
        self.assertIn("Hi", text)
        self.assertIn("Body", text)
        for hidden in ("Print / Save as PDF", "Close", "Loading"):
            self.assertNotIn(hidden, text)
        self.app.switch_to(explorer)


if __name__ == "__main__":
    unittest.main()
