// The raw text of single EML files and the search text of a loaded message.
import { type MailFile, readBytes } from "../bytes/mailFile";
import type { LoadedMessage, RawMessage } from "./mailMessage";
import { utf8Cut } from "../bytes/utf8Cut";
import { replaceElements, replaceTags } from "./htmlScan";

export async function rawEml(file: MailFile, maxBytes?: number): Promise<RawMessage> {
  if (maxBytes === undefined || file.size <= maxBytes) {
    return { bytes: await readBytes(file, 0, file.size), truncated: false, generated: false };
  }
  const bytes = await readBytes(file, 0, maxBytes + 4);
  return { bytes: bytes.slice(0, utf8Cut(bytes, maxBytes)), truncated: true, generated: false };
}

const SEARCH_TEXT_LIMIT = 20_000;
const HIDDEN = ["style", "script"];
const ENTITIES = new Map([["nbsp", " "], ["amp", "&"], ["lt", "<"], ["gt", ">"]]);

/** The plain body, or the HTML body as text, with white space collapsed: at most 20,000 characters. */
export function extractSearchText(message: Pick<LoadedMessage, "text" | "html">): string {
  let text = message.text ?? "";
  if (!text && message.html) {
    const bare = replaceTags(replaceElements(message.html, HIDDEN, " ", { startTagEnds: true, openToEnd: false }), " ");
    text = bare.replace(/&(#\d+|#x[0-9a-f]+|[a-z][a-z0-9]*);/gi, (_, name: string) => ENTITIES.get(name.toLowerCase()) ?? " ");
  }
  const collapsed = collapsedStart(text);
  if (collapsed.length <= SEARCH_TEXT_LIMIT) return collapsed;
  const cut = collapsed.slice(0, SEARCH_TEXT_LIMIT);
  return /[\ud800-\udbff]$/.test(cut) ? cut.slice(0, -1) : cut;
}

/**
 * The text with every run of white space one blank, trimmed, at least as far as the limit: a run becomes one
 * blank wherever a piece of the text ends, so a long text is collapsed from its start in growing pieces until
 * one reaches past the limit.
 */
function collapsedStart(text: string): string {
  for (let take = 2 * SEARCH_TEXT_LIMIT; ; take *= 4) {
    const whole = take >= text.length;
    // Single blanks, most of them, are not matched at all.
    const part = (whole ? text : text.slice(0, take)).replace(/\s{2,}|[^\S ]/g, " ").trimStart();
    if (whole) return part.trimEnd();
    if (part.length > SEARCH_TEXT_LIMIT) return part;
  }
}
