// The search text of an HTML body fed in pieces, read where a browser's tokenizer reads it: tags end at
// the ">" outside their quoted attribute values, comments at "-->" (one never closed runs to the end),
// and the content of title, textarea, style, script and the other elements of raw text runs to the
// end tag that closes it (for script, with the escapes of "<!--" in it). Inside svg and math the start
// tags of those elements open no raw text, and the scan follows the open elements there far enough to
// tell where such content ends. Every tag and comment is read as one blank; the content of style and
// script elements is left out; `&name;` and `&#n;` entities are read (nbsp, amp, lt and gt as their
// characters, every other as a blank), but in the text of xmp, iframe, noembed, noframes, plaintext and
// CDATA sections, which a browser shows as it stands. No piece is held longer than its scan, but a few
// characters at its end whose meaning the next piece decides.
import type { SearchText } from "./searchText";

const ENTITIES = new Map([["nbsp", " "], ["amp", "&"], ["lt", "<"], ["gt", ">"]]);
const ENTITY = /&(#\d+|#x[0-9a-f]+|[a-z][a-z0-9]*);/gi;
/** An entity begun at the end of a piece, of a length one can have (the longest names have 31 letters). */
const OPEN_ENTITY = /^&#?[a-z0-9]{0,32}$/i;
/** Names are told apart by at most this many characters: longer ones are none of those the scan knows. */
const NAME_LIMIT = 16;
/** Open elements of svg and math followed at most this deep. */
const MAX_OPEN = 512;

const enum State {
  Data,
  TagName,
  BeforeAttrName,
  AttrName,
  AfterAttrName,
  BeforeAttrValue,
  ValueDouble,
  ValueSingle,
  ValueUnquoted,
  AfterValue,
  SelfClosing,
  Bogus,
  CommentStart,
  CommentStartDash,
  Comment,
  CommentEndDash,
  CommentEnd,
  CommentEndBang,
  CData,
  /** The content of an element of raw text or RCDATA, up to its end tag. */
  Raw,
  /** The content of a script element, up to its end tag. */
  Script,
  PlainText,
}

/** Elements whose content is read as text to their end tag: shown with entities read (RCDATA), shown as it is, or left out. */
const enum Content {
  Read,
  Literal,
  Hidden,
}
const RAW = new Map([
  ["title", Content.Read], ["textarea", Content.Read], ["xmp", Content.Literal], ["iframe", Content.Literal], ["noembed", Content.Literal],
  ["noframes", Content.Literal], ["style", Content.Hidden], ["script", Content.Hidden],
]);
/** Start tags that end svg or math content (the parser's breakout elements). */
const BREAKOUT = new Set(
  ("b big blockquote body br center code dd div dl dt em embed h1 h2 h3 h4 h5 h6 head hr i img li listing menu meta nobr ol p pre " +
    "ruby s small span strong strike sub sup table tt u ul var").split(" "),
);
/** Elements of math whose content is read as HTML again (svg's are foreignObject, desc and title). */
const MATH_TEXT = new Set(["mi", "mo", "mn", "ms", "mtext"]);
/** HTML elements that never hold content. */
const VOID = new Set("area base br col embed hr img input keygen link meta param source track wbr".split(" "));

const isSpace = (c: number) => c === 0x20 || c === 0x0a || c === 0x09 || c === 0x0c || c === 0x0d;
const isLetter = (c: number) => (c >= 0x41 && c <= 0x5a) || (c >= 0x61 && c <= 0x7a);
const GT = 0x3e;
const SLASH = 0x2f;
const DASH = 0x2d;
const LT = 0x3c;
/**
 * Attributes in their common form, to the tag's ">": each after blanks, a name of none of the characters
 * that the tokenizer reads otherwise, and a quoted value or a plain one. Where this matches, the tag's
 * states end at the same ">" (a plain value takes every character up to a blank or ">" as they do); where
 * it does not, they are followed a character at a time.
 */
const PLAIN_ATTRIBUTES = /(?:[\t\n\f\r ]+[^\t\n\f\r "'<>/=]+(?:[\t\n\f\r ]*=[\t\n\f\r ]*(?:"[^"]*"|'[^']*'|[^\t\n\f\r "'<=>`]+))?)*[\t\n\f\r ]*\/?>/y;

/**
 * The place of the quote `quote` from `at` on, or -1: the first characters looked at one by one, which
 * for the short values of most attributes costs less than a search.
 */
function quoteEnd(text: string, at: number, quote: number): number {
  for (const end = Math.min(text.length, at + 32); at < end; at++) if (text.charCodeAt(at) === quote) return at;
  return text.indexOf(quote === 0x22 ? '"' : "'", at);
}
/** The state of a comment's text, past its start, after one more character of it. */
function inComment(state: State, c: number): State {
  if (c === DASH) return state === State.CommentEndDash || state === State.CommentEnd ? State.CommentEnd : State.CommentEndDash;
  return c === 0x21 && state === State.CommentEnd ? State.CommentEndBang : State.Comment;
}
/** Whether a character ends a tag's name: a blank, "/" or ">". */
const isEnd = (c: number) => isSpace(c) || c === SLASH || c === GT;

/** The first letters of the names that matter in HTML content, lower case: of those in RAW, plaintext, svg and math. */
const NAMED_FIRST = new Set([..."txinspm"].map((c) => c.charCodeAt(0)));
/** Whether the name from `start` to `end` may be one that matters in HTML content, by its length and first letter. */
const namedInHtml = (text: string, start: number, end: number) => end - start >= 3 && end - start <= 9 && NAMED_FIRST.has(text.charCodeAt(start) | 0x20);
/** A tag's name that stands for every name that matters in none of the rules. */
const OTHER = "*";

/**
 * Whether `name` (lower case letters) stands at `at` in any case, followed by a blank, "/" or ">": the
 * index after it, -1 when it does not, null when the text ends before it tells.
 */
function nameAt(text: string, at: number, name: string): number | null {
  for (let i = 0; i < name.length; i++) {
    if (at + i >= text.length) return null;
    if ((text.charCodeAt(at + i) | 0x20) !== name.charCodeAt(i)) return -1;
  }
  const end = at + name.length;
  if (end >= text.length) return null;
  return isEnd(text.charCodeAt(end)) ? end : -1;
}

export class HtmlText {
  private state = State.Data;
  /** The name of the tag being read (lower case, at most NAME_LIMIT + 1 characters), and whether it is an end tag. */
  private name = "";
  private closing = false;
  /** The element whose raw content is being read, and whether that content is shown. */
  private raw = "";
  private rawContent = Content.Read;
  /** Within a script: 0 plain, 1 after "<!--", 2 within a "<script" after that; and the dashes just read. */
  private escape = 0;
  private dashes = 0;
  private readonly open = new OpenElements();
  private held = "";
  private kept: string[] = [];
  /** Whether a tag or comment was read since the last text kept: a blank stands for it. */
  private gap = false;

  constructor(private readonly out: SearchText) {}

  get complete(): boolean {
    return this.out.complete;
  }

  /** Reads a piece: its text goes out at once, entities read (none stands across a tag). */
  add(piece: string): void {
    if (this.out.complete) return;
    const text = this.held + piece;
    this.held = "";
    this.kept = [];
    let at = 0;
    while (at < text.length) at = this.step(text, at);
    if (this.gap) this.kept.push(" ");
    this.gap = false;
    this.out.add(this.kept.join("").replace(ENTITY, (_, name: string) => ENTITIES.get(name.toLowerCase()) ?? " "));
  }

  /** The end of the body: what was held back is text where text was being read ("<" and an entity not closed). */
  end(): void {
    const held = this.held;
    this.held = "";
    if (held === "" || !this.readingText() || (this.state === State.Data && held.startsWith("<!"))) return;
    this.out.add(held);
  }

  private readingText(): boolean {
    if (this.open.hidden > 0) return false;
    const s = this.state;
    return s === State.Data || s === State.PlainText || s === State.CData || (s === State.Raw && this.rawContent !== Content.Hidden);
  }

  private step(text: string, at: number): number {
    switch (this.state) {
      case State.Data:
        return this.data(text, at);
      case State.TagName:
        return this.tagName(text, at);
      case State.BeforeAttrName:
      case State.AttrName:
      case State.AfterAttrName:
      case State.BeforeAttrValue:
      case State.ValueUnquoted:
      case State.AfterValue:
      case State.SelfClosing:
        return this.attributes(text, at);
      case State.ValueDouble:
      case State.ValueSingle:
        return this.quoted(text, at);
      case State.Bogus:
        return this.bogus(text, at);
      case State.CData:
        return this.cdata(text, at);
      case State.Raw:
        return this.rawText(text, at);
      case State.Script:
        return this.script(text, at);
      case State.PlainText:
        this.keep(text, at, text.length, true);
        return text.length;
      default:
        return this.comment(text, at);
    }
  }

  /**
   * Keeps the text from `from` to `to` unless it lies in a style or script element of svg or math;
   * a `literal` text is kept as it stands, its entities not read.
   */
  private keep(text: string, from: number, to: number, literal = false): void {
    if (from >= to || this.open.hidden > 0) return;
    if (this.gap) this.kept.push(" ");
    this.gap = false;
    const run = text.slice(from, to);
    this.kept.push(literal ? run.replaceAll("&", "&amp;") : run);
  }

  /** Keeps the text from `from` to the end of the piece, but an entity begun at its end, held for the next. */
  private keepTail(text: string, from: number): void {
    const amp = text.lastIndexOf("&");
    if (amp >= from && text.length - amp <= 34 && OPEN_ENTITY.test(text.slice(amp))) {
      this.keep(text, from, amp);
      this.held = text.slice(amp);
    } else this.keep(text, from, text.length);
  }

  /** Holds the rest of the piece from `at` for the next one, in the state the scan is in. */
  private hold(text: string, at: number): number {
    this.held = text.slice(at);
    return text.length;
  }

  private data(text: string, at: number): number {
    const lt = text.indexOf("<", at);
    if (lt < 0) {
      this.keepTail(text, at);
      return text.length;
    }
    this.keep(text, at, lt);
    if (lt + 1 >= text.length) return this.hold(text, lt);
    const c = text.charCodeAt(lt + 1);
    if (isLetter(c)) return this.beginTag(text, lt + 1, false);
    if (c === SLASH) {
      if (lt + 2 >= text.length) return this.hold(text, lt);
      const d = text.charCodeAt(lt + 2);
      if (isLetter(d)) return this.beginTag(text, lt + 2, true);
      this.gap = true;
      if (d === GT) return lt + 3;
      this.state = State.Bogus;
      return lt + 2;
    }
    if (c === 0x21) return this.markup(text, lt);
    if (c === 0x3f) {
      this.gap = true;
      this.state = State.Bogus;
      return lt + 1;
    }
    this.keep(text, lt, lt + 1);
    return lt + 1;
  }

  private beginTag(text: string, at: number, closing: boolean): number {
    this.gap = true;
    this.state = State.TagName;
    this.name = "";
    this.closing = closing;
    return this.tagName(text, at);
  }

  /** Past "<!" at `lt`: a comment, a CDATA section within svg or math, or anything else up to the next ">". */
  private markup(text: string, lt: number): number {
    const from = lt + 2;
    // CDATA sections are read where the current element is one of svg or math, integration points included.
    const foreign = this.open.size > 0 && this.open.topSpace() !== Space.Html;
    if (text.length - from < 7) {
      const rest = text.slice(from);
      if ((rest.length < 2 && "--".startsWith(rest)) || (foreign && "[CDATA[".startsWith(rest))) return this.hold(text, lt);
    }
    if (text.startsWith("--", from)) {
      this.gap = true;
      this.state = State.CommentStart;
      return lt + 4;
    }
    if (foreign && text.startsWith("[CDATA[", from)) {
      this.state = State.CData;
      return lt + 9;
    }
    this.gap = true;
    this.state = State.Bogus;
    return lt + 2;
  }

  private tagName(text: string, at: number): number {
    const start = at;
    let c = 0;
    while (at < text.length && !isSpace((c = text.charCodeAt(at))) && c !== SLASH && c !== GT) at++;
    if (this.name === "" && this.open.size === 0 && at < text.length && !namedInHtml(text, start, at)) this.name = OTHER;
    else if (this.name.length <= NAME_LIMIT) this.name += text.slice(start, Math.min(at, start + NAME_LIMIT + 1 - this.name.length)).toLowerCase();
    if (at >= text.length) return at;
    if (c === GT) return this.tagDone(false, at + 1);
    if (c !== SLASH && this.open.size === 0 && this.name !== "svg" && this.name !== "math") {
      // Outside svg and math a tag's closing "/" means nothing: its end is all there is to find.
      PLAIN_ATTRIBUTES.lastIndex = at;
      if (PLAIN_ATTRIBUTES.test(text)) return this.tagDone(false, PLAIN_ATTRIBUTES.lastIndex);
    }
    this.state = c === SLASH ? State.SelfClosing : State.BeforeAttrName;
    return this.attributes(text, at + 1);
  }

  /**
   * The states of a tag between its name and its ">", a character at a time (runs of characters above
   * ">", which none of the states heeds, at once), quoted values to their end.
   */
  private attributes(text: string, at: number): number {
    let state = this.state;
    for (; at < text.length; at++) {
      let c = text.charCodeAt(at);
      if (state === State.AttrName || state === State.ValueUnquoted) {
        while (c > GT && ++at < text.length) c = text.charCodeAt(at);
        if (at >= text.length) break;
      }
      if (state === State.AttrName) {
        if (c === 0x3d) state = State.BeforeAttrValue;
        else if (isSpace(c)) state = State.AfterAttrName;
        else if (c === SLASH) state = State.SelfClosing;
        else if (c === GT) return this.tagDone(false, at + 1);
      } else if (state === State.BeforeAttrName || state === State.AfterAttrName) {
        if (isSpace(c)) continue;
        if (c === SLASH) state = State.SelfClosing;
        else if (c === GT) return this.tagDone(false, at + 1);
        else state = c === 0x3d && state === State.AfterAttrName ? State.BeforeAttrValue : State.AttrName;
      } else if (state === State.BeforeAttrValue) {
        if (isSpace(c)) continue;
        if (c === 0x22 || c === 0x27) {
          const end = quoteEnd(text, at + 1, c);
          if (end < 0) {
            this.state = c === 0x22 ? State.ValueDouble : State.ValueSingle;
            return text.length;
          }
          state = State.AfterValue;
          at = end;
          continue;
        }
        if (c === GT) return this.tagDone(false, at + 1);
        state = State.ValueUnquoted;
      } else if (state === State.ValueUnquoted) {
        if (isSpace(c)) state = State.BeforeAttrName;
        else if (c === GT) return this.tagDone(false, at + 1);
      } else if (state === State.AfterValue) {
        if (c === GT) return this.tagDone(false, at + 1);
        state = c === SLASH ? State.SelfClosing : State.BeforeAttrName;
        if (!isSpace(c) && c !== SLASH) at--;
      } else {
        if (c === GT) return this.tagDone(true, at + 1);
        state = State.BeforeAttrName;
        at--;
      }
    }
    this.state = state;
    return at;
  }

  private quoted(text: string, at: number): number {
    const end = quoteEnd(text, at, this.state === State.ValueDouble ? 0x22 : 0x27);
    if (end < 0) return text.length;
    this.state = State.AfterValue;
    return end + 1;
  }

  private bogus(text: string, at: number): number {
    const gt = text.indexOf(">", at);
    if (gt < 0) return text.length;
    this.state = State.Data;
    return gt + 1;
  }

  /**
   * The states of a comment after its "<!--": it ends at "-->", "--!>", or at once at "<!-->" and
   * "<!--->". Past its start only the three characters before a ">" tell whether the ">" ends it, and
   * the last three of a piece the state it is left in: those are read one by one, from the state of a
   * comment's text when more come before them.
   */
  private comment(text: string, at: number): number {
    if (this.state === State.CommentStart || this.state === State.CommentStartDash) {
      const c = text.charCodeAt(at);
      if (c === GT) return this.commentDone(at);
      if (c !== DASH) this.state = State.Comment;
      else this.state = this.state === State.CommentStart ? State.CommentStartDash : State.CommentEnd;
      return c === DASH ? at + 1 : at;
    }
    while (at < text.length) {
      const gt = text.indexOf(">", at);
      const stop = gt < 0 ? text.length : gt;
      if (stop - 3 > at) this.state = State.Comment;
      for (let i = Math.max(at, stop - 3); i < stop; i++) this.state = inComment(this.state, text.charCodeAt(i));
      if (gt < 0) return text.length;
      if (this.state === State.CommentEnd || this.state === State.CommentEndBang) return this.commentDone(gt);
      this.state = State.Comment;
      at = gt + 1;
    }
    return at;
  }

  private commentDone(gt: number): number {
    this.state = State.Data;
    return gt + 1;
  }

  /** A CDATA section of svg or math content: its text, up to "]]>". */
  private cdata(text: string, at: number): number {
    const end = text.indexOf("]]>", at);
    if (end >= 0) {
      this.keep(text, at, end, true);
      this.state = State.Data;
      return end + 3;
    }
    const tail = text.endsWith("]]") ? 2 : text.endsWith("]") ? 1 : 0;
    this.keep(text, at, text.length - tail, true);
    return this.hold(text, Math.max(at, text.length - tail));
  }

  /** Raw text or RCDATA: shown or not, up to "</" and the element's name before a blank, "/" or ">". */
  private rawText(text: string, at: number): number {
    const shown = this.rawContent !== Content.Hidden;
    const literal = this.rawContent === Content.Literal;
    for (let from = at; ; ) {
      const lt = text.indexOf("</", from);
      if (lt < 0) {
        if (text.endsWith("<")) {
          if (shown) this.keep(text, at, text.length - 1, literal);
          return this.hold(text, text.length - 1);
        }
        if (literal) this.keep(text, at, text.length, true);
        else if (shown) this.keepTail(text, at);
        return text.length;
      }
      const end = this.endTagAt(text, lt);
      if (end === null) {
        if (shown) this.keep(text, at, lt, literal);
        return this.hold(text, lt);
      }
      if (end >= 0) {
        if (shown) this.keep(text, at, lt, literal);
        return this.beginTag(text, end, true);
      }
      from = lt + 2;
    }
  }

  /**
   * Whether "</" at `lt` begins the end tag of the raw element: the index of the character after its
   * name (where the tag's states go on), -1 when it does not, null when the piece ends before it tells.
   */
  private endTagAt(text: string, lt: number): number | null {
    return lt + 2 >= text.length ? null : nameAt(text, lt + 2, this.raw);
  }

  /** Script data, with its escaped and double-escaped states, up to its end tag; nothing of it is kept. */
  private script(text: string, at: number): number {
    while (at < text.length) {
      if (this.escape === 0) {
        const lt = text.indexOf("<", at);
        if (lt < 0) return text.length;
        at = lt;
      }
      const c = text.charCodeAt(at);
      if (c === DASH) {
        this.dashes++;
        at++;
        continue;
      }
      const dashes = this.dashes;
      this.dashes = 0;
      if (c === GT && dashes >= 2) this.escape = 0;
      if (c !== LT) {
        at++;
        continue;
      }
      if (at + 1 >= text.length) return this.hold(text, at);
      const next = text.charCodeAt(at + 1);
      if (next === SLASH) {
        if (this.escape === 2) {
          const end = nameAt(text, at + 2, "script");
          if (end === null) return this.hold(text, at);
          if (end >= 0) this.escape = 1;
          at = end >= 0 ? end : at + 2;
          continue;
        }
        const end = this.endTagAt(text, at);
        if (end === null) return this.hold(text, at);
        if (end >= 0) return this.beginTag(text, end, true);
        at += 2;
      } else if (next === 0x21 && this.escape === 0) {
        if (at + 4 > text.length) return this.hold(text, at);
        if (text.startsWith("<!--", at)) {
          this.escape = 1;
          this.dashes = 2;
          at += 4;
        } else at += 2;
      } else if (isLetter(next) && this.escape === 1) {
        const end = nameAt(text, at + 1, "script");
        if (end === null) return this.hold(text, at);
        if (end >= 0) this.escape = 2;
        at = end >= 0 ? end : at + 1;
      } else at++;
    }
    return at;
  }

  /** A tag read to its ">": what it opens or closes. */
  private tagDone(selfClosing: boolean, at: number): number {
    this.state = State.Data;
    if (this.closing) {
      if (this.raw) this.raw = "";
      else if (this.open.size > 0) this.open.close(this.name);
    } else this.startTag(this.name, selfClosing);
    return at;
  }

  private startTag(name: string, selfClosing: boolean): void {
    const open = this.open;
    if (name === OTHER && open.size === 0) return;
    if (!open.htmlRules()) {
      if (!BREAKOUT.has(name)) {
        if (!selfClosing) open.push(open.topSpace(), name);
        return;
      }
      open.leaveForeign();
    }
    const content = RAW.get(name);
    if (content !== undefined) {
      this.raw = name;
      this.rawContent = content;
      this.state = name === "script" ? State.Script : State.Raw;
      this.escape = 0;
      this.dashes = 0;
    } else if (name === "plaintext") this.state = State.PlainText;
    else if ((name === "svg" || name === "math") && !selfClosing) open.push(name === "svg" ? Space.Svg : Space.Math, name);
    else if (open.size > 0 && !VOID.has(name)) open.push(Space.Html, name);
  }
}

const enum Space {
  Html,
  Svg,
  Math,
}

/**
 * The open elements of svg and math content and the HTML ones within them, at most MAX_OPEN deep. Each
 * keeps the nearest one of its name below it and where the run of its kind (HTML, or svg and math)
 * begins, so that an end tag finds what it closes at once, however deep they nest.
 */
class OpenElements {
  private readonly names: string[] = [];
  private readonly spaces: Space[] = [];
  private readonly below: number[] = [];
  private readonly runs: number[] = [];
  private readonly topOf = new Map<string, number>();
  /** How many are style or script elements of svg or math, whose content is left out. */
  hidden = 0;

  get size(): number {
    return this.names.length;
  }

  topSpace(): Space {
    return this.spaces[this.spaces.length - 1];
  }

  /** Whether start tags are read by the rules of HTML: within HTML, or directly in an element that reads its content as HTML. */
  htmlRules(): boolean {
    const top = this.names.length - 1;
    if (top < 0 || this.spaces[top] === Space.Html) return true;
    const name = this.names[top];
    return this.spaces[top] === Space.Svg ? name === "foreignobject" || name === "desc" || name === "title" : MATH_TEXT.has(name);
  }

  push(space: Space, name: string): void {
    const at = this.names.length;
    if (at >= MAX_OPEN) return;
    this.names.push(name);
    this.spaces.push(space);
    this.below.push(this.topOf.get(name) ?? -1);
    this.runs.push(at > 0 && (this.spaces[at - 1] === Space.Html) === (space === Space.Html) ? this.runs[at - 1] : at);
    this.topOf.set(name, at);
    if (space !== Space.Html && (name === "style" || name === "script")) this.hidden++;
  }

  private pop(): void {
    const name = this.names.pop()!;
    const space = this.spaces.pop()!;
    const below = this.below.pop()!;
    this.runs.pop();
    if (below < 0) this.topOf.delete(name);
    else this.topOf.set(name, below);
    if (space !== Space.Html && (name === "style" || name === "script")) this.hidden--;
  }

  /** Closes the elements down to the first that reads its content by the rules of HTML (a start tag of HTML came). */
  leaveForeign(): void {
    while (!this.htmlRules()) this.pop();
  }

  /**
   * An end tag: it closes the nearest open element of its name, among the elements of the current one's
   * kind above the nearest of the other, and, when those are of svg or math, among the HTML ones below.
   */
  close(name: string): void {
    const at = this.topOf.get(name);
    if (at === undefined) return;
    const top = this.names.length - 1;
    const run = this.runs[top];
    if (at >= run || (this.spaces[top] !== Space.Html && run > 0 && at >= this.runs[run - 1])) {
      while (this.names.length > at) this.pop();
    }
  }
}
