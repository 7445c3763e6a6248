"""What a new user meets in a real display against the test kit's Dovecot: a decrypted archive whose folder
and files are the user's alone; a destination with less than the 50 MiB a run keeps free, which the check
calls not enough and says why, and whose run is not started; a wrong password whose error, like every
field Tab reaches, stands clear of the header and the button bar at the window's smallest size; a second
backup with nothing new, whose summary says 0 copied. Screenshots of the check, the finished view, the
history and Open & Search in Spanish, Chinese, German and English go to test-artifacts/."""

import json
import os
import stat
import tempfile
import unittest
from pathlib import Path

from harness import MailServer, SmallVolume, wait_until
from test_finished import SOURCE, FinishedFlow

LOCALES = ("es", "zh", "de", "en")

# The part of the window the header and the button bar leave open, and where the element lies in it.
IN_VIEW = """
const element = arguments[0] ? document.querySelector(arguments[0]) : document.activeElement;
if (!element || element === document.body) return {where: 'nothing has focus'};
const rect = element.getBoundingClientRect();
const header = document.querySelector('header').getBoundingClientRect().bottom;
const bars = ['.wizard-actions', '[data-testid=route-footer]']
  .map((css) => document.querySelector(css)).filter((e) => e && !e.contains(element))
  .map((e) => e.getBoundingClientRect().top).filter((top) => top > 0);
const bottom = Math.min(window.innerHeight, ...bars);
const name = element.id || element.dataset.testid || element.tagName;
return {name, top: rect.top, bottom: rect.bottom, open: [header, bottom], inside: rect.top >= header && rect.bottom <= bottom};
"""


class FirstUser(FinishedFlow):
    @classmethod
    def setUpClass(cls):
        cls.mail = MailServer({"src": "src-pass"}, [("src", "INBOX", 3), ("src", "Work", 2)])

    def in_view(self, css=None):
        return self.app.js(IN_VIEW, css)

    def choose_folder(self, target):
        app = self.app
        app.answer_dialogs([str(target)])
        self.click("[data-testid='browse-folder']")
        wait_until(lambda: str(target) in (app.text("[data-testid='final-path']") or ""), what="the chosen folder")

    def backup_to_check(self, locale, target):
        """A new user's backup in `locale` into `target`, from the welcome screen to the check."""
        app = self.app
        app.use_locale(locale)
        self.click("[data-testid='task-tile-backup']")
        app.wait_for("[data-testid='source-screen']")
        self.enter_server(SOURCE, "src", "src-pass")
        app.wait_for("[data-testid='source-connected']", timeout=30)
        self.choose_folder(target)
        self.click("[data-testid='nav-next']")

    def finished_summary(self):
        return self.app.js("return Object.fromEntries([...document.querySelectorAll('[data-testid=job-summary] tr')]"
                           ".map((r) => [r.querySelector('th').textContent, r.querySelector('td').textContent]))")

    def test_1_a_decrypted_archive_is_the_users_alone(self):
        app = self.app
        folder = self.run_backup("encrypted")
        app.wait_for("[data-testid='vault-password']", timeout=60)
        app.type("[data-testid='vault-password-input']", "a long password")
        app.type("[data-testid='vault-password-confirm']", "a long password")
        self.click("[data-testid='vault-encrypt']")
        wait_until(lambda: "notice-success" in (app.js("return document.querySelector('[data-testid=vault-check]')?.className ?? ''")),
                   timeout=90, what="the passed check of the archive")
        archive = Path(str(folder) + ".kovault")
        out = Path(tempfile.mkdtemp(prefix="opened-", dir=self.home.root))
        old = os.umask(0o002)  # a private group's umask: the user's ordinary setup opens nothing by itself
        try:
            answer = app.command("decrypt_encrypted_archive",
                                 {"vaultPath": str(archive), "outputDir": str(out), "password": "a long password"})
        finally:
            os.umask(old)
        self.assertIn("ok", answer)
        opened = Path(json.loads(answer["ok"])["outputDir"])
        modes = {str(p.relative_to(opened)): stat.S_IMODE(p.lstat().st_mode) for p in [opened, *opened.rglob("*")]}
        self.assertEqual(sum(name.endswith(".eml") for name in modes), 5, modes)
        self.assertEqual({name: oct(mode) for name, mode in modes.items()
                          if mode != (0o700 if (opened / name).is_dir() else 0o600)}, {})

    def test_2_a_destination_with_less_than_50_mb_free_is_not_enough_and_the_run_is_not_started(self):
        volume = SmallVolume(30)
        if volume.path is None:
            volume.stop()
            self.skipTest(f"no small volume here: {volume.why_not}")
        try:
            for locale in LOCALES:
                with self.subTest(locale=locale):
                    self.check_on_a_small_volume(locale, volume.path)
        finally:
            volume.stop()

    def check_on_a_small_volume(self, locale, target):
        app = self.app
        self.backup_to_check(locale, target)
        app.wait_for("[data-testid='preflight-results']", timeout=60)
        hint = app.js("return document.querySelector('[data-testid=space-hint]').dataset.fits")
        self.assertEqual(hint, "false")
        text = app.text("[data-testid='space-hint']")
        # the end of space.keptFree in each language
        words = {"en": "must stay free", "de": "müssen frei bleiben", "es": "deben quedar libres", "zh": "可用空间"}
        self.assertIn(words[locale], text)
        app.settle()
        app.screenshot(f"first-user-check-small-disk-{locale}.png")
        self.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='options-screen']")
        self.click("[data-testid='start-job']")
        app.wait_for("[data-testid='space-warning']")
        self.assertIn(words[locale], app.text("[data-testid='space-warning']"))
        self.assertTrue(app.exists("[data-testid='options-screen']"))
        self.assertFalse(app.exists("[data-testid='running-view']"))

    def test_3_a_wrong_password_and_every_focused_field_stand_clear_of_the_bars_at_the_smallest_size(self):
        app = self.app
        app.set_rect(760, 540)
        app.settle()
        self.click("[data-testid='task-tile-backup']")
        app.wait_for("[data-testid='source-screen']")
        self.click("[data-testid='enter-manually']")
        app.wait_for("#account-email")
        app.type("#account-email", SOURCE)
        app.type("#account-username", "src")
        app.type("#account-host", self.mail.host)
        app.choose("#account-port", "manual")
        app.type("#account-port", str(self.mail.plain_port))
        app.choose("#account-encryption", "STARTTLS")
        app.type("#account-password", "wrong password")
        app.js("window.scrollTo(0, 0); document.querySelector('#account-email').focus();")
        seen = []
        for _ in range(30):
            app.press("\ue004")  # Tab
            where = self.in_view()
            if where.get("name") in ("nav-next", "nav-back") or "inside" not in where:
                break
            seen.append(where)
            self.assertTrue(where["inside"], where)
        self.assertIn("account-password", [w["name"] for w in seen])
        app.js("document.querySelector('[data-testid=test-connection]').click();")
        app.wait_for("[data-testid='connection-error']", timeout=30)
        wait_until(lambda: self.in_view().get("name") == "connection-error", what="the error to take the focus")
        self.assertTrue(self.in_view()["inside"], self.in_view())

    def test_4_a_second_backup_with_nothing_new_says_0_copied(self):
        app = self.app
        target = Path(tempfile.mkdtemp(prefix="target-", dir=self.home.root))
        for run, locale in enumerate(("en", "es", "zh", "de")):
            self.backup_to_check(locale, target)
            self.check_and_start()
            app.wait_for("[data-testid='job-summary']", timeout=90)
            app.wait_for("[data-testid='finished-final']", timeout=30)
            values = list(self.finished_summary().values())
            if run == 0:
                self.assertIn("5", values)
            else:
                self.assertTrue(any(v.startswith("0 (5") or v.startswith("0（5") for v in values), values)
            app.js("document.querySelector('[data-testid=job-summary]').scrollIntoView({block: 'center'});")
            app.settle()
            app.screenshot(f"first-user-finished-{'first' if run == 0 else 'again'}-{locale}.png")
            self.click("[data-testid='open-jobs']")
            app.wait_for("[data-testid='jobs-tab-history']")
            app.settle()
            app.click("[data-testid='jobs-tab-history']")
            app.settle()
            app.screenshot(f"first-user-history-{locale}.png")
            app.press("\ue00c")  # Escape
        self.open_and_search(target / f"backup-{SOURCE}-eml")

    def open_and_search(self, folder):
        """Open & Search on the backup in each language, for its screenshots."""
        app = self.app
        app.open_window("explorer", "explorer.html")
        for locale in LOCALES:
            app.js("localStorage.setItem('korvanta_settings', JSON.stringify({firstLaunchDone: true, locale: arguments[0]}));"
                   "location.reload();", locale)
            app.wait_for_page()
            app.wait_for("[data-testid=explorer-empty] .btn-secondary", timeout=30)
            app.answer_dialogs([str(folder)])
            app.click("[data-testid=explorer-empty] .btn-secondary")
            wait_until(lambda: app.js("return document.querySelectorAll('[data-testid=message-list] [role=listitem]').length") > 0,
                       timeout=30, what="the backup's messages")
            app.settle()
            app.screenshot(f"first-user-open-and-search-{locale}.png")


if __name__ == "__main__":
    unittest.main()
