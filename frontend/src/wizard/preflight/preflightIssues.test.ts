// The page's notes on a check result and the space estimate, as tables of results and what they give.
import { describe, expect, it } from "vitest";
import type { PreflightResult } from "../../core/types";
import { preflightResult } from "../../test/preflightFixture";
import { issueText, preflightIssues, sortedIssues } from "./preflightIssues";
import { estimateSpaceNeed, incrementalBytes, incrementalMessages, spaceHintText } from "../frame/spaceEstimate";

const ids = (result: PreflightResult, jobType: "migration" | "backup" = "backup") =>
  preflightIssues(result, jobType).map((entry) => entry.id);

describe("preflightIssues", () => {
  it.each([
    ["a healthy mailbox", {}, []],
    ["exactly 5 GB", { sourceMailboxEstimatedBytes: 5e9 }, []],
    ["one byte over 5 GB", { sourceMailboxEstimatedBytes: 5e9 + 1 }, ["size-large"]],
    ["one byte over 25 GB", { sourceMailboxEstimatedBytes: 25e9 + 1 }, ["size-very-large"]],
    ["an unreachable source", { sourceReachable: false }, ["source-unreachable"]],
    ["an empty reachable mailbox", { totalMessages: 0, folderCount: 0, folders: [] }, ["empty-mailbox"]],
    ["an empty unreachable mailbox", { sourceReachable: false, totalMessages: 0, folderCount: 0 }, ["source-unreachable"]],
    ["a name with %", { folders: ["INBOX", "100%"] }, ["folder-control-chars"]],
    ["a name with a control character", { folders: ["a\u0007b"] }, ["folder-control-chars"]],
    ["a name with a soft hyphen", { folders: ["Ar\u00adchiv"] }, ["folder-hidden-chars"]],
    ["a name with a zero-width space", { folders: ["\u200bSent"] }, ["folder-hidden-chars"]],
    ["names that differ in case", { folders: ["Work", "work"] }, ["folder-duplicates"]],
    ["201 folders", { folderCount: 201 }, ["many-folders"]],
    ["200 folders", { folderCount: 200 }, []],
  ])("%s", (_name, fields, expected) => {
    expect(ids(preflightResult(fields as Partial<PreflightResult>))).toEqual(expected);
  });

  it("reports an unreachable destination only for a move", () => {
    const result = preflightResult({ destinationReachable: false });
    expect(ids(result, "backup")).toEqual([]);
    expect(ids(result, "migration")).toEqual(["dest-unreachable"]);
  });

  it("names each duplicate once in lower case, and the first three unusual names with their count", () => {
    const [duplicates] = preflightIssues(preflightResult({ folders: ["Work", "work", "WORK", "Lists"] }), "backup");
    expect(duplicates.description.en).toContain("names: work. Some");
    const [unusual] = preflightIssues(preflightResult({ folders: ["a*", "b%", "c\\d", "e*"] }), "backup");
    expect(unusual.description.en).toBe(
      "4 folder(s) contain special characters that may cause problems during copying: a*, b%, c\\d",
    );
  });

  it("gives the size in GB with one decimal, in German for German and in English otherwise", () => {
    const [large] = preflightIssues(preflightResult({ sourceMailboxEstimatedBytes: 7_250_000_000 }), "backup");
    expect(issueText(large.description, "en")).toBe("Your mailbox is about 7.3 GB. Copying may take 1–3 hours.");
    expect(issueText(large.title, "de")).toBe("Großes Postfach (über 5 GB)");
    expect(issueText(large.title, "fr")).toBe("Large mailbox (over 5 GB)");
  });

  it("sorts errors, warnings, then notes, keeping the order within each", () => {
    const result = preflightResult({
      sourceReachable: false,
      destinationReachable: false,
      sourceMailboxEstimatedBytes: 6e9,
      folders: ["a%", "Work", "work"],
      folderCount: 300,
    });
    expect(sortedIssues(preflightIssues(result, "migration")).map((entry) => entry.id)).toEqual([
      "source-unreachable", "dest-unreachable", "folder-control-chars", "folder-duplicates", "size-large", "many-folders",
    ]);
  });
});

describe("space estimate", () => {
  const space = (bytes: number, messages: number, format: string, packaging: string, free: number | null | undefined = null, fullBytes?: number) =>
    estimateSpaceNeed({ bytes, messages, format, packaging, free, fullBytes });

  it("needs the messages, a share for each message's file (less in MBOX files) and the backup's own files", () => {
    const copy = (messages: number, format: string) => space(7_900_000, messages, format, "none").copy;
    const perMessage = (format: string) => (copy(606, format) - copy(303, format)) / 303;
    expect(copy(0, "eml")).toBeGreaterThan(7_900_000);
    expect(copy(303, "eml") - copy(0, "eml")).toBe(303 * perMessage("eml"));
    expect(perMessage("eml")).toBeGreaterThan(perMessage("mbox"));
    expect(perMessage("mbox")).toBeGreaterThan(0);
  });

  it.each(["zip", "encrypted"])("a %s archive needs the selection once more beside the copy, and 50 MiB kept free", (packaging) => {
    const plain = space(1e9, 1000, "eml", "none");
    const packed = space(1e9, 1000, "eml", packaging);
    expect(packed.copy - plain.copy).toBe(1e9);
    // The run keeps 50 MiB free before every save: the need holds them beside the copy.
    expect(packed).toMatchObject({ kept: 52_428_800, need: packed.copy + 52_428_800 });
  });

  it("a small copy does not fit where less than the 50 MiB the run keeps free would be left", () => {
    // 51 KB chosen on a volume with 3.1 MB free: the run would refuse at once, so the check says no.
    expect(space(51_000, 10, "eml", "none", 3_100_000).fits).toBe(false);
    expect(space(7_900_000, 303, "eml", "none", 40e6).fits).toBe(false);
    expect(space(7_900_000, 303, "eml", "none", 70e6).fits).toBe(true);
  });

  it("packing reads the whole selection even when the run fetches only part of it", () => {
    const fetched = space(100, 1, "eml", "none", null, 1000).copy;
    expect(space(100, 1, "eml", "zip", null, 1000).copy - fetched).toBe(1000);
    expect(space(100, 1, "eml", "none").copy).toBe(fetched); // a plain copy needs only what is fetched
  });

  it("fits when the need is at most the free space, unknown without it", () => {
    const need = space(1e9, 10, "eml", "none").need;
    expect(space(1e9, 10, "eml", "none", need).fits).toBe(true);
    expect(space(1e9, 10, "eml", "none", need - 1).fits).toBe(false);
    expect(space(1e9, 10, "eml", "none", undefined).fits).toBeNull();
  });

  it.each([
    ["a tenth of an incremental run, rounded up", { isIncremental: true, totalMessages: 1000, newMessages: 100 }, 1001, 101],
    ["more new than total counts as all", { isIncremental: true, totalMessages: 10, newMessages: 20 }, 500, 500],
    ["a run that is not incremental", { isIncremental: false, totalMessages: 1000, newMessages: 100 }, 500, 500],
    ["an incremental run without messages", { isIncremental: true, totalMessages: 0, newMessages: 0 }, 500, 500],
  ])("incrementalBytes: %s", (_name, result, bytes, expected) => {
    expect(incrementalBytes(bytes, result)).toBe(expected);
  });

  it.each([
    ["an incremental run", { isIncremental: true, totalMessages: 1000, newMessages: 100 }, 400, 100],
    ["a run that is not incremental", { isIncremental: false, totalMessages: 1000, newMessages: 100 }, 400, 400],
  ])("incrementalMessages: %s", (_name, result, messages, expected) => {
    expect(incrementalMessages(messages, result)).toBe(expected);
  });

  it("says what is needed, why, and that it is too little", () => {
    const zip = space(1e9, 0, "eml", "zip", 1e9);
    expect(spaceHintText(zip, 1e9, "en")).toBe(
      "Needs about 2.05 GB, 1.00 GB is free. Of the 2.05 GB, 2.00 GB is for the copy, and 52.4 MB must stay free. " +
        "The ZIP file needs about the same room again while it is made. " +
        "That is not enough. Choose fewer folders, another location, or free up disk space.",
    );
    expect(spaceHintText(space(1e6, 10, "eml", "none", 1e9), 1e9, "en")).toBe(
      "Needs about 54.5 MB, 1.00 GB is free. Of the 54.5 MB, 2.1 MB is for the copy, and 52.4 MB must stay free.",
    );
  });
});
