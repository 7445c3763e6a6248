// The places a style sheet or a style attribute names an address, found as the browser's CSS parser reads
// them: comments skipped, escapes decoded (so "\75 rl(" is "url("), url() with or without quotes, src(), the
// bare strings of image-set(), and the extent of each @import and @font-face rule.

export interface CssReference {
  start: number;
  end: number;
  url: string;
}

export interface CssRule {
  start: number;
  end: number;
  name: "import" | "font-face";
}

export interface CssScan {
  references: CssReference[];
  rules: CssRule[];
}

interface Read {
  value: string;
  end: number;
}

const HEX = /^[0-9a-fA-F]$/;
const NAME_CHAR = /^[A-Za-z0-9_-]$/;
const IMAGE_SETS = new Set(["image-set", "-webkit-image-set"]);
const URL_FUNCTIONS = new Set(["url", "src"]);

const isNewline = (c: string | undefined) => c === "\n" || c === "\r" || c === "\f";
const isSpace = (c: string | undefined) => c === " " || c === "\t" || isNewline(c);
const isNameChar = (c: string | undefined) => c !== undefined && (NAME_CHAR.test(c) || c.charCodeAt(0) >= 0x80);
const isEscape = (css: string, i: number) => css[i] === "\\" && !isNewline(css[i + 1]);

/** The escape at `i` (a backslash not followed by a line break): the character it stands for. */
function escapeAt(css: string, i: number): Read {
  let j = i + 1;
  let hex = "";
  while (hex.length < 6 && HEX.test(css[j] ?? "")) hex += css[j++];
  if (hex === "") {
    if (j >= css.length) return { value: "\ufffd", end: j };
    const char = String.fromCodePoint(css.codePointAt(j)!);
    return { value: char, end: j + char.length };
  }
  if (css[j] === "\r" && css[j + 1] === "\n") j += 2;
  else if (isSpace(css[j])) j++;
  const code = parseInt(hex, 16);
  const valid = code !== 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
  return { value: valid ? String.fromCodePoint(code) : "\ufffd", end: j };
}

function nameAt(css: string, i: number): Read {
  let value = "";
  let j = i;
  for (;;) {
    if (isEscape(css, j)) {
      const escape = escapeAt(css, j);
      value += escape.value;
      j = escape.end;
    } else if (isNameChar(css[j])) value += css[j++];
    else return { value, end: j };
  }
}

function stringAt(css: string, i: number): Read {
  const quote = css[i];
  let value = "";
  let j = i + 1;
  while (j < css.length && css[j] !== quote && !isNewline(css[j])) {
    if (css[j] !== "\\") value += css[j++];
    else if (isNewline(css[j + 1])) j += css[j + 1] === "\r" && css[j + 2] === "\n" ? 3 : 2;
    else {
      const escape = escapeAt(css, j);
      value += escape.value;
      j = escape.end;
    }
  }
  return { value, end: css[j] === quote ? j + 1 : j };
}

/** An unquoted url() from just after its "(" to just after its ")". */
function bareUrlAt(css: string, i: number): Read {
  let value = "";
  let j = i;
  while (j < css.length && css[j] !== ")") {
    if (isEscape(css, j)) {
      const escape = escapeAt(css, j);
      value += escape.value;
      j = escape.end;
    } else value += css[j++];
  }
  return { value: value.trim(), end: Math.min(j + 1, css.length) };
}

/** url() or src() from just after its "(": the address it names and where the function ends. */
function urlFunctionAt(css: string, i: number): Read {
  let j = i;
  while (isSpace(css[j])) j++;
  if (css[j] !== '"' && css[j] !== "'") return bareUrlAt(css, j);
  const text = stringAt(css, j);
  const close = css.indexOf(")", text.end);
  return { value: text.value, end: close < 0 ? css.length : close + 1 };
}

/** Scans the whole text once; rules end at their ";" (@import) or their closing brace (@font-face). */
export function scanCss(css: string): CssScan {
  const references: CssReference[] = [];
  const rules: CssRule[] = [];
  const functions: string[] = [];
  const state: { open: (CssRule & { depth: number }) | null; depth: number } = { open: null, depth: 0 };
  const close = (end: number) => {
    if (state.open) rules.push({ start: state.open.start, end, name: state.open.name });
    state.open = null;
  };
  let i = 0;
  while (i < css.length) {
    const c = css[i];
    if (c === "/" && css[i + 1] === "*") {
      const end = css.indexOf("*/", i + 2);
      i = end < 0 ? css.length : end + 2;
    } else if (c === '"' || c === "'") {
      const text = stringAt(css, i);
      if (functions.some((name) => IMAGE_SETS.has(name))) references.push({ start: i, end: text.end, url: text.value });
      i = text.end;
    } else if (c === "@" && (isNameChar(css[i + 1]) || isEscape(css, i + 1))) {
      const name = nameAt(css, i + 1);
      const lower = name.value.toLowerCase();
      if (!state.open && (lower === "import" || lower === "font-face")) state.open = { start: i, end: i, name: lower, depth: state.depth };
      i = name.end;
    } else if (isNameChar(c) || isEscape(css, i)) {
      const name = nameAt(css, i);
      const lower = name.value.toLowerCase();
      if (css[name.end] !== "(") i = name.end;
      else if (URL_FUNCTIONS.has(lower)) {
        const url = urlFunctionAt(css, name.end + 1);
        references.push({ start: i, end: url.end, url: url.value });
        i = url.end;
      } else {
        functions.push(lower);
        i = name.end + 1;
      }
    } else {
      if (c === "(") functions.push("");
      else if (c === ")") functions.pop();
      else if (c === "{") state.depth++;
      else if (c === "}") {
        state.depth--;
        if (state.open?.name === "font-face" && state.depth === state.open.depth) close(i + 1);
      } else if (c === ";" && state.open?.name === "import" && state.depth === state.open.depth) close(i + 1);
      i++;
    }
  }
  close(css.length);
  return { references, rules };
}
