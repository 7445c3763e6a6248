"""The explorer page at a large scale in the program's real window under Xvfb, driven through
WebKitWebDriver (tests/e2e/harness.py): an MBOX of 100,000 small messages shown on one page ("All").
Once all are listed (the text index may still be building), prints the rows the list draws beside the
rows in view, the time from a click on a row to the frame
in which the reader shows its message, from a key on a row to the frame in which the next row has the
focus, and from a jump of the list's scroll position to the frame in which the rows there are drawn
with their texts (each measured in the page with performance.now(), median and worst of several),
and the peak memory (VmHWM) of the program's web processes before and after.

Run through tools/bench/explorer_page.sh."""
import statistics
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from harness import App, Home, wait_until  # noqa: E402
from test_explorer_page import LIST_VIEW, TIME_OPENING, numbered_mbox  # noqa: E402

COUNT = 100_000
# From a key on the focused row to the frame in which the row below it has the focus.
TIME_KEY = """
window.__moved = null;
const from = Number(document.activeElement.dataset.index);
document.addEventListener("keydown", () => {
  const start = performance.now();
  const look = () => {
    if (Number(document.activeElement.dataset.index) === from + 1) window.__moved = performance.now() - start;
    else requestAnimationFrame(look);
  };
  look();
}, {capture: true, once: true});
"""
# From setting the list's scroll position to the frame in which the row there is drawn with its text.
TIME_SCROLL = """
const [fraction] = arguments;
window.__scrolled = null;
const list = document.querySelector("[data-testid=message-list]");
const row = list.querySelector("[role=listitem]").getBoundingClientRect().height;
const target = Math.floor(fraction * (list.scrollHeight / row - 20));
const start = performance.now();
list.scrollTop = target * row;
const look = () => {
  const drawn = list.querySelector(`[data-row="${target + 2}"]`);
  if (drawn && drawn.textContent.includes("Message")) window.__scrolled = performance.now() - start;
  else requestAnimationFrame(look);
};
look();
"""


def web_processes(app):
    """The VmHWM in MB of each web process below the program."""
    parents = {}
    for stat in Path("/proc").glob("[0-9]*/stat"):
        try:
            fields = stat.read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        parents.setdefault(int(fields[1]), []).append(int(stat.parent.name))
    found, todo = {}, [int(app.pid_file.read_text())]
    while todo:
        for child in parents.get(todo.pop(), []):
            todo.append(child)
            try:
                if "WebKitWebProcess" not in Path(f"/proc/{child}/cmdline").read_text(errors="replace"):
                    continue
                status = Path(f"/proc/{child}/status").read_text()
            except OSError:
                continue
            found[child] = int(next(l.split()[1] for l in status.splitlines() if l.startswith("VmHWM"))) / 1024
    return found


def timed(app, probe, result, action, runs):
    figures = []
    for run in range(runs):
        action(run, probe)
        figures.append(wait_until(lambda: app.js(f"return window.{result}"), timeout=30, what=result))
    return statistics.median(figures), max(figures)


def main():
    with tempfile.TemporaryDirectory(prefix="page-bench-") as tmp:
        folder = Path(tmp) / "Large"
        folder.mkdir()
        numbered_mbox(folder / "large.mbox", COUNT)
        home = Home()
        app = App(home)
        try:
            app.open_window("explorer", "explorer.html")
            app.js("localStorage.setItem('mv.pageSize', 'all')")
            app.navigate("korvanta://localhost/explorer.html")
            app.wait_for_page()
            app.wait_for("[data-testid=explorer-empty] .btn-secondary", timeout=30)
            at_start = web_processes(app)
            app.answer_dialogs([str(folder)])
            app.click("[data-testid=explorer-empty] .btn-secondary")
            started = time.time()
            wait_until(lambda: f"Messages: {COUNT:,}" in (app.text("[data-testid=mail-count]") or "")
                       and "opened" in (app.text("[data-testid=mail-status]") or ""), timeout=900,
                       what="all messages listed")
            listed = time.time() - started
            shown = app.js(LIST_VIEW)

            def click(run, probe):
                app.js(probe)
                app.click(f"[data-testid=message-list] [data-row='{run + 1}'] button")

            def key(run, probe):
                app.js(f"document.querySelector('[data-testid=message-list] [data-row=\"{run}\"] button').focus()")
                app.js(probe)
                app.press("\ue015")  # arrow down

            clicks = timed(app, TIME_OPENING, "__opened", click, 7)
            app.js("document.querySelector('[data-testid=message-list]').scrollTop = 0")
            keys = timed(app, TIME_KEY, "__moved", key, 7)
            scrolls = timed(app, TIME_SCROLL, "__scrolled", lambda run, probe: app.js(probe, (run + 1) / 8), 7)
            after = app.js(LIST_VIEW)
            peak = web_processes(app)
        finally:
            app.close()
            home.remove()
    print(f"{COUNT:,} messages on one page (\"All\"), all listed after {listed:.1f} s (the text index still building)")
    print(f"rows drawn / rows in view: {shown['drawn']} / {shown['inView']} at the top, "
          f"{after['drawn']} / {after['inView']} after scrolling (target: at most in view + 8)")
    for name, (median, worst) in (("click on a row to its message shown", clicks),
                                  ("arrow key to the next row focused", keys),
                                  ("scroll jump to its rows drawn with text", scrolls)):
        print(f"{name + ', ms':48} median {median:7.1f}   worst {worst:7.1f}   (target: within 100)")
    print("web processes' VmHWM, MB: at the start " + ", ".join(f"{v:.0f}" for v in at_start.values())
          + "; at the end " + ", ".join(f"{v:.0f}" for v in peak.values()) + " (target: at most 700)")


if __name__ == "__main__":
    main()
