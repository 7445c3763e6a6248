// Text rules shared by the vCard and iCalendar writers: escaping, single-line cleaning and folding.

export const PRODUCT_ID = "-//Korvanta//Outlook Extractor//DE";
const CRLF = "\r\n";
const utf8 = new TextEncoder();

export function escapeText(text: string): string {
  return text.replace(/\\/g, "\\\\").replace(/;/g, "\\;").replace(/,/g, "\\,").replace(/\r\n|\r|\n/g, "\\n");
}

/** Runs of control characters become one blank; trimmed. */
export function singleLine(text: string): string {
  return text.replace(/[\u0000-\u001f\u007f]+/g, " ").trim();
}

function foldWide(line: string): string[] {
  const pieces: string[] = [];
  let piece = "";
  let octets = 0;
  for (const char of line) {
    const size = utf8.encode(char).length;
    const limit = pieces.length === 0 ? 75 : 74;
    if (octets + size > limit) {
      pieces.push(piece);
      piece = "";
      octets = 0;
    }
    piece += char;
    octets += size;
  }
  pieces.push(piece);
  return pieces;
}

function foldAscii(line: string): string[] {
  const pieces = [line.slice(0, 75)];
  for (let at = 75; at < line.length; at += 74) pieces.push(line.slice(at, at + 74));
  return pieces;
}

/** One content line, folded at 75 octets, ended by CR LF. */
export function foldLine(line: string): string {
  if (4 * line.length <= 75 || utf8.encode(line).length <= 75) return line + CRLF;
  const pieces = /^[\x00-\x7f]*$/.test(line) ? foldAscii(line) : foldWide(line);
  return pieces.join(`${CRLF} `) + CRLF;
}

export const foldLines = (lines: string[]) => lines.map(foldLine).join("");

/** The non-empty trimmed categories, each escaped, joined by ","; undefined when there is none. */
export function categoriesValue(categories: string[]): string | undefined {
  const kept = categories.map((c) => c.trim()).filter((c) => c !== "");
  return kept.length > 0 ? kept.map(escapeText).join(",") : undefined;
}
