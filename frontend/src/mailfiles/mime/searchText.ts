// The search text of a message, made from its body in pieces: every run of white space one blank,
// trimmed, at most 20,000 characters, and complete as soon as it holds them, so that a large body
// costs what is kept of it (an HTML body is read into it by htmlText.ts).

export const SEARCH_TEXT_LIMIT = 20_000;

/** The collapsed text of the pieces added, until it holds more than the limit. */
export class SearchText {
  private parts: string[] = [];
  private length = 0;
  /** Whether the text kept so far ends in a blank (or is empty: a leading blank is dropped). */
  private blank = true;

  /** Whether more than the limit is kept: what follows would be cut off. */
  get complete(): boolean {
    return this.length - (this.blank ? 1 : 0) > SEARCH_TEXT_LIMIT;
  }

  add(piece: string): void {
    if (this.complete || piece === "") return;
    // Single blanks, most of them, are not matched at all.
    let text = piece.replace(/\s{2,}|[^\S ]/g, " ");
    if (this.blank && text.charCodeAt(0) === 32) text = text.slice(1);
    if (text === "") return;
    // At most the limit and two more: one past the limit tells the text is complete, and a blank may end it.
    if (text.length > SEARCH_TEXT_LIMIT + 2 - this.length) text = text.slice(0, SEARCH_TEXT_LIMIT + 2 - this.length);
    this.parts.push(text);
    this.length += text.length;
    this.blank = text.charCodeAt(text.length - 1) === 32;
  }

  /** The text: at most the limit, not ending in half a surrogate pair, trimmed when it is shorter. */
  text(): string {
    const whole = this.parts.join("");
    if (!this.complete) return this.blank ? whole.slice(0, -1) : whole;
    const cut = whole.slice(0, SEARCH_TEXT_LIMIT);
    return /[\ud800-\udbff]$/.test(cut) ? cut.slice(0, -1) : cut;
  }
}
