"""The finished view in a real display against the test kit's Dovecot: a backup entered from the welcome screen
ends at "All done!" with its check, folder, report, history entry and the save before a new job; a migration
between two users ends at "All done!" with the check of every folder; a backup with ZIP packing ends with a ZIP
that passes `unzip -t`; an encrypted archive with its recovery code, checked before its plain folder is
deleted; the reports of a backup name folders beyond ASCII as the user reads them. Screenshots in light and dark
go to test-artifacts/."""

import json
import shlex
import subprocess
import tempfile
import unittest
from pathlib import Path

from harness import FreshAppTestCase, MailServer, wait_until

SOURCE = "src@e2e.korvanta"
DESTINATION = "dst@e2e.korvanta"


class FinishedFlow(FreshAppTestCase):
    """The steps a new user takes to the finished view; the test classes below bring their server."""

    @classmethod
    def tearDownClass(cls):
        cls.mail.stop()

    def click(self, css):
        """Clicks after bringing the element to the middle, clear of the fixed route footer."""
        self.app.wait_for(css)
        self.app.js("document.querySelector(arguments[0]).scrollIntoView({block: 'center'});", css)
        self.app.click(css)

    def screenshots(self, name):
        for dark in (False, True):
            self.app.js("document.documentElement.classList.toggle('dark', arguments[0]);", dark)
            self.app.settle()
            self.app.screenshot(f"finished-{name}-{'dark' if dark else 'light'}.png")
        self.app.js("document.documentElement.classList.toggle('dark', false);")

    def enter_server(self, email, user, password):
        """The account form as a user fills it for the test server: STARTTLS on its plain port."""
        app = self.app
        self.click("[data-testid='enter-manually']")
        app.wait_for("#account-email")
        app.type("#account-email", email)
        app.type("#account-username", user)
        app.type("#account-host", self.mail.host)
        app.choose("#account-port", "manual")
        app.type("#account-port", str(self.mail.plain_port))
        app.choose("#account-encryption", "STARTTLS")
        app.type("#account-password", password)
        self.click("[data-testid='nav-next']")

    def past_the_check(self):
        """Waits for the check, goes on to the options and answers the "new" it counted (None for a first backup)."""
        app = self.app
        app.wait_for("[data-testid='preflight-results']", timeout=60)
        wait_until(lambda: app.js("return !document.querySelector('[data-testid=nav-next]').disabled"), what="the check")
        new = app.js("const e = document.querySelector('[data-testid=incremental-line]'); return e ? Number(e.dataset.new) : null")
        self.click("[data-testid='nav-next']")
        return new

    def to_the_migration_check(self):
        """A new user's migration from src to dst up to the check."""
        app = self.app
        self.click("[data-testid='task-tile-migration']")
        app.wait_for("[data-testid='source-screen']")
        self.enter_server(SOURCE, "src", "src-pass")
        app.wait_for("[data-testid='destination-screen']", timeout=30)
        self.enter_server(DESTINATION, "dst", "dst-pass")

    def check_and_start(self):
        """From the accounts through the check and the options to the start."""
        app = self.app
        self.past_the_check()
        app.wait_for("[data-testid='start-job']", timeout=30)
        wait_until(lambda: app.js("return !document.querySelector('[data-testid=start-job]').disabled"), what="the start")
        self.click("[data-testid='start-job']")

    def to_the_check(self, packaging=None):
        """A new user's backup up to the check: account, folder (and packaging); answers the backup folder."""
        app = self.app
        self.click("[data-testid='task-tile-backup']")
        app.wait_for("[data-testid='source-screen']")
        self.enter_server(SOURCE, "src", "src-pass")
        app.wait_for("[data-testid='source-connected']", timeout=30)
        target = Path(tempfile.mkdtemp(prefix="target-", dir=self.home.root))
        app.answer_dialogs([str(target)])
        self.click("[data-testid='browse-folder']")
        wait_until(lambda: str(target) in (app.text("[data-testid='final-path']") or ""), what="the chosen folder")
        if packaging:
            self.click(f"[data-testid='packaging-{packaging}']")
        self.click("[data-testid='nav-next']")
        return target / f"backup-{SOURCE}-eml"

    def run_backup(self, packaging=None):
        """A new user's backup: account, folder (and packaging), check, options, start."""
        folder = self.to_the_check(packaging)
        self.check_and_start()
        return folder

    def save_and_start_anew(self):
        """"New job" on the finished view, saving the job first; waits for the welcome screen."""
        self.click("[data-testid='new-job']")
        self.app.wait_for("[data-testid='new-job-confirm']")
        self.click("[data-testid='new-job-save']")
        self.app.wait_for("[data-testid='save-job-dialog']")
        self.click("[data-testid='save-job-confirm']")
        self.app.wait_for("[data-testid='task-tile-backup']", timeout=20)

    def export(self, format_name):
        """The finished view's report in `format_name` ("html" or "json"), saved through the scripted dialog."""
        saved = self.home.root / f"report.{format_name}"
        self.app.answer_dialogs([str(saved)])
        self.click("[data-testid='export-report']")
        self.click(f"[data-testid='export-{format_name}']")
        wait_until(saved.exists, what=f"the saved {format_name} report")
        return saved.read_text()


class FinishedView(FinishedFlow):
    @classmethod
    def setUpClass(cls):
        cls.mail = MailServer({"src": "src-pass", "dst": "dst-pass"}, [("src", "INBOX", 3), ("src", "Work", 2)])

    def test_a_backup_ends_at_all_done_with_its_report_history_and_save(self):
        app = self.app
        folder = self.run_backup()
        app.wait_for("[data-testid='finished-final']", timeout=60)
        self.assertEqual(app.text("[data-testid='finished-done']"), "All done!")
        self.assertEqual(app.js("return document.querySelector('[data-testid=verification-result]').dataset.status"), "complete")
        self.assertTrue(app.text("[data-testid='verification-format']").startswith("EML – "))
        self.screenshots("backup")

        self.click("[data-testid='open-folder']")
        wait_until(lambda: any(line.endswith(str(folder)) for line in self.home.opened()), what="the folder handed over")

        page = self.export("html")
        self.assertIn("<html", page.lower())
        self.assertIn(SOURCE, page)
        self.assertEqual(app.dialog_log()[-1]["kind"], "save")

        history = app.command("db_load_history")["ok"]
        self.assertEqual(len(history), 1, history)
        entry = json.loads(history[0]["data"])
        self.assertEqual((entry["status"], entry["jobType"], entry["packaging"]), ("completed", "backup", "none"))
        app.js("window.dispatchEvent(new Event('korvanta:toggle-jobs'));")
        app.wait_for("[data-testid='jobs-tab-history']")
        app.settle()
        self.click("[data-testid='jobs-tab-history']")
        wait_until(lambda: app.js("return document.querySelector('[data-testid=jobs-tab-history]').getAttribute('aria-selected')") == "true",
                   what="the history tab")
        app.wait_for(f"[data-testid='history-entry-{entry['id']}']", timeout=20)
        app.js("window.dispatchEvent(new Event('korvanta:toggle-jobs'));")
        wait_until(lambda: not app.exists("[data-testid='jobs-panel-body']"), what="the jobs panel to close")

        self.save_and_start_anew()
        profiles = app.command("db_load_profiles")["ok"]
        self.assertEqual(len(profiles), 1, profiles)

    def test_a_migration_ends_at_all_done_with_the_check_of_every_folder(self):
        app = self.app
        self.to_the_migration_check()
        self.check_and_start()
        app.wait_for("[data-testid='finished-final']", timeout=120)
        self.assertEqual(app.text("[data-testid='finished-done']"), "All done!")
        self.assertEqual(app.js("return document.querySelector('[data-testid=verification-result]').dataset.status"), "complete")
        self.assertFalse(app.exists("[data-testid='verification-problems']"))
        self.click("[data-testid='verification-all'] summary")
        rows = app.js("return [...document.querySelectorAll('[data-testid=verification-all] [data-testid=verification-folder]')]"
                      ".map((row) => [...row.querySelectorAll('span')].map((s) => s.textContent))")
        # The test server makes the special folders of every user, so the empty Archive and Sent are copied too.
        self.assertEqual(sorted(rows), [["✓ Archive", "0 of 0"], ["✓ INBOX", "3 of 3"], ["✓ Sent", "0 of 0"],
                                        ["✓ Work", "2 of 2"]])
        destination = self.mail.account(DESTINATION, "dst", "dst-pass")
        counts = app.command("count_filtered_messages", {"source": destination, "dateAfter": "1970-01-02"})["ok"]
        self.assertEqual({c["folder"]: c["messages"] for c in counts if c["messages"]}, {"INBOX": 3, "Work": 2})
        entry = json.loads(app.command("db_load_history")["ok"][0]["data"])
        self.assertEqual((entry["status"], entry["jobType"]), ("completed", "migration"))
        self.screenshots("migration")

    def test_zip_packing_ends_with_a_zip_that_unzip_tests_whole(self):
        app = self.app
        folder = self.run_backup("zip")
        app.wait_for("[data-testid='finished-final']", timeout=60)
        zip_path = Path(app.text("[data-testid='archive-path']"))
        self.assertEqual(zip_path.suffix, ".zip")
        tested = subprocess.run(["unzip", "-t", str(zip_path)], capture_output=True, text=True)
        self.assertEqual(tested.returncode, 0, tested.stdout + tested.stderr)
        names = subprocess.run(["unzip", "-Z1", str(zip_path)], capture_output=True, text=True, check=True).stdout.split()
        self.assertIn(".manifest.json", names)
        self.assertEqual(sum(name.endswith(".eml") for name in names), 5, names)
        self.assertTrue(folder.is_dir())
        entry = json.loads(app.command("db_load_history")["ok"][0]["data"])
        self.assertEqual(entry["packaging"], "zip")

    def test_an_encrypted_archive_with_its_recovery_code_is_checked_before_the_plain_folder_goes(self):
        app = self.app
        folder = self.run_backup("encrypted")
        app.wait_for("[data-testid='vault-password']", timeout=60)
        self.assertEqual(app.text("[data-testid='step-indicator']").replace("\n", ""), "Backing up5/6")
        app.type("[data-testid='vault-password-input']", "a long password")
        app.type("[data-testid='vault-password-confirm']", "a long password")
        self.assertIn("Strong password", app.text("[data-testid='vault-password-message']"))
        self.assertEqual(app.js("return [...document.querySelectorAll('[name=vault-strength]')].map((r) => r.value)"),
                         ["standard", "strong", "maximum"])
        self.screenshots("password-form")
        self.click("[data-testid='vault-encrypt']")
        app.wait_for("[data-testid='recovery-card']", timeout=60)
        self.assertRegex(app.text("[data-testid='recovery-code']"), r"^([A-HJ-NP-Z2-9]{4}-){7}[A-HJ-NP-Z2-9]{4}$")
        self.screenshots("recovery-card")
        wait_until(lambda: app.js("return document.querySelector('[data-testid=vault-check]')?.className ?? ''")
                   .find("notice-success") >= 0, timeout=60, what="the passed check of the archive")
        archive = Path(str(folder) + ".kovault")
        opened = self.home.root / "opened.tgz"
        command = f"age -d -o {shlex.quote(str(opened))} {shlex.quote(str(archive))}"
        subprocess.run(["script", "-qec", command, "/dev/null"], input=b"a long password\n", check=True,
                       capture_output=True)
        listing = subprocess.run(["tar", "-tzf", str(opened)], capture_output=True, text=True, check=True).stdout
        self.assertEqual(sum(name.endswith(".eml") for name in listing.split()), 5, listing)
        self.assertTrue(folder.is_dir())
        self.assertEqual(app.text("[data-testid='step-indicator']").replace("\n", ""), "Done6/6")
        # the notice's lines stand one below the other, each as wide as the notice allows
        lines = app.js("return [...document.querySelectorAll('[data-testid=plain-notice] > p')]"
                       ".map((p) => [Math.round(p.getBoundingClientRect().left), Math.round(p.getBoundingClientRect().top)])")
        self.assertEqual(len({left for left, _ in lines}), 1, lines)
        self.assertEqual(sorted(lines, key=lambda line: line[1]), lines)
        self.assertTrue(app.exists("[data-testid='show-report']"))
        self.click("[data-testid='delete-plain']")
        self.click("[data-testid='delete-plain-confirm']")
        wait_until(lambda: not app.exists("[data-testid='plain-notice']"), timeout=30, what="the plain notice to go")
        self.assertFalse(folder.exists())
        # nothing of the deleted folder is offered any more
        self.assertFalse(app.exists("[data-testid='show-report']"))
        self.assertNotIn(str(folder) + "/", app.text("[data-testid='finished-final']"))
        self.assertFalse(app.exists("[data-testid='verification-where']"))


class FolderNamesInReports(FinishedFlow):
    """Folders whose names the server writes in IMAP's modified UTF-7 ("&ZeVnLIqeMG4w4TD8MOs-")."""

    @classmethod
    def setUpClass(cls):
        cls.mail = MailServer({"src": "src-pass"}, [("src", "INBOX", 1), ("src", "日本語のメール", 2),
                                                   ("src", "Überweisungen", 1)])

    def test_the_reports_of_a_backup_name_the_folders_as_the_user_reads_them(self):
        self.run_backup()
        self.app.wait_for("[data-testid='finished-final']", timeout=60)
        html = self.export("html")
        report = json.loads(self.export("json"))
        self.assertIn("<li>日本語のメール</li>", html)
        self.assertIn("<li>Überweisungen</li>", html)
        self.assertIn("日本語のメール", report["foldersSelected"])
        self.assertIn("Überweisungen", report["foldersSelected"])
        for text in (html, json.dumps(report["foldersSelected"])):
            self.assertNotIn("&Z", text)
            self.assertNotIn("&AN", text)
        self.assertIn('<div class="label">Server</div><div class="value">This computer</div>', html)
        self.app.screenshot("finished-folder-names.png")


if __name__ == "__main__":
    unittest.main()
