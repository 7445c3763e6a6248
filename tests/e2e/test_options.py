"""The options screen and the running view in a real display against the test kit's Dovecot: the folders
with their counts, the attachment preview, the header in two languages, a backup that is stopped and
resumed to its end, a migration between two users that is stopped halfway and run again, and a backup
onto a small volume that fills during the run, its end worded in English and German. Screenshots of the
options screen and of the running view in light and dark go to test-artifacts/."""

import json
import os
import tempfile
import unittest
from pathlib import Path

from harness import FreshAppTestCase, MailServer, SmallVolume, enter_account, skip_here, wait_until

SOURCE = "src@e2e.korvanta"
DESTINATION = "dst@e2e.korvanta"
# 200 messages in six folders; every second message of INBOX and Sent carries a 1.5 MB attachment, so that
# the backup runs long enough to be stopped.
SEED = [("src", "INBOX", 120, 1500), ("src", "Sent", 40, 1500), ("src", "Archive", 20), ("src", "Drafts", 10),
        ("src", "Trash", 5), ("src", "Junk", 5)]


class OptionsAndRunning(FreshAppTestCase):
    @classmethod
    def setUpClass(cls):
        cls.mail = MailServer({"src": "src-pass", "dst": "dst-pass"}, SEED)

    @classmethod
    def tearDownClass(cls):
        cls.mail.stop()

    def screenshots(self, name):
        for dark in (False, True):
            self.app.js("document.documentElement.classList.toggle('dark', arguments[0]);", dark)
            self.app.screenshot(f"options-{name}-{'dark' if dark else 'light'}.png")
        self.app.js("document.documentElement.classList.remove('dark');")

    def enter_server(self, email, user, password):
        enter_account(self.app, self.mail, email, user, password)

    def to_check(self):
        app = self.app
        app.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='preflight-results']", timeout=60)
        wait_until(lambda: app.js("return !document.querySelector('[data-testid=nav-next]').disabled"), what="the check")
        app.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='options-screen']")

    def migration_to_options(self):
        app = self.app
        app.click("[data-testid='task-tile-migration']")
        app.wait_for("[data-testid='source-screen']")
        app.click("[data-testid='enter-manually']")
        self.enter_server(SOURCE, "src", "src-pass")
        app.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='destination-screen']", timeout=30)
        app.click("[data-testid='enter-manually']")
        self.enter_server(DESTINATION, "dst", "dst-pass")
        self.to_check()

    def backup_to_options(self, target=None):
        """Welcome, source, destination and check as a new user goes through them; answers the target folder."""
        app = self.app
        app.click("[data-testid='task-tile-backup']")
        app.wait_for("[data-testid='source-screen']")
        app.click("[data-testid='enter-manually']")
        self.enter_server(SOURCE, "src", "src-pass")
        app.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='source-connected']", timeout=30)
        target = target or Path(tempfile.mkdtemp(prefix="target-", dir=self.home.root))
        app.answer_dialogs([str(target)])
        app.click("[data-testid='browse-folder']")
        wait_until(lambda: str(target) in (app.text("[data-testid='final-path']") or ""), what="the chosen folder")
        self.to_check()
        return target / f"backup-{SOURCE}-eml"

    def rows(self):
        return self.app.js("return Object.fromEntries([...document.querySelectorAll('[data-testid=option-folder-row]')]"
                           ".map((r) => [r.dataset.folder, r.querySelector('[data-testid=folder-count]').textContent]))")

    def test_1_options_list_the_folders_and_count_with_attachments(self):
        app = self.app
        self.backup_to_options()
        self.assertEqual(app.text("[data-testid='options-subtitle']"),
                         f"Choose which folders of {SOURCE} are backed up, and how.")
        self.assertEqual(self.rows(), {"INBOX": "120", "Sent": "40", "Archive": "20", "Drafts": "10", "Trash": "5",
                                       "Junk": "5"})
        selected = app.js("return [...document.querySelectorAll('[data-testid=option-folder-row][data-selected=true]')]"
                          ".map((r) => r.dataset.folder)")
        self.assertEqual(sorted(selected), ["Archive", "INBOX", "Sent"])
        self.screenshots("screen")
        app.choose("[data-testid='attachment-filter']", "with")
        app.click("[data-testid='count-preview']")
        wait_until(lambda: self.rows()["INBOX"].startswith("60"), timeout=60, what="the server's count")
        self.assertEqual(self.rows()["INBOX"], "60of 120")
        self.assertEqual(self.rows()["Archive"], "0of 20")
        self.app.use_locale("de")
        self.backup_to_options()
        subtitle = app.text("[data-testid='options-subtitle']")
        self.assertEqual(subtitle, f"Wähle, welche Ordner von {SOURCE} gesichert werden und wie.")
        self.assertNotIn("options.", subtitle)

    def test_2_a_backup_is_stopped_and_resumed_to_its_end(self):
        app = self.app
        folder = self.backup_to_options()
        self.click_centred("[data-testid='select-all']")
        app.click("[data-testid='start-job']")
        app.wait_for("[data-testid='running-view']")
        # Stops as soon as the first figures show, before the run can end by itself.
        wait_until(lambda: app.js("const stop = document.querySelector('[data-testid=running-percent]')"
                                  " && document.querySelector('[data-testid=running-stop]');"
                                  "if (stop) { window.__seen = document.querySelector('[data-testid=running-percent]')"
                                  ".textContent; stop.click(); } return !!stop;"), timeout=60, what="the first figures")
        self.assertRegex(app.js("return window.__seen"), r"^\d+ % — \d+ of 200 emails$")
        wait_until(lambda: "Cancelled" in (app.text("[data-testid='running-title']") or ""), timeout=60, what="the stop")
        self.assertEqual(app.text("[data-testid='running-title']"), "Backup — Cancelled")
        self.assertTrue(app.exists("[data-testid='running-folders']"))
        self.screenshots("running-backup")
        log = app.command("newest_run_log")["ok"]
        self.assertIn("Status:      cancelled", log)
        app.click("[data-testid='running-resume']")
        wait_until(lambda: not app.exists("[data-testid='running-view']"), timeout=120, what="the run's end")
        log = app.command("newest_run_log")["ok"]
        self.assertIn("Status:      completed", log)
        self.assertIn("Manifest written:", log)
        emls = list(folder.rglob("*.eml"))
        self.assertEqual(len(emls), 200)
        manifest = json.loads((folder / ".manifest.json").read_text())
        self.assertTrue(manifest)

    def click_centred(self, css):
        """Clicks an element after scrolling it to the middle, clear of the sticky action bar."""
        self.app.js("document.querySelector(arguments[0]).scrollIntoView({block: 'center'});", css)
        self.app.click(css)

    def processed(self):
        text = self.app.js("const p = document.querySelector('[data-testid=running-percent]'); return p ? p.textContent : ''")
        return int(text.split("— ")[1].split(" ")[0]) if "— " in text else 0

    def test_3_a_migration_is_stopped_halfway_and_a_second_run_ends(self):
        app = self.app
        self.migration_to_options()
        self.screenshots("migration-screen")
        self.click_centred("[data-testid='select-all']")
        self.click_centred("[data-testid='advanced-toggle']")
        self.click_centred("[data-testid='max-mps']")
        app.type("[data-testid='max-mps']", "20")
        app.click("[data-testid='start-job']")
        app.wait_for("[data-testid='running-view']")
        wait_until(lambda: self.processed() >= 40, timeout=120, what="the copy to get going")
        self.screenshots("running-migration")
        app.click("[data-testid='running-stop']")
        wait_until(lambda: "Cancelled" in (app.text("[data-testid='running-title']") or ""), timeout=60, what="the stop")
        self.assertEqual(app.text("[data-testid='running-title']"), "Transfer — Cancelled")
        self.assertIn("Status:      cancelled", app.command("newest_run_log")["ok"])
        # The source is as it was: the server counts the same messages in every folder.
        source = self.mail.account(SOURCE, "src", "src-pass")
        answer = app.command("count_filtered_messages", {"source": source, "dateAfter": "1970-01-02"})
        self.assertIn("ok", answer, answer)
        counts = answer["ok"]
        self.assertEqual({c["folder"]: c["messages"] for c in counts},
                         {"INBOX": 120, "Sent": 40, "Archive": 20, "Drafts": 10, "Trash": 5, "Junk": 5})
        app.click("[data-testid='running-change-options']")
        app.wait_for("[data-testid='options-screen']")
        log = self.run_to_end(timeout=300, what="the second run's end")
        self.assertIn("Status:      completed", log)
        self.assertIn("Mode:        migration", log)

    def run_to_end(self, timeout, what):
        """Starts the job from the options screen and waits for its end; answers the newest run log."""
        app = self.app
        app.click("[data-testid='start-job']")
        app.wait_for("[data-testid='running-view']")
        wait_until(lambda: not app.exists("[data-testid='running-view']"), timeout=timeout, what=what)
        return app.command("newest_run_log")["ok"]

    @staticmethod
    def fill(path, leave=0):
        """Writes until no more than `leave` bytes (and a chunk) are free, or the disk is full."""
        chunk = b"\1" * (1024 * 1024)
        with open(path, "wb", buffering=0) as filler:
            try:
                while True:
                    stats = os.statvfs(filler.fileno())
                    if stats.f_bavail * stats.f_frsize <= leave + len(chunk):
                        return
                    filler.write(chunk)
            except OSError:
                pass  # no space left: the point of it

    # The full-disk words of the dictionaries (errors.diskFull / errors.diskFullNoAmount and errors.diskFullFolder).
    DISK_FULL_WORDS = {
        "en": ("There is not enough space left on the drive", "Free up some space and try again.", "Folder: "),
        "de": ("Auf dem Laufwerk ist nicht mehr genug Platz", "Schaffe etwas Platz und versuche es erneut.", "Ordner: "),
    }
    # The free space the notice gives (errors.diskFull), the step bar's word for a failed run (running.failed)
    # and the summary's folders label (finished.foldersProcessed.backup).
    FAILED_WORDS = {
        "en": (r"\(\d[\d.,]* (B|KB|MB|GB) free\)", "Failed", "Folders processed"),
        "de": (r"\(\d[\d.,]* (B|KB|MB|GB) frei\)", "Fehlgeschlagen", "Bearbeitete Ordner"),
    }

    def test_4_a_backup_onto_a_disk_that_fills_after_the_check_fails_and_says_so_in_english_and_german(self):
        for locale, (full, free_up, folder) in self.DISK_FULL_WORDS.items():
            with self.subTest(locale=locale):
                volume = SmallVolume(256)
                if volume.path is None:
                    volume.stop()
                    skip_here(self, f"no small volume here: {volume.why_not}")
                try:
                    self.fill_the_disk_during_a_backup(volume, locale)
                    notice = self.app.text("[data-testid='finished-errors']") or ""
                    # The finished view words the report's error as the rest of the page does: the disk, what
                    # to do, and the folder; no code.
                    self.assertIn(full, notice)
                    self.assertIn(free_up, notice)
                    self.assertIn(f"{folder}{volume.path}/backup-{SOURCE}-eml", notice)
                    self.assertNotIn("DISK_FULL", notice)
                    free, failed, folders = self.FAILED_WORDS[locale]
                    self.assertRegex(notice, free)
                    # The step bar and the summary tell the failure, not "Completed" and every folder.
                    self.assertEqual(self.app.text("[data-testid='step-indicator']").replace("\n", ""), f"{failed}6/6")
                    done = self.app.command("get_live_progress")["ok"]["foldersDone"]
                    self.assertEqual(self.summary_value(folders), str(done))
                    self.assertLess(done, len(SEED))  # INBOX, which the disk cut short, is not among them
                    self.app.screenshot(f"finished-disk-full-{locale}.png")
                finally:
                    volume.stop()

    def summary_value(self, label):
        """The value beside `label` in the finished view's summary table."""
        return self.app.js("const row = [...document.querySelectorAll('[data-testid=job-summary] tr')]"
                           ".find((r) => r.querySelector('th').textContent === arguments[0]);"
                           "return row ? row.querySelector('td').textContent : null", label)

    def fill_the_disk_during_a_backup(self, volume, locale):
        """A backup in `locale` onto the volume, which fills after the check; waits for the finished view."""
        app = self.app
        app.use_locale(locale)
        self.backup_to_options(volume.path)
        self.click_centred("[data-testid='select-all']")
        # After the check the disk fills up until only some of the messages fit (a run takes about a
        # second here, too short to fill the disk while it goes).
        self.fill(volume.path / "filler", leave=75 * 1024 * 1024)
        log = self.run_to_end(timeout=120, what="the run's end")
        self.assertIn("Status:      failed", log)
        self.assertIn("DISK_FULL:", log)
        self.assertNotIn("Messages:    0 ", log)
        app.wait_for("[data-testid='finished-errors']", timeout=30)

if __name__ == "__main__":
    unittest.main()
