// The explorer window's options of its worker client: back-end files are read with `explorer_read`.
import { translate } from "../core/i18n";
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

export function explorerFileOptions(locale: string): FileSourceOptions {
  return {
    singlesFolderName: translate(locale, "viewer.singleFiles"),
    // The answers' own buffers, handed to the worker without a further copy.
    readRange: async (path, start, end) => toArrayBuffer(await explorerRead(path, start, end - start)),
    readWhole: async (path, size) => toArrayBuffer(await explorerRead(path, 0, size)),
    readTimeoutMs: 150_000,
  };
}
