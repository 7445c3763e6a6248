// The mail view's count line and pages: how many pages a folder has, which rows the current page shows, the
// count text and the buttons of the page navigation.
import { formatNumber } from "../../core/format";
import { bracketed, listed, translate } from "../../core/i18n";
import type { PageSize } from "./mailLayout";

/** The pager shows once a folder holds more messages than this. */
export const PAGER_ABOVE = 20;

export function pageCount(count: number, size: PageSize): number {
  if (size === "all" || count <= 0) return 1;
  return Math.ceil(count / size);
}

export interface PageWindow {
  /** The page index actually shown, kept between 0 and the last page. */
  index: number;
  offset: number;
  rows: number;
  /** 1-based, 0 without rows. */
  from: number;
  to: number;
}

export function pageWindow(count: number, size: PageSize, page: number): PageWindow {
  const index = Math.min(Math.max(0, page), pageCount(count, size) - 1);
  const offset = size === "all" ? 0 : index * size;
  const rows = Math.max(0, size === "all" ? count : Math.min(size, count - offset));
  return { index, offset, rows, from: rows > 0 ? offset + 1 : 0, to: offset + rows };
}

export interface CountText {
  /** The label before a range; empty when the whole folder fits on the page. */
  label: string;
  text: string;
}

export function countText(count: number, page: PageWindow, searching: boolean, locale: string): CountText {
  const n = (value: number) => formatNumber(value, locale);
  if (page.rows >= count) {
    return { label: "", text: translate(locale, searching ? "viewer.hits" : "viewer.messageCount", { count: n(count) }) };
  }
  return {
    label: translate(locale, searching ? "viewer.hitsLabel" : "viewer.countLabel"),
    text: translate(locale, "viewer.rangeOf", { from: n(page.from), to: n(page.to), total: n(count) }),
  };
}

/** How many page slots a bar of this width holds: each 2.1 font heights and 2 pixels wide, two for ‹ and ›; at least 5. */
export function pageSlots(barWidth: number, fontPx: number): number {
  return Math.max(5, Math.floor(barWidth / (2.1 * fontPx + 2) - 2));
}

/** Page numbers (1-based) and gaps ("gap") of the navigation for `total` pages, `current` shown, `slots` places. */
export function pageButtons(total: number, current: number, slots: number): (number | "gap")[] {
  if (total <= slots) return Array.from({ length: total }, (_, i) => i + 1);
  const a = Math.floor((slots - 5) / 2);
  const first = Math.max(3, Math.min(current - a, total - 2 * a - 2));
  const last = Math.min(total - 2, Math.max(current + a, 2 * a + 3));
  const middle = Array.from({ length: last - first + 1 }, (_, i) => first + i);
  return [1, first > 3 ? "gap" : 2, ...middle, last < total - 2 ? "gap" : total - 1, total];
}

/** "a, b, c opened." for up to three names, else the first three, " …" and the count in brackets, in the language's forms. */
export function openedText(names: readonly string[], locale: string): string {
  const name = names.length <= 3
    ? listed(locale, names)
    : bracketed(locale, `${listed(locale, names.slice(0, 3))} …`, formatNumber(names.length, locale));
  return translate(locale, "viewer.fileOpened", { name });
}
