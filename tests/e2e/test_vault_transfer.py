"""Saved jobs with their passwords moved between two homes through the settings screen's export and
import, each home with a keyring of its own, in the program's real main window."""

import json
import unittest

from harness import App, Home, wait_until

PASSWORD = "transfer-pass-1"
# Ids of the form the program makes, which an import keeps when they are free.
JOBS = {
    "profile_1766041200000_worka1": {"name": "Work mail", "side": "source", "password": "work-imap-pass"},
    "profile_1766041200001_homeb2": {"name": "Home mail", "side": "destination", "password": "home-imap-pass ✓"},
}


def open_settings(app):
    app.finish_first_start()
    app.click("[data-testid=open-settings]")
    wait_until(lambda: app.js("return !!document.querySelector('[data-testid=settings-screen]')"), what="the settings")
    settle(app)


def settle(app):
    """Waits for the panel's and dialogs' animations to end; an element that still moves takes no click."""
    wait_until(lambda: app.js("return document.getAnimations().every((a) => a.playState !== 'running')"),
               what="the animations")


def success_text(app):
    return app.js("const e = document.querySelector('[data-testid=transfer-success]'); return e ? e.textContent : '';")


class VaultTransfer(unittest.TestCase):
    def setUp(self):
        self.homes = [Home(), Home()]

    def tearDown(self):
        for home in self.homes:
            home.remove()

    def export_from(self, home, path):
        app = App(home)
        try:
            for job_id, job in JOBS.items():
                record = {"id": job_id, "name": job["name"], "jobType": "migration"}
                self.assertEqual(app.command("db_save_profile", {"id": job_id, "name": job["name"],
                                                                 "dataJson": json.dumps(record)}), {"ok": None})
                self.assertEqual(app.command("store_credential", {"profileId": job_id, "key": job["side"],
                                                                  "password": job["password"], "masterPassword": None}),
                                 {"ok": None})
            open_settings(app)
            app.click("[data-testid=export-jobs]")
            settle(app)
            app.type("[data-testid=export-dialog] input", PASSWORD)
            app.type("[data-testid=export-dialog] #export-repeat", PASSWORD)  # the password asked twice
            app.answer_dialogs([str(path)])
            app.click("[data-testid=export-dialog] .btn-primary")
            wait_until(lambda: success_text(app), timeout=60, what="the export's success line")
            self.assertEqual(app.js("return document.activeElement.dataset.testid"), "transfer-success")
            self.assertEqual([entry["kind"] for entry in app.dialog_log()][-1:], ["save"])
        finally:
            app.close()

    def test_export_on_one_home_imports_on_another(self):
        path = self.homes[0].root / "jobs.korvanta"
        self.export_from(self.homes[0], path)
        bundle = json.loads(path.read_text())
        self.assertEqual(list(bundle), ["version", "salt", "profiles", "credentials"])
        self.assertNotIn("work-imap-pass", path.read_text())

        app = App(self.homes[1])
        try:
            open_settings(app)
            app.answer_dialogs([str(path)])
            app.click("[data-testid=import-jobs]")
            wait_until(lambda: app.js("return !!document.querySelector('[data-testid=import-dialog] input')"),
                       what="the import dialog")
            settle(app)
            # the dialog holds the header: a click on a header button, as the page gets it, leaves it open
            app.js("document.querySelector('[data-testid=open-jobs]').click(); return null;")
            settle(app)
            self.assertTrue(app.exists("[data-testid=import-dialog]"), "the import dialog closed")
            self.assertFalse(app.exists("[data-testid=jobs-panel]"))
            app.type("[data-testid=import-dialog] input", PASSWORD)
            app.click("[data-testid=import-dialog] .btn-primary")
            wait_until(lambda: success_text(app) == "Imported successfully!", timeout=60, what="the import's success line")
            rows = app.command("db_load_profiles")["ok"]
            self.assertEqual(sorted(row["id"] for row in rows), sorted(JOBS))
            for job_id, job in JOBS.items():
                self.assertEqual(app.command("load_credential", {"profileId": job_id, "key": job["side"],
                                                                 "masterPassword": None}), {"ok": job["password"]})
        finally:
            app.close()


if __name__ == "__main__":
    unittest.main()
