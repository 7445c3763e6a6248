// @vitest-environment node
import { readFileSync } from "node:fs";
import { expect, it } from "vitest";
import { bytesFile } from "../../test/nodeFile";
import { ENRON, OST, OST_PDF } from "../../test/pstSamples";
import { seededRandom } from "../../test/seededRandom";
import type { MessageSummary } from "../mime/mailMessage";
import type { ListedItem } from "./pstItems";
import { PstReader } from "./pstReader";

const CASES = 500;
const LIMIT_MS = 20_000;

const header: MessageSummary = { id: 0, folderId: "f1", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 0, maybeAttachments: false };

/** Opens, scans and loads a damaged copy; answers how it ended. */
async function run(bytes: Uint8Array): Promise<"listed" | "failed"> {
  let reader: PstReader;
  try {
    reader = await PstReader.open(bytesFile(bytes), () => {});
  } catch {
    return "failed";
  }
  const refs: ListedItem[] = [];
  try {
    await reader.scan(
      { folder: () => {}, message: (m) => refs.push(m.ref), skipped: () => {}, progress: () => {} },
      { cancelled: () => false, wantText: true },
    );
  } catch {
    return "failed";
  }
  for (const ref of refs.slice(0, 5)) {
    await reader.load(ref, header).catch(() => null);
    await reader.raw(ref, header, 100_000).catch(() => null);
  }
  reader.dispose();
  return "listed";
}

const within = <T>(work: Promise<T>) =>
  Promise.race([work, new Promise<never>((_, reject) => setTimeout(() => reject(new Error("no end within the limit")), LIMIT_MS))]);

it("ends every damaged copy of the samples in a listing or an error within the time limit", async () => {
  const samples = [ENRON, OST, OST_PDF].map((p) => readFileSync(p));
  const next = seededRandom(20_260_101);
  const outcomes = { listed: 0, failed: 0 };
  for (let n = 0; n < CASES; n++) {
    const original = samples[n % samples.length];
    let copy: Uint8Array;
    if (n % 5 === 4) {
      copy = original.subarray(0, Math.floor(next() * original.length));
    } else {
      copy = Uint8Array.from(original);
      // Flips land mostly in the header, the B-tree pages and the first blocks, where they change most.
      for (let k = 0, flips = 1 + Math.floor(next() * 8); k < flips; k++) {
        const span = next() < 0.5 ? 2 * 1024 * 1024 : copy.length;
        copy[Math.floor(next() * Math.min(span, copy.length))] ^= 1 << Math.floor(next() * 8);
      }
    }
    outcomes[await within(run(copy))]++;
  }
  expect(outcomes.listed + outcomes.failed).toBe(CASES);
  expect(outcomes.failed).toBeGreaterThan(0);
}, 900_000);
