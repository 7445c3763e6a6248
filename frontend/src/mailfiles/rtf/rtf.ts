// Compressed RTF ([MS-OXRTFCP]), RTF to plain text, and text in Windows code pages.

const INITIAL_DICTIONARY =
  "{\\rtf1\\ansi\\mac\\deff0\\deftab720{\\fonttbl;}{\\f0\\fnil \\froman \\fswiss \\fmodern \\fscript \\fdecor " +
  "MS Sans SerifSymbolArialTimes New RomanCourier{\\colortbl\\red0\\green0\\blue0\r\n\\par " +
  "\\pard\\plain\\f0\\fs20\\b\\i\\u\\tab\\tx";
const UNCOMPRESSED = 0x414c454d;
const COMPRESSED = 0x75465a4c;

/** The RTF text of a compressed-RTF stream; empty when the data is not compressed RTF. */
export function decompressRtf(bytes: Uint8Array): string {
  if (bytes.length < 16) return "";
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const rawSize = view.getUint32(4, true);
  const type = view.getUint32(8, true);
  if (type === UNCOMPRESSED) return decodeWindows1252(bytes.subarray(16, Math.min(bytes.length, 16 + rawSize)));
  if (type !== COMPRESSED) return "";
  const out = new Uint8Array(Math.min(rawSize, 9 * (bytes.length - 16)));
  const dict = new Uint8Array(4096);
  for (let i = 0; i < INITIAL_DICTIONARY.length; i++) dict[i] = INITIAL_DICTIONARY.charCodeAt(i);
  let write = INITIAL_DICTIONARY.length;
  let produced = 0;
  let at = 16;
  outer: while (at < bytes.length && produced < out.length) {
    const control = bytes[at++];
    for (let bit = 0; bit < 8 && at < bytes.length && produced < out.length; bit++) {
      if ((control & (1 << bit)) === 0) {
        const b = bytes[at++];
        out[produced++] = b;
        dict[write] = b;
        write = (write + 1) & 4095;
        continue;
      }
      if (at + 1 >= bytes.length) break outer;
      const ref = (bytes[at] << 8) | bytes[at + 1];
      at += 2;
      let offset = ref >> 4;
      if (offset === write) break outer;
      for (let n = (ref & 15) + 2; n > 0 && produced < out.length; n--) {
        const b = dict[offset];
        offset = (offset + 1) & 4095;
        out[produced++] = b;
        dict[write] = b;
        write = (write + 1) & 4095;
      }
    }
  }
  return decodeWindows1252(out.subarray(0, produced));
}

const CHARSET_CODE_PAGE: Record<number, number> = {
  0: 1252, 2: 42, 77: 10000, 128: 932, 129: 949, 130: 1361, 134: 936, 136: 950, 161: 1253, 162: 1254,
  163: 1258, 177: 1255, 178: 1256, 186: 1257, 204: 1251, 222: 874, 238: 1250,
};

const SKIPPED_DESTINATIONS = new Set(
  ("fonttbl colortbl stylesheet info pict object objdata header headerl headerr headerf footer footerl footerr " +
    "footerf footnote themedata colorschememapping datastore latentstyles listtable listoverridetable rsidtbl " +
    "generator xmlnstbl mmath fldinst bkmkstart bkmkend pgdsctbl private template revtbl fchars lchars defchp " +
    "defpap upr").split(" "),
);

const WORD_TEXT: Record<string, string> = {
  par: "\n", line: "\n", sect: "\n", page: "\n", row: "\n", tab: "\t", cell: "\t",
  emdash: "\u2014", endash: "\u2013", bullet: "\u2022", lquote: "\u2018", rquote: "\u2019",
  ldblquote: "\u201c", rdblquote: "\u201d", emspace: " ", enspace: " ", qmspace: " ", zwj: "\u200d", zwnj: "\u200c",
};

const SYMBOL_TEXT: Record<string, string> = { "~": "\u00a0", _: "\u2011", "-": "", "|": "", ":": "", "\n": "\n", "\r": "\n" };

interface GroupState {
  skip: boolean;
  uc: number;
  codePage: number;
}

const isLetter = (c: string) => (c >= "a" && c <= "z") || (c >= "A" && c <= "Z");
const isDigit = (c: string) => c >= "0" && c <= "9";
const HEX = /^[0-9a-fA-F]{2}$/;

/** The plain text of an RTF document; empty when the text is not RTF. */
export function rtfToText(text: string): string {
  if (!/^\s*\{\\rtf/.test(text)) return "";
  const out: string[] = [];
  const stack: GroupState[] = [];
  const fontCodePage = new Map<number, number>();
  let state: GroupState = { skip: false, uc: 1, codePage: 1252 };
  let defaultCodePage = 1252;
  let fontTableDepth = 0;
  let currentFont = -1;
  let toDrop = 0;
  let pending: number[] = [];

  const flush = () => {
    if (pending.length === 0) return;
    out.push(decodeCodePage(Uint8Array.from(pending), state.codePage));
    pending = [];
  };
  const emit = (s: string) => {
    if (state.skip || s === "") return;
    flush();
    out.push(s);
  };
  const dropOr = (s: string) => {
    if (toDrop > 0) toDrop--;
    else emit(s);
  };
  const controlWord = (word: string, param: number | null) => {
    if (SKIPPED_DESTINATIONS.has(word)) {
      state.skip = true;
      if (word === "fonttbl") fontTableDepth = 1;
      return;
    }
    switch (word) {
      case "ansicpg":
        flush();
        if (param !== null) defaultCodePage = state.codePage = param;
        return;
      case "f":
        flush();
        currentFont = param ?? 0;
        state.codePage = fontCodePage.get(currentFont) ?? defaultCodePage;
        return;
      case "fcharset":
        if (fontTableDepth > 0 && currentFont >= 0) {
          fontCodePage.set(currentFont, CHARSET_CODE_PAGE[param ?? 0] ?? defaultCodePage);
        }
        return;
      case "uc":
        state.uc = Math.max(0, param ?? 1);
        return;
      case "u": {
        const n = param ?? 0;
        emit(String.fromCharCode(n < 0 ? n + 65536 : n));
        toDrop = state.uc;
        return;
      }
      case "mac":
        defaultCodePage = state.codePage = 10000;
        return;
      case "pc":
        defaultCodePage = state.codePage = 437;
        return;
      case "pca":
        defaultCodePage = state.codePage = 850;
        return;
    }
    const produced = WORD_TEXT[word];
    if (produced !== undefined) emit(produced);
  };

  let i = 0;
  while (i < text.length) {
    const c = text[i];
    if (c === "{") {
      flush();
      stack.push(state);
      state = { ...state };
      if (fontTableDepth > 0) fontTableDepth++;
      i++;
    } else if (c === "}") {
      flush();
      if (fontTableDepth > 0) fontTableDepth--;
      state = stack.pop() ?? state;
      i++;
    } else if (c === "\\") {
      const next = text[i + 1] ?? "";
      if (next === "\\" || next === "{" || next === "}") {
        dropOr(next);
        i += 2;
      } else if (next === "'" && HEX.test(text.slice(i + 2, i + 4))) {
        const byte = parseInt(text.slice(i + 2, i + 4), 16);
        if (toDrop > 0) toDrop--;
        else if (!state.skip) pending.push(byte);
        i += 4;
      } else if (next === "*") {
        state.skip = true;
        i += 2;
      } else if (next in SYMBOL_TEXT) {
        emit(SYMBOL_TEXT[next]);
        i += 2;
      } else if (isLetter(next)) {
        let j = i + 1;
        while (j < text.length && isLetter(text[j])) j++;
        const word = text.slice(i + 1, j);
        let k = j;
        if (text[k] === "-") k++;
        while (k < text.length && isDigit(text[k])) k++;
        const digits = text.slice(j, k);
        const param = /\d/.test(digits) ? parseInt(digits, 10) : null;
        if (text[k] === " ") k++;
        i = k;
        if (word === "bin") {
          if (param !== null && param > 0) i += param;
        } else {
          controlWord(word, param);
        }
      } else {
        i += 2;
      }
    } else if (c === "\r" || c === "\n") {
      i++;
    } else {
      let j = i;
      while (j < text.length && !"\\{}\r\n".includes(text[j])) j++;
      let run = text.slice(i, j);
      if (toDrop > 0) {
        const dropped = Math.min(toDrop, run.length);
        run = run.slice(dropped);
        toDrop -= dropped;
      }
      emit(run);
      i = j;
    }
  }
  flush();
  return withoutLineEndBlanks(out.join(""))
    .replace(/\n{3,}/g, "\n\n")
    .trim();
}

/** Blanks and tabs before each line feed removed, in one pass (not `/[ \t]+\n/g`, quadratic on long runs). */
function withoutLineEndBlanks(text: string): string {
  const lines = text.split("\n");
  for (let i = 0; i < lines.length - 1; i++) {
    const line = lines[i];
    let end = line.length;
    while (end > 0 && (line[end - 1] === " " || line[end - 1] === "\t")) end--;
    if (end < line.length) lines[i] = line.slice(0, end);
  }
  return lines.join("\n");
}

function codePageLabel(codePage: number): string | null {
  if (codePage === 65001 || codePage === 20127) return "utf-8";
  if (codePage === 1200) return "utf-16le";
  if (codePage === 1201) return "utf-16be";
  if (codePage === 1250 || codePage === 1251 || (codePage >= 1253 && codePage <= 1258) || codePage === 874) {
    return `windows-${codePage}`;
  }
  if (codePage >= 28592 && codePage <= 28599) return `iso-8859-${codePage - 28590}`;
  const named: Record<number, string> = {
    28605: "iso-8859-15", 932: "shift_jis", 936: "gbk", 949: "euc-kr", 1361: "euc-kr", 51949: "euc-kr",
    950: "big5", 20932: "euc-jp", 51932: "euc-jp", 50220: "iso-2022-jp", 50221: "iso-2022-jp",
    50222: "iso-2022-jp", 54936: "gb18030", 20866: "koi8-r", 21866: "koi8-u", 10000: "macintosh", 866: "ibm866",
  };
  return named[codePage] ?? null;
}

const decoders = new Map<string, TextDecoder | null>();

/** A decoder for a WHATWG encoding label, kept per label; null when the label is unknown. */
export function decoderFor(label: string): TextDecoder | null {
  if (!decoders.has(label)) {
    let decoder: TextDecoder | null = null;
    try {
      decoder = new TextDecoder(label);
    } catch {
      decoder = null;
    }
    decoders.set(label, decoder);
  }
  return decoders.get(label) ?? null;
}

/** Bytes in a Windows code page as text; unknown code pages read as windows-1252. */
export function decodeCodePage(bytes: Uint8Array, codePage: number): string {
  const label = codePageLabel(codePage);
  const decoder = label === null ? null : decoderFor(label);
  return decoder ? decoder.decode(bytes) : decodeWindows1252(bytes);
}

// Bytes 0x80 to 0x9F of windows-1252 by the WHATWG table (0 where the byte maps to itself).
const CP1252_HIGH = [
  0x20ac, 0x81, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8d,
  0x017d, 0x8f, 0x90, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a,
  0x0153, 0x9d, 0x017e, 0x0178,
];

/** Bytes as windows-1252 text (the WHATWG mapping), decoded in blocks of 8 KiB. */
export function decodeWindows1252(bytes: Uint8Array): string {
  const parts: string[] = [];
  const codes = new Array<number>(8192);
  for (let start = 0; start < bytes.length; start += 8192) {
    const end = Math.min(bytes.length, start + 8192);
    codes.length = end - start;
    for (let i = start; i < end; i++) {
      const b = bytes[i];
      codes[i - start] = b >= 0x80 && b <= 0x9f ? CP1252_HIGH[b - 0x80] : b;
    }
    parts.push(String.fromCharCode(...codes));
  }
  return parts.join("");
}
