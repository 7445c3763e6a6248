// How much room a local copy needs before it starts, and the sentence that tells the user.
import { formatBytes } from "../../core/format";
import { sentences, translate } from "../../core/i18n";
import type { Packaging, PreflightResult } from "../../core/types";

/**
 * What each saved message costs on the disk beside its own bytes: an EML file ends in a partly filled 4 KiB
 * block (half of one on average), an MBOX record adds its separator line and the quoting of "From " lines;
 * both add their line in the manifest.
 */
const MESSAGE_OVERHEAD: Readonly<Record<string, number>> = { eml: 2048 + 200, mbox: 120 + 200 };
/** The backup's own files beside the messages: the manifest's head, the report, the folder map and state files. */
const BACKUP_FILES = 1_048_576;
/** What the run keeps free on the destination's volume before every save (50 MiB): the check counts it as the run does. */
export const KEPT_FREE = 52_428_800;

type IncrementalFields = Pick<PreflightResult, "isIncremental" | "totalMessages"> & { newMessages?: number | null };

/** The share of `bytes` that an incremental run still has to fetch, rounded up; else `bytes` unchanged. */
export function incrementalBytes(bytes: number, result: IncrementalFields | null | undefined): number {
  if (!result?.isIncremental || !(result.totalMessages > 0)) return bytes;
  const fresh = Math.min(result.newMessages ?? 0, result.totalMessages);
  return Math.ceil((bytes * fresh) / result.totalMessages);
}

/** The messages an incremental run still has to fetch; else `messages` unchanged. */
export function incrementalMessages(messages: number, result: IncrementalFields | null | undefined): number {
  if (!result?.isIncremental || !(result.totalMessages > 0)) return messages;
  return Math.min(result.newMessages ?? 0, messages);
}

export interface SpaceNeed {
  /** The copy and the room kept free together. */
  need: number;
  /** The copy alone: the messages, their files, the backup's own files and the archive. */
  copy: number;
  kept: number;
  /** Packing the copy afterwards needs about as much room again. */
  reason: "zip" | "encrypted" | null;
  /** null while the free space is unknown. */
  fits: boolean | null;
}

export interface SpaceInput {
  /** The bytes and the number of the messages the run fetches. */
  bytes: number;
  messages: number;
  format: string;
  packaging: Packaging | string;
  free: number | null | undefined;
  /** The whole selection, which packing reads even when the run itself fetches only part of it; `bytes` when not given. */
  fullBytes?: number;
}

/**
 * The messages' sizes with their format's overhead, the backup's own files, and the archive when one is made,
 * and beside them the room the run keeps free.
 */
export function estimateSpaceNeed(input: SpaceInput): SpaceNeed {
  const { bytes, messages, packaging, free } = input;
  const reason = packaging === "zip" || packaging === "encrypted" ? packaging : null;
  const packed = reason ? Math.max(input.fullBytes ?? bytes, bytes) : 0;
  const overhead = MESSAGE_OVERHEAD[input.format] ?? MESSAGE_OVERHEAD.eml!;
  const copy = Math.ceil(bytes + messages * overhead + packed) + BACKUP_FILES;
  const need = copy + KEPT_FREE;
  return { need, copy, kept: KEPT_FREE, reason, fits: free === null || free === undefined ? null : need <= free };
}

/** Why the need is larger than the copy: the part of it that must stay free. */
export function keptFreeText(space: SpaceNeed, locale: string): string {
  return translate(locale, "space.keptFree", {
    need: formatBytes(space.need, locale),
    copy: formatBytes(space.copy, locale),
    kept: formatBytes(space.kept, locale),
  });
}

export function spaceHintText(space: SpaceNeed, free: number, locale: string): string {
  const parts = [
    translate(locale, "space.need", { need: formatBytes(space.need, locale), free: formatBytes(free, locale) }),
    keptFreeText(space, locale),
  ];
  if (space.reason) parts.push(translate(locale, `space.reason.${space.reason}`));
  if (space.fits === false) parts.push(translate(locale, "space.tooLittle"));
  return sentences(locale, parts);
}
