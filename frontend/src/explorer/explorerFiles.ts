// The explorer window's options of its worker client: back-end files are read with `explorer_read`,
// many small ones at once with `explorer_read_files`.
import { translate } from "../core/i18n";
import { invokeBytes } from "../shell/invoke";
import { invokeRead } from "../shell/readRoute";
import { toArrayBuffer } from "../mailfiles/bytes/bytes";
import type { FileSourceOptions } from "./fileSource";

/**
 * `explorer_read`'s answer as bytes; anything but bytes or a list of numbers fails with "READ_FAILED".
 * Bytes that fill a buffer of their own are taken as they are; any other view is copied.
 */
export function readAnswerBytes(answer: unknown): Uint8Array {
  if (answer instanceof ArrayBuffer) return new Uint8Array(answer);
  if (answer instanceof Uint8Array && answer.byteOffset === 0 && answer.byteLength === answer.buffer.byteLength) return answer;
  if (ArrayBuffer.isView(answer)) return new Uint8Array(answer.buffer, answer.byteOffset, answer.byteLength).slice();
  if (Array.isArray(answer) && answer.every((v) => typeof v === "number")) return Uint8Array.from(answer);
  throw new Error("READ_FAILED");
}

/** `explorer_read` of `len` bytes from `offset` (both rounded down, the offset at least 0); nothing is asked for 0 bytes. */
export async function explorerRead(path: string, offset: number, len: number): Promise<Uint8Array> {
  const whole = Math.floor(len);
  if (whole <= 0) return new Uint8Array(0);
  return readAnswerBytes(await invokeRead({ path, offset: Math.max(0, Math.floor(offset)), len: whole }));
}

/**
 * `explorer_read_files`'s answer split per file: its bytes, in a buffer of their own, or the text of
 * its failure. An answer that does not hold the `count` files its header tells fails with "READ_FAILED".
 */
export function filesAnswerParts(answer: Uint8Array, count: number): (ArrayBuffer | string)[] {
  const broken = () => new Error("READ_FAILED");
  if (answer.length < 4) throw broken();
  const head = new DataView(answer.buffer, answer.byteOffset, 4).getUint32(0, true);
  if (4 + head > answer.length) throw broken();
  let header: unknown;
  try {
    header = JSON.parse(new TextDecoder().decode(answer.subarray(4, 4 + head)));
  } catch {
    throw broken();
  }
  if (!Array.isArray(header) || header.length !== count) throw broken();
  let at = 4 + head;
  const parts = header.map((entry: unknown) => {
    if (typeof entry === "string") return entry;
    if (typeof entry !== "number" || !Number.isInteger(entry) || entry < 0 || at + entry > answer.length) throw broken();
    at += entry;
    return answer.slice(at - entry, at).buffer;
  });
  if (at !== answer.length) throw broken();
  return parts;
}

/** The first `size` bytes of each file (all of a shorter one) with one `explorer_read_files`. */
export async function explorerReadFiles(files: readonly { path: string; size: number }[]): Promise<(ArrayBuffer | string)[]> {
  const asks = files.map(({ path, size }) => ({ path, len: Math.max(0, Math.floor(size)) }));
  return filesAnswerParts(await invokeBytes("explorer_read_files", { files: asks }), files.length);
}

export function explorerFileOptions(locale: string): FileSourceOptions {
  return {
    singlesFolderName: translate(locale, "viewer.singleFiles"),
    // The answers' own buffers, handed to the worker without a further copy.
    readRange: async (path, start, end) => toArrayBuffer(await explorerRead(path, start, end - start)),
    readWhole: async (path, size) => toArrayBuffer(await explorerRead(path, 0, size)),
    readFiles: explorerReadFiles,
    readTimeoutMs: 150_000,
  };
}
