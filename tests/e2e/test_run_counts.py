"""Runs that end early and runs that continue, in a real display against the test kit's Dovecot: a backup whose
server goes away in the middle (in a French window) is interrupted, names the folders it did not finish by their
decoded names and continues to save exactly what is missing, byte for byte; a migration whose server goes away
failed, in the window's words, and its history entry names both accounts and counts what it copied; a saved job
with a date filter counts as "new" only the mail its run then copies, after new mail inside and outside its range;
a job paused at quit and resumed after a new start counts what its run then fetches. Screenshots go to
test-artifacts/."""

import base64
import imaplib
import json
import re
import ssl
import unittest
from pathlib import Path

from harness import App, wait_until
from test_finished import DESTINATION, SOURCE, FinishedFlow

FOLDERS = ["INBOX", "Réunions/Comptes rendus", "Türkçe/Şirket Yazışmaları"]

SET_VALUE = """
const [css, value] = arguments;
const field = document.querySelector(css);
Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(field, value);
field.dispatchEvent(new Event("input", {bubbles: true}));
field.dispatchEvent(new Event("change", {bubbles: true}));
"""


def server_messages(mail, user, password):
    """The bytes of every message the user has on the server, fetched without marking them seen, in byte order."""
    imap = imaplib.IMAP4(mail.host, mail.plain_port)
    imap.starttls(ssl.create_default_context(cafile=mail.ca_file))
    imap.login(user, password)
    found = []
    for line in imap.list()[1]:
        name = re.match(rb'\(([^)]*)\) (?:"[^"]*"|NIL) (.*)$', line).group(2).decode()
        if imap.select(name, readonly=True)[0] != "OK":
            continue  # a parent that holds no messages of its own
        found += [item[1] for item in imap.uid("FETCH", "1:*", "(BODY.PEEK[])")[1] if isinstance(item, tuple)]
    imap.logout()
    return sorted(found)


def decoded(name):
    """A folder name as the server lists it (modified UTF-7) in the letters a user reads."""
    def chunk(match):
        text = match.group(1)
        if text == "":
            return "&"
        data = text.replace(",", "/")
        return base64.b64decode(data + "=" * (-len(data) % 4)).decode("utf-16-be")
    return re.sub(r"&([^-]*)-", chunk, name)


def eml_files(backup):
    """Every saved message of the backup folder: path -> (bytes, inode, modification time)."""
    return {path: (path.read_bytes(), path.stat().st_ino, path.stat().st_mtime_ns) for path in backup.rglob("*.eml")}


class RunCounts(FinishedFlow):
    def live(self):
        return self.app.command("get_live_progress")["ok"]

    def wait_saved(self, count):
        """Waits for the run to have saved `count` messages; a run that does not says where it stands."""
        try:
            wait_until(lambda: self.live()["processedMessages"] >= count, timeout=120, what=f"{count} messages saved")
        except AssertionError:
            self.app.screenshot("run-counts-not-saved.png")
            raise AssertionError(f"{count} messages not saved; the run stands at {self.live()}") from None

    def final(self):
        """Waits for the finished view's last step; a view that does not get there is kept as a screenshot."""
        try:
            self.app.wait_for("[data-testid='finished-final']", timeout=60)
        except AssertionError:
            self.app.screenshot("run-counts-not-final.png")
            raise AssertionError(f"the finished view stays at {self.app.text('[data-testid=finished-view]')!r}") from None

    def start_again(self, css):
        """Clicks the finished view's `css` and waits until that view has gone for the new run's."""
        self.click(css)
        wait_until(lambda: not self.app.exists("[data-testid='finished-view']"), timeout=30, what="the new run")

    def options_then_start(self, limit=None, date_after=None):
        """On the options screen: the message rate and the date filter, then the start."""
        app = self.app
        app.wait_for("[data-testid='start-job']", timeout=30)
        if limit is not None:
            # The figures and notes above still arrive as the screen settles and move what is below
            # them, so a click at the place the driver found can land on what moved in (or on the
            # sticky action bar): the button is clicked where it is, and the field is typed into.
            app.js("document.querySelector(\"[data-testid='advanced-toggle']\").click();")
            wait_until(lambda: app.js("return document.querySelector(\"[data-testid='advanced-toggle']\")"
                                      ".getAttribute('aria-expanded')") == "true", what="the advanced options")
            app.wait_for("[data-testid='max-mps']")
            app.type("[data-testid='max-mps']", str(limit))
        if date_after is not None:
            app.js(SET_VALUE, "[data-testid='date-after']", date_after)
            app.js("document.querySelector('[data-testid=date-after]').scrollIntoView({block: 'center'});")
            app.settle()
            app.screenshot(f"run-date-filter-{app.js('return document.documentElement.lang')}.png")
        wait_until(lambda: app.js("return !document.querySelector('[data-testid=start-job]').disabled"), what="the start")
        self.click("[data-testid='start-job']")

    def backup_to_options(self):
        """A new user's backup up to the options screen; answers the backup folder."""
        folder = self.to_the_check()
        self.past_the_check()
        return folder

    def finished(self, timeout=120):
        self.app.wait_for("[data-testid='finished-done']", timeout=timeout)
        self.app.settle()

    def finished_after_a_crash(self):
        """The server goes away; waits for the finished view, then brings the server back."""
        self.mail.crash()
        try:
            self.finished(timeout=180)
        finally:
            self.mail.restart()


class ServerLost(RunCounts):
    @classmethod
    def setUpClass(cls):
        from harness import MailServer
        # every second message carries 2.5 MB: more than a run asks for ahead, so that most of them still wait
        # on the server when it goes
        cls.mail = MailServer({"src": "src-pass"}, [("src", folder, 30, 2500) for folder in FOLDERS])

    def test_a_backup_that_lost_its_server_is_interrupted_and_continues_with_what_is_missing(self):
        app = self.app
        app.use_locale("fr")
        backup = self.backup_to_options()
        self.options_then_start(limit=4)
        self.wait_saved(6)
        self.finished_after_a_crash()
        title = app.text("[data-testid='finished-done']")
        self.assertEqual(title, "Interrompue\u00a0: la connexion au serveur de messagerie a été perdue")
        interruption = self.live()["interruption"]
        not_reached = app.text("[data-testid='folders-not-reached']")
        self.assertTrue(not_reached.startswith("Dossiers non terminés\u00a0: "), not_reached)
        self.assertGreater(len(interruption["foldersNotReached"]), 0)
        for name in interruption["foldersNotReached"]:
            self.assertIn(decoded(name), not_reached)
        if any("&" in name for name in interruption["foldersNotReached"]):
            self.assertTrue("Réunions" in not_reached or "Şirket" in not_reached, not_reached)
        self.assertNotIn("&", app.text("[data-testid='finished-view']"))
        errors = app.text("[data-testid='finished-errors']")
        self.assertIn("La connexion au serveur de messagerie a été perdue et n’a pas pu être rétablie.", errors)
        self.assertNotIn("Connection", errors)
        before = eml_files(backup)
        saved = interruption["savedMessages"]
        self.assertIn(f"{saved} e\u2011mails enregistrés", app.text("[data-testid='interruption-saved']"))
        self.assertEqual(len(before), saved)
        self.assertLess(saved, 90)
        app.screenshot("run-interrupted-fr.png")

        self.assertEqual(app.text("[data-testid='restart']"), "Continuer")
        self.start_again("[data-testid='restart']")  # the interrupted run's view must not pass for the new one's
        self.finished(timeout=180)
        self.final()
        self.assertEqual(app.js("return document.querySelector('[data-testid=finished-done]').dataset.tone"), "ok")
        self.assertEqual(self.live()["processedMessages"], 90)
        after = eml_files(backup)
        # What was saved before stays as it was; what is added is exactly what the server holds.
        for path, kept in before.items():
            self.assertEqual(after[path], kept, path)
        saved_now = sorted(content for content, _, _ in after.values())
        self.assertEqual(saved_now, server_messages(self.mail, "src", "src-pass"))
        app.screenshot("run-continued-fr.png")


class MigrationServerLost(RunCounts):
    @classmethod
    def setUpClass(cls):
        from harness import MailServer
        cls.mail = MailServer({"src": "src-pass", "dst": "dst-pass"}, [("src", "INBOX", 30, 500)])

    def test_a_migration_whose_server_went_away_failed_and_says_so_in_the_users_words(self):
        app = self.app
        app.use_locale("fr")
        self.to_the_migration_check()
        self.past_the_check()
        self.options_then_start(limit=4)
        wait_until(lambda: self.live()["copiedMessages"] >= 3, timeout=60, what="the first messages copied")
        self.finished_after_a_crash()
        # Not "completed" over a copy that lost its server: failed, in French, with no code or English cause.
        self.assertEqual(app.text("[data-testid='finished-done']"), "Échec de l’opération")
        self.assertEqual(app.text("[data-testid='step-indicator']").replace("\n", ""), "Échec6/6")
        errors = app.text("[data-testid='finished-errors']")
        self.assertIn("La connexion au serveur de messagerie a été perdue et n’a pas pu être rétablie.", errors)
        self.assertNotIn("CONNECTION_LOST", app.text("[data-testid='finished-view']"))
        live = self.live()
        self.assertLess(live["copiedMessages"], 30)
        # The history names both accounts and counts what this run copied.
        entry = json.loads(app.command("db_load_history")["ok"][0]["data"])
        self.assertEqual((entry["status"], entry["sourceEmail"], entry["destinationEmail"]), ("failed", SOURCE, DESTINATION))
        self.assertEqual(entry["messageCount"], live["copiedMessages"])
        app.screenshot("migration-server-lost-fr.png")


class NewCounts(RunCounts):
    @classmethod
    def setUpClass(cls):
        from harness import MailServer
        cls.mail = MailServer({"src": "src-pass"}, [("src", "INBOX", 6), ("src", "Réunions/Comptes rendus", 4)])

    def copied_files(self, backup, before):
        return len(set(eml_files(backup)) - set(before))

    def test_a_saved_job_with_a_date_filter_counts_as_new_what_its_run_copies(self):
        app = self.app
        app.use_locale("tr")
        backup = self.backup_to_options()
        self.options_then_start(date_after="2026-01-01")
        self.finished()
        self.final()
        self.assertEqual(len(eml_files(backup)), 10)
        self.save_and_start_anew()

        # New mail: three in the job's range, one before it.
        self.mail.add("src", "INBOX", 2, "2026-07-01")
        self.mail.add("src", "Réunions/Comptes rendus", 1, "2026-08-03")
        self.mail.add("src", "INBOX", 1, "2025-05-01")
        self.load_saved_job()
        before = eml_files(backup)
        new = self.past_the_check()
        self.assertEqual(new, 3)
        app.screenshot("run-new-count-tr.png")
        self.options_then_start()
        self.finished()
        self.assertEqual(self.copied_files(backup, before), new)

    def load_saved_job(self):
        app = self.app
        app.click("[data-testid=open-jobs]")
        wait_until(lambda: app.testid("jobs-panel-body"), what="the jobs panel")
        app.settle()
        app.wait_for("[data-testid^=saved-job-] [data-testid=job-load]", timeout=20)
        label = app.js("return document.querySelector('[data-testid^=saved-job-] [data-testid=job-load]').getAttribute('aria-label')")
        self.assertRegex(label or "", r"\S.*: \S", "the icon-only load button has a name of its own")
        app.click("[data-testid^=saved-job-] [data-testid=job-load]")
        wait_until(lambda: not app.testid("jobs-panel"), what="the panel to close")
        app.wait_for("#account-password", timeout=20)
        if not app.js("return document.querySelector('#account-password').value"):
            app.type("#account-password", "src-pass")
        self.click("[data-testid='nav-next']")
        app.wait_for("[data-testid='source-connected']", timeout=30)
        app.wait_for("[data-testid='final-path']", timeout=20)
        self.click("[data-testid='nav-next']")

    def test_a_job_paused_at_quit_and_resumed_counts_what_its_run_fetches(self):
        app = self.app
        app.use_locale("tr")
        backup = self.backup_to_options()
        self.options_then_start(limit=1)  # slow enough to be paused half way
        self.wait_saved(2)
        app.command("test_request_close", {"label": "main"})
        app.wait_for("[data-testid='quit-pause']", timeout=20)
        app.click("[data-testid='quit-pause']")
        self.assertEqual(app.exit_status(timeout=60), 0)
        saved = len(eml_files(backup))
        self.assertLess(saved, 10)
        app.close()  # its driver and bus end with the run they served

        self.app = App(self.home, env=self.mail.env())
        self.app.wait_for_page()
        self.app.finish_first_start()
        self.load_saved_job()
        new = self.past_the_check()
        self.assertEqual(new, 10 - saved)
        self.options_then_start()
        self.finished()
        self.final()
        self.app.screenshot("run-resumed-tr.png")
        self.assertEqual(len(eml_files(backup)), 10)
        self.assertEqual(self.copied_files(backup, {}) - saved, new)


if __name__ == "__main__":
    unittest.main(verbosity=2)
