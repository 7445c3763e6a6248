"""The Open & Search window as a user meets it: the program's real explorer window under Xvfb,
driven through WebKitWebDriver (tests/e2e/harness.py), opening a folder through its "Open folder"
button (a scripted folder dialog), beside the same engine in Node and the peers on the same messages.

Data sets (tools/bench/mail_corpus.py --mixed: plain, HTML and alternative bodies, attachments,
subjects in many scripts): MBOX files of 2,000, 20,000 and 100,000 messages and a folder of 10,000
EML files; with --short N also an MBOX of N short messages (a From line and a Subject each). Per data set and round, in a fresh program:
- window: from the click on "Open folder" to the first message row, to all messages listed (the
  status "... opened.") and to the full-text index done (the progress line empty), timed in the page;
  the peak memory of the explorer's web process (VmHWM);
- Node: tools/worker-cli.mjs --via fs --wait-text --timing (the same worker code reading the files);
- mutt -f (read-only, a private muttrc without header cache, in tmux) until its index shows;
- mu init + mu index over a Maildir of the same messages;
- grep -c '^From ' over the file (for the EML folder: the files read through cat), the read floor.
Then the ms per 4 MiB explorer_read from the page over its read route and over the page scheme, and
over the same route from a plain HTTP client (what the program serves). Medians of the rounds.

Run through tools/bench/explorer_window.sh, which builds the worker library."""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
sys.path.insert(0, str(ROOT / "tools" / "bench"))
import harness  # noqa: E402
from harness import App, Home, read_proc, wait_until, web_processes  # noqa: E402
from worker_window import in_page  # noqa: E402

CORPUS = [sys.executable, str(ROOT / "tools/bench/mail_corpus.py")]
MIXED = ["--mixed", "--body", "2000", "--attach-every", "20"]

# Records, from the click on "Open folder", when the first row, the end of the addition and the end
# of the text index show; resolves with the times once the progress line is empty after the addition.
WATCH = """
const t = window.__watch = {};
const text = (id) => document.querySelector(`[data-testid=${id}]`)?.textContent ?? "";
return new Promise((resolve) => {
  const check = () => {
    const now = performance.now() - t.start;
    if (t.first === undefined && document.querySelector("[data-testid=message-list] [role=listitem] button")) t.first = now;
    if (t.listed === undefined && text("mail-status").includes("opened")) t.listed = now;
    const progress = text("mail-progress");
    if (t.listed !== undefined && !progress.startsWith("Building")) {
      t.text = now;
      t.headersOnly = progress.startsWith("Large file");
      observer.disconnect();
      resolve(t);
    }
  };
  const observer = new MutationObserver(check);
  observer.observe(document.body, {subtree: true, childList: true, characterData: true});
  const button = [...document.querySelectorAll("header button")].find((b) => b.textContent.trim() === "Open folder");
  t.start = performance.now();
  button.click();
});
"""

# Reads 4 MiB ranges of a file one after another, as the worker's chunks are asked for: per read
# the ms until the answer's head (the command's run and the first piece) and until its last byte.
READS = """async (path, size, rounds, road) => {
const chunk = 4 * 1024 * 1024;
const times = [];
for (let i = 0; i < rounds; i++) {
  const offset = (i * chunk) % Math.max(1, size - chunk);
  const args = JSON.stringify({path, offset, len: chunk});
  const start = performance.now();
  const r = road === "route"
    ? await fetch(`${window.__korvantaReadRoute}?args=${encodeURIComponent(args)}`, {cache: "no-store"})
    : await fetch("korvanta://localhost/__ipc/explorer_read", {method: "POST",
        headers: {"Content-Type": "application/json"}, body: args});
  const head = performance.now();
  const bytes = await r.arrayBuffer();
  if (bytes.byteLength !== chunk) throw new Error("short read " + bytes.byteLength);
  times.push({head: head - start, all: performance.now() - start});
}
return times;
}"""


def short_mbox(path, count):
    """An MBOX of `count` short messages: a From line and a Subject of its own each."""
    with open(path, "w") as f:
        for i in range(count):
            f.write(f"From a 2024\nSubject: m{i}\n\n")


def data_sets(data, sizes, eml_count, short=0):
    """Generates what is missing in `data` (kept between runs): per MBOX size the file in a folder of
    its own and a Maildir of the same messages; the EML folder and its Maildir; the MBOX of short
    messages (no Maildir: mu is not timed on it)."""
    sets = []
    for count in sizes:
        folder = data / f"mbox-{count}"
        sets.append({"name": f"MBOX {count:,}", "count": count, "pick": folder, "mbox": folder / f"mail-{count}.mbox",
                     "maildir": data / f"maildir-{count}"})
    if eml_count:
        folder = data / f"eml-{eml_count}"
        sets.append({"name": f"EML folder {eml_count:,}", "count": eml_count, "pick": folder, "eml": folder,
                     "maildir": data / f"maildir-eml-{eml_count}"})
    if short:
        folder = data / f"short-{short}"
        sets.append({"name": f"MBOX {short:,} short", "count": short, "pick": folder,
                     "mbox": folder / f"short-{short}.mbox"})
        if not Path(str(folder) + ".done").exists():
            folder.mkdir(parents=True, exist_ok=True)
            short_mbox(sets[-1]["mbox"], short)
            Path(str(folder) + ".done").touch()
    for s in sets:
        if "maildir" not in s:
            continue
        target = s.get("mbox") or s["eml"]
        for form, out in (("mbox" if "mbox" in s else "eml", target), ("maildir", s["maildir"])):
            done = Path(str(out) + ".done")
            if done.exists():
                continue
            shutil.rmtree(out, ignore_errors=True)
            out.parent.mkdir(parents=True, exist_ok=True)
            subprocess.run(CORPUS + [form, str(out), str(s["count"])] + MIXED, check=True, stdout=subprocess.DEVNULL)
            done.touch()
    for s in sets:
        s["bytes"] = s["mbox"].stat().st_size if "mbox" in s else sum(f.stat().st_size for f in s["eml"].iterdir())
    return sets


def peak_mb(pid):
    line = next((l for l in read_proc(pid, "status").splitlines() if l.startswith("VmHWM:")), "VmHWM: 0 kB")
    return int(line.split()[1]) / 1024


def window_round(s, timeout, binary):
    harness.BINARY = binary
    home = Home()
    app = App(home)
    try:
        program = int(app.pid_file.read_text())
        before = web_processes(program)
        app.open_window("explorer", "explorer.html")
        app.wait_for("[data-testid=explorer-page]", timeout=30)
        explorer = sorted(web_processes(program) - before)
        app.answer_dialogs([str(s["pick"])])
        start_mb = peak_mb(explorer[-1]) if explorer else 0
        try:
            times = in_page(app, "(() => {" + WATCH + "})()", timeout)
        except TimeoutError:  # the text index was not done in time: what was reached until then
            times = {**app.js("return window.__watch"), "timedOut": True}
        seconds = lambda key: times[key] / 1000 if key in times else None
        return {"first": seconds("first"), "listed": seconds("listed"),
                "text": None if times.get("headersOnly") or times.get("timedOut") else seconds("text"),
                "timedOut": bool(times.get("timedOut")),
                "peakMb": peak_mb(explorer[-1]) if explorer else 0, "startMb": start_mb}
    finally:
        app.close()
        home.remove()


def read_costs(path, rounds):
    """ms of each 4 MiB explorer_read in a fresh program: from the explorer page over the read route
    (its road) and over the page scheme (its fall-back), and the same route read by a plain HTTP
    client outside WebKit (what the program serves, the floor of the route)."""
    home = Home()
    app = App(home)
    try:
        app.open_window("explorer", "explorer.html")
        assert app.command("test_drop_files", {"label": "explorer", "paths": [str(path.parent)]}) == {"ok": None}
        costs = {road: in_page(app, f"({READS})({json.dumps(str(path))}, {path.stat().st_size}, {rounds}, "
                                     f"{json.dumps(road)})") for road in ("route", "scheme")}
        costs["wire"] = wire_reads(in_page(app, "window.__korvantaReadRoute"), path, rounds)
        return costs
    finally:
        app.close()
        home.remove()


def wire_reads(route, path, rounds):
    chunk = 4 * 1024 * 1024
    times = []
    for i in range(rounds):
        args = json.dumps({"path": str(path), "offset": (i * chunk) % max(1, path.stat().st_size - chunk), "len": chunk})
        request = urllib.request.Request(f"{route}?args={urllib.parse.quote(args)}",
                                         headers={"Origin": "korvanta://localhost"})
        start = time.monotonic()
        with urllib.request.urlopen(request, timeout=60) as answer:
            head = time.monotonic()
            assert len(answer.read()) == chunk
        times.append({"head": (head - start) * 1000, "all": (time.monotonic() - start) * 1000})
    return times


def node_round(s, library):
    files = [str(s["mbox"])] if "mbox" in s else sorted(str(f) for f in s["eml"].iterdir())
    # The files are named in a list: a folder of 100,000 does not fit a command line.
    with tempfile.NamedTemporaryFile("w", suffix=".list") as listed:
        listed.write("".join(f"{f}\n" for f in files))
        listed.flush()
        # No size limit per file, as in the window.
        out = subprocess.run(["node", str(ROOT / "tools/worker-cli.mjs"), "--library", str(library), "--via", "fs",
                              "--max-bytes", str(2**53 - 1), "--wait-text", "--timing", "--files-from", listed.name],
                             check=True, capture_output=True, text=True).stdout
    answer = json.loads(out)
    listed = sum(f["count"] for f in answer["folders"])
    assert listed == s["count"], f"Node listed {listed} of {s['count']}"
    timing = answer["timing"]
    return {"listed": timing["add"], "text": timing["add"] + timing["text"] if "text" in timing else None}


def mutt_round(s, work):
    """Seconds until mutt's index shows with its status line naming every message."""
    rc = work / "muttrc"
    rc.write_text(f'set folder="{work}"\nset header_cache=""\nset status_format="BENCH-READY %m"\nset mbox_type=mbox\nset read_inc=0\n'
                  "unset wait_key\nset sort=mailbox-order\n")
    target = s.get("mbox") or s["maildir"]
    session = f"bench-{os.getpid()}"
    env = dict(os.environ, TERM="xterm-256color", HOME=str(work))
    start = time.monotonic()
    subprocess.run(["tmux", "new-session", "-d", "-s", session, "-x", "200", "-y", "50",
                    f"mutt -n -R -F {rc} -f {target}"], check=True, env=env)
    try:
        wait_until(lambda: f"BENCH-READY {s['count']}" in subprocess.run(
            ["tmux", "capture-pane", "-p", "-t", session], capture_output=True, text=True, env=env).stdout,
            timeout=600, interval=0.01, what="mutt's index")
        return time.monotonic() - start
    finally:
        subprocess.run(["tmux", "kill-session", "-t", session], env=env, stderr=subprocess.DEVNULL)


def mu_round(s, work):
    home = work / "mu"
    shutil.rmtree(home, ignore_errors=True)
    start = time.monotonic()
    subprocess.run(["mu", "init", f"--muhome={home}", f"--maildir={s['maildir']}"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["mu", "index", f"--muhome={home}"], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - start


def grep_round(s):
    start = time.monotonic()
    if "mbox" in s:
        subprocess.run(["grep", "-c", "^From ", str(s["mbox"])], check=True, stdout=subprocess.DEVNULL)
    else:
        subprocess.run(f"find {s['eml']} -name '*.eml' -exec cat {{}} + | grep -c '^From: '", shell=True, check=True,
                       stdout=subprocess.DEVNULL)
    return time.monotonic() - start


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def figures(s, rounds, library, work, timeout, binaries, peers):
    """Per round the window of each build (taking turns which goes first), Node and the peers."""
    runs = {"window": [[] for _ in binaries], "node": [], "mutt": [], "mu": [], "grep": []}
    for round_ in range(rounds):
        order = list(range(len(binaries)))
        for i in order[round_ % len(order):] + order[:round_ % len(order)]:
            runs["window"][i].append(window_round(s, timeout, binaries[i]))
        runs["node"].append(node_round(s, library))
        if peers:
            runs["mutt"].append(mutt_round(s, work))
            runs["mu"].append(mu_round(s, work) if "maildir" in s else None)
            runs["grep"].append(grep_round(s))
    windows = []
    for window_runs in runs["window"]:
        w = {key: median([r[key] for r in window_runs]) for key in ("first", "listed", "text", "peakMb", "startMb")}
        w["timedOut"] = any(r["timedOut"] for r in window_runs)
        windows.append(w)
    n = {key: median([r[key] for r in runs["node"]]) for key in ("listed", "text")}
    return [{"window": w, "node": n, "mutt": median(runs["mutt"]), "mu": median(runs["mu"]),
             "grep": median(runs["grep"])} for w in windows]


def cell(value, digits=2):
    return "—" if value is None else f"{value:.{digits}f}"


def ratio(a, b):
    return "—" if a is None or b is None or b == 0 else f"{a / b:.2f}×"


def text_cell(w, timeout):
    if w["timedOut"]:
        return f">{timeout:.0f}"
    return cell(w["text"], 1) if w["text"] is not None else "hdrs"


HEAD = ("data set", "MB", "first", "listed", "node", "mutt", "grep", "w/node", "w/mutt", "text", "node", "mu",
        "w/node", "w/mu", "peak MB")
WIDTHS = (18, 6, 6, 7, 6, 6, 5, 7, 7, 7, 6, 6, 7, 6, 8)


def line(cells):
    print(" ".join(f"{c:>{w}}" if i else f"{c:<{w}}" for i, (c, w) in enumerate(zip(cells, WIDTHS))), flush=True)


def row(name, s, f, timeout):
    w, n = f["window"], f["node"]
    line((name, f"{s['bytes'] / 1e6:.0f}", cell(w["first"]), cell(w["listed"]), cell(n["listed"]),
          cell(f["mutt"]), cell(f["grep"]), ratio(w["listed"], n["listed"]), ratio(w["listed"], f["mutt"]),
          text_cell(w, timeout), cell(n["text"], 1), cell(f["mu"], 1),
          ratio(w["text"], n["text"]), ratio(w["text"], f["mu"]), f"{w['peakMb']:.0f}"))


def report_reads(costs):
    print()
    for road, what in (("route", "the window over the read route (its road)"),
                       ("scheme", "the window over the page scheme (its fall-back)"),
                       ("wire", "a plain HTTP client over the read route (the floor)")):
        reads = costs[road]
        all_ms = statistics.median(r["all"] for r in reads)
        head_ms = statistics.median(r["head"] for r in reads)
        print(f"explorer_read of 4 MiB, {len(reads)} one after another, {what}: median {all_ms:.1f} ms "
              f"({4 * 1.048576 / (all_ms / 1000):.0f} MB/s): {head_ms:.1f} ms until the answer's head, "
              f"{all_ms - head_ms:.1f} ms for its body")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("library")
    parser.add_argument("--quick", action="store_true", help="2,000 and 20,000 messages, 2,000 EML files, one round")
    parser.add_argument("--rounds", type=int)
    parser.add_argument("--sizes", help="MBOX sizes, comma-separated")
    parser.add_argument("--eml", type=int, help="EML files of the folder (0: none)")
    parser.add_argument("--data", default=os.environ.get("KORVANTA_BENCH_DATA"),
                        help="folder that keeps the generated mail between runs (default: a temporary one)")
    parser.add_argument("--timeout", type=float, default=1800, help="seconds a window round may take")
    parser.add_argument("--beside", action="append", default=[],
                        help="another build's korvanta, whose window is timed in every round as well (repeatable)")
    parser.add_argument("--no-peers", action="store_true", help="the window and Node alone: no mutt, mu or grep")
    parser.add_argument("--short", type=int, default=0,
                        help="also an MBOX of this many short messages (a From line and a Subject each)")
    a = parser.parse_args()
    default = "2000,20000" if a.quick else "2000,20000,100000"
    sizes = [int(v) for v in (default if a.sizes is None else a.sizes).split(",") if v]
    eml = a.eml if a.eml is not None else (2000 if a.quick else 10000)
    rounds = a.rounds or (1 if a.quick else 3)
    work = Path(tempfile.mkdtemp(prefix="explorer-bench-"))
    data = Path(a.data) if a.data else work / "data"
    try:
        sets = data_sets(data, sizes, eml, a.short)
        print(f"medians of {rounds} round(s); seconds from the click on \"Open folder\"; peak = the explorer web "
              "process's VmHWM\n", flush=True)
        line(HEAD)
        binaries = [harness.BINARY] + [str(Path(b).resolve()) for b in a.beside]
        for s in sets:
            rows = figures(s, rounds, Path(a.library), work, a.timeout, binaries, not a.no_peers)
            for i, f in enumerate(rows):
                row(s["name"] + (f" (beside {i})" if i else ""), s, f, a.timeout)
        print("\nlisted: window / node / mutt -f / grep -c '^From ' (the read floor); text: full-text index done: "
              "window / node / mu init + mu index; \"hdrs\": over the text limit, headers only; \">T\": not done "
              "within the round's time-out")
        mbox = next((s["mbox"] for s in sets if "mbox" in s and s["bytes"] > 16 * 1024 * 1024), None)
        if mbox and not a.no_peers:
            report_reads(read_costs(mbox, 16))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
