// Text helpers shared by the readers of Outlook items: cleaning stored texts, HTML bodies as plain
// text, dates and instants as the exporters write them.
import { replaceElements, replaceTags } from "../mime/htmlScan";

/** A stored text: a leading U+0001 marker and NUL characters removed, trimmed; anything else is empty. */
export function cleanText(value: unknown): string {
  if (typeof value !== "string") return "";
  const unmarked = value.length >= 2 && value[0] === "\u0001" ? value.slice(2) : value;
  return unmarked.replaceAll("\0", "").trim();
}

export function normalizeText(text: string): string {
  return text
    .replace(/\r\n?/g, "\n")
    .replaceAll("\0", "")
    .split("\n")
    .map((line) => line.replace(/[ \t\u00a0]+/g, " ").trim())
    .join("\n")
    .replace(/\n{3,}/g, "\n\n")
    .trim();
}

const NAMED_ENTITIES: Record<string, string> = {
  nbsp: "\u00a0", ndash: "–", mdash: "—", hellip: "…", bull: "•", middot: "·", laquo: "«", raquo: "»",
  lsquo: "‘", rsquo: "’", ldquo: "“", rdquo: "”", euro: "€", copy: "©", reg: "®", trade: "™", auml: "ä",
  ouml: "ö", uuml: "ü", Auml: "Ä", Ouml: "Ö", Uuml: "Ü", szlig: "ß", eacute: "é", egrave: "è", agrave: "à",
  ccedil: "ç",
};
const BASIC_ENTITIES: Record<string, string> = { lt: "<", gt: ">", amp: "&", quot: '"', apos: "'" };

function decodeNumeric(text: string): string {
  return text.replace(/&#(x[0-9a-fA-F]+|[0-9]+);/g, (whole, body: string) => {
    const code = body[0] === "x" ? Number.parseInt(body.slice(1), 16) : Number.parseInt(body, 10);
    if (code === 0) return "";
    if (code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return whole;
    return String.fromCodePoint(code);
  });
}

function decodeReferences(text: string): string {
  const basic = decodeNumeric(text).replace(/&(lt|gt|amp|quot|apos);/g, (_w, name: string) => BASIC_ENTITIES[name]!);
  return basic.replace(/&([A-Za-z]+);/g, (whole, name: string) => (Object.hasOwn(NAMED_ENTITIES, name) ? NAMED_ENTITIES[name]! : whole));
}

const BLOCK_END = /<\/(?:p|div|tr|h[1-6]|ul|ol|table|blockquote|pre)\s*>/gi;
const UNSHOWN = ["head", "style", "script", "title"];
const isLineSpace = (c: string) => c === " " || c === "\t" || c === "\u00a0";

/** Blank lines before a list item ("- ") folded into one line end, as `/\n[ \t\u00a0]*(?:\n[ \t\u00a0]*)+(?=- )/g`. */
function foldLinesBeforeItems(text: string): string {
  const parts: string[] = [];
  let kept = 0;
  for (let at = text.indexOf("\n"); at >= 0; at = text.indexOf("\n", at)) {
    let end = at + 1;
    let breaks = 1;
    for (; end < text.length && (text[end] === "\n" || isLineSpace(text[end])); end++) if (text[end] === "\n") breaks++;
    if (breaks >= 2 && text.startsWith("- ", end)) {
      parts.push(text.slice(kept, at), "\n");
      kept = end;
    }
    at = end;
  }
  if (parts.length === 0) return text;
  parts.push(text.slice(kept));
  return parts.join("");
}

export function htmlToText(html: string): string {
  if (html === "") return "";
  const shown = replaceElements(html.replace(/<!--[\s\S]*?(?:-->|$)/g, ""), UNSHOWN, "", { startTagEnds: false, openToEnd: true });
  const lines = replaceTags(replaceTags(shown.replace(/\r\n|\r|\n/g, " "), "\n", ["br"]).replace(BLOCK_END, "\n"), "\n- ", ["li"]);
  const text = replaceTags(lines.replace(/<\/(?:td|th)\s*>/gi, " "), "");
  return normalizeText(foldLinesBeforeItems(decodeReferences(text)));
}

const FIRST_VALID = Date.UTC(1602, 0, 2);
const LAST_VALID = Date.UTC(4000, 0, 1);
const THIRTEEN_HOURS = 13 * 3_600_000;

const pad = (n: number, width = 2) => String(n).padStart(width, "0");

/** The UTC calendar date of a moment, as "YYYY-MM-DD". */
export function utcDate(ms: number): string {
  const d = new Date(ms);
  return `${pad(d.getUTCFullYear(), 4)}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}`;
}

/** A stored date: the calendar date of the instant plus 13 hours (dates are kept at a local midnight). */
export function dateOnly(instant: number | Date | undefined | null): string | undefined {
  const ms = instant instanceof Date ? instant.getTime() : instant;
  if (typeof ms !== "number" || !Number.isFinite(ms) || ms <= FIRST_VALID || ms >= LAST_VALID) return undefined;
  return utcDate(ms + THIRTEEN_HOURS);
}

/** An instant in ISO 8601 form in UTC with seconds, without fractions, ending in "Z". */
export function isoInstant(ms: number): string {
  return new Date(Math.floor(ms / 1000) * 1000).toISOString().replace(".000Z", "Z");
}

/** Exactly one at sign with text on both sides, and no blank or angle bracket. */
export function looksLikeAddress(text: string): boolean {
  return /^[^\s<>@]+@[^\s<>@]+$/.test(text.trim());
}
