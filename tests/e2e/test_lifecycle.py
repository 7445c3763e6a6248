"""The program's life in a real display: a second start, quitting while work is unsaved (also when
the page cannot answer), the exit clean-up, the window state kept between runs (and not applied when
it would hide the window), and a start with a damaged database."""

import json
import os
import signal
import subprocess
import unittest

from harness import BINARY, App, Home, second_start, wait_until, web_processes

LISTEN_QUIT = ("window.__quitRequests = [];"
               "window.__korvantaShell.addListener('quit-requested', (e) => window.__quitRequests.push(e.payload));")


class Lifecycle(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.apps = []

    def tearDown(self):
        for app in self.apps:
            app.close()
        self.home.remove()

    def start(self, **kwargs):
        """The program on the print page, which listens to nothing of its own: the wizard's page would
        answer the quit requests these tests make themselves."""
        app = App(self.home, **kwargs)
        self.apps.append(app)
        app.navigate("korvanta://localhost/print.html")
        app.wait_for_page()
        return app

    def test_second_start_hands_its_archive_to_the_running_program(self):
        app = self.start()
        app.js("window.__opened = 0; window.__korvantaShell.addListener('open-file', () => window.__opened++);")
        folder = self.home.root / "x"
        folder.mkdir()
        (folder / "a.KOVAULT").write_bytes(b"age")
        code, seconds = second_start(app, "a.KOVAULT", "--not-an-archive", cwd=folder)
        self.assertEqual(code, 0)
        self.assertLess(seconds, 3.0)
        wait_until(lambda: app.js("return window.__opened") == 1, what="the open-file event")
        self.assertEqual(app.command("take_opened_files"), {"ok": [str(folder / "a.KOVAULT")]})
        self.assertEqual(app.command("take_opened_files"), {"ok": []})
        self.assertEqual(len(app.handles()), 1)

    def test_close_waits_for_unsaved_work_and_confirm_quit_ends_with_0(self):
        app = self.start()
        token = self.home.root / "korvanta-token-test"
        token.write_text("secret")
        app.js(LISTEN_QUIT)
        self.assertEqual(app.command("test_register_exit_cleanup", {"path": str(token)}), {"ok": None})
        self.assertEqual(app.command("set_unsaved_job", {"unsaved": True}), {"ok": None})
        app.command("test_request_close", {"label": "main"})
        wait_until(lambda: app.js("return window.__quitRequests.length") == 1, what="quit-requested")
        self.assertEqual(app.js("return window.__quitRequests"), [False])
        self.assertEqual(len(app.handles()), 1)
        self.assertEqual(app.dialog_log(), [])
        app.send("command", "confirm_quit")
        self.assertEqual(app.exit_status(), 0)
        self.assertFalse(token.exists())

    def test_a_page_that_cannot_answer_gets_a_native_question(self):
        # The page's web process ends, then the window is closed: the native question asks.
        app = self.start(dialogs=[True])
        app.command("set_unsaved_job", {"unsaved": True})
        # The close is asked for first: no call can reach the page once its web process has ended.
        app.command("test_request_close", {"label": "main", "afterMs": 1500})
        app.command("test_end_web_process", {"label": "main", "afterMs": 100})
        self.assertEqual(app.exit_status(timeout=15), 0)
        self.assertEqual([(d["kind"], d["owner"]) for d in app.dialog_log()], [("confirm", "main")])

    def test_a_hung_page_gets_a_native_question_at_the_second_close(self):
        app = self.start(dialogs=[False, True])
        app.command("set_unsaved_job", {"unsaved": True})
        for after in (1500, 3000, 4500):
            app.command("test_request_close", {"label": "main", "afterMs": after})
        app.js("setTimeout(() => { const end = Date.now() + 30000; while (Date.now() < end) {} }, 300);")
        # First close: the page is asked and does not answer. Second: the native question, answered
        # "no", keeps the window. Third: asked again, answered "yes".
        self.assertEqual(app.exit_status(timeout=20), 0)
        self.assertEqual([d["kind"] for d in app.dialog_log()], ["confirm", "confirm"])

    def test_closing_main_closes_the_other_windows_and_ends_the_program(self):
        app = self.start()
        main = app.current_handle()
        app.command("set_unsaved_job", {"unsaved": True})
        app.open_window("explorer")
        app.switch_to(main)
        app.command("test_request_close", {"label": "explorer"})
        wait_until(lambda: len(app.handles()) == 1, what="the explorer window to close while work is unsaved")
        app.command("set_unsaved_job", {"unsaved": False})
        app.open_window("explorer")
        app.open_window("print")
        app.switch_to(main)
        app.command("test_request_close", {"label": "main"})
        self.assertEqual(app.exit_status(), 0)
        self.assertNotIn("print", json.loads(self.home.window_state_file().read_text()))

    def test_window_size_is_kept_between_runs(self):
        app = self.start()
        app.set_rect(1000, 700)
        app.send("command", "confirm_quit")
        self.assertEqual(app.exit_status(), 0)
        state = json.loads(self.home.window_state_file().read_text())
        self.assertEqual((state["main"]["width"], state["main"]["height"]), (1000, 700))
        self.assertNotIn("print", state)
        again = self.start()
        rect = again.rect()
        self.assertEqual((rect["width"], rect["height"]), (1000, 700))

    def test_a_saved_state_that_hides_the_window_is_not_applied(self):
        state = {"x": 100, "y": 80, "width": 900, "height": 640, "maximized": False, "visible": True,
                 "decorated": True, "fullscreen": False}
        cases = [("hidden", {**state, "visible": False}),
                 ("far off every screen", {**state, "x": 100000, "y": 100000}),
                 ("a named pipe in the file's place", None)]
        for what, saved in cases:
            with self.subTest(what):
                file = self.home.window_state_file()
                file.parent.mkdir(parents=True, exist_ok=True)
                file.unlink(missing_ok=True)
                if saved is None:
                    os.mkfifo(file)
                else:
                    file.write_text(json.dumps({"main": saved}))
                app = App(self.home)
                self.apps.append(app)
                wait_until(lambda: app.js("return document.visibilityState") == "visible", what="a shown window")
                rect = app.rect()
                self.assertTrue(0 <= rect["x"] < 1920 and 0 <= rect["y"] < 1080, rect)
                app.send("command", "confirm_quit")
                self.assertEqual(app.exit_status(), 0)

    def test_a_damaged_database_shows_its_notice_and_goes_on_with_a_new_one(self):
        folder = self.home.data / "com.korvanta.app"
        folder.mkdir(parents=True)
        junk = bytes((i * 7919 + 13) % 251 for i in range(4096))
        (folder / "korvanta.db").write_bytes(junk)
        app = App(self.home)
        self.apps.append(app)
        app.use_locale("de")
        app.wait_for("[data-testid=database-notice]")
        self.assertEqual(app.text("[data-testid=database-problem-text]"),
                         f"Die Datenbankdatei ist beschädigt: {folder / 'korvanta.db'}")
        self.assertEqual((folder / "korvanta.db").read_bytes(), junk)
        app.settle()
        app.screenshot("database-notice.png")
        app.click("[data-testid=database-start-new]")
        app.wait_for("[data-testid=database-kept-as]")
        self.assertIn(str(folder / "korvanta.db.bad"), app.text("[data-testid=database-kept-as]"))
        self.assertEqual((folder / "korvanta.db.bad").read_bytes(), junk)
        app.click("[data-testid=database-notice-ok]")
        self.assertFalse(app.testid("database-notice"))
        self.assertEqual(app.command("db_save_profile", {"id": "p1", "name": "Neu", "dataJson": "{}"}), {"ok": None})
        self.assertEqual([row["id"] for row in app.command("db_load_profiles")["ok"]], ["p1"])

    def test_a_normal_start_has_no_test_commands(self):
        app = self.start(test_commands=False)
        self.assertEqual(app.command("test_echo"), {"error": "command test_echo not found"})
        self.assertEqual(app.command("test_drop_files", {"label": "explorer", "paths": []}),
                         {"error": "command test_drop_files not found"})

    def test_without_a_session_bus_it_runs_on_its_own(self):
        env = self.home.env()
        env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={self.home.root}/no-bus"
        program = subprocess.Popen([BINARY], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # A start that gave up without the bus would end before its window's page is drawn.
            wait_until(lambda: web_processes(program.pid) or program.poll() is not None, timeout=30, what="the window or the end")
            self.assertIsNone(program.poll(), "the program ended without a session bus")
        finally:
            program.send_signal(signal.SIGTERM)
            program.wait(10)


if __name__ == "__main__":
    unittest.main(verbosity=2)
