// The explorer page's controller over a fake back end: what it lists and opens, the archive dialogs and their
// queue, unpacking and decrypting, notes, drops and the extract view's Outlook files.
import { describe, expect, it, vi } from "vitest";
import { translate } from "../../core/i18n";
import type { FileDescriptor } from "../../worker/protocol";
import type { DecryptService, ExplorerBackend, UnpackedZip } from "./explorerCalls";
import type { MailSource } from "../mail/mailSession";
import { ExplorerController } from "./explorerController";

const en = (key: string, vars?: Record<string, string>) => translate("en", key, vars);
const notes = (controller: ExplorerController) => controller.notices.snapshot().filter((notice) => notice.area === "page");
const file = (path: string, size = 10, folder?: string): FileDescriptor => ({
  path,
  name: path.slice(path.lastIndexOf("/") + 1),
  size,
  ...(folder ? { folder } : {}),
});

/** A worker's store that notes the files it is given to open, and opens none. */
function recordingSource(opened: FileDescriptor[][]): MailSource {
  return {
    expect: (files) => void opened.push(files as FileDescriptor[]),
    addFile: async () => ({ ok: false, reason: "closed" }),
    currentFolders: () => [],
    status: () => ({ indexProgress: 1, textProgress: 1, headersOnly: false }),
  } as Partial<MailSource> as MailSource;
}

function setUp(listings: Record<string, FileDescriptor[] | string>, extra: Partial<ExplorerBackend> = {}, decrypt?: DecryptService) {
  const opened: FileDescriptor[][] = [];
  const notified: string[] = [];
  const backend: ExplorerBackend = {
    listPath: vi.fn(async (path: string) => {
      const listing = listings[path];
      if (typeof listing === "string") throw listing;
      return listing ?? [];
    }),
    pickFiles: vi.fn(async () => []),
    pickFolder: vi.fn(async () => null),
    saveBytes: vi.fn(async () => null),
    showPrintDocument: vi.fn(async () => {}),
    unpackZip: vi.fn(async () => ({ folder: "/m/unpacked", skipped: { count: 0, names: [] } })),
    ...extra,
  };
  const controller = new ExplorerController({
    locale: "en",
    source: recordingSource(opened),
    backend,
    decrypt: decrypt ?? (async () => ({ outputDir: "/m/x", skipped: { count: 0, names: [] } })),
    notifyPlainFolder: async (path) => void notified.push(path),
  });
  return { controller, backend, opened, notified, state: () => controller.getState() };
}

describe("ExplorerController opening", () => {
  it("opens the mail files of a folder, EML files with their folder, and only lists its archives", async () => {
    const { controller, opened, state } = setUp({
      "/m/Backup": [file("/m/Backup/a.eml", 10, "INBOX"), file("/m/Backup/b.mbox"), file("/m/Backup/old.zip"), file("/m/Backup/x.kovault")],
    });
    await controller.openRequest({ kind: "folder", path: "/m/Backup" });
    expect(opened).toEqual([[{ path: "/m/Backup/a.eml", name: "a.eml", size: 10, folder: "Backup/INBOX" }, file("/m/Backup/b.mbox")]]);
    expect(state().archives.map((a) => a.name)).toEqual(["old.zip", "x.kovault"]);
    expect(state().dialog).toBeNull();
    expect(state().busy).toBeNull();
  });

  it.each([
    ["/m/a.zip", "zip"],
    ["/m/a.kovault", "vault"],
  ])("gives a request for the archive %s its %s dialog at once", (path, kind) => {
    const { controller, state } = setUp({});
    controller.openRequest({ kind: "archive", path });
    expect(state().dialog).toMatchObject({ entry: { path, name: path.slice(3), size: 0 }, kind, working: false, error: null });
  });

  it("opens the dialog of a picked archive at once and queues the next ones", async () => {
    const { controller, state } = setUp({ "/m/a.kovault": [file("/m/a.kovault")], "/m/b.zip": [file("/m/b.zip")] }, {
      pickFiles: vi.fn(async () => ["/m/a.kovault", "/m/b.zip"]),
    });
    await controller.chooseFiles();
    expect(state().dialog?.entry.path).toBe("/m/a.kovault");
    expect(state().archives).toEqual([]);
    controller.archives.cancel();
    expect(state().dialog?.entry.path).toBe("/m/b.zip");
    controller.archives.cancel();
    expect(state().dialog).toBeNull();
  });

  it("keeps every archive of a folder in the list", async () => {
    const archives = Array.from({ length: 8 }, (_, i) => file(`/m/f/${i}.kovault`));
    const { controller, state } = setUp({ "/m/f": archives });
    await controller.dropped(["/m/f", "/m/f"]);
    await controller.dropped(["/m/f"]);
    expect(state().archives).toHaveLength(8);
  });

  it("notes a failed listing with the path's name and an empty one, and goes on with the next path", async () => {
    const { controller, opened } = setUp({ "/m/gone": "NOT_FOUND", "/m/empty": [], "/m/c.msg": [file("/m/c.msg")] });
    await controller.dropped(["/m/gone", "/m/empty", "/m/c.msg"]);
    expect(notes(controller).map((n) => [n.kind, n.text])).toEqual([
      ["error", en("explorer.err.withName", { name: "gone", message: en("explorer.err.notFound") })],
      ["info", en("explorer.noMailFiles", { name: "empty" })],
    ]);
    expect(opened).toEqual([[file("/m/c.msg")]]);
  });

  it("says it did not work when the mail view is not there", async () => {
    const { backend } = setUp({ "/m/a.eml": [file("/m/a.eml")] });
    const controller = new ExplorerController({ locale: "en", backend });
    await controller.dropped(["/m/a.eml"]);
    expect(notes(controller).map((n) => n.text)).toEqual([en("explorer.err.generic")]);
  });

  it("keeps four notes, each text once", () => {
    const { controller } = setUp({});
    for (const text of ["a", "b", "a", "c", "d", "e"]) controller.addNote("info", text);
    expect(notes(controller).map((n) => n.text)).toEqual(["b", "c", "d", "e"]);
    controller.dismissNote(notes(controller)[0]!.id);
    expect(notes(controller).map((n) => n.text)).toEqual(["c", "d", "e"]);
  });

  it("ignores drops and drag state while a dialog is open", async () => {
    const { controller, backend, state } = setUp({});
    controller.setDragActive(true);
    expect(state().dragActive).toBe(true);
    controller.openRequest({ kind: "archive", path: "/m/a.zip" });
    expect(state().dragActive).toBe(false);
    controller.setDragActive(true);
    expect(state().dragActive).toBe(false);
    await controller.dropped(["/m/b.eml"]);
    expect(backend.listPath).not.toHaveBeenCalled();
  });
});

describe("ExplorerController archives", () => {
  it("unpacks a ZIP file and opens its folder, or keeps the dialog with the reason", async () => {
    const { controller, backend, opened, state } = setUp({ "/m/f": [file("/m/f/a.zip")], "/m/unpacked": [file("/m/unpacked/x.eml")] });
    await controller.dropped(["/m/f"]);
    controller.archives.open(state().archives[0]!);
    vi.mocked(backend.unpackZip).mockRejectedValueOnce("NOT_ALLOWED");
    await controller.archives.unpack();
    expect(state().dialog).toMatchObject({ working: false, error: en("explorer.err.zipNotAllowed") });
    await controller.archives.unpack();
    expect(state().dialog).toBeNull();
    expect(state().archives).toEqual([]);
    expect(opened).toEqual([[{ ...file("/m/unpacked/x.eml"), folder: "unpacked" }]]);
    expect(notes(controller)).toEqual([]);
  });

  it("names the entries the disk refused to unpack in one warning", async () => {
    const skipped = { count: 12, names: Array.from({ length: 12 }, (_, i) => `${"x".repeat(200)}${i}`) };
    const { controller, opened } = setUp({ "/m/unpacked": [file("/m/unpacked/x.eml")] }, { unpackZip: async () => ({ folder: "/m/unpacked", skipped }) });
    controller.openRequest({ kind: "archive", path: "/m/a.zip" });
    await controller.archives.unpack();
    const names = skipped.names.slice(0, 10).join(", ");
    expect(notes(controller)).toMatchObject([{ kind: "warning", text: `${en("explorer.zipSkipped", { n: "12", names })} ${en("settings.decryptSkippedMore", { n: "2" })}` }]);
    expect(opened).toHaveLength(1);
  });

  it("keeps the dialog on a wrong password and decrypts with the right one", async () => {
    const decrypt = vi.fn<DecryptService>(async (_path, password, onProgress) => {
      onProgress?.({ bytesDone: 1, bytesTotal: 2, files: 0 });
      if (password !== "right") throw "Decryption failed — wrong password or corrupted file.";
      return { outputDir: "/m/x", skipped: { count: 2, names: ["a", "b"] } };
    });
    const { controller, opened, notified, state } = setUp({ "/m/x": [file("/m/x/INBOX.mbox")] }, {}, decrypt);
    controller.openRequest({ kind: "archive", path: "/m/x.kovault" });
    const working = controller.archives.decrypt("wrong");
    expect(state().dialog).toMatchObject({ working: true, error: null });
    await working;
    expect(state().dialog).toMatchObject({ working: false, progress: null, error: en("settings.wrongPasswordOrCorrupted") });
    await controller.archives.decrypt("");
    expect(decrypt).toHaveBeenCalledTimes(1);
    await controller.archives.decrypt("right");
    expect(decrypt).toHaveBeenLastCalledWith("/m/x.kovault", "right", expect.any(Function));
    expect(state().dialog).toBeNull();
    expect(notified).toEqual(["/m/x"]);
    expect(notes(controller).map((n) => n.kind)).toEqual(["warning", "info"]);
    expect(notes(controller)[0]!.text).toBe(en("explorer.plainFolderNote", { folder: "/m/x" }));
    expect(opened).toEqual([[file("/m/x/INBOX.mbox")]]);
  });

  it("cannot cancel a working dialog", async () => {
    let finish: (value: UnpackedZip) => void = () => {};
    const answer = new Promise<UnpackedZip>((resolve) => (finish = resolve));
    const { controller, state } = setUp({}, { unpackZip: () => answer });
    controller.openRequest({ kind: "archive", path: "/m/a.zip" });
    const working = controller.archives.unpack();
    controller.archives.cancel();
    expect(state().dialog?.working).toBe(true);
    finish({ folder: "/m/a", skipped: { count: 0, names: [] } });
    await working;
    expect(state().dialog).toBeNull();
  });
});

describe("ExplorerController extract view", () => {
  const pst = file("/m/a.pst", 100);
  const olm = file("/m/b.olm", 200);

  it("shows the newest Outlook files first and switches to mail for a folder without Outlook files", async () => {
    const { controller, state } = setUp({ "/m/a.pst": [pst], "/m/b.olm": [olm], "/m/plain": [file("/m/plain/c.eml")] });
    await controller.dropped(["/m/a.pst"]);
    await controller.dropped(["/m/b.olm"]);
    expect(state().outlookFiles).toEqual([olm, pst]);
    controller.extract.setMode("extract");
    expect(state().extractFile).toEqual(olm);
    await controller.dropped(["/m/a.pst"]);
    expect(state()).toMatchObject({ mode: "extract", extractFile: pst, outlookFiles: [pst, olm] });
    await controller.dropped(["/m/plain"]);
    expect(state().mode).toBe("mail");
  });

  it("closes and forgets Outlook files, showing another one", async () => {
    const { controller, state } = setUp({});
    controller.extract.show(file("/m/c.eml"));
    expect(state().mode).toBe("mail");
    controller.extract.show(pst);
    controller.extract.show(olm);
    expect(state()).toMatchObject({ mode: "extract", extractFile: olm, outlookFiles: [olm, pst] });
    controller.extract.close();
    expect(state()).toMatchObject({ extractFile: pst, outlookFiles: [pst] });
    controller.extract.show(olm);
    controller.extract.forget(["/m/b.olm"]);
    expect(state()).toMatchObject({ extractFile: pst, outlookFiles: [pst] });
    controller.extract.select("/m/none.pst");
    expect(state().extractFile).toEqual(pst);
  });

  it("tells when none of the chosen files is an Outlook file", async () => {
    const { controller, state } = setUp({ "/m/c.eml": [file("/m/c.eml")] }, { pickFiles: vi.fn(async () => ["/m/c.eml"]) });
    controller.extract.setMode("extract");
    await controller.chooseOutlookFile();
    expect(state().mode).toBe("mail");
    expect(notes(controller).map((n) => n.text)).toEqual([en("explorer.extractNoOutlook")]);
  });
});
