"""The wizard's frame in the program's real main window: the first start's language choice, the splash,
the keys, the welcome tiles and the way home, archives handed over by a second start, and the jobs
panel over the real database and vault (saved jobs, loading one, history downloads into the Downloads
folder). Pictures of the first start, the welcome screen and the open panels in both themes."""

import json
import tempfile
import unittest
from pathlib import Path

from harness import Keyring, OneAppTestCase, second_start, wait_until

F1 = "\ue031"
CONTROL = "\ue009"
FIRST_START_ORDER = ["de", "en", "fr", "es", "tr", "zh"]


def profile(pid, name, **fields):
    job = {
        "id": pid, "name": name, "createdAt": "2026-12-01T10:00:00.000Z", "updatedAt": "2026-12-01T10:00:00.000Z",
        "jobType": "migration", "sourceProvider": "generic",
        "sourceAccount": {"email": f"{pid}@one.example", "imapHost": "imap.one.example", "imapPort": 993,
                          "encryption": "SSL/TLS", "username": f"{pid}@one.example"},
        "destinationProvider": "generic",
        "destinationAccount": {"email": "ben@two.example", "imapHost": "imap.two.example", "imapPort": 993,
                               "encryption": "SSL/TLS", "username": "ben@two.example"},
        "localDestination": {"folderPath": "", "format": "eml", "packaging": "none"},
        "jobOptions": {}, "optionsVersion": 2, "credentialsSaved": False,
    }
    job.update(fields)
    return job


def history_entry(hid, date):
    report = {"jobType": "backup", "startTime": date, "endTime": date, "sourceEmail": "ana@one.example",
              "sourceProvider": "imap.one.example", "destinationEmail": "", "destinationProvider": "/tmp/b",
              "estimatedSizeBytes": 1000, "foldersProcessed": 1, "foldersSelected": [], "messagesCopied": 5,
              "warnings": ["<b>x</b>"], "errors": [], "sourceMailboxUnmodified": True, "logFilePath": "logs/job.log",
              "appVersion": "0.3.4-beta11", "isIncremental": False, "packaging": "none"}
    return {"id": hid, "date": date, "jobType": "backup", "sourceEmail": "ana@one.example", "status": "completed",
            "messageCount": 5, "transferredBytes": 1000, "reportJson": json.dumps(report)}


class FirstStartAndFrame(OneAppTestCase):
    def step_text(self):
        return self.app.js("const e = document.querySelector('[data-testid=step-indicator]'); return e ? e.textContent : ''")

    def go_home(self):
        self.app.click("[data-testid=go-home]")
        if self.app.testid("go-home-confirm"):
            self.app.click("[data-testid=go-home-confirm]")
        wait_until(lambda: self.app.testid("task-tile-migration"), what="the welcome screen")

    def test_1_first_start_stores_the_chosen_language(self):
        wait_until(lambda: self.app.testid("first-launch"), what="the first start")
        order = self.app.js("return [...document.querySelectorAll('[data-testid^=first-launch-][role=radio]')]"
                            ".map((b) => b.dataset.testid.slice(13))")
        self.assertEqual(order, FIRST_START_ORDER)
        default = self.app.js("const t = (navigator.language || 'en').toLowerCase();"
                              "return ['de','fr','es','tr','zh'].find((c) => t.startsWith(c)) || 'en'")
        self.assertEqual(self.app.js("return document.querySelector('[aria-checked=true]').dataset.testid"),
                         f"first-launch-{default}")
        self.app.settle()
        for theme in ("light", "dark"):
            self.app.js("document.documentElement.classList.toggle('dark', arguments[0]); return null", theme == "dark")
            self.app.screenshot(f"wizard-first-start-{theme}.png")
        self.app.js("document.documentElement.classList.remove('dark'); return null")
        self.app.click("[data-testid=first-launch-fr]")
        self.app.click("[data-testid=first-launch-continue]")
        wait_until(lambda: self.app.testid("task-tile-migration"), what="the frame")
        settings = self.stored_settings()
        self.assertEqual((settings.get("locale"), settings.get("firstLaunchDone")), ("fr", True))
        self.assertEqual(self.app.js("return document.querySelector('h1').textContent"), "Choisissez une tâche")
        self.assertEqual(self.app.js("return document.documentElement.lang"), "fr")

    def test_2_splash_shows_for_its_time(self):
        self.app.navigate(self.app.url())
        seen = self.app.ajs(
            "const start = performance.now(); const out = {};"
            "const look = () => { const now = performance.now(); const there = !!document.querySelector('[data-testid=splash]');"
            "  if (out.first === undefined) { if (there) out.first = now; else if (now - start > 3000) return done(out); }"
            "  else if (!there) { out.shown = now - out.first; return done(out); }"
            "  setTimeout(look, 20); }; look();")
        self.assertIn("first", seen, "the splash never showed")
        # It goes (the wait would end on the script's time limit otherwise), and not before its time.
        self.assertGreaterEqual(seen["shown"], 900)
        self.app.wait_for_page()

    def test_3_keys_and_context_menu(self):
        self.app.finish_first_start()
        self.app.press(F1)
        wait_until(lambda: self.app.testid("help-panel"), what="the help panel")
        self.app.press(",", CONTROL)
        wait_until(lambda: self.app.testid("settings-screen"), what="the settings panel")
        self.assertFalse(self.app.testid("help-panel"))
        self.app.press("\ue00c")  # Escape
        wait_until(lambda: not self.app.testid("settings-screen"), what="the settings panel to close")
        prevented = self.app.js("const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                                "document.querySelector('main').dispatchEvent(e); return e.defaultPrevented")
        self.assertTrue(prevented)

    def test_4_each_tile_reaches_the_source_step_and_home_comes_back(self):
        self.app.finish_first_start()
        for tile in ("migration", "backup", "archive"):
            self.app.click(f"[data-testid=task-tile-{tile}]")
            wait_until(lambda: "1/6" in self.step_text(), what=f"the source step after {tile}")
            self.assertIn("Votre compte", self.step_text())
            self.go_home()
        self.app.click("[data-testid=task-tile-explorer]")
        wait_until(lambda: self.app.testid("explorer-open-error") or len(self.app.handles()) > 1,
                   what="the explorer window or its error")

    def test_5_a_second_start_with_an_archive_opens_its_decryption(self):
        self.app.finish_first_start()
        folder = Path(tempfile.mkdtemp(prefix="archives-", dir=self.home.root))
        archive = folder / "Mail 2026.kovault"
        archive.write_bytes(b"not really an archive")
        code, _ = second_start(self.app, str(archive))
        self.assertEqual(code, 0)
        wait_until(lambda: self.app.testid("decrypt-dialog"), what="the decryption dialog")
        self.assertTrue(self.app.testid("settings-screen"))
        self.assertEqual(self.app.js("return document.querySelector('[data-testid=decrypt-dialog] p[title]').title"),
                         str(archive))
        self.app.press("\ue00c")
        wait_until(lambda: not self.app.testid("decrypt-dialog"), what="the dialog to close")


class JobsPanel(OneAppTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.keyring = Keyring(cls.app)
        cls.app.finish_first_start("en")

    @classmethod
    def tearDownClass(cls):
        cls.app.close()
        cls.keyring.stop()  # before the home goes, so that the keyring's files are no longer in use
        cls.home.remove()

    def save_profile(self, job, data=None):
        answer = self.app.command("db_save_profile", {"id": job["id"], "name": job["name"],
                                                      "dataJson": data if data is not None else json.dumps(job)})
        self.assertEqual(answer, {"ok": None})

    def open_jobs(self):
        if not self.app.testid("jobs-panel"):
            self.app.click("[data-testid=open-jobs]")
        wait_until(lambda: self.app.testid("jobs-panel-body"), what="the jobs panel")
        self.app.settle()

    def test_1_saved_jobs_list_the_readable_and_load_one_with_its_password(self):
        stored = self.app.command("store_credential", {"profileId": "p-cred", "key": "source", "password": "s3cret",
                                                       "masterPassword": None})
        self.assertEqual(stored, {"ok": None})
        self.save_profile(profile("p-cred", "With password", credentialsSaved=True,
                                  updatedAt="2026-12-03T10:00:00.000Z"))
        self.save_profile(profile("p-plain", "Plain", updatedAt="2026-12-02T10:00:00.000Z"))
        self.save_profile({"id": "p-bad", "name": "Broken job"}, data="this is not JSON")
        self.open_jobs()
        wait_until(lambda: self.app.testid("jobs-unreadable"), what="the unreadable note")
        names = self.app.js("return [...document.querySelectorAll('[data-testid^=saved-job-]')].map((li) => li.dataset.testid)")
        self.assertEqual(names, ["saved-job-p-cred", "saved-job-p-plain"])
        self.assertIn("Broken job", self.app.js("return document.querySelector('[data-testid=jobs-unreadable]').textContent"))
        self.app.click("[data-testid=saved-job-p-cred] [data-testid=job-load]")
        wait_until(lambda: "1/6" in self.app.js(
            "const e = document.querySelector('[data-testid=step-indicator]'); return e ? e.textContent : ''"),
            what="the source step")
        wait_until(lambda: not self.app.testid("jobs-panel"), what="the panel to close")
        footer = self.app.js("return document.querySelector('[data-testid=route-footer]').textContent")
        self.assertEqual(footer, "p-cred@one.example\u2192Move\u2192ben@two.example")
        self.assertFalse(self.app.js("return localStorage.getItem('korvanta_settings').includes('s3cret')"))
        self.app.screenshot("wizard-jobs-loaded.png")

    def test_2_history_downloads_and_delete(self):
        for hid, date in (("h1", "2026-12-02T08:05:00.000Z"), ("h2", "2026-11-30T09:00:00.000Z")):
            self.assertEqual(self.app.command("db_save_history", {"entryJson": json.dumps(history_entry(hid, date))}),
                             {"ok": None})
        self.open_jobs()
        self.app.click("[data-testid=jobs-tab-history]")
        wait_until(lambda: self.app.testid("history-entry-h2"), what="the history")
        self.app.click("[data-testid=history-entry-h1] button")
        # The report goes where the save dialog says, and the page says where it went.
        report = self.home.root / "Reports" / "korvanta-report-2026-12-02.html"
        report.parent.mkdir()
        self.app.answer_dialogs([str(report)])
        self.app.click("[data-testid=history-report]")
        wait_until(lambda: report.exists() and report.stat().st_size > 0, timeout=20, what=str(report))
        self.assertIn("&lt;b&gt;x&lt;/b&gt;", report.read_text())
        said = f"Saved \u201c{report.name}\u201d in {report.parent}."
        wait_until(lambda: said in (self.app.text("[data-testid=history-report-saved]") or ""), what="the saved notice")
        self.assertEqual(self.app.dialog_log()[-1].get("title"), "Save Report")
        wait_until(lambda: self.app.js("return !document.querySelector('[data-testid=history-report]').disabled"),
                   what="the button free again")
        self.app.settle()
        self.app.screenshot("wizard-history-report-saved.png")
        # Downloads never replace a file: the second debug log takes a name of its own.
        downloads = self.home.root / "Downloads"
        for expected in ("korvanta-debug-2026-12-02.log", "korvanta-debug-2026-12-02 (1).log"):
            self.app.click("[data-testid=history-debug-log]")
            wait_until(lambda: (downloads / expected).exists() and (downloads / expected).stat().st_size > 0,
                       timeout=20, what=expected)
        self.app.click("[data-testid=history-delete]")
        self.app.click("[data-testid=delete-yes]")
        wait_until(lambda: not self.app.testid("history-entry-h1"), what="the deleted entry to go")
        self.assertTrue(self.app.testid("history-entry-h2"))

    def test_3_screenshots_in_light_and_dark_theme(self):
        for theme in ("light", "dark"):
            self.app.js("localStorage.setItem('korvanta_settings', JSON.stringify({...JSON.parse("
                        "localStorage.getItem('korvanta_settings')), theme: arguments[0]})); return null", theme)
            self.app.navigate(self.app.url())
            self.app.wait_for_page()
            self.app.finish_first_start()
            self.assertEqual(self.app.js("return document.documentElement.classList.contains('dark')"), theme == "dark")
            self.app.screenshot(f"wizard-welcome-{theme}.png")
            self.app.press(F1)
            wait_until(lambda: self.app.testid("help-panel"), what="the help panel")
            self.app.settle()
            self.app.screenshot(f"wizard-help-{theme}.png")
            self.open_jobs()
            wait_until(lambda: self.app.testid("saved-job-p-cred"), what="the saved jobs")
            self.app.settle()
            self.app.screenshot(f"wizard-jobs-{theme}.png")


if __name__ == "__main__":
    unittest.main(verbosity=2)
