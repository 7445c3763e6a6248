"""The Open & Search page in the real explorer window: the mail files of a picked folder listed and
read (screenshots of a message in light, dark and large view are kept), an encrypted archive and a ZIP
backup made by the program's own commands opened and read, and the calendar of an OST and the contacts
of an OLM exported through the save dialog and read back by Python's own libraries."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile
from datetime import datetime, timedelta, timezone
from email.utils import format_datetime
from pathlib import Path

from harness import App, Home, wait_until
from test_explorer_windows import x_windows

FRONTEND = Path(__file__).resolve().parents[2] / "frontend"
SAMPLE_MSG = FRONTEND / "node_modules" / "msg-parser" / "test" / "Top level email.msg"
SAMPLE_OST = FRONTEND / "node_modules" / "pst-extractor" / "example" / "testdata" / "pstextractortest@outlook.com.ost"
# Clicks the first button whose text is this one, inside `scope`.
CLICK = """
const [scope, text] = arguments;
const button = [...document.querySelectorAll(scope + " button")].find((b) => b.textContent.trim() === text);
if (!button) return false;
button.click();
return true;
"""
EML = "From: Anna Berg <anna@example.org>\nTo: Ben <ben@example.org>\nSubject: Single letter\n" \
      "Date: Tue, 02 Jan 2024 09:00:00 +0000\n\nThe letter's own text.\n"


def mbox(subject):
    return "".join(f"From x@example.org Mon Jan  1 10:00:00 2024\nFrom: Carl <carl@example.org>\nSubject: {subject} {n}\n"
                   f"Date: Mon, 01 Jan 2024 1{n}:00:00 +0000\n\nBody {n}\n\n" for n in (1, 2))


MBOX = mbox("Boxed")
VAULT_PASSWORD = "vault-pass-2024!"
# The list's rows: how many are drawn, how many of them are at least partly in view, and whether the page
# itself (rather than the list) can scroll.
LIST_VIEW = """
const list = document.querySelector("[data-testid=message-list]");
const box = list.getBoundingClientRect();
const rows = [...list.querySelectorAll("[role=listitem]")];
const inView = rows.filter((r) => { const b = r.getBoundingClientRect(); return b.bottom > box.top && b.top < box.bottom; });
return {drawn: rows.length, inView: inView.length, listHeight: box.height, listTop: list.scrollTop,
        pageOverflow: document.scrollingElement.scrollHeight - innerHeight, pageTop: document.scrollingElement.scrollTop,
        last: rows.length ? rows[rows.length - 1].textContent : ""};
"""
# What is drawn at the search field's middle, and the toolbar's place and background.
TOOLBAR = """
const bar = document.querySelector("[data-testid=mail-view] [role=toolbar]");
const field = document.querySelector("[data-testid=mail-search]").getBoundingClientRect();
const hit = document.elementFromPoint(field.left + field.width / 2, field.top + field.height / 2);
return {top: bar.getBoundingClientRect().top, background: getComputedStyle(bar).backgroundColor,
        onTop: hit === document.querySelector("[data-testid=mail-search]")};
"""
# Notes the time from the next click to the frame in which the reader shows the clicked row's subject.
TIME_OPENING = """
window.__opened = null;
document.addEventListener("click", (event) => {
  const row = event.target.closest("[data-testid=message-list] button[data-index]");
  if (!row) return;
  const subject = row.children[1].textContent, start = performance.now();
  const look = () => {
    const shown = document.querySelector("[data-testid=reader-message] h2, [data-testid=reader-message] h1");
    if (shown && shown.textContent.includes(subject)) window.__opened = performance.now() - start;
    else requestAnimationFrame(look);
  };
  look();
}, {capture: true, once: true});
"""


def window_titles():
    """The titles of the display's top-level windows, as the window manager reads them (UTF-8)."""
    titles = set()
    for window in x_windows():
        named = subprocess.run(["xprop", "-id", window, "_NET_WM_NAME"], capture_output=True, text=True,
                               env={**os.environ, "LC_ALL": "C.UTF-8"}).stdout
        titles.update(re.findall(r'= "(.*)"$', named, re.M))
    return titles


def numbered_mbox_text(count):
    """An MBOX of `count` small messages "Message 00000" … dated a minute apart, the highest the newest."""
    start = datetime(2024, 1, 1, tzinfo=timezone.utc)
    return "".join(f"From x@example.org Mon Jan  1 00:00:00 2024\nFrom: Sender {n} <s{n}@example.org>\n"
                   f"To: You <you@example.org>\nSubject: Message {n:06d}\n"
                   f"Date: {format_datetime(start + timedelta(minutes=n))}\n\nText of message {n}.\n\n"
                   for n in range(count))


def numbered_mbox(path, count):
    Path(path).write_text(numbered_mbox_text(count))


def bodies_mbox(path, count, word, at):
    """An MBOX of `count` messages with long bodies of many distinct words (their texts take the index a
    while); only message `at` holds `word` in its body."""
    with open(path, "w") as out:
        for n in range(count):
            body = " ".join(f"w{n}x{i} lorem{i % 97}" for i in range(600))
            if n == at:
                body += f" {word}"
            out.write(f"From x@example.org Mon Jan  1 00:00:00 2024\nFrom: Sender {n} <s{n}@example.org>\n"
                      f"Subject: Report {n:05d}\nDate: Mon, 01 Jan 2024 10:00:00 +0000\n\n{body}\n\n")


def eml(subject, body="Text.", attachment=False):
    """An EML message; with `attachment`, a multipart/mixed one with a small file."""
    head = f"From: Anna Berg <anna@example.org>\nTo: Ben <ben@example.org>\nSubject: {subject}\n" \
           "Date: Tue, 02 Jan 2024 09:00:00 +0000\n"
    if not attachment:
        return f"{head}\n{body}\n"
    return (f"{head}MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n--b\n"
            f"Content-Type: text/plain\n\n{body}\n--b\nContent-Type: text/plain; name=a.txt\n"
            "Content-Disposition: attachment; filename=a.txt\n\nfile\n--b--\n")


# Where the notices, the page-size control and the list's rows stand, as a user would check them.
LAYOUT = """
const inside = (b) => b.left >= 0 && b.right <= innerWidth && b.top >= 0 && b.bottom <= innerHeight;
const notices = [...document.querySelectorAll("[data-notice-id], [data-testid=explorer-notes] > div")];
const closers = notices.map((n) => n.querySelector("button[aria-label]"));
const size = document.querySelector("[data-testid=mail-page-size]");
const box = size && size.getBoundingClientRect();
const clip = document.querySelector("[data-testid=row-attachment]");
const row = clip && clip.parentElement.querySelector("[data-testid=row-subject]");
const current = document.querySelector("[data-testid=message-list] button[aria-current=true]");
const other = document.querySelector("[data-testid=message-list] button:not([aria-current])");
const background = (e) => e && getComputedStyle(e.closest("[role=listitem]")).backgroundColor;
return {
  notices: notices.length,
  noticesInside: notices.every((n) => inside(n.getBoundingClientRect())),
  closersInside: closers.every((c) => c && inside(c.getBoundingClientRect())),
  sizeOnTop: !box || document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2) === size,
  clipWidth: clip ? clip.getBoundingClientRect().width : null,
  subjectCut: row ? row.scrollWidth > row.clientWidth && getComputedStyle(row).textOverflow === "ellipsis" : null,
  currentStandsOut: !!current && !!other && background(current) !== background(other),
};
"""


def python_oracle(script, path):
    """Runs `script` under the system Python (its Debian libraries) with the file's path; answers its output."""
    return subprocess.run(["/usr/bin/python3", "-c", script, str(path)], capture_output=True, text=True,
                          check=True, timeout=60).stdout.strip()


class ExplorerPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = Home()
        cls.app = App(cls.home)
        cls.main = cls.app.current_handle()
        cls.explorer = cls.app.open_window("explorer")

    @classmethod
    def tearDownClass(cls):
        cls.app.close()
        cls.home.remove()

    def setUp(self):
        self.app.switch_to(self.explorer)
        self.app.navigate("korvanta://localhost/explorer.html")
        self.app.wait_for_page()
        self.app.wait_for("[data-testid=explorer-page]")

    def folder(self, name, files):
        folder = self.home.root / name
        folder.mkdir()
        for file_name, content in files.items():
            if isinstance(content, Path):
                shutil.copyfile(content, folder / file_name)
            else:
                (folder / file_name).write_bytes(content if isinstance(content, bytes) else content.encode())
        return folder

    def click(self, scope, text):
        wait_until(lambda: self.app.js(CLICK, scope, text), timeout=20, what=f'the button "{text}"')

    def open_folder(self, folder):
        self.app.answer_dialogs([str(folder)])
        self.click("header", "Open folder")

    def listed(self):
        return self.app.text("[data-testid=message-list]") or ""

    def wait_opened(self, names, timeout=20):
        wait_until(lambda: f"{names} opened" in (self.app.text("[data-testid=mail-status]") or ""), timeout=timeout,
                   what=f"{names} opened")

    def folder_menu(self):
        """The folder menu's entries as (value, name) pairs, each name without its count."""
        folders = self.app.js("return [...document.querySelectorAll('[data-testid=mail-folder] option')]"
                              ".map((o) => [o.value, o.textContent])")
        return [(value, label.rsplit(" \u00b7 ", 1)[0]) for value, label in folders]

    def show_file(self, name, subjects):
        """Chooses the opened file `name` in the folder menu (its entry ends with that name: an MBOX file
        of an opened folder is named with its folder) and waits until its list shows `subjects`."""
        self.app.choose("[data-testid=mail-folder]", next(value for value, label in self.folder_menu()
                                                          if label.endswith(name)))
        wait_until(lambda: all(subject in self.listed() for subject in subjects), what=f"the messages of {name}")

    def backup(self, name, subject):
        """A backup folder outside the explorer's reach holding one mbox of two messages `subject 1` and `2`."""
        folder = self.home.root / "backups" / name
        folder.mkdir(parents=True)
        (folder / f"{name}.mbox").write_text(mbox(subject))
        return folder

    def in_main(self, name, args):
        """Runs a command of the main window; answers its answer."""
        self.app.switch_to(self.main)
        try:
            return self.app.command(name, args)
        finally:
            self.app.switch_to(self.explorer)

    def save_export(self, kind, label, out):
        """Clicks the export button of `kind` and answers the save dialog with `out`; waits for the file."""
        self.app.answer_dialogs([str(out)])
        self.click(f"[data-export={kind}]", label)
        wait_until(lambda: out.exists() and "saved" in self.app.text("[data-testid=explorer-page]"), timeout=20,
                   what=str(out))

    def set_appearance(self, **settings):
        """Writes the appearance and language in the main window; the explorer follows them through the
        shared storage."""
        self.app.switch_to(self.main)
        self.app.js("localStorage.setItem('korvanta_settings', JSON.stringify(arguments[0]));",
                    {"firstLaunchDone": True, "locale": "en", **settings})
        self.app.switch_to(self.explorer)

    def test_a_picked_folder_lists_its_mbox_and_eml_and_opens_a_message(self):
        self.assertTrue(self.app.js("const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                                    "document.body.dispatchEvent(e); return e.defaultPrevented;"), "a context menu")
        folder = self.folder("Mail", {"inbox.mbox": MBOX, "single.eml": EML})
        self.open_folder(folder)
        self.wait_opened("inbox.mbox, Mail")
        self.show_file("inbox.mbox", ["Boxed 1", "Boxed 2"])
        self.click("[data-testid=message-list]", self.app.js(
            "return [...document.querySelectorAll('[data-testid=message-list] button')]"
            ".find((b) => b.textContent.includes('Boxed 2')).textContent.trim()"))
        wait_until(lambda: "Boxed 2" in (self.app.text("[data-testid=reader-message]") or ""), what="the open message")
        body = "return document.querySelector('[data-testid=reader-frame]')?.contentDocument?.body?.textContent ?? ''"
        wait_until(lambda: "Body 2" in self.app.js(body), what="the message's text")
        for name, settings in (("light", {"theme": "light"}), ("dark", {"theme": "dark"}),
                               ("large", {"theme": "light", "largeView": True})):
            self.set_appearance(**settings)
            wait_until(lambda: self.app.js("return document.documentElement.classList.contains('dark')")
                       == (name == "dark") and self.app.js(
                           "return document.documentElement.classList.contains('large-view')") == (name == "large"),
                       what=f"the {name} view")
            self.app.settle()
            self.app.screenshot(f"explorer-message-{name}.png")
        self.set_appearance(theme="light")

    def test_eml_files_beginning_with_a_from_line_are_listed_and_found_in_their_folder(self):
        from_line = "From anna@example.org Mon Jan  1 10:00:00 2024\n"
        folder = self.folder("Saved", {})
        (folder / "INBOX").mkdir()
        for name, text in (("1.eml", eml("Plain letter")), ("91.eml", from_line + eml("Walrus letter", "tusks")),
                           ("92.eml", from_line + eml("Narwhal letter", "horns"))):
            (folder / "INBOX" / name).write_text(text)
        self.open_folder(folder)
        self.wait_opened("Saved/INBOX")
        self.assertEqual([label for _, label in self.folder_menu()], ["Saved/INBOX"])
        self.show_file("Saved/INBOX", ["Plain letter", "Walrus letter", "Narwhal letter"])
        self.app.type("[data-testid=mail-search]", "narwhal")
        wait_until(lambda: "Narwhal letter" in self.listed() and "Walrus letter" not in self.listed(), timeout=20,
                   what="the search in the folder")

    def test_two_mbox_backups_opened_together_are_named_by_their_folders(self):
        backups = self.home.root / "Backups"
        for account in ("backup-anna-mbox", "backup-ben-mbox"):
            (backups / account / "Arbeit").mkdir(parents=True)
            (backups / account / "INBOX.mbox").write_text(mbox(f"Inbox of {account}"))
            (backups / account / "Arbeit" / "Projekte.mbox").write_text(mbox(f"Projects of {account}"))
        self.open_folder(backups)
        wait_until(lambda: "opened" in (self.app.text("[data-testid=mail-status]") or ""), timeout=20, what="opened")
        wait_until(lambda: len(self.folder_menu()) == 4, what="four entries")
        self.assertEqual(sorted(label for _, label in self.folder_menu()), [
            "Backups/backup-anna-mbox/Arbeit/Projekte.mbox", "Backups/backup-anna-mbox/INBOX.mbox",
            "Backups/backup-ben-mbox/Arbeit/Projekte.mbox", "Backups/backup-ben-mbox/INBOX.mbox"])
        self.show_file("backup-ben-mbox/INBOX.mbox", ["Inbox of backup-ben-mbox 1", "Inbox of backup-ben-mbox 2"])
        self.assertNotIn("backup-anna-mbox", self.listed())

    def test_twenty_thousand_messages_on_one_page_scroll_inside_the_list_under_the_toolbar(self):
        count = 20_000
        folder = self.folder("Large", {})
        numbered_mbox(folder / "large.mbox", count)
        self.app.js("localStorage.setItem('mv.pageSize', 'all')")
        self.addCleanup(lambda: self.app.js("localStorage.removeItem('mv.pageSize')"))
        self.app.navigate("korvanta://localhost/explorer.html")
        self.app.wait_for_page()
        self.open_folder(folder)
        self.wait_opened("large.mbox", timeout=180)
        wait_until(lambda: "Messages: 20,000" in (self.app.text("[data-testid=mail-count]") or ""), timeout=180,
                   what="all 20,000 messages listed")
        wait_until(lambda: "Message 019999" in self.listed(), what="the newest message first")
        shown = self.app.js(LIST_VIEW)
        self.assertGreater(shown["inView"], 3, shown)
        self.assertLessEqual(shown["drawn"], shown["inView"] + 8, shown)
        self.assertLessEqual(shown["pageOverflow"], 0, shown)

        self.app.js("const list = document.querySelector('[data-testid=message-list]'); list.scrollTop = list.scrollHeight;")
        wait_until(lambda: "Message 000000" in self.app.js(LIST_VIEW)["last"], what="the last message in view")
        shown = self.app.js(LIST_VIEW)
        self.assertGreater(shown["listTop"], 0, shown)
        self.assertEqual(shown["pageTop"], 0, shown)
        self.assertLessEqual(shown["drawn"], shown["inView"] + 8, shown)
        bar = self.app.js(TOOLBAR)
        self.assertTrue(bar["onTop"], bar)
        self.assertGreaterEqual(bar["top"], 0, bar)
        self.assertNotIn(bar["background"], ("transparent", "rgba(0, 0, 0, 0)"), bar)
        self.app.settle()
        self.app.screenshot("explorer-all-20000-scrolled.png")

        self.app.js(TIME_OPENING)
        self.app.click("[data-testid=message-list] [aria-posinset='19998'] button")
        opened = wait_until(lambda: self.app.js("return window.__opened"), what="the clicked message in the reader")
        self.assertIn("Message 000002", self.app.text("[data-testid=reader-message]"))
        print(f"\n20,000 messages on one page: {shown['drawn']} rows drawn, {shown['inView']} in view; "
              f"a row's click showed its message after {opened:.0f} ms", flush=True)

    def test_the_list_and_the_window_title_follow_the_chosen_language(self):
        unnamed = "From x@example.org Mon Jan  1 10:00:00 2024\nTo: Ben <ben@example.org>\n" \
                  "Date: Tue, 02 Jan 2024 10:00:00 +0000\n\nNo sender, no subject\n\n"
        self.open_folder(self.folder("Languages", {"inbox.mbox": MBOX + unnamed}))
        self.wait_opened("inbox.mbox")
        self.show_file("inbox.mbox", ["Boxed 1", "Boxed 2"])
        self.addCleanup(self.set_appearance, theme="light")
        words = {"zh": ("打开与搜索", "（未知）", "（无主题）", "标记邮件：Boxed 1", "inbox.mbox"),
                 "tr": ("Aç ve Ara", "(bilinmiyor)", "(konu yok)", "İletiyi işaretle: Boxed 1", "inbox.mbox"),
                 "en": ("Open & Search", "(unknown)", "(no subject)", "Mark message: Boxed 1", "inbox.mbox opened.")}
        for locale in ("zh", "en", "tr"):
            title, sender, subject, mark, status = words[locale]
            self.set_appearance(theme="light", locale=locale)
            wait_until(lambda: subject in self.listed() and sender in self.listed(), what=f"the rows in {locale}")
            self.assertTrue(self.app.exists(f"[data-testid=message-list] input[aria-label='{mark}']"), locale)
            self.assertIn(status, self.app.text("[data-testid=mail-status]"))
            wait_until(lambda: title in window_titles(), what=f"the title {title}")
            if locale != "en":
                self.app.settle()
                self.app.screenshot(f"explorer-list-{locale}.png")

    def test_a_body_word_typed_while_the_texts_are_indexed_is_found_once_they_are(self):
        folder = self.folder("Indexed", {})
        # The word is in the last message, whose text is read last: until then nothing can be found. The texts
        # are many, so that reading them outlasts the typing by seconds even on a fast machine.
        bodies_mbox(folder / "INBOX.mbox", 4000, "zebracornish", 3999)
        self.open_folder(folder)
        wait_until(lambda: self.app.exists("[data-testid=mail-search]"), timeout=60, what="the search field")
        self.app.type("[data-testid=mail-search]", "zebracornish")
        progress = set()
        empty = set()  # what the list says while it has found nothing

        def found():
            progress.add((self.app.text("[data-testid=mail-progress]") or "").split(" …")[0])
            said = self.app.text("[data-testid=mail-empty]")
            if said and said not in empty:
                empty.add(said)
                if said.startswith("Searching"):
                    self.app.screenshot("explorer-still-searching.png")
            return "Results: 1" in (self.app.text("[data-testid=mail-count]") or "") and "Report 03999" in self.listed()

        wait_until(found, timeout=120, what="the message found once its text is indexed")
        self.assertIn("Building full-text search", progress, "the query was typed while the texts were indexed")
        # While the texts are read the list says it is still searching, never that nothing was found.
        self.assertNotIn("Nothing found.", empty)
        self.assertTrue(any(said.startswith("Searching \u2026 ") for said in empty), empty)
        wait_until(lambda: self.app.text("[data-testid=mail-progress]") == "", timeout=180, what="the index done")
        self.assertIn("Results: 1", self.app.text("[data-testid=mail-count]"))
        self.app.type("[data-testid=mail-search]", "lorem3 zebracorn")
        wait_until(lambda: "Report 03999" in self.listed() and "Results: 1" in self.app.text("[data-testid=mail-count]"),
                   what="a fresh search's same answer")

    def test_notices_marks_rows_and_the_first_folder_a_new_user_meets(self):
        """Opens a backup of EML folders with a long-named unreadable PST and an MBOX, marks the MBOX and
        shows the EML inbox, in English and German: the status line names the folders, the inbox is shown
        first, the bar counts the marks of the other folder, the notice stays inside the window beside the
        page-size control, the open row stands out and a long subject is cut beside its clip. Every step is
        looked at (and photographed) before what went wrong is told."""
        long_name = "TestCase_" + "AddingBulkMessagesWithImprovedPerformance" * 3 + ".pst"
        subject = "A subject long enough to fill the list's column many times over " * 3
        folder = self.folder("Backup", {long_name: "not a personal folders file", "Kept.mbox": numbered_mbox_text(45)})
        for name, files in (("Alt 2010", {"1.eml": eml("Old letter")}),
                            ("INBOX", {f"{n}.eml": eml(subject if n == 1 else f"Letter {n}", attachment=n == 1)
                                       for n in range(1, 4)})):
            (folder / name).mkdir()
            for file_name, text in files.items():
                (folder / name / file_name).write_text(text)
        self.app.js("localStorage.setItem('mv.pageSize', 'all')")
        self.addCleanup(lambda: self.app.js("localStorage.removeItem('mv.pageSize')"))
        self.addCleanup(self.set_appearance, theme="light")
        problems = []

        def expect(ok, what):
            if not ok:
                problems.append(what)

        def shows(css, text, timeout=10):
            try:
                return wait_until(lambda: text in (self.app.text(css) or ""), timeout=timeout, what=text)
            except AssertionError:
                return False

        words = {"en": ("Open folder", "opened.", "Kept.mbox, Backup/Alt 2010, Backup/INBOX opened.",
                        "45 marked, 45 of them in other folders"),
                 "de": ("Ordner öffnen", "geöffnet.", "Kept.mbox, Backup/Alt 2010, Backup/INBOX geöffnet.",
                        "45 markiert, davon 45 in anderen Ordnern")}
        for locale, (button, opened, named, marked) in words.items():
            self.set_appearance(theme="light", locale=locale)
            self.app.navigate("korvanta://localhost/explorer.html")
            self.app.wait_for_page()
            self.app.answer_dialogs([str(folder)])
            self.click("header", button)
            shows("[data-testid=mail-status]", opened, timeout=30)
            wait_until(lambda: self.app.exists("[data-notice-id]"), what="the read error")
            self.app.settle()
            self.app.screenshot(f"explorer-opened-{locale}.png")
            expect(shows("[data-testid=mail-status]", named, timeout=1), f"{locale}: the status line names the folders")
            expect(self.app.js("return document.querySelector('[data-testid=mail-folder]')"
                               ".selectedOptions[0].textContent.startsWith('Backup/INBOX')"), f"{locale}: the inbox first")
            self.show_file("Kept.mbox", ["Message 000044"])
            self.app.click("[data-testid=mail-mark-all]")
            shows("[data-testid=mail-marks]", "45")
            self.app.settle()
            self.app.screenshot(f"explorer-marked-mbox-{locale}.png")
            beside_pager = self.app.js(LAYOUT)
            expect(beside_pager["sizeOnTop"] and beside_pager["notices"] == 1, f"{locale}: the page size free {beside_pager}")
            self.show_file("Backup/INBOX", ["Letter 2"])
            expect(shows("[data-testid=mail-marks]", marked), f"{locale}: {marked}")
            self.app.click("[data-testid=message-list] [aria-posinset='1'] button")
            self.app.settle()
            self.app.screenshot(f"explorer-marks-elsewhere-{locale}.png")
            layout = self.app.js(LAYOUT)
            expect(layout["noticesInside"] and layout["closersInside"], f"{locale}: the notice inside {layout}")
            expect((layout["clipWidth"] or 0) > 8 and layout["subjectCut"], f"{locale}: the clip and the cut {layout}")
            expect(layout["currentStandsOut"], f"{locale}: the open row stands out {layout}")
            if layout["closersInside"]:
                self.app.click("[data-notice-id] button[aria-label]")
                expect(self.app.js("return !document.querySelector('[data-notice-id]')"), f"{locale}: the notice closed")
        self.assertEqual(problems, [])

    def test_an_encrypted_archive_in_a_picked_folder_decrypted_and_its_mail_opened(self):
        folder = self.folder("Vaulted", {"inbox.mbox": MBOX})
        vault = folder / "backup.kovault"
        made = self.in_main("create_encrypted_archive", {
            "sourceDir": str(self.backup("saved", "Vaulted")), "outputPath": str(vault), "password": VAULT_PASSWORD,
            "sourceEmail": "carl@example.org", "folders": ["INBOX"]})
        self.assertEqual(made, {"ok": {"recoveryCode": None, "skipped": {"count": 0, "names": []}}})
        self.app.switch_to(self.main)
        self.app.listen("explorer-plain-folder")
        self.app.switch_to(self.explorer)

        self.open_folder(folder)
        self.wait_opened("inbox.mbox")
        self.assertEqual(self.app.text("[data-testid=explorer-archive] span"), "backup.kovault")
        self.assertFalse(self.app.exists("[data-testid=vault-dialog]"))
        self.show_file("inbox.mbox", ["Boxed 1", "Boxed 2"])
        self.click("[data-testid=explorer-archive]", "Open")
        self.app.wait_for("[data-testid=vault-dialog] input")
        self.app.settle()
        self.app.type("[data-testid=vault-dialog] input", "not-the-password")
        self.app.click("[data-testid=archive-start]")
        wait_until(lambda: self.app.text("[data-testid=archive-error]") == "Wrong password or corrupted file.",
                   timeout=30, what="the wrong password's error")
        self.assertEqual(self.app.js("return document.querySelector('[data-testid=vault-dialog] input').value"),
                         "not-the-password")
        self.app.type("[data-testid=vault-dialog] input", VAULT_PASSWORD)
        self.app.click("[data-testid=archive-start]")
        output = folder / "backup"
        note = f"The decrypted emails now lie unencrypted in “{output}” – delete the folder when you are done."
        wait_until(lambda: note in (self.app.text("[data-testid=explorer-notes]") or ""), timeout=60,
                   what="the warning note")
        self.wait_opened("saved.mbox")
        self.assertFalse(self.app.exists("[data-testid=vault-dialog]"))
        self.assertFalse(self.app.exists("[data-testid=explorer-archives]"))
        self.show_file("saved.mbox", ["Vaulted 1", "Vaulted 2"])
        self.app.switch_to(self.main)
        try:
            self.assertEqual(self.app.heard("explorer-plain-folder"), [{"path": str(output)}])
        finally:
            self.app.switch_to(self.explorer)

    def test_a_picked_archive_decrypted_with_its_recovery_code(self):
        vault = self.folder("Recoverable", {}) / "saved.kovault"
        made = self.in_main("create_encrypted_archive", {
            "sourceDir": str(self.backup("recovered", "Recovered")), "outputPath": str(vault),
            "password": VAULT_PASSWORD, "sourceEmail": "carl@example.org", "folders": ["INBOX"], "recovery": True})
        code = made["ok"]["recoveryCode"]
        self.app.answer_dialogs([[str(vault)]])
        self.click("header", "Open files")
        wait_until(lambda: self.app.text("[data-testid=vault-dialog] [data-testid=archive-name]") == "saved.kovault",
                   what="the archive's dialog")
        self.app.settle()
        self.app.paste("[data-testid=vault-dialog] input", code)
        wait_until(lambda: self.app.exists("[data-testid=recovery-use]"), what="the recovery panel")
        self.assertEqual(self.app.js("return document.querySelector('[data-testid=vault-dialog] input').value"), "")
        self.app.click("[data-testid=recovery-use]")
        wait_until(lambda: self.app.js("return document.querySelector('[data-testid=vault-dialog] input').value")
                   == VAULT_PASSWORD, timeout=30, what="the recovered password")
        self.app.click("[data-testid=archive-start]")
        self.wait_opened("recovered.mbox", timeout=60)
        self.show_file("recovered.mbox", ["Recovered 1", "Recovered 2"])

    def test_a_zip_backup_picked_unpacked_and_its_mail_opened(self):
        folder = self.folder("Zipped", {})
        archive = folder / "backup.zip"
        self.assertEqual(self.in_main("create_zip_archive", {"sourceDir": str(self.backup("zipped", "Zipped")),
                                                             "outputPath": str(archive)}),
                         {"ok": {"skipped": {"count": 0, "names": []}}})
        self.app.answer_dialogs([[str(archive)]])
        self.click("header", "Open files")
        wait_until(lambda: self.app.text("[data-testid=zip-dialog] [data-testid=archive-name]") == "backup.zip",
                   what="the ZIP dialog")
        self.app.settle()
        self.app.click("[data-testid=archive-start]")
        self.wait_opened("zipped.mbox", timeout=30)
        self.assertFalse(self.app.exists("[data-testid=zip-dialog]"))
        self.show_file("zipped.mbox", ["Zipped 1", "Zipped 2"])

    def test_a_zip_entry_whose_name_the_disk_refuses_is_named_in_a_warning(self):
        folder = self.folder("Refused", {})
        archive = folder / "long.zip"
        with zipfile.ZipFile(archive, "w") as z:
            z.writestr("kept.mbox", MBOX)
            z.writestr("x" * 300 + ".eml", "a name longer than a file system takes")
        self.app.answer_dialogs([[str(archive)]])
        self.click("header", "Open files")
        self.app.wait_for("[data-testid=zip-dialog] [data-testid=archive-start]")
        self.app.settle()
        self.app.click("[data-testid=archive-start]")
        self.wait_opened("kept.mbox", timeout=30)
        note = ("1 file was not unpacked because the disk refuses its name (too long or with characters it does not "
                f"allow): {'x' * 200}")
        self.assertEqual(self.app.text("[data-testid=explorer-notes] [role=status]"), note)

    def test_the_source_of_an_msg_says_it_was_generated_and_saves_as_eml(self):
        self.open_folder(self.folder("Outlook mail", {"sample.msg": SAMPLE_MSG}))
        self.wait_opened("sample.msg")
        wait_until(lambda: "Top level email" in self.listed(), what="the MSG's message")
        self.click("[data-testid=message-list]", self.app.js(
            "return [...document.querySelectorAll('[data-testid=message-list] button')]"
            ".find((b) => b.textContent.includes('Top level email')).textContent.trim()"))
        self.click("[data-testid=reader]", "Source")
        wait_until(lambda: "Generated from the file" in (self.app.text("[data-testid=reader-source]") or ""),
                   what="the generated source's note")
        shown = self.app.text("[data-testid=reader-source-text]")
        self.assertIn("Subject: Top level email", shown)
        out = self.home.root / "top.eml"
        self.app.answer_dialogs([str(out)])
        self.click("[data-testid=reader-source]", "Save as .eml")
        wait_until(lambda: out.exists() and out.stat().st_size > 0, what=str(out))
        self.assertEqual(out.read_bytes().decode().replace("\r\n", "\n"), shown.replace("\r\n", "\n"))
        # The page says where the file went.
        saved = f"Saved \u201ctop.eml\u201d in {self.home.root}."
        wait_until(lambda: saved in (self.app.text("[data-testid=explorer-notes]") or ""), what="the saved notice")
        self.app.settle()
        self.app.screenshot("explorer-saved-eml.png")

    def test_the_calendar_of_an_ost_reached_from_its_folder_row_and_saved_as_icalendar(self):
        self.open_folder(self.folder("Outlook", {"mailbox.ost": SAMPLE_OST}))
        wait_until(lambda: "mailbox.ost" in (self.app.text("[data-testid=mail-status]") or ""), timeout=60,
                   what="the opened OST")
        # The folder row's note of the items that are not mail leads to them.
        self.click("[data-testid=mail-outlook-skipped]", "Show contacts & calendar")
        wait_until(lambda: "events: 169," in self.app.text("[data-testid=explorer-page]"), timeout=120,
                   what="the OST's 169 events")
        out = self.home.root / "calendar.ics"
        self.save_export("events", "iCalendar (.ics)", out)
        count = python_oracle("import sys, icalendar\ncal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                              "print(len(cal.walk('VEVENT')))", out)
        self.assertEqual(count, "169")

    def test_an_olm_lists_its_mail_and_saves_its_contacts_as_vcard(self):
        made = Path(tempfile.mkdtemp(prefix="olm-", dir=self.home.root))
        subprocess.run(["/usr/bin/python3", str(FRONTEND / "src" / "test" / "make_olm.py"), str(made)], check=True,
                       timeout=60)
        self.open_folder(self.folder("Mac", {"accounts.olm": made / "accounts.olm"}))
        wait_until(lambda: "accounts.olm" in (self.app.text("[data-testid=mail-status]") or ""), timeout=30,
                   what="the opened OLM")
        wait_until(lambda: "Anna Berg" in self.listed(), timeout=30, what="the OLM's messages")
        self.click("header", "Contacts & calendar")
        wait_until(lambda: "read. Contacts:" in self.app.text("[data-testid=explorer-page]"), timeout=60,
                   what="the OLM's items")
        out = self.home.root / "contacts.vcf"
        self.save_export("contacts", "vCard (.vcf)", out)
        names = json.loads(python_oracle(
            "import sys, json, vobject\n"
            "print(json.dumps([c.fn.value for c in vobject.readComponents(open(sys.argv[1], encoding='utf-8').read())]))",
            out))
        self.assertIn("Anna Berg", names)
        self.assertIn("Ben Kaya", names)
        self.assertTrue(all(names), names)


if __name__ == "__main__":
    unittest.main()
