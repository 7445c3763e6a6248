"""The Open & Search page in the real explorer window: the mail files of a picked folder listed and
read (screenshots of a message in light, dark and large view are kept), an encrypted archive and a ZIP
backup made by the program's own commands opened and read, and the calendar of an OST and the contacts
of an OLM exported through the save dialog and read back by Python's own libraries."""

import json
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import App, Home, wait_until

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

    def show_file(self, name, subjects):
        """Chooses the opened file `name` in the folder menu and waits until its list shows `subjects`."""
        folders = self.app.js("return [...document.querySelectorAll('[data-testid=mail-folder] option')]"
                              ".map((o) => [o.value, o.textContent])")
        self.app.choose("[data-testid=mail-folder]", next(value for value, label in folders if label.startswith(name)))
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
        """Writes the appearance in the main window; the explorer follows it through the shared storage."""
        self.app.switch_to(self.main)
        self.app.js("localStorage.setItem('korvanta_settings', JSON.stringify(arguments[0]));",
                    {"firstLaunchDone": True, "locale": "en", **settings})
        self.app.switch_to(self.explorer)

    def test_a_picked_folder_lists_its_mbox_and_eml_and_opens_a_message(self):
        self.assertTrue(self.app.js("const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                                    "document.body.dispatchEvent(e); return e.defaultPrevented;"), "a context menu")
        folder = self.folder("Mail", {"inbox.mbox": MBOX, "single.eml": EML})
        self.open_folder(folder)
        self.wait_opened("inbox.mbox, single.eml")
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
