import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { MailReader } from "../../mailfiles/mailReader";
import { SearchIndexes } from "../searchIndex";
import { FolderRegistry } from "./folderRegistry";
import type { StatusBoard } from "./statusBoard";
import type { TextExtraction } from "./textExtraction";
import { BYTES_UNDER_WAY, TextIndexer } from "./textIndexer";

const fields = { from: "", fromAddress: "", to: "", subject: "", date: 0, maybeAttachments: false };
const reader = {
  textSource: async () => ({ mime: new Uint8Array(0) }),
  readAhead() {},
  textsDone() {},
} as unknown as MailReader;
const board = { searchesHeadersOnly: false, texts() {}, push() {}, headersOnly() {} } as unknown as StatusBoard;

/** The messages whose texts a second worker was asked for when it answers none, queued with these sizes. */
async function textsAsked(sizes: number[]): Promise<number> {
  const index = new SearchIndexes();
  const registry = new FolderRegistry(index);
  const folder = registry.newFolder({ name: "in.mbox", format: "mbox", count: 0, ready: false });
  const ids = sizes.map((size, i) => registry.addRecord(folder, fields, size, reader, i));
  let asked = 0;
  const extraction = { text: () => (asked++, new Promise<string>(() => {})) } as unknown as TextExtraction;
  new TextIndexer(registry, index, board, { bytes: 0 }, extraction).enqueue(ids);
  await vi.runAllTimersAsync(); // everything the indexer does before a text is answered
  return asked;
}

describe("the texts under way for a second worker", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());
  const MiB = 1_048_576;
  const first = 150 * MiB;
  it.each([
    ["32 of 1 MiB beside a first of any size", [first, ...Array(40).fill(MiB)], 33],
    ["two halves of the bound", [MiB, BYTES_UNDER_WAY / 2, BYTES_UNDER_WAY / 2, 1 * MiB], 3],
    ["a byte over the bound beside the first waits for its turn", [MiB, BYTES_UNDER_WAY / 2, BYTES_UNDER_WAY / 2 + 1], 2],
    ["a message larger than the bound waits until it is the first", [MiB, BYTES_UNDER_WAY + 1, MiB], 1],
    ["a message as large as the bound starts beside the first", [MiB, BYTES_UNDER_WAY, MiB], 2],
  ])("%s", async (_, sizes, started) => {
    expect(await textsAsked(sizes as number[])).toBe(started);
  });
});
