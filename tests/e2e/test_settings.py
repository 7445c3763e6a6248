"""The settings screen and the recovery sheet in the program's real main window: the language choice
kept for every window, the recovery sheet saved as a text file and printed to PDF through the shell,
and pictures of the screen in the light and dark theme and in the large view."""

import json
import shlex
import subprocess
import unittest
from pathlib import Path

from harness import OneAppTestCase, build_page_script, wait_until

CODE = "ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6789"
ARCHIVE = "/home/anna/Mail.kovault"


def age_archive(folder, password):
    """A folder of mail files packed as `tar | gzip | age -p` would, under a pty for age's passphrase."""
    src = folder / "src"
    for name, size in (("INBOX/1.eml", 2000), ("INBOX/2.eml", 3000000), ("Sent/3.eml", 4000)):
        (src / name).parent.mkdir(parents=True, exist_ok=True)
        (src / name).write_bytes(b"Subject: x\r\n\r\n" + bytes(range(256)) * (size // 256))
    tgz, archive = folder / "mail.tgz", folder / "Mail 2024.kovault"
    subprocess.run(f"tar -cf - -C {shlex.quote(str(src))} INBOX Sent | gzip -1 > {shlex.quote(str(tgz))}",
                   shell=True, check=True)
    command = f"age -p -o {shlex.quote(str(archive))} {shlex.quote(str(tgz))}"
    subprocess.run(["script", "-qec", command, "/dev/null"], input=f"{password}\n{password}\n".encode(),
                   check=True, capture_output=True)
    return src, archive


def build_recovery_probe():
    """The core's recovery-sheet actions as one classic script."""
    return build_page_script("build/recoveryProbe.config.ts", "recovery-probe.js")


class SettingsScreen(OneAppTestCase):
    @classmethod
    def setUpClass(cls):
        cls.probe = build_recovery_probe()
        super().setUpClass()

    def settle(self):
        """Waits for running animations (the panel slides in) to end; a print of the page starts them again."""
        self.app.settle()

    def open_settings(self, locale="en"):
        if not self.app.js("return !!document.querySelector('[data-testid=settings-screen]')"):
            self.app.finish_first_start()
            self.app.click("[data-testid=open-settings]")
        self.settle()
        self.app.click(f"button[lang='{locale}']")
        wait_until(lambda: self.app.js("return document.documentElement.lang") == locale, what=f"the language {locale}")

    def test_choosing_a_language_is_stored_for_every_window(self):
        self.open_settings("en")
        self.app.click("button[lang='de']")
        wait_until(lambda: self.stored_settings().get("locale") == "de", what="locale de in korvanta_settings")
        self.assertEqual(self.app.js("return document.documentElement.lang"), "de")
        self.assertEqual(self.app.js("return document.querySelector('[data-testid=settings-screen] h2').textContent"),
                         "Einstellungen")
        self.assertTrue(self.stored_settings()["firstLaunchDone"])

    def test_an_open_explorer_window_follows_the_language(self):
        self.open_settings("en")
        main = self.app.current_handle()
        explorer = self.app.open_window("explorer")
        try:
            self.assertEqual(self.app.js("return document.documentElement.lang"), "en")
            self.app.switch_to(main)
            self.app.click("button[lang='de']")
            self.app.switch_to(explorer)
            wait_until(lambda: self.app.js("return document.documentElement.lang") == "de", what="lang de in the explorer")
            self.app.send("shell", "window:close")
            wait_until(lambda: explorer not in self.app.handles(), what="the explorer window to close")
        finally:
            self.app.switch_to(main)

    def test_open_logs_hands_the_logs_folder_to_the_default_handler(self):
        self.open_settings("en")
        logs = self.home.data / "com.korvanta.app" / "logs"
        self.app.click("[data-testid=open-logs]")
        wait_until(lambda: any(line.rstrip("/").endswith(str(logs)) for line in self.home.opened()),
                   what="the logs folder handed to the default handler")
        self.assertTrue(logs.is_dir())

    def test_copy_log_takes_the_newest_run_log(self):
        self.open_settings("en")
        logs = self.home.data / "com.korvanta.app" / "logs"
        logs.mkdir(parents=True, exist_ok=True)
        message = "return document.querySelector('[data-testid=diagnostics-message]')?.textContent ?? ''"
        for name in logs.glob("run-*.log"):
            name.unlink()
        self.app.click("[data-testid=copy-log]")
        wait_until(lambda: self.app.js(message).startswith("There is no log yet"), what="the notice that there is no log")
        (logs / "run-20300101-000000-migration.log").write_text("Job: migration\n", encoding="utf-8")
        self.app.click("[data-testid=copy-log]")
        wait_until(lambda: self.app.js(message).startswith("The latest log is on your clipboard"),
                   what="the newest run log copied")

    def test_recovery_sheet_is_saved_with_its_mark_and_printed_to_pdf(self):
        self.app.js(self.probe + "\nwindow.korvantaRecoveryProbe = korvantaRecoveryProbe; return null;")
        sheet = self.home.root / "Documents" / "sheet.txt"
        sheet.parent.mkdir(exist_ok=True)
        self.app.answer_dialogs([str(sheet)])
        outcome = self.app.ajs("korvantaRecoveryProbe.saveRecoverySheet({code: arguments[0], archiveName: arguments[1],"
                               " locale: 'en'}).then(done);", CODE.lower().replace("-", " "), ARCHIVE)
        self.assertEqual(outcome, "saved")
        self.assertEqual(self.app.dialog_log()[-1]["kind"], "save")
        data = sheet.read_bytes()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"), data[:8])
        lines = data.decode("utf-8")[1:].split("\n")
        self.assertEqual(lines.pop(), "")
        self.assertEqual(len(lines), 12)
        self.assertEqual(lines[:4], ["Korvanta – recovery code", "", "Archive: Mail.kovault", f"Code: {CODE}"])
        self.assertEqual([i for i, line in enumerate(lines) if line == ""], [1, 4, 7, 10])

        pdf = self.home.root / "sheet.pdf"
        self.app.answer_dialogs([str(pdf)])
        self.app.js("window.__releaseSheet = korvantaRecoveryProbe.showSheet(arguments[0], arguments[1], 'en');",
                    CODE, ARCHIVE)
        try:
            printed = self.app.ajs("korvantaRecoveryProbe.printRecoverySheet().then(() => done('printed'),"
                                   " (e) => done('failed: ' + e));")
            self.assertEqual(printed, "printed")
            self.assertEqual(self.app.dialog_log()[-1]["kind"], "print")
            wait_until(lambda: pdf.exists() and pdf.read_bytes().rstrip().endswith(b"%%EOF"), what="the PDF")
            self.assertTrue(pdf.read_bytes().startswith(b"%PDF-"))
            text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], check=True, capture_output=True,
                                  text=True).stdout
            self.assertIn(f"Code: {CODE}", text)
            self.assertIn("Korvanta – recovery code", text)
            # Only the sheet is printed, not the page behind it.
            start_text = self.app.js("return document.querySelector('#root h1').textContent")
            self.assertNotIn(start_text, text)
        finally:
            self.app.js("window.__releaseSheet(); return null;")
        self.assertFalse(self.app.js("return document.body.classList.contains('printing-recovery')"))

    def open_decrypt_dialog(self, archive, output):
        self.open_settings("en")
        self.app.answer_dialogs([str(archive), str(output)])
        self.app.click("[data-testid=open-encrypted-archive]")
        self.app.wait_for("[data-testid=decrypt-dialog]")

    def close_decrypt_dialog(self):
        if self.app.exists("[data-testid=decrypt-dialog]"):
            self.app.press("\ue00c")
        wait_until(lambda: not self.app.exists("[data-testid=decrypt-dialog]"), what="the decrypt dialog to close")

    def test_the_decrypt_dialog_unpacks_an_archive_with_progress(self):
        folder = self.home.root / "decrypt"
        folder.mkdir()
        src, archive = age_archive(folder, "p\u00e4ss-word")
        output = folder / "out"
        output.mkdir()
        self.open_decrypt_dialog(archive, output)
        self.app.type("[data-testid=decrypt-dialog] input[type=password]", "wrong")
        self.app.click("[data-testid=decrypt-start]")
        wait_until(lambda: self.app.exists("[data-testid=decrypt-error]"), timeout=30, what="the wrong-password text")
        self.assertEqual(self.app.text("[data-testid=decrypt-error]"), "Wrong password or corrupted file.")
        self.assertEqual(list(output.iterdir()), [])

        self.app.answer_dialogs([str(output)])
        self.app.type("[data-testid=decrypt-dialog] input[type=password]", "p\u00e4ss-word")
        self.app.click("[data-testid=decrypt-start]")
        wait_until(lambda: self.app.exists("[data-testid=decrypt-progress]"), timeout=30, what="the progress bar")
        wait_until(lambda: self.app.exists("[data-testid=decrypt-success]"), timeout=60, what="the decryption")
        unpacked = output / "Mail 2024"
        for name in ("INBOX/1.eml", "INBOX/2.eml", "Sent/3.eml"):
            self.assertEqual((unpacked / name).read_bytes(), (src / name).read_bytes(), name)
        self.close_decrypt_dialog()

    def test_the_recovery_code_fills_the_password_and_the_archive_unpacks(self):
        folder = self.home.root / "recover"
        src, _ = age_archive(folder, "unused")
        output = folder / "out"
        output.mkdir()
        archive = folder / "Made.kovault"
        made = self.app.command("create_encrypted_archive", {
            "sourceDir": str(src), "outputPath": str(archive), "password": "a long password", "sourceEmail": "x",
            "folders": [], "strength": "standard", "overwrite": False, "recovery": True})
        code = made["ok"]["recoveryCode"]
        self.open_decrypt_dialog(archive, output)
        self.app.click("[data-testid=recovery-open]")
        self.app.type("[data-testid=recovery-lookup] input", code)
        self.app.click("[data-testid=recovery-use]")
        password = "return document.querySelector('[data-testid=decrypt-dialog] input[type=password]').value"
        wait_until(lambda: self.app.js(password) == "a long password", timeout=30, what="the password filled in")
        focused = "return document.activeElement === document.querySelector('[data-testid=decrypt-dialog] input[type=password]')"
        self.assertTrue(self.app.js(focused), "the focus is on the filled password field")
        self.app.press("\ue007")  # Enter
        wait_until(lambda: self.app.exists("[data-testid=decrypt-success]"), timeout=60, what="the decryption")
        self.assertEqual((output / "Made" / "INBOX" / "1.eml").read_bytes(), (src / "INBOX" / "1.eml").read_bytes())
        self.close_decrypt_dialog()

    def test_screenshots_in_light_and_dark_theme_and_large_view(self):
        self.open_settings("en")
        for theme, large, name in (("light", False, "settings-light.png"), ("dark", False, "settings-dark.png"),
                                   ("light", True, "settings-large-view.png")):
            self.app.click(f"[data-testid=theme-{theme}]")
            if self.app.js("return document.querySelector('[data-testid=large-view]').getAttribute('aria-checked')") \
                    != str(large).lower():
                self.app.click("[data-testid=large-view]")
            self.settle()
            root = self.app.js("return [...document.documentElement.classList]")
            self.assertEqual(("dark" in root, "large-view" in root), (theme == "dark", large), root)
            self.assertEqual(self.stored_settings()["theme"], theme)
            self.assertEqual(self.stored_settings()["largeView"], large)
            self.app.ajs("requestAnimationFrame(() => requestAnimationFrame(() => done(null)));")
            path = self.app.screenshot(name)
            self.assertEqual(path.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
        self.app.click("[data-testid=large-view]")


if __name__ == "__main__":
    unittest.main(verbosity=2)
