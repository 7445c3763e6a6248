"""The wizard's account screens and check in a real display against the test kit's Dovecot: a backup as
a new user enters it, a wrong password, a move between two mailboxes and quitting with the job unsaved.
Screenshots of discovery, a provider's guide and the check's results in light and dark go to
test-artifacts/."""

import tempfile
import unittest
from pathlib import Path

from harness import FreshAppTestCase, MailServer, enter_account, wait_until

PAGE = "korvanta://localhost/index.html"
SOURCE = "src@e2e.korvanta"
DESTINATION = "dst@e2e.korvanta"
AUTH_FAILED = "The sign-in was not accepted."


class AccountScreens(FreshAppTestCase):
    @classmethod
    def setUpClass(cls):
        cls.mail = MailServer({"src": "src-pass", "dst": "dst-pass"},
                              [("src", "INBOX", 3), ("src", "Work", 2), ("dst", "INBOX", 1)])

    @classmethod
    def tearDownClass(cls):
        cls.mail.stop()

    def theme(self, dark):
        self.app.js("document.documentElement.classList.toggle('dark', arguments[0]);", dark)

    def screenshots(self, name):
        for dark in (False, True):
            self.theme(dark)
            self.app.screenshot(f"accounts-{name}-{'dark' if dark else 'light'}.png")
        self.theme(False)

    def enter_server(self, email, user, password):
        enter_account(self.app, self.mail, email, user, password)

    def start_job(self, tile):
        self.app.click(f"[data-testid='task-tile-{tile}']")
        self.app.wait_for("[data-testid='source-screen']")
        self.app.click("[data-testid='enter-manually']")

    def test_a_new_backup_is_connected_and_checked(self):
        app = self.app
        self.start_job("backup")
        self.enter_server(SOURCE, "src", "src-pass")
        app.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='source-connected']", timeout=30)
        self.assertIn(SOURCE, app.text("[data-testid='source-connected']"))
        # The folder starts as "Korvanta" in the documents folder; the scripted dialog picks another.
        wait_until(lambda: app.js("return document.getElementById('local-folder-path').value").endswith("/Korvanta"),
                   what="the default folder")
        target = Path(tempfile.mkdtemp(prefix="target-", dir=self.home.root))
        app.answer_dialogs([str(target)])
        app.click("[data-testid='browse-folder']")
        wait_until(lambda: str(target) in (app.text("[data-testid='final-path']") or ""), what="the chosen folder")
        self.assertIn(f"{target}/backup-{SOURCE}-eml", app.text("[data-testid='final-path']"))
        self.assertEqual([d["kind"] for d in app.dialog_log()][-1:], ["folder"])
        app.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='preflight-results']", timeout=30)
        self.assertIn("connected", app.text("[data-testid='source-line']"))
        self.assertIn("writable", app.text("[data-testid='local-line']"))
        self.assertEqual(app.text("[data-testid='total-messages']"), "5")
        rows = app.js("return [...document.querySelectorAll('[data-testid=folder-row]')].map((r) => r.textContent)")
        self.assertTrue(any(row.startswith("INBOX3") for row in rows), rows)
        self.assertTrue(any(row.startswith("Work2") for row in rows), rows)
        self.assertIn(str(target), app.text("[data-testid='output-dir']"))
        self.assertTrue(app.js("return !document.querySelector('[data-testid=nav-next]').disabled"))
        self.screenshots("preflight")

    def test_every_port_and_encryption_choice_fits_whole_at_the_default_width(self):
        app = self.app
        app.use_locale("de")
        self.start_job("backup")
        app.wait_for("#account-encryption")
        # each option's text in the select's font, against the room the select gives it beside its arrow
        cut = app.js("""
            const canvas = document.createElement("canvas").getContext("2d");
            return ["#account-port", "#account-encryption"].flatMap((css) => {
              const select = document.querySelector(css);
              const style = getComputedStyle(select);
              canvas.font = `${style.fontSize} ${style.fontFamily}`;
              const room = select.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
              return [...select.options].filter((o) => canvas.measureText(o.text).width > room).map((o) => o.text);
            });""")
        self.assertEqual(app.rect()["width"], 900)
        self.assertEqual(cut, [])
        app.screenshot("accounts-form-de.png")

    def test_the_documents_folder_and_joined_paths(self):
        app = self.app
        self.assertEqual(app.shell("path:resolve_directory", {"directory": "document"}),
                         {"ok": str(self.home.root / "Documents")})
        self.assertEqual(app.shell("path:resolve_directory", {"directory": "music"}), {"error": "Unknown folder: music"})
        self.assertEqual(app.shell("path:join", {"paths": ["/a", "b", "c.txt"]}), {"ok": "/a/b/c.txt"})
        self.assertEqual(app.shell("path:join", {"paths": ["a", "/b"]}), {"ok": "/b"})
        self.assertIn("error", app.shell("path:join", {"paths": ["a", 1]}))

    def test_a_wrong_password_shows_the_sign_in_text_and_stays(self):
        app = self.app
        self.start_job("backup")
        self.enter_server(SOURCE, "src", "wrong")
        app.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='connection-error']", timeout=30)
        self.assertIn(AUTH_FAILED, app.text("[data-testid='connection-error']"))
        self.assertTrue(app.exists("[data-testid='source-screen']"))

    def test_discovery_and_a_provider_guide(self):
        app = self.app
        app.click("[data-testid='task-tile-backup']")
        app.wait_for("[data-testid='address-field']")
        app.type("[data-testid='address-field']", "anna@gmail.com")
        app.click("[data-testid='address-continue']")
        app.wait_for("[data-testid='discovery-lines']")
        self.screenshots("discovery")
        app.wait_for("[data-testid='provider-help']")
        self.assertEqual(app.js("return document.getElementById('account-host').value"), "imap.gmail.com")
        self.screenshots("provider-guide")

    def test_a_move_finds_mail_in_the_destination_and_quitting_asks_to_save(self):
        app = self.app
        self.start_job("migration")
        self.enter_server(SOURCE, "src", "src-pass")
        app.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='destination-screen']", timeout=30)
        app.click("[data-testid='enter-manually']")
        self.enter_server(DESTINATION, "dst", "dst-pass")
        app.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='preflight-results']", timeout=30)
        self.assertIn("connected", app.text("[data-testid='destination-line']"))
        self.assertIn("1 email", app.text("[data-testid='destination-has-mail']"))
        app.command("test_request_close", {"label": "main"})
        app.wait_for("[data-testid='quit-dialog']")
        self.assertTrue(app.exists("[data-testid='quit-save']"))
        app.click_to_leave("[data-testid='quit-discard']")
        self.assertEqual(app.exit_status(), 0)


if __name__ == "__main__":
    unittest.main()
