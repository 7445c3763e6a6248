"""What a new user meets in a real display against the test kit's Dovecot: a decrypted archive whose folder
and files are the user's alone; a destination with less than the 50 MiB a run keeps free, which the check
calls not enough and says why, and whose run is not started; a wrong password whose error, like every
field Tab reaches, stands clear of the header and the button bar at the window's smallest size; a second
backup with nothing new, whose summary says 0 copied; a British user's backup from the start screen to the
finished view by keyboard alone, the focus on each step's heading or first field, dates written the British
way. Screenshots of the check, the finished view, the history and Open & Search in Spanish, Chinese, German,
English and British English go to test-artifacts/. A French and a Turkish user by keyboard alone: the
saved-account picker as a listbox, the connection's success and the space warning above the button bar and
announced, and the focus on what each step showed (a chosen saved account, a counted preview, the
back-to-start question closed by Escape, a loaded job's empty password, the recovery code after Enter, an
archive decrypted or unpacked in Open & Search)."""

import json
import os
import stat
import tempfile
import unittest
from pathlib import Path

from harness import App, MailServer, SmallVolume, skip_here, wait_until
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


class FirstUserFlow(FinishedFlow):
    """The steps and checks of a new user's runs; the test classes below hold the tests."""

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

    def open_and_search_in(self, name, folder):
        """Open & Search, in the explorer window, on the backup `folder`, for its screenshot named after `name`."""
        app = self.app
        app.wait_for("[data-testid=explorer-empty] .btn-secondary", timeout=30)
        app.answer_dialogs([str(folder)])
        app.click("[data-testid=explorer-empty] .btn-secondary")
        wait_until(lambda: app.js("return document.querySelectorAll('[data-testid=message-list] [role=listitem]').length") > 0,
                   timeout=30, what="the backup's messages")
        app.settle()
        app.screenshot(f"first-user-open-and-search-{name}.png")


class FirstUser(FirstUserFlow):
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
            skip_here(self, f"no small volume here: {volume.why_not}")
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
            app.reload_in_locale(locale)
            self.open_and_search_in(locale, folder)


# Where the focus is: the step's heading, a field, or what else (a button's test id).
FOCUS = """
const e = document.activeElement;
if (!e || e === document.body) return 'body';
const main = document.querySelector('[data-testid=wizard-content]');
const kind = /^H[12]$/.test(e.tagName) ? 'heading' : ['INPUT', 'SELECT', 'TEXTAREA'].includes(e.tagName) ? 'field' : 'other';
return {kind, inMain: !!main && main.contains(e), id: e.id || e.dataset.testid || e.textContent.trim().slice(0, 30)};
"""


class KeyboardFlow(FirstUserFlow):
    """The keys of a user who goes by keyboard alone; the test classes below hold the tests."""

    def focus(self):
        return self.app.js(FOCUS)

    def tab_to(self, testid, limit=40):
        """Tab until the element with this test id (or id) has the focus."""
        for _ in range(limit):
            where = self.focus()
            if isinstance(where, dict) and where["id"] == testid:
                return
            self.app.press("\ue004")
        raise AssertionError(f"Tab never reached {testid}; last {self.focus()}")

    def keys(self, text):
        for key in text:
            self.app.press(key)

    def folder_to_check(self, target):
        """On the destination screen: the folder chosen through the scripted dialog, then on to the check."""
        app = self.app
        app.answer_dialogs([str(target)])
        self.tab_to("browse-folder")
        app.press("\ue007")
        wait_until(lambda: str(target) in (app.text("[data-testid='final-path']") or ""), what="the chosen folder")
        self.tab_to("nav-next")
        app.press("\ue007")
        app.wait_for("[data-testid='preflight-results']", timeout=60)

    def step_starts_at_its_heading_or_field(self, what):
        where = wait_until(lambda: (lambda f: f if isinstance(f, dict) and f["inMain"] and f["kind"] in ("heading", "field") else None)(self.focus()),
                           what=f"the focus on {what}'s heading or first field")
        self.assertTrue(self.in_view()["inside"], (what, self.in_view()))
        return where



class BritishKeyboardUser(KeyboardFlow):
    """A British user in an English window who goes through a backup by keyboard alone."""

    def setUp(self):
        super().setUp()
        self.app.close()
        self.app = App(self.home, env={**self.mail.env(), "LANGUAGE": "en_GB"})
        self.app.use_locale("en")

    connected = "Connected"

    def test_5_a_backup_by_keyboard_alone_in_british_english(self):
        app = self.app
        enter = "\ue007"
        target = Path(tempfile.mkdtemp(prefix="target-", dir=self.home.root))
        self.step_starts_at_its_heading_or_field("the welcome screen")
        self.tab_to("task-tile-backup")
        app.press(enter)
        app.wait_for("[data-testid='source-screen']")
        self.step_starts_at_its_heading_or_field("the source")
        self.tab_to("source-address")
        self.keys(SOURCE)
        app.press(enter)  # no provider is found for the address: its server is the next field
        wait_until(lambda: app.exists("[data-testid='screen-error']"), timeout=60, what="the provider not detected")
        wait_until(lambda: (self.focus() or {}).get("id") == "account-host", what="the focus on the server field")
        self.assertTrue(self.in_view()["inside"], self.in_view())
        self.keys(self.mail.host)
        app.press("\ue004", "\ue008")  # Shift+Tab: back to the user name, the address the field took over
        self.assertEqual(self.focus()["id"], "account-username")
        app.press("a", "\ue009")  # Ctrl+A
        self.keys("src")
        self.tab_to("account-port")
        app.press("\ue010")  # End: "Enter manually"
        wait_until(lambda: app.js("return document.querySelector('#account-port')?.tagName") == "INPUT", what="the port field")
        self.tab_to("account-port")
        app.press("a", "\ue009")
        self.keys(str(self.mail.plain_port))
        self.tab_to("account-encryption")
        app.press("\ue015")  # Arrow down: STARTTLS
        self.tab_to("account-password")
        self.keys("src-pass")
        values = app.js("return ['account-email', 'account-username', 'account-host', 'account-port', 'account-encryption', 'account-password']"
                        ".map((id) => document.getElementById(id)?.value)")
        self.assertEqual(values, [SOURCE, "src", self.mail.host, str(self.mail.plain_port), "STARTTLS", "src-pass"])
        app.press(enter)  # the form's connection test
        wait_until(lambda: app.exists("[data-testid='connection-error']") or app.text("body").find(self.connected) >= 0,
                   timeout=30, what="the connection test")
        self.assertFalse(app.exists("[data-testid='connection-error']"), app.text("[data-testid='connection-error']"))
        self.tab_to("nav-next")
        app.press(enter)
        app.wait_for("[data-testid='destination-screen']", timeout=30)
        self.step_starts_at_its_heading_or_field("the destination")
        self.folder_to_check(target)
        self.step_starts_at_its_heading_or_field("the check")
        app.settle()
        app.screenshot("first-user-check-en_GB.png")
        wait_until(lambda: app.js("return !document.querySelector('[data-testid=nav-next]').disabled"), what="the check")
        self.tab_to("nav-next")
        app.press(enter)
        app.wait_for("[data-testid='options-screen']")
        self.step_starts_at_its_heading_or_field("the options")
        # British dates: the filter wants dd/mm/yyyy and reads 24/12/2024
        self.assertEqual(app.js("return document.querySelector('[data-testid=date-after]').placeholder"), "dd/mm/yyyy")
        # at the smallest size a date that is no day says so clear of the button bar, the focus on its field
        size = app.rect()
        app.set_rect(760, 540)
        app.settle()
        self.tab_to("date-after")
        self.keys("31/02/2024")
        app.wait_for("[data-testid='date-after-error']")
        app.settle()
        self.assertEqual(self.focus()["id"], "date-after")
        self.assertTrue(self.in_view("[data-testid='date-after-error']")["inside"], self.in_view("[data-testid='date-after-error']"))
        app.press("a", "\ue009")
        app.press("\ue017")  # Delete: no filter after all
        wait_until(lambda: not app.exists("[data-testid='date-after-error']"), what="the date error gone")
        app.set_rect(size["width"], size["height"])
        self.tab_to("start-job")
        app.press(enter)
        app.wait_for("[data-testid='job-summary']", timeout=90)
        app.wait_for("[data-testid='finished-final']", timeout=30)
        self.assertIn("5", list(self.finished_summary().values()))
        app.js("document.querySelector('[data-testid=job-summary]').scrollIntoView({block: 'center'});")
        app.settle()
        app.screenshot("first-user-finished-en_GB.png")
        self.tab_to("save-job-link")
        app.press(enter)
        app.wait_for("[data-testid='save-job-dialog']")
        self.assertEqual(self.focus()["id"], "save-job-name")
        app.press(enter)  # saves under the offered name; the focus comes back to the link, now "Saved"
        wait_until(lambda: not app.exists("[data-testid='save-job-dialog']"), timeout=20, what="the saved job")
        wait_until(lambda: (self.focus() or {}).get("id") == "save-job-link", what="the focus back on the link")
        self.assertEqual(app.text("[data-testid='save-job-link']"), "Saved")
        self.tab_to("open-jobs")
        app.press(enter)
        app.wait_for("[data-testid='jobs-tab-history']")
        self.assertTrue(self.app.js("return document.querySelector('[data-testid=jobs-panel]').contains(document.activeElement)"))
        self.tab_to("jobs-tab-history")
        app.press(enter)
        app.settle()
        line = app.js("return document.querySelector('[data-testid=jobs-panel] span.block').textContent")
        self.assertRegex(line, r"^Backup · \d{1,2} [A-Z][a-z]+ \d{4} at \d{2}:\d{2}, 5 emails")
        app.screenshot("first-user-history-en_GB.png")
        app.press("\ue00c")  # Escape: the focus goes back to the Jobs button
        wait_until(lambda: (self.focus() or {}).get("id") == "open-jobs", what="the focus back on the Jobs button")
        app.open_window("explorer", "explorer.html")
        self.open_and_search_in("en_GB", target / f"backup-{SOURCE}-eml")

# What is announced where the focus is: the focused element's role and live region, and whether it lies in view.
ANNOUNCED = """
const e = document.querySelector(arguments[0]);
if (!e) return null;
return {role: e.getAttribute('role'), focused: document.activeElement === e};
"""

# The saved jobs the picker offers (each with its password in the keyring) and one saved without it.
PICKER_JOBS = ("Alpha", "Bravo", "Charlie")


class KeyboardWalk(KeyboardFlow):
    """A new user in French, then in Turkish, by keyboard alone: every message a step shows is above the button
    bar and announced, the focus stays on what each step showed, the saved-account picker works as a listbox,
    and a saved job loaded without its password starts at its password field."""

    def seed_saved_jobs(self):
        app = self.app
        account = {"email": SOURCE, "imapHost": self.mail.host, "imapPort": self.mail.plain_port,
                   "encryption": "STARTTLS", "username": "src"}
        jobs = [(name, True) for name in PICKER_JOBS] + [("Delta", False)]
        for n, (name, with_password) in enumerate(jobs):
            job_id = f"job-{name.lower()}"
            job = {"id": job_id, "name": name, "createdAt": f"2026-12-0{n + 1}T10:00:00.000Z",
                   "updatedAt": f"2026-12-0{n + 1}T10:00:00.000Z", "jobType": "backup", "sourceProvider": "generic",
                   "sourceAccount": account, "destinationProvider": "generic",
                   "destinationAccount": {"email": "", "imapHost": "", "imapPort": 993, "encryption": "SSL/TLS", "username": ""},
                   "localDestination": {"folderPath": "", "format": "eml", "packaging": "none"},
                   "jobOptions": {}, "optionsVersion": 2, "credentialsSaved": with_password}
            if with_password:
                self.assertEqual(app.command("store_credential", {"profileId": job_id, "key": "source", "password": "src-pass",
                                                                  "masterPassword": None}), {"ok": None})
            self.assertEqual(app.command("db_save_profile", {"id": job_id, "name": name, "dataJson": json.dumps(job)}), {"ok": None})

    def shown_and_announced(self, css, role):
        """The message is in the band above the button bar, announced in its role, and holds the focus."""
        app = self.app
        app.wait_for(css, timeout=30)
        wait_until(lambda: (app.js(ANNOUNCED, css) or {}).get("focused"), what=f"the focus on {css}")
        app.settle()
        self.assertEqual(app.js(ANNOUNCED, css)["role"], role, css)
        self.assertTrue(self.in_view(css)["inside"], (css, self.in_view(css)))

    def focused_on(self, testid, what):
        wait_until(lambda: (lambda f: isinstance(f, dict) and f["id"] == testid)(self.focus()), timeout=30,
                   what=f"the focus on {testid} after {what} (it is on {self.focus()})")

    def active_option(self):
        return self.app.js("const id = document.activeElement.getAttribute('aria-activedescendant');"
                           "return id ? document.getElementById(id).textContent : null")

    def walk(self, locale):
        app = self.app
        enter, escape, down, up, home, end = "\ue007", "\ue00c", "\ue015", "\ue013", "\ue011", "\ue010"
        self.seed_saved_jobs()
        app.use_locale(locale)
        self.step_starts_at_its_heading_or_field("the welcome screen")
        self.tab_to("task-tile-backup")
        app.press(enter)
        app.wait_for("[data-testid='saved-account-picker']", timeout=30)
        # the picker as a listbox: the arrows, Home and End move the active entry, Enter chooses it
        app.js("document.querySelector('[data-testid=saved-account-picker] [aria-haspopup=listbox]').id = 'saved-account-choice'")
        self.tab_to("saved-account-choice")
        app.press(down)
        wait_until(lambda: app.js("return document.activeElement.getAttribute('role')") == "combobox", what="the list open")
        labels = app.js("return [...document.querySelectorAll('[data-testid=saved-account-picker] [role=option]')].map((o) => o.textContent)")
        self.assertEqual(sorted(label.split(" · ")[0] for label in labels), list(PICKER_JOBS))
        walked = []
        for key in (down, down, up, end, home, down):
            app.press(key)
            walked.append(self.active_option())
        self.assertEqual(walked, [labels[1], labels[2], labels[1], labels[2], labels[0], labels[1]])
        app.press(enter)
        self.focused_on("saved-account-choice", "choosing a saved account")
        self.assertEqual(app.text("[data-testid=saved-account-picker] [aria-haspopup=listbox]"), labels[1])
        self.tab_to("saved-account-use")
        app.press(enter)
        self.focused_on("saved-account-status", "using the saved account")
        # the connection's success, tested from the password field, above the bar and announced
        self.tab_to("account-password")
        self.assertEqual(app.js("return document.activeElement.value"), "src-pass")
        app.press(enter)
        self.shown_and_announced("[data-testid='connection-ok']", "status")
        app.screenshot(f"keyboard-connected-{locale}.png")
        self.tab_to("nav-next")
        app.press(enter)
        app.wait_for("[data-testid='destination-screen']", timeout=30)
        return enter, escape

    def too_small_then_home_question(self, locale, volume, enter, escape):
        """A destination too small: the check, the options with a counted filter, the space warning on Start; then
        the back-to-start question closed by Escape twice."""
        app = self.app
        self.folder_to_check(volume)
        wait_until(lambda: app.js("return !document.querySelector('[data-testid=nav-next]').disabled"), what="the check")
        self.tab_to("nav-next")
        app.press(enter)
        app.wait_for("[data-testid='options-screen']")
        self.tab_to("date-after")
        self.keys("01/01/2020" if locale == "fr" else "01.01.2020")
        self.tab_to("count-preview")
        app.press(enter)
        self.focused_on("selection-summary", "computing the preview")
        self.assertTrue(self.in_view()["inside"], self.in_view())
        self.tab_to("start-job")
        app.press(enter)
        self.shown_and_announced("[data-testid='space-warning']", "alert")
        app.screenshot(f"keyboard-space-warning-{locale}.png")
        for _ in range(2):
            self.tab_to("go-home")
            app.press(enter)
            app.wait_for("[data-testid='go-home-cancel']")
            app.press(escape)
            wait_until(lambda: not app.exists("[data-testid='go-home-cancel']"), what="the question closed")
            self.focused_on("go-home", "Escape on the back-to-start question")
        self.assertTrue(app.exists("[data-testid='options-screen']"))

    def load_job_without_password(self, enter):
        app = self.app
        self.tab_to("open-jobs")
        app.press(enter)
        app.wait_for("[data-testid=saved-job-job-delta] [data-testid=job-load]", timeout=20)
        app.js("document.querySelector('[data-testid=saved-job-job-delta] [data-testid=job-load]').id = 'load-delta'")
        self.tab_to("load-delta")
        app.press(enter)
        app.wait_for("[data-testid=jobs-load-discard]")  # the job on the screen is not saved: load without it
        self.tab_to("jobs-load-discard")
        app.press(enter)
        self.focused_on("account-password", "loading a job saved without its password")
        self.assertEqual(app.js("return document.activeElement.value"), "")
        # The field is brought into view once the screen's notices above it are laid out.
        wait_until(lambda: self.in_view()["inside"], what="the password field in view")

    def recovery_code_after_enter(self, enter):
        """The loaded job, given its password, backed up into an encrypted archive: Enter in the repeated
        password brings the recovery code, with the focus on it."""
        app = self.app
        self.keys("src-pass")
        app.press(enter)
        self.shown_and_announced("[data-testid='connection-ok']", "status")
        self.tab_to("nav-next")
        app.press(enter)
        app.wait_for("[data-testid='destination-screen']", timeout=30)
        self.tab_to("packaging-encrypted")
        app.press(enter)
        self.folder_to_check(Path(tempfile.mkdtemp(prefix="target-", dir=self.home.root)))
        try:
            wait_until(lambda: app.js("return !document.querySelector('[data-testid=nav-next]').disabled"), timeout=30, what="the check")
        except AssertionError:
            app.screenshot("dbg.png")
            print(app.text("[data-testid=wizard-content]"))
            raise
        self.tab_to("nav-next")
        app.press(enter)
        app.wait_for("[data-testid='options-screen']")
        self.tab_to("start-job")
        app.press(enter)
        app.wait_for("[data-testid='vault-password-input']", timeout=90)
        self.focused_on("vault-password-input", "the run's end")
        self.keys("a long password")
        self.tab_to("vault-password-confirm")
        self.keys("a long password")
        app.press(enter)
        self.focused_on("recovery-copy", "Enter in the repeated password")
        self.assertTrue(self.in_view()["inside"], self.in_view())

    def archives_opened_in_open_and_search(self, locale, enter):
        """An encrypted archive decrypted and a ZIP backup unpacked in Open & Search: the focus goes to the first
        message of each."""
        app = self.app
        archives = self.home.root / "archives"
        archives.mkdir()
        for name, command, extra in (("walk.kovault", "create_encrypted_archive",
                                      {"password": "vault-pass", "sourceEmail": SOURCE, "folders": ["INBOX"]}),
                                     ("walk.zip", "create_zip_archive", {})):
            source = self.home.root / "backups" / name.replace(".", "-")
            source.mkdir(parents=True)
            (source / "INBOX.mbox").write_text(f"From x@example.org Mon Jan  1 10:00:00 2024\nFrom: x@example.org\n"
                                               f"Subject: {name}\nDate: Mon, 01 Jan 2024 10:00:00 +0000\n\nBody\n\n")
            self.assertIn("ok", app.command(command, {"sourceDir": str(source), "outputPath": str(archives / name), **extra}))
        app.open_window("explorer", "explorer.html")
        app.reload_in_locale(locale)
        app.wait_for("[data-testid=explorer-empty] .btn-secondary", timeout=30)
        app.answer_dialogs([str(archives)])
        app.js("document.querySelector('[data-testid=explorer-empty] .btn-secondary').id = 'open-folder'")
        self.tab_to("open-folder")
        app.press(enter)
        # the first files shown put the focus on the folder menu; later ones on their first message
        for name, password, where in (("walk.kovault", "vault-pass", "[data-testid=mail-folder]"),
                                      ("walk.zip", None, "[data-testid=message-list] button[data-index]")):
            opener = f"[data-testid=explorer-archive]:has([title$='{name}']) button"
            app.wait_for(opener, timeout=30)
            app.js("document.querySelector(arguments[0]).id = 'open-archive'", opener)
            self.tab_to("open-archive")
            app.press(enter)
            if password:
                wait_until(lambda: app.js("return document.activeElement.tagName") == "INPUT", what="the password field")
                self.keys(password)
            else:
                self.tab_to("archive-start")
            app.press(enter)
            wait_until(lambda: app.js("return document.activeElement.matches(arguments[0])", where), timeout=60,
                       what=f"the focus on {where} after opening {name} (it is on {self.focus()})")
            wait_until(lambda: name in (app.text("[data-testid=message-list]") or ""), timeout=30, what=f"the mail of {name}")

    def keyboard_walk(self, locale):
        volume = SmallVolume(30)
        if volume.path is None:
            volume.stop()
            skip_here(self, f"no small volume here: {volume.why_not}")
        try:
            enter, escape = self.walk(locale)
            self.too_small_then_home_question(locale, volume.path, enter, escape)
        finally:
            volume.stop()
        self.load_job_without_password(enter)
        self.recovery_code_after_enter(enter)
        self.archives_opened_in_open_and_search(locale, enter)

    def test_1_french(self):
        self.keyboard_walk("fr")

    def test_2_turkish(self):
        self.keyboard_walk("tr")


if __name__ == "__main__":
    unittest.main()
