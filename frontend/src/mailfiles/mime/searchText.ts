// The search text of a message, made from its body in pieces: every run of white space one blank,
// trimmed, at most 20,000 characters, and complete as soon as it holds them, so that a large body
// costs what is kept of it. An HTML body is read as text by a scan that carries its state from one
// piece to the next: tags and the content of style and script elements are left out, entities read.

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

const ENTITIES = new Map([["nbsp", " "], ["amp", "&"], ["lt", "<"], ["gt", ">"]]);
const ENTITY = /&(#\d+|#x[0-9a-f]+|[a-z][a-z0-9]*);/gi;
/** An entity begun at the end of a piece, of a length one can have (the longest names have 31 letters). */
const OPEN_ENTITY = /^&#?[a-z0-9]{0,32}$/i;
const HIDDEN = ["style", "script"];
/** A name is told from the letters after "<" (and "</"), at most this many. */
const NAME_LIMIT = 8;

const enum State {
  Text,
  /** After "<" (or "</"): the letters of a name. */
  Name,
  /** Within a tag, up to its ">". */
  Tag,
  /** Within a style or script element, up to its closing tag. */
  Hidden,
}

const isLetter = (c: number) => (c >= 0x41 && c <= 0x5a) || (c >= 0x61 && c <= 0x7a);
const isNameCode = (c: number) => isLetter(c) || (c >= 0x30 && c <= 0x39) || c === 0x5f;
const isSpace = (c: number) => c === 0x20 || (c >= 0x09 && c <= 0x0d);

/**
 * The text of an HTML body fed in pieces. A "<" before a letter, "/", "!" or "?" begins a tag that
 * ends at the next ">" (one never closed runs to the end, as a browser reads it), and is read as one
 * blank; a style or script element, from its start tag to its closing tag (or the end), is one blank
 * too; `&name;` and `&#n;` entities are read (nbsp, amp, lt and gt as their characters, every other
 * as a blank). No piece is held longer than its scan, but an entity begun at its end.
 */
export class HtmlText {
  private state = State.Text;
  private name = "";
  private closing = false;
  /** The element whose content is hidden, and how much of its closing tag was matched. */
  private hidden = "";
  private matched = 0;
  private held = "";

  constructor(private readonly out: SearchText) {}

  get complete(): boolean {
    return this.out.complete;
  }

  /** Reads a piece: its text goes out at once, entities read (none stands across a tag). */
  add(piece: string): void {
    if (this.out.complete) return;
    const text = this.held + piece;
    this.held = "";
    const kept: string[] = [];
    let at = 0;
    while (at < text.length) {
      if (this.state === State.Text) {
        const lt = text.indexOf("<", at);
        const end = lt < 0 ? text.length : lt;
        let run = text.slice(at, end);
        if (lt < 0) {
          const amp = run.lastIndexOf("&");
          if (amp >= 0 && run.length - amp <= 34 && OPEN_ENTITY.test(run.slice(amp))) {
            this.held = run.slice(amp);
            run = run.slice(0, amp);
          }
        }
        kept.push(run);
        if (lt < 0) break;
        at = this.tagStart(text, lt, kept);
      } else if (this.state === State.Name) at = this.readName(text, at);
      else if (this.state === State.Tag) at = this.tagEnd(text, at);
      else at = this.hiddenEnd(text, at);
    }
    this.out.add(kept.join("").replace(ENTITY, (_, name: string) => ENTITIES.get(name.toLowerCase()) ?? " "));
  }

  /** The end of the body: what was held back is text ("<" and an entity not closed). */
  end(): void {
    if (this.state === State.Text) this.out.add(this.held);
    this.held = "";
  }

  /** Past the "<" at `lt`: a tag (kept as a blank) when a letter, "/", "!" or "?" follows, else the "<" is text. */
  private tagStart(text: string, lt: number, kept: string[]): number {
    if (lt + 1 >= text.length) {
      this.held = "<";
      return text.length;
    }
    const c = text.charCodeAt(lt + 1);
    if (isLetter(c) || c === 0x2f || c === 0x21 || c === 0x3f) {
      kept.push(" ");
      this.state = State.Name;
      this.name = "";
      this.closing = c === 0x2f;
      return this.closing ? lt + 2 : lt + 1;
    }
    kept.push("<");
    return lt + 1;
  }

  private readName(text: string, at: number): number {
    const start = at;
    const stop = Math.min(text.length, at + NAME_LIMIT + 1 - this.name.length);
    while (at < stop && isNameCode(text.charCodeAt(at))) at++;
    this.name += text.slice(start, at).toLowerCase();
    if (at >= text.length) return at;
    if (!this.closing && HIDDEN.includes(this.name)) this.hidden = this.name;
    this.state = State.Tag;
    return at;
  }

  private tagEnd(text: string, at: number): number {
    const gt = text.indexOf(">", at);
    if (gt < 0) return text.length;
    this.state = this.hidden ? State.Hidden : State.Text;
    this.matched = 0;
    return gt + 1;
  }

  /**
   * Past the closing tag `</name\s*>` of the hidden element, matched as far as this piece goes:
   * `matched` counts its "</" and letters, and one more once blanks may follow.
   */
  private hiddenEnd(text: string, at: number): number {
    const name = this.hidden;
    while (at < text.length) {
      if (this.matched === 0) {
        const lt = text.indexOf("<", at);
        if (lt < 0) return text.length;
        this.matched = 1;
        at = lt + 1;
        continue;
      }
      const c = text.charCodeAt(at);
      const want = this.matched === 1 ? 0x2f : this.matched - 2 < name.length ? name.charCodeAt(this.matched - 2) : -1;
      if (want >= 0 && (c === want || (want >= 0x61 && c === want - 0x20))) {
        this.matched++;
        at++;
      } else if (want < 0 && isSpace(c)) at++;
      else if (want < 0 && c === 0x3e) {
        this.hidden = "";
        this.matched = 0;
        this.state = State.Text;
        return at + 1;
      } else this.matched = 0;
    }
    return at;
  }
}
