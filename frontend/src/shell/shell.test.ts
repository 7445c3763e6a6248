// The page interface modules against a stand-in of the shell's page script: what each call
// sends, how answers and failures come back, and how events reach listeners.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ShellBridge, ShellEvent, ShellMessage } from "./bridge";
import { open, save } from "./dialog";
import { emit, emitTo, listen } from "./events";
import { mkdir, writeTextFile } from "./fs";
import { commandAddress, invoke, invokeBytes, invokeWithBody } from "./invoke";
import { getCurrentWindow } from "./window";

type Answer = (message: ShellMessage) => unknown;

// The stand-in keeps every call and its listeners; `answer` decides each reply (a thrown text
// rejects the call, as the shell's channel does).
function installShell(answer: Answer) {
  const calls: ShellMessage[] = [];
  const listeners = new Map<string, Map<number, (event: ShellEvent<unknown>) => void>>();
  let next = 1;
  const bridge: ShellBridge = {
    call: async (message) => {
      calls.push(message);
      return JSON.stringify(answer(message) ?? null);
    },
    addListener: (event, handler) => {
      const id = next++;
      if (!listeners.has(event)) listeners.set(event, new Map());
      listeners.get(event)!.set(id, handler);
      return id;
    },
    removeListener: (event, id) => void listeners.get(event)?.delete(id),
  };
  globalThis.__korvantaShell = bridge;
  const dispatch = (event: string, payload: unknown) => {
    let taken = 0;
    for (const [id, handler] of listeners.get(event) ?? []) {
      handler({ event, id, payload });
      taken++;
    }
    return taken;
  };
  return { calls, dispatch };
}

afterEach(() => {
  globalThis.__korvantaShell = undefined;
  vi.unstubAllGlobals();
});

describe("invoke", () => {
  it("sends the command with its arguments and resolves with the JSON result", async () => {
    const shell = installShell(() => ({ ok: true, message: "fine" }));
    await expect(invoke("test_source_connection", { account: { email: "a@b.c" } })).resolves.toEqual({
      ok: true,
      message: "fine",
    });
    expect(shell.calls).toEqual([{ kind: "command", cmd: "test_source_connection", args: { account: { email: "a@b.c" } } }]);
  });

  it("rejects with the program's error text, not an error object", async () => {
    globalThis.__korvantaShell = {
      call: () => Promise.reject(new Error("NOT_ALLOWED")),
      addListener: () => 0,
      removeListener: () => {},
    };
    await expect(invoke("start_job")).rejects.toBe("NOT_ALLOWED");
  });

  it("posts to the program's scheme where there is no shell object (a worker)", async () => {
    const fetchMock = vi.fn(async () => new Response("true", { headers: { "Content-Type": "application/json" } }));
    vi.stubGlobal("fetch", fetchMock);
    await expect(invoke("path_exists", { path: "/" })).resolves.toBe(true);
    expect(fetchMock).toHaveBeenCalledWith("korvanta://localhost/__ipc/path_exists", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: '{"path":"/"}',
    });
  });

  it("carries raw bytes both ways and rejects with the answer's text on failure", async () => {
    const bytes = new Uint8Array([0, 1, 254, 255]);
    const fetchMock = vi.fn(async (_url: string, init: RequestInit) => {
      if (init.headers && (init.headers as Record<string, string>)["Content-Type"] === "application/octet-stream")
        return new Response('"/home/u/a.eml"', { headers: { "Content-Type": "application/json" } });
      return new Response(bytes, { headers: { "Content-Type": "application/octet-stream" } });
    });
    vi.stubGlobal("fetch", fetchMock);
    await expect(invokeBytes("explorer_read", { path: "/x", start: 0, length: 4 })).resolves.toEqual(bytes);
    await expect(invokeWithBody("explorer_save_file", bytes, { name: "a.eml" })).resolves.toBe("/home/u/a.eml");
    expect(fetchMock.mock.calls[1][1].headers).toEqual({ "Content-Type": "application/octet-stream", name: "a.eml" });

    vi.stubGlobal("fetch", vi.fn(async () => new Response("TOO_LARGE", { status: 400 })));
    await expect(invokeWithBody("explorer_save_file", bytes)).rejects.toBe("TOO_LARGE");
    expect(commandAddress("a b")).toBe("korvanta://localhost/__ipc/a%20b");
  });
});

describe("events", () => {
  let shell: ReturnType<typeof installShell>;
  beforeEach(() => {
    shell = installShell(() => null);
  });

  it("delivers events to listeners until they stop listening", async () => {
    const seen: unknown[] = [];
    const stop = await listen<boolean>("quit-requested", (event) => seen.push(event.payload));
    expect(shell.dispatch("quit-requested", false)).toBe(1);
    stop();
    expect(shell.dispatch("quit-requested", true)).toBe(0);
    expect(seen).toEqual([false]);
    expect(shell.calls.map((c) => (c.kind === "shell" ? c.op : c.cmd))).toEqual(["event:listen", "event:unlisten"]);
  });

  it("does not listen when the shell refuses", async () => {
    globalThis.__korvantaShell = { ...globalThis.__korvantaShell!, call: () => Promise.reject("Command event:listen not allowed by ACL") };
    await expect(listen("x", () => {})).rejects.toBe("Command event:listen not allowed by ACL");
  });

  it("sends page events to all windows or to one label", async () => {
    await emit("explorer-plain-folder");
    await emitTo("main", "explorer-plain-folder", { path: "/b" });
    expect(shell.calls).toEqual([
      { kind: "shell", op: "event:emit", args: { event: "explorer-plain-folder", payload: null } },
      { kind: "shell", op: "event:emit_to", args: { target: "main", event: "explorer-plain-folder", payload: { path: "/b" } } },
    ]);
  });
});

describe("dialogs, files and the window", () => {
  it("passes the options through and returns the chosen paths", async () => {
    const shell = installShell((m) => (m.kind === "shell" && m.op === "dialog:open" ? ["/a", "/b"] : "/c.txt"));
    await expect(open({ multiple: true, filters: [{ name: "Mail", extensions: ["eml"] }] })).resolves.toEqual(["/a", "/b"]);
    await expect(save({ defaultPath: "report.txt" })).resolves.toBe("/c.txt");
    await writeTextFile("/c.txt", "\uFEFFtext");
    await mkdir("/home/u/Documents/korvanta/sub", { recursive: true });
    expect(shell.calls.slice(2)).toEqual([
      { kind: "shell", op: "fs:write_text_file", args: { path: "/c.txt", contents: "\uFEFFtext" } },
      { kind: "shell", op: "fs:mkdir", args: { path: "/home/u/Documents/korvanta/sub", recursive: true } },
    ]);
  });

  it("reports drags of files with their paths", async () => {
    const shell = installShell(() => null);
    const drops: unknown[] = [];
    await getCurrentWindow().onDragDropEvent((event) => drops.push(event));
    shell.dispatch("korvanta://drag-drop", { type: "drop", paths: ["/m.mbox"], position: { x: 1, y: 2 } });
    expect(drops).toEqual([{ type: "drop", paths: ["/m.mbox"], position: { x: 1, y: 2 } }]);
  });
});
