// The options screen's rules on their own: skipped folder kinds, the first selection, the tree, the filters.
import { describe, expect, it } from "vitest";
import type { FolderDetail } from "../../core/types";
import {
  buildFolderTree,
  initialCollapsed,
  initialFolderSelection,
  isSkippedFolderKind,
  selectableFolders,
  selectionTotals,
} from "../frame/folderTree";
import { cleanPrefix, dateProblems, isValidFilterDate, kbToMegabytes, megabytesToKb, prefixNamesFolder } from "./optionFilters";

function folder(name: string, fields: Partial<FolderDetail> = {}): FolderDetail {
  return { name, displayName: name, messages: 10, sizeEstimate: 1000, sizeExact: true, existingMessages: null, ...fields };
}

describe("folder kinds and the first selection", () => {
  const folders = [
    folder("INBOX"),
    folder("Spam"),
    folder("Papierkorb"),
    folder("Drafts"),
    folder("Archive/Entwürfe"),
    folder("[Gmail]/All Mail", { specialUse: "all" }),
    folder("[Gmail]/Starred", { specialUse: "flagged" }),
    folder("[Gmail]/Important", { specialUse: "important" }),
    folder("Junkish", { specialUse: "junk" }),
    folder("Work"),
  ];

  it.each([
    ["INBOX", false], ["Spam", true], ["Papierkorb", true], ["Drafts", true], ["Archive/Entwürfe", true],
    ["[Gmail]/All Mail", true], ["[Gmail]/Starred", true], ["Junkish", true], ["Work", false],
  ])("%s is of a skipped kind: %s", (name, skipped) => {
    expect(isSkippedFolderKind(folders.find((f) => f.name === name)!)).toBe(skipped);
  });

  it("selects every folder but the skipped kinds by default, and Select All never takes a mirror folder", () => {
    expect([...initialFolderSelection(folders, [])]).toEqual(["INBOX", "Work"]);
    expect(selectableFolders(folders)).toEqual([
      "INBOX", "Spam", "Papierkorb", "Drafts", "Archive/Entwürfe", "Junkish", "Work",
    ]);
  });

  it("keeps the saved folders that still exist, and falls back to the default when none does", () => {
    expect([...initialFolderSelection(folders, ["Work", "Gone", "Spam"])]).toEqual(["Work", "Spam"]);
    expect([...initialFolderSelection(folders, ["Gone"])]).toEqual(["INBOX", "Work"]);
  });
});

describe("buildFolderTree", () => {
  it("puts the inbox first, sent and drafts next, the rest by name, skipped kinds last, children under parents", () => {
    const rows = buildFolderTree([
      folder("Zeta"), folder("Spam"), folder("Sent"), folder("Alpha/Child"), folder("INBOX"), folder("Alpha"), folder("Beta"),
    ]);
    expect(rows.map((row) => [row.folder.name, row.depth, row.hasChildren])).toEqual([
      ["INBOX", 0, false], ["Sent", 0, false], ["Alpha", 0, true], ["Alpha/Child", 1, false], ["Beta", 0, false],
      ["Zeta", 0, false], ["Spam", 0, false],
    ]);
  });

  it.each([
    ["an unselected only child collapses its parent", ["INBOX"], ["INBOX"]],
    ["a selected child keeps its parent open", ["INBOX", "INBOX.Lists"], []],
  ])("with the \".\" separator %s", (_, selected, collapsed) => {
    const rows = buildFolderTree([folder("INBOX.Lists"), folder("INBOX")]);
    expect(rows.map((row) => [row.folder.name, row.depth])).toEqual([["INBOX", 0], ["INBOX.Lists", 1]]);
    expect([...initialCollapsed(rows, new Set(selected))]).toEqual(collapsed);
  });
});

describe("selection totals", () => {
  it("takes the filter counts with the sizes of the messages found, the whole folder where there is no count", () => {
    const folders = [folder("A", { messages: 10, sizeEstimate: 1000 }), folder("B", { messages: 4, sizeEstimate: 50 }), folder("C")];
    // three of A's ten messages, but its largest: their sizes, not a share of the folder's
    const counts = new Map([["A", { messages: 3, bytes: 900 }]]);
    const totals = selectionTotals(folders, new Set(["A", "B"]), counts, { totalMessages: 0, sourceMailboxEstimatedBytes: 0 });
    expect(totals).toEqual({ folders: 2, messages: 7, bytes: 950 });
  });
});

describe("filter fields", () => {
  it.each([
    ["2023-02-29", false], ["2024-02-29", true], ["1969-12-31", false], ["2100-12-31", true], ["2024-13-01", false],
    ["2024-4-01", false],
  ])("%s is a valid filter date: %s", (text, valid) => {
    expect(isValidFilterDate(text)).toBe(valid);
  });

  it("flags an after date later than the before date, and only then", () => {
    expect(dateProblems("2024-03-02", "2024-03-01")).toEqual({ after: false, before: false, order: true });
    expect(dateProblems("2024-03-01", "2024-03-01").order).toBe(false);
    expect(dateProblems("2023-02-29", "2024-03-01")).toEqual({ after: true, before: false, order: false });
  });

  it("stores 1.5 MB as 1536 KB and shows it as 1.5; 0 or empty is no limit", () => {
    expect(megabytesToKb("1.5")).toBe(1536);
    expect(kbToMegabytes(1536)).toBe("1.5");
    expect(kbToMegabytes(2048)).toBe("2");
    expect(megabytesToKb("0")).toBeNull();
    expect(megabytesToKb("")).toBeNull();
  });

  it("stores a typed prefix with each slash and backslash as a hyphen", () => {
    expect(cleanPrefix("a/b\\c")).toBe("a-b-c");
  });

  it.each([
    ["/./", false], ["  ", false], ["Old", true], [" /Old. ", true],
  ])("the prefix %j names a folder (automap off): %s", (prefix, names) => {
    expect(prefixNamesFolder(prefix)).toBe(names);
  });
});
