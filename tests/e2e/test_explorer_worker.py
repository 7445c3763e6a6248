"""The explorer's worker in the program's real explorer window: the module worker runs under the
window's content security policy and reads back-end files of a folder granted by a scripted pick in
ranges through explorer_read, and a second worker of its own takes the texts out of the MIME
messages; the mail it finds can be listed, searched and opened."""

import os
import re
import shutil
import unittest
from pathlib import Path

from harness import App, Home, build_page_script, read_proc, web_processes

FRONTEND = Path(__file__).resolve().parents[2] / "frontend"
SAMPLE_MSG = FRONTEND / "node_modules" / "msg-parser" / "test" / "Top level email.msg"
MiB = 1024 * 1024


def build_worker_probe():
    """The worker's page client as one classic script."""
    return build_page_script("build/workerProbe.config.ts", "worker-probe.js")


def start_probe(app, probe):
    """Injects the probe into the current window and starts it over the worker the page's modules name."""
    sources = app.js("return [...document.querySelectorAll('script[type=module][src], link[rel=modulepreload]')]"
                     ".map((e) => e.src || e.href)")
    workers = set()
    for source in sources:
        text = app.ajs("fetch(arguments[0]).then((r) => r.text()).then(done);", source)
        workers.update(re.findall(r"worker-[\w-]+\.js", text))
    assert len(workers) == 1, workers
    url = "korvanta://localhost/assets/" + workers.pop()
    app.js(probe + "\nwindow.korvantaWorkerProbe = korvantaWorkerProbe; korvantaWorkerProbe.start(arguments[0]);"
           "return null;", url)
    return url


def probe_call(app, call, *args):
    """Runs `korvantaWorkerProbe.<call>(...args)` in the page and answers its result or {"error": …}."""
    return app.ajs("korvantaWorkerProbe[arguments[0]](...arguments[1]).then(done, (e) => done({error: String(e)}));",
                   call, list(args))


def worker_threads(app):
    """The worker threads of the program's web processes, summed."""
    count = 0
    for pid in web_processes(int(app.pid_file.read_text())):
        try:
            tasks = os.listdir(f"/proc/{pid}/task")
        except OSError:  # the process ended meanwhile
            continue
        count += sum(read_proc(f"{pid}/task/{t}", "comm").strip() == "WebCore: Worker" for t in tasks)
    return count


def mbox_message(i, body):
    return (f"From sender{i}@example.com Mon Jan  {i % 9 + 1} 10:00:00 2024\n"
            f"From: Sender {i} <sender{i}@example.com>\nTo: Anna <anna@example.com>\n"
            f"Subject: Report {i}\nDate: Mon, 0{i % 9 + 1} Jan 2024 10:00:00 +0000\n\n{body}\n\n")


class ExplorerWorker(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.probe = build_worker_probe()
        cls.home = Home()
        cls.app = App(cls.home)
        cls.app.open_window("explorer", "explorer.html")

    @classmethod
    def tearDownClass(cls):
        cls.app.close()
        cls.home.remove()

    def test_reads_a_granted_folder_in_ranges_under_the_policy(self):
        mail = self.home.root / "Mail"
        mail.mkdir()
        bodies = ["walrus tusks"] + ["filler " * (3 * MiB // 7)] * 3 + ["narwhal horns"]
        text = "".join(mbox_message(i, body) for i, body in enumerate(bodies))
        (mail / "large.mbox").write_text(text)
        (mail / "note.eml").write_text("From: Bea <bea@example.com>\nSubject: Lunch plans\n\nSoup?\n")
        shutil.copy(SAMPLE_MSG, mail / "sample.msg")
        app = self.app
        violations = app.js("window.__violations = []; document.addEventListener('securitypolicyviolation',"
                            " (e) => window.__violations.push(e.violatedDirective)); return window.__violations;")
        self.assertEqual(violations, [])
        start_probe(app, self.probe)
        threads = worker_threads(app)

        app.answer_dialogs([str(mail)])
        self.assertEqual(app.command("explorer_pick_folder"), {"ok": str(mail)})
        listed = app.command("explorer_list", {"path": str(mail)})["ok"]
        self.assertEqual(sorted(f["name"] for f in listed), ["large.mbox", "note.eml", "sample.msg"])
        results = {f["name"]: probe_call(app, "add", f) for f in sorted(listed, key=lambda f: f["name"])}
        self.assertEqual(results["large.mbox"], {"ok": True, "format": "mbox", "folderId": "f1"})
        self.assertEqual(results["note.eml"], {"ok": True, "format": "eml", "folderId": "f2"})
        self.assertEqual(results["sample.msg"], {"ok": True, "format": "msg", "folderId": "f2"})

        reads = app.js("return korvantaWorkerProbe.reads()")
        large = [r for r in reads if r["path"].endswith("large.mbox")]
        self.assertGreater(len(large), 3, reads)
        self.assertTrue(all(0 < r["end"] - r["start"] <= 4 * MiB for r in large), large)
        self.assertTrue(any(r["end"] == -1 for r in reads if r["path"].endswith("note.eml")), reads)

        app.ajs("korvantaWorkerProbe.until((s) => s.textProgress >= 1).then(() => done(null));")
        self.assertEqual(worker_threads(app), threads + 1)  # the worker's second one, which took the texts out
        found = probe_call(app, "list", {"folderId": "f1", "query": "narwhal"})
        self.assertEqual([m["subject"] for m in found["items"]], ["Report 4"])
        singles = probe_call(app, "list", {"folderId": "f2", "sort": "subject-asc"})
        self.assertEqual([m["subject"] for m in singles["items"]], ["Lunch plans", "Top level email"])
        msg = probe_call(app, "load", singles["items"][1]["id"])
        self.assertEqual([a["name"] for a in msg["attachments"]], ["Embedded email.eml", "pigeon.jpg"])
        self.assertEqual(app.js("return window.__violations"), [])


if __name__ == "__main__":
    unittest.main()
