// The raw text of single EML files and the search text of a loaded message.
import { type MailFile, readBytes } from "../bytes/mailFile";
import type { LoadedMessage, RawMessage } from "./mailMessage";
import { utf8Cut } from "../bytes/utf8Cut";
import { HtmlText } from "./htmlText";
import { SearchText } from "./searchText";

export async function rawEml(file: MailFile, maxBytes?: number): Promise<RawMessage> {
  if (maxBytes === undefined || file.size <= maxBytes) {
    return { bytes: await readBytes(file, 0, file.size), truncated: false, generated: false };
  }
  const bytes = await readBytes(file, 0, maxBytes + 4);
  return { bytes: bytes.slice(0, utf8Cut(bytes, maxBytes)), truncated: true, generated: false };
}

/** Texts are taken in pieces of this many characters: a text stops being read once its search text is complete. */
const PIECE = 16_384;

/** The plain body, or the HTML body as text, with white space collapsed: at most 20,000 characters. */
export function extractSearchText(message: Pick<LoadedMessage, "text" | "html">): string {
  const out = new SearchText();
  const text = message.text ?? "";
  if (text) inPieces(text, out, (piece) => out.add(piece));
  else if (message.html) {
    const html = new HtmlText(out);
    inPieces(message.html, out, (piece) => html.add(piece));
    html.end();
  }
  return out.text();
}

function inPieces(text: string, out: SearchText, add: (piece: string) => void): void {
  for (let at = 0; at < text.length && !out.complete; at += PIECE) add(text.slice(at, at + PIECE));
}
