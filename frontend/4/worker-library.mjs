// src/worker/changeThrottle.ts
var ChangeThrottle = class {
	post;
	interval;
	pending = false;
	lastPost = -1e400;
	timer = null;
	constructor(post, interval = 100) {
		this.post = post;
		this.interval = interval;
	}
	changed(force = false) {
		this.pending = true;
		const since = Date.now() - this.lastPost;
		if (force || since >= this.interval) {
			this.flush();
			return;
		}
		this.timer ??= setTimeout(() => this.flush(), this.interval - since);
	}
	flush() {
		if (this.timer !== null) clearTimeout(this.timer);
		this.timer = null;
		if (!this.pending) return;
		this.pending = false;
		this.lastPost = Date.now();
		this.post();
	}
};
// src/worker/errors.ts
/** A read of a closed file, or one cancelled because its file was closed. */
var ReadClosedError = class extends Error {
	constructor() {
		super("closed");
		this.name = "ReadClosedError";
	}
};
/** The store was cleared, or the folder closed, while a file was being added. */
var StoreClosedError = class extends Error {
	constructor() {
		super("closed");
		this.name = "StoreClosedError";
	}
};
/** An Outlook file the readers refuse; the store answers its reason. */
var OutlookFileError = class extends Error {
	reason;
	constructor(reason) {
		super(reason);
		this.name = "OutlookFileError";
		this.reason = reason;
	}
};
/** The message of any failure value. */
function failureMessage(error) {
	if (error instanceof Error) return error.message;
	return typeof error === "string" ? error : String(error);
}
// src/worker/mailFile.ts
/** Bytes `start` to `end` (end exclusive) of a file. */
async function readBytes(file, start, end) {
	if (end <= start) return /* @__PURE__ */ new Uint8Array(0);
	return new Uint8Array(await file.slice(start, end).arrayBuffer());
}
function sliceBound(value, absent, size) {
	if (value === void 0) return absent;
	const n = Number.isNaN(value) ? 0 : Math.trunc(value);
	return n < 0 ? Math.max(0, size + n) : Math.min(n, size);
}
/** The range `Blob.slice(start, end)` takes of a file of `size` bytes: negative bounds count from the end. */
function sliceRange(start, end, size) {
	const from = sliceBound(start, 0, size);
	return [from, Math.max(from, sliceBound(end, size, size))];
}
// src/worker/rtf.ts
var INITIAL_DICTIONARY = "{\\rtf1\\ansi\\mac\\deff0\\deftab720{\\fonttbl;}{\\f0\\fnil \\froman \\fswiss \\fmodern \\fscript \\fdecor MS Sans SerifSymbolArialTimes New RomanCourier{\\colortbl\\red0\\green0\\blue0\r\n\\par \\pard\\plain\\f0\\fs20\\b\\i\\u\\tab\\tx";
var UNCOMPRESSED = 0x414c454d;
var COMPRESSED = 0x75465a4c;
/** The RTF text of a compressed-RTF stream; empty when the data is not compressed RTF. */
function decompressRtf(bytes) {
	if (bytes.length < 16) return "";
	const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
	const rawSize = view.getUint32(4, true);
	const type = view.getUint32(8, true);
	if (type === UNCOMPRESSED) return decodeWindows1252(bytes.subarray(16, Math.min(bytes.length, 16 + rawSize)));
	if (type !== COMPRESSED) return "";
	const out = new Uint8Array(Math.min(rawSize, 9 * (bytes.length - 16)));
	const dict = /* @__PURE__ */ new Uint8Array(4096);
	for (let i = 0; i < 207; i++) dict[i] = INITIAL_DICTIONARY.charCodeAt(i);
	let write = 207;
	let produced = 0;
	let at = 16;
	outer: while (at < bytes.length && produced < out.length) {
		const control = bytes[at++];
		for (let bit = 0; bit < 8 && at < bytes.length && produced < out.length; bit++) {
			if ((control & 1 << bit) === 0) {
				const b = bytes[at++];
				out[produced++] = b;
				dict[write] = b;
				write = write + 1 & 4095;
				continue;
			}
			if (at + 1 >= bytes.length) break outer;
			const ref = bytes[at] << 8 | bytes[at + 1];
			at += 2;
			let offset = ref >> 4;
			if (offset === write) break outer;
			for (let n = (ref & 15) + 2; n > 0 && produced < out.length; n--) {
				const b = dict[offset];
				offset = offset + 1 & 4095;
				out[produced++] = b;
				dict[write] = b;
				write = write + 1 & 4095;
			}
		}
	}
	return decodeWindows1252(out.subarray(0, produced));
}
var CHARSET_CODE_PAGE = {
	0: 1252,
	2: 42,
	77: 1e4,
	128: 932,
	129: 949,
	130: 1361,
	134: 936,
	136: 950,
	161: 1253,
	162: 1254,
	163: 1258,
	177: 1255,
	178: 1256,
	186: 1257,
	204: 1251,
	222: 874,
	238: 1250
};
var SKIPPED_DESTINATIONS = new Set("fonttbl colortbl stylesheet info pict object objdata header headerl headerr headerf footer footerl footerr footerf footnote themedata colorschememapping datastore latentstyles listtable listoverridetable rsidtbl generator xmlnstbl mmath fldinst bkmkstart bkmkend pgdsctbl private template revtbl fchars lchars defchp defpap upr".split(" "));
var WORD_TEXT = {
	par: "\n",
	line: "\n",
	sect: "\n",
	page: "\n",
	row: "\n",
	tab: "	",
	cell: "	",
	emdash: "—",
	endash: "–",
	bullet: "•",
	lquote: "‘",
	rquote: "’",
	ldblquote: "“",
	rdblquote: "”",
	emspace: " ",
	enspace: " ",
	qmspace: " ",
	zwj: "‍",
	zwnj: "‌"
};
var SYMBOL_TEXT = {
	"~": "\xA0",
	_: "‑",
	"-": "",
	"|": "",
	":": "",
	"\n": "\n",
	"\r": "\n"
};
var isLetter = (c) => c >= "a" && c <= "z" || c >= "A" && c <= "Z";
var isDigit = (c) => c >= "0" && c <= "9";
var HEX = /^[0-9a-fA-F]{2}$/;
/** The plain text of an RTF document; empty when the text is not RTF. */
function rtfToText(text) {
	if (!/^\s*\{\\rtf/.test(text)) return "";
	const out = [];
	const stack = [];
	const fontCodePage = /* @__PURE__ */ new Map();
	let state = {
		skip: false,
		uc: 1,
		codePage: 1252
	};
	let defaultCodePage = 1252;
	let fontTableDepth = 0;
	let currentFont = -1;
	let toDrop = 0;
	let pending = [];
	const flush = () => {
		if (pending.length === 0) return;
		out.push(decodeCodePage(Uint8Array.from(pending), state.codePage));
		pending = [];
	};
	const emit = (s) => {
		if (state.skip || s === "") return;
		flush();
		out.push(s);
	};
	const dropOr = (s) => {
		if (toDrop > 0) toDrop--;
		else emit(s);
	};
	const controlWord = (word, param) => {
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
				if (fontTableDepth > 0 && currentFont >= 0) fontCodePage.set(currentFont, CHARSET_CODE_PAGE[param ?? 0] ?? defaultCodePage);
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
				defaultCodePage = state.codePage = 1e4;
				return;
			case "pc":
				defaultCodePage = state.codePage = 437;
				return;
			case "pca":
				defaultCodePage = state.codePage = 850;
				return;
		}
		const produced = WORD_TEXT[word];
		if (produced !== void 0) emit(produced);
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
				} else controlWord(word, param);
			} else i += 2;
		} else if (c === "\r" || c === "\n") i++;
		else {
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
	return out.join("").replace(/[ \t]+\n/g, "\n").replace(/\n{3,}/g, "\n\n").trim();
}
function codePageLabel(codePage) {
	if (codePage === 65001 || codePage === 20127) return "utf-8";
	if (codePage === 1200) return "utf-16le";
	if (codePage === 1201) return "utf-16be";
	if (codePage === 1250 || codePage === 1251 || codePage >= 1253 && codePage <= 1258 || codePage === 874) return `windows-${codePage}`;
	if (codePage >= 28592 && codePage <= 28599) return `iso-8859-${codePage - 28590}`;
	return {
		28605: "iso-8859-15",
		932: "shift_jis",
		936: "gbk",
		949: "euc-kr",
		1361: "euc-kr",
		51949: "euc-kr",
		950: "big5",
		20932: "euc-jp",
		51932: "euc-jp",
		50220: "iso-2022-jp",
		50221: "iso-2022-jp",
		50222: "iso-2022-jp",
		54936: "gb18030",
		20866: "koi8-r",
		21866: "koi8-u",
		1e4: "macintosh",
		866: "ibm866"
	}[codePage] ?? null;
}
var decoders = /* @__PURE__ */ new Map();
/** A decoder for a WHATWG encoding label, kept per label; null when the label is unknown. */
function decoderFor(label) {
	if (!decoders.has(label)) {
		let decoder = null;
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
function decodeCodePage(bytes, codePage) {
	const label = codePageLabel(codePage);
	const decoder = label === null ? null : decoderFor(label);
	return decoder ? decoder.decode(bytes) : decodeWindows1252(bytes);
}
var CP1252_HIGH = [
	8364,
	129,
	8218,
	402,
	8222,
	8230,
	8224,
	8225,
	710,
	8240,
	352,
	8249,
	338,
	141,
	381,
	143,
	144,
	8216,
	8217,
	8220,
	8221,
	8226,
	8211,
	8212,
	732,
	8482,
	353,
	8250,
	339,
	157,
	382,
	376
];
/** Bytes as windows-1252 text (the WHATWG mapping), decoded in blocks of 8 KiB. */
function decodeWindows1252(bytes) {
	const parts = [];
	const codes = new Array(8192);
	for (let start = 0; start < bytes.length; start += 8192) {
		const end = Math.min(bytes.length, start + 8192);
		codes.length = end - start;
		for (let i = start; i < end; i++) {
			const b = bytes[i];
			codes[i - start] = b >= 128 && b <= 159 ? CP1252_HIGH[b - 128] : b;
		}
		parts.push(String.fromCharCode(...codes));
	}
	return parts.join("");
}
// src/worker/mailHeaders.ts
var strictUtf8 = new TextDecoder("utf-8", { fatal: true });
var utf8$2 = new TextDecoder("utf-8");
/** Header bytes as text: UTF-8 when they are valid UTF-8, else windows-1252. */
function headerText(bytes) {
	try {
		return strictUtf8.decode(bytes);
	} catch {
		return decodeWindows1252(bytes);
	}
}
/** The header fields by lower-cased name (the first occurrence of a name counts). */
function headerFields(text) {
	const fields = /* @__PURE__ */ new Map();
	let name = null;
	let value = "";
	const finish = () => {
		if (name !== null && !fields.has(name)) fields.set(name, value.trim());
		name = null;
	};
	for (const raw of text.split("\n")) {
		const line = raw.endsWith("\r") ? raw.slice(0, -1) : raw;
		if (line === "") break;
		if (line[0] === " " || line[0] === "	") {
			if (name !== null) value += ` ${line.trim()}`;
			continue;
		}
		finish();
		const colon = line.indexOf(":");
		if (colon > 0) {
			name = line.slice(0, colon).trim().toLowerCase();
			value = line.slice(colon + 1);
		}
	}
	finish();
	return fields;
}
function parseHeaderSummary(header, fallbackDate = 0) {
	const fields = headerFields(headerText(header));
	const sender = parseAddress(decodeHeaderWords(fields.get("from") ?? ""));
	const recipients = fields.get("to") ?? fields.get("cc") ?? "";
	return {
		from: sender.name || sender.address,
		fromAddress: sender.address,
		to: displayRecipients(recipients),
		subject: decodeHeaderWords(fields.get("subject") ?? ""),
		date: parseMailDate(fields.get("date")) || fallbackDate,
		maybeAttachments: /^multipart\/(mixed|report)/.test((fields.get("content-type") ?? "").toLowerCase())
	};
}
var ENCODED_WORD = /=\?([^?]+)\?([bBqQ])\?([^?]*)\?=/g;
var BETWEEN_WORDS = /(=\?[^?]+\?[bBqQ]\?[^?]*\?=)\s+(?==\?[^?]+\?[bBqQ]\?[^?]*\?=)/g;
function wordBytes(encoding, text) {
	if (encoding === "b") return Uint8Array.from(atob(text.replace(/\s+/g, "")), (c) => c.charCodeAt(0));
	const bytes = [];
	for (let i = 0; i < text.length; i++) {
		const c = text[i];
		if (c === "_") bytes.push(32);
		else if (c === "=" && /^[0-9a-f]{2}$/i.test(text.slice(i + 1, i + 3))) {
			bytes.push(parseInt(text.slice(i + 1, i + 3), 16));
			i += 2;
		} else bytes.push(text.charCodeAt(i) & 255);
	}
	return Uint8Array.from(bytes);
}
/** RFC 2047: encoded words decoded, the white space between two adjacent ones dropped. */
function decodeHeaderWords(text) {
	if (!text.includes("=?")) return text;
	return text.replace(BETWEEN_WORDS, "$1").replace(ENCODED_WORD, (word, charset, encoding, data) => {
		try {
			return (decoderFor(charset.split("*")[0].toLowerCase()) ?? utf8$2).decode(wordBytes(encoding.toLowerCase(), data));
		} catch {
			return word;
		}
	});
}
/** A content id without its angle brackets; undefined when it is empty. */
var bareContentId = (contentId) => contentId?.replace(/^\s*<|>\s*$/g, "").trim() || void 0;
/** The name and address of one mailbox text (already decoded). */
function parseAddress(text) {
	const bracket = /<([^<>]*)>/.exec(text);
	if (bracket) {
		let name = text.slice(0, bracket.index).trim();
		if (name.length >= 2 && name.startsWith("\"") && name.endsWith("\"")) name = name.slice(1, -1).replace(/\\(.)/g, "$1");
		return {
			name,
			address: bracket[1].trim()
		};
	}
	const bare = /[^\s<>,;"]+@[^\s<>,;"]+/.exec(text);
	return {
		name: "",
		address: bare ? bare[0] : text.trim()
	};
}
/** Splits an address list at the commas outside quotes and angle brackets. */
function splitAddressList(text) {
	const pieces = [];
	let quoted = false;
	let angle = 0;
	let start = 0;
	for (let i = 0; i < text.length; i++) {
		const c = text[i];
		if (c === "\\" && quoted) i++;
		else if (c === "\"") quoted = !quoted;
		else if (!quoted && c === "<") angle++;
		else if (!quoted && c === ">") angle = Math.max(0, angle - 1);
		else if (c === "," && !quoted && angle === 0) {
			pieces.push(text.slice(start, i));
			start = i + 1;
		}
	}
	pieces.push(text.slice(start));
	if (pieces.length > 0 && pieces[pieces.length - 1].trim() === "") pieces.pop();
	return pieces;
}
/** The first recipient's name (else address) and " +n" for n further recipients. */
function displayRecipients(text) {
	if (text === "") return "";
	const pieces = splitAddressList(decodeHeaderWords(text));
	if (pieces.length === 0) return "";
	const first = parseAddress(pieces[0]);
	const label = first.name || first.address;
	return pieces.length > 1 ? `${label} +${pieces.length - 1}` : label;
}
var MONTHS$1 = [
	"jan",
	"feb",
	"mar",
	"apr",
	"may",
	"jun",
	"jul",
	"aug",
	"sep",
	"oct",
	"nov",
	"dec"
];
var ZONES = {
	ut: 0,
	utc: 0,
	gmt: 0,
	z: 0,
	est: -5,
	edt: -4,
	cst: -6,
	cdt: -5,
	mst: -7,
	mdt: -6,
	pst: -8,
	pdt: -7
};
var RFC5322_DATE = /^(?:[a-z]+\s*,?\s*)?(\d{1,2})\s+([a-z]{3})[a-z]*\.?\s+(\d{2,4})\s+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([+-]\d{4}|[a-z]+))?/i;
/** Milliseconds of an RFC 5322 date-time (a trailing zone comment is ignored); 0 when invalid. */
function parseMailDate(text) {
	if (!text) return 0;
	const value = text.replace(/\s*\([^()]*\)\s*$/, "").trim();
	const m = RFC5322_DATE.exec(value);
	if (!m) return /^\d{4}-\d\d-\d\d/.test(value) ? Date.parse(value) || 0 : 0;
	const month = MONTHS$1.indexOf(m[2].toLowerCase());
	let year = Number(m[3]);
	if (m[3].length <= 2) year += year < 50 ? 2e3 : 1900;
	else if (m[3].length === 3) year += 1900;
	const [day, hour, minute, second] = [
		Number(m[1]),
		Number(m[4]),
		Number(m[5]),
		Number(m[6] ?? 0)
	];
	if (month < 0 || day < 1 || hour > 23 || minute > 59 || second > 60) return 0;
	let offset = 0;
	if (m[7] && /^[+-]/.test(m[7])) offset = (m[7][0] === "-" ? -1 : 1) * (Number(m[7].slice(1, 3)) * 60 + Number(m[7].slice(3, 5)));
	else if (m[7]) offset = (ZONES[m[7].toLowerCase()] ?? 0) * 60;
	const local = Date.UTC(year, month, day, hour, minute, Math.min(second, 59));
	if (new Date(local).getUTCDate() !== day) return 0;
	return local - offset * 6e4;
}
// src/worker/recognition.ts
var COMPOUND_FILE = [
	208,
	207,
	17,
	224,
	161,
	177,
	26,
	225
];
var HEADER_LINE = /^(received|from|to|subject|date|message-id|mime-version|return-path|delivered-to|content-type):/im;
var FROM_LINE = /^From \S+.*(?:\d\d:\d\d|\b\d{4}\b)/s;
var LF$1 = 10;
var startsWith = (bytes, signature) => bytes.length >= signature.length && signature.every((b, i) => bytes[i] === b);
/** Bytes as Latin-1 characters, one character per byte. */
function latin1(bytes, start = 0, end = bytes.length) {
	let text = "";
	for (let at = start; at < end; at += 8192) text += String.fromCharCode(...bytes.subarray(at, Math.min(end, at + 8192)));
	return text;
}
/** The From-line test on the line from `start` to `end` (end exclusive). */
function isFromLine(bytes, start, end) {
	if (end - start < 5) return false;
	if (bytes[start] !== 70 || bytes[start + 1] !== 114 || bytes[start + 2] !== 111) return false;
	if (bytes[start + 3] !== 109 || bytes[start + 4] !== 32) return false;
	return FROM_LINE.test(latin1(bytes, start, Math.min(end, start + 400)));
}
function sniffFormat(name, head) {
	const lower = name.toLowerCase();
	if (startsWith(head, COMPOUND_FILE)) return "msg";
	if (startsWith(head, [
		33,
		66,
		68,
		78
	])) return lower.endsWith(".ost") || head[8] === 83 && head[9] === 79 ? "ost" : "pst";
	if (lower.endsWith(".olm") && startsWith(head, [
		80,
		75,
		3,
		4
	])) return "olm";
	const lineEnd = head.indexOf(LF$1);
	if (isFromLine(head, 0, lineEnd < 0 ? head.length : lineEnd)) return "mbox";
	if (lower.endsWith(".eml")) return "eml";
	if (HEADER_LINE.test(latin1(head, 0, Math.min(head.length, 2048)))) return "eml";
	return null;
}
var OLM_ITEMS = /^(?:accounts\/[^/]+|local)\/.*(?:calendar|contacts|tasks|notes)\.xml$/i;
/** Whether ZIP entry names are those of an OLM export. */
function isOlmNames(names) {
	return names.some((n) => n.includes("com.microsoft.__Messages/") || n.includes("com.microsoft.__Attachments/") || OLM_ITEMS.test(n));
}
// src/worker/utf8Cut.ts
/** How many of `bytes` to keep so that at most `max` remain and no UTF-8 character is split. */
function utf8Cut(bytes, max) {
	let n = Math.min(bytes.length, Math.max(0, max));
	if (n < bytes.length) while (n > 0 && (bytes[n] & 192) === 128) n--;
	return n;
}
// src/worker/mbox.ts
var MBOX_BLOCK = 16777216;
var OVERLAP = 65536;
var HEADER_LIMIT = 65536;
var LF = 10;
var CR = 13;
var ENVELOPE_DATE = /([A-Z][a-z]{2}) +([A-Z][a-z]{2}) +(\d{1,2}) +(\d\d:\d\d:\d\d)(?: +([+-]\d{4}))? +(\d{4})/;
/** The date of a From line (asctime form, with or without a zone); 0 when it has none. */
function envelopeDate(line) {
	const m = ENVELOPE_DATE.exec(line);
	if (!m) return 0;
	return parseMailDate(`${m[1]}, ${m[3]} ${m[2]} ${m[6]} ${m[4]} ${m[5] ?? "+0000"}`);
}
/** The end of a message header: the first empty line, at most 64 KiB on, not past `limit`. */
function headerEnd(bytes, start) {
	const cap = Math.min(bytes.length, start + HEADER_LIMIT);
	let at = start;
	while (at < cap) {
		if (bytes[at] === LF || bytes[at] === CR && bytes[at + 1] === LF) return at;
		const next = bytes.indexOf(LF, at);
		if (next < 0 || next >= cap) return cap;
		at = next + 1;
	}
	return cap;
}
async function scanMbox(file, onMessage, onProgress, cancelled) {
	for (let block = 0; block < file.size; block += MBOX_BLOCK) {
		if (cancelled()) return;
		const base = block === 0 ? 0 : block - 1;
		const bytes = await readBytes(file, base, Math.min(file.size, block + MBOX_BLOCK + OVERLAP));
		const limit = Math.min(file.size, block + MBOX_BLOCK) - base;
		let at = block - base;
		if (block > 0 && bytes[0] !== LF) {
			const next = bytes.indexOf(LF, at);
			at = next < 0 ? bytes.length : next + 1;
		}
		while (at < limit && at < bytes.length) {
			const lf = bytes.indexOf(LF, at);
			const lineEnd = lf < 0 ? bytes.length : lf;
			if (isFromLine(bytes, at, lineEnd)) {
				const headerStart = Math.min(bytes.length, lineEnd + 1);
				onMessage({
					start: base + at,
					header: bytes.slice(headerStart, headerEnd(bytes, headerStart)),
					envelopeDate: envelopeDate(latin1(bytes, at, Math.min(lineEnd, at + 300)))
				});
			}
			if (lf < 0) break;
			at = lf + 1;
		}
		onProgress(Math.min(file.size, block + MBOX_BLOCK));
	}
}
/** Whether the line at `at` is ">" one or more times, then "From ". */
function quotedFrom(bytes, at) {
	if (bytes[at] !== 62) return false;
	let i = at;
	while (bytes[i] === 62) i++;
	return bytes[i] === 70 && bytes[i + 1] === 114 && bytes[i + 2] === 111 && bytes[i + 3] === 109 && bytes[i + 4] === 32;
}
/** A message's bytes without its From line and final line end, with ">From " lines unquoted (mboxrd). */
function unquoteMessage(bytes) {
	const first = bytes.indexOf(LF);
	if (first < 0) return /* @__PURE__ */ new Uint8Array(0);
	let end = bytes.length;
	if (end > first + 1 && bytes[end - 1] === LF) end--;
	if (end > first + 1 && bytes[end - 1] === CR) end--;
	const out = new Uint8Array(end - first - 1);
	let length = 0;
	for (let at = first + 1; at < end;) {
		const lf = bytes.indexOf(LF, at);
		const lineEnd = lf < 0 || lf >= end ? end : lf + 1;
		const from = quotedFrom(bytes, at) ? at + 1 : at;
		out.set(bytes.subarray(from, lineEnd), length);
		length += lineEnd - from;
		at = lineEnd;
	}
	return length === out.length ? out : out.slice(0, length);
}
async function readMboxMessage(file, start, end) {
	return unquoteMessage(await readBytes(file, start, end));
}
async function rawMbox(file, start, end, maxBytes) {
	const partial = maxBytes !== void 0 && end - start > maxBytes + 4096;
	const bytes = await readMboxMessage(file, start, partial ? start + maxBytes + 4096 : end);
	if (maxBytes === void 0 || bytes.length <= maxBytes) return {
		bytes,
		truncated: partial,
		generated: false
	};
	return {
		bytes: bytes.slice(0, utf8Cut(bytes, maxBytes)),
		truncated: true,
		generated: false
	};
}
// src/worker/messageText.ts
async function rawEml(file, maxBytes) {
	if (maxBytes === void 0 || file.size <= maxBytes) return {
		bytes: await readBytes(file, 0, file.size),
		truncated: false,
		generated: false
	};
	const bytes = await readBytes(file, 0, maxBytes + 4);
	return {
		bytes: bytes.slice(0, utf8Cut(bytes, maxBytes)),
		truncated: true,
		generated: false
	};
}
var SEARCH_TEXT_LIMIT = 2e4;
var ENTITIES = {
	nbsp: " ",
	amp: "&",
	lt: "<",
	gt: ">"
};
/** The plain body, or the HTML body as text, with white space collapsed: at most 20,000 characters. */
function extractSearchText(message) {
	let text = message.text ?? "";
	if (!text && message.html) text = message.html.replace(/<(style|script)\b[^>]*>[\s\S]*?<\/\1\s*>/gi, " ").replace(/<[^>]*>/g, " ").replace(/&(#\d+|#x[0-9a-f]+|[a-z][a-z0-9]*);/gi, (_, name) => ENTITIES[name.toLowerCase()] ?? " ");
	const collapsed = text.replace(/\s+/g, " ").trim();
	if (collapsed.length <= SEARCH_TEXT_LIMIT) return collapsed;
	const cut = collapsed.slice(0, SEARCH_TEXT_LIMIT);
	return /[\ud800-\udbff]$/.test(cut) ? cut.slice(0, -1) : cut;
}
// src/worker/bytes.ts
/** The chunks one after the other in one buffer; a single chunk is returned as it is. */
function concatBytes(chunks) {
	if (chunks.length === 1) return chunks[0];
	let length = 0;
	for (const chunk of chunks) length += chunk.length;
	const out = new Uint8Array(length);
	let at = 0;
	for (const chunk of chunks) {
		out.set(chunk, at);
		at += chunk.length;
	}
	return out;
}
/** A buffer holding exactly the view's bytes (the view's own buffer when it covers it whole). */
function toArrayBuffer(view) {
	const buffer = view.buffer;
	if (view.byteOffset === 0 && view.byteLength === buffer.byteLength) return buffer;
	return buffer.slice(view.byteOffset, view.byteOffset + view.byteLength);
}
var WORD_BYTES = 30;
var LINE = 76;
var BASE64_BLOCK = 34200;
var utf8$1 = new TextEncoder();
var DAYS = [
	"Sun",
	"Mon",
	"Tue",
	"Wed",
	"Thu",
	"Fri",
	"Sat"
];
var MONTHS = [
	"Jan",
	"Feb",
	"Mar",
	"Apr",
	"May",
	"Jun",
	"Jul",
	"Aug",
	"Sep",
	"Oct",
	"Nov",
	"Dec"
];
var two = (n) => String(n).padStart(2, "0");
/** The RFC 5322 date of a time in UTC ("Mon, 01 Jan 2024 10:00:00 +0000"). */
function formatMailDate(ms) {
	const d = new Date(ms);
	return `${DAYS[d.getUTCDay()]}, ${two(d.getUTCDate())} ${MONTHS[d.getUTCMonth()]} ${d.getUTCFullYear()} ${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())} +0000`;
}
/** Whether a text holds a character outside printable ASCII. */
var needsEncoding = (text) => /[^\x20-\x7e]/.test(text);
/** The text as RFC 2047 encoded words of at most 30 UTF-8 bytes each, one per folded line. */
function encodeHeaderWords(text) {
	const words = [];
	let collected = [];
	for (const ch of text.replace(/[\r\n\t]+/g, " ")) {
		const bytes = utf8$1.encode(ch);
		if (collected.length + bytes.length > WORD_BYTES && collected.length > 0) {
			words.push(encodedWord(collected));
			collected = [];
		}
		collected.push(...bytes);
	}
	if (collected.length > 0) words.push(encodedWord(collected));
	return words.join("\r\n ");
}
var encodedWord = (bytes) => `=?UTF-8?B?${base64(Uint8Array.from(bytes))}?=`;
var HEXDIGITS = "0123456789ABCDEF";
/** The text as quoted-printable lines of at most 76 characters, joined by CRLF. */
function encodeQuotedPrintable(text) {
	return text.replace(/\r\n?/g, "\n").split("\n").map(quotedLine).join("\r\n");
}
function quotedLine(line) {
	const bytes = utf8$1.encode(line);
	const out = [];
	let current = "";
	for (let i = 0; i < bytes.length; i++) {
		const b = bytes[i];
		const last = i === bytes.length - 1;
		const token = (b === 32 || b === 9) && !last || b >= 33 && b <= 126 && b !== 61 ? String.fromCharCode(b) : "=" + HEXDIGITS[b >> 4] + HEXDIGITS[b & 15];
		if (current.length + token.length > 75) {
			out.push(current + "=");
			current = "";
		}
		current += token;
	}
	out.push(current);
	return out.join("\r\n");
}
/** The bytes in base64, without line breaks. */
function base64(bytes) {
	const parts = [];
	for (let start = 0; start < bytes.length; start += BASE64_BLOCK) parts.push(base64Block(bytes.subarray(start, Math.min(bytes.length, start + BASE64_BLOCK))));
	return parts.join("");
}
function base64Block(bytes) {
	let binary = "";
	for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
	return btoa(binary);
}
var BASE64_DIGITS = Uint8Array.from("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/", (c) => c.charCodeAt(0));
/** The two base64 digits of every 12 bits, as one little-endian 16-bit value. */
var BASE64_PAIRS = Uint16Array.from({ length: 4096 }, (_, n) => BASE64_DIGITS[n >> 6] | BASE64_DIGITS[n & 63] << 8);
var LINE_BYTES = LINE / 4 * 3;
var CRLF_PAIR = 2573;
/**
* The bytes in base64 as ASCII pieces of lines of 76 characters joined by CRLF (none after the last),
* each piece the encoding of a block of 34,200 bytes written straight into bytes.
*/
function* base64Lines(bytes) {
	for (let start = 0; start < bytes.length; start += BASE64_BLOCK) yield base64LineBlock(bytes, start, Math.min(bytes.length, start + BASE64_BLOCK));
}
/** One block in base64 lines; every group of four digits and every CRLF starts at an even offset. */
function base64LineBlock(bytes, start, end) {
	const lines = Math.ceil((end - start) / LINE_BYTES);
	const out = new Uint16Array(((start > 0 ? 2 : 0) + Math.ceil((end - start) / 3) * 4 + 2 * (lines - 1)) / 2);
	const pairs = BASE64_PAIRS;
	let o = 0;
	if (start > 0) out[o++] = CRLF_PAIR;
	for (let line = start; line < end; line += LINE_BYTES) {
		if (line > start) out[o++] = CRLF_PAIR;
		const lineEnd = Math.min(end, line + LINE_BYTES);
		let i = line;
		for (; i + 3 <= lineEnd; i += 3) {
			const n = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
			out[o] = pairs[n >>> 12];
			out[o + 1] = pairs[n & 4095];
			o += 2;
		}
		if (i < lineEnd) {
			const second = i + 1 < lineEnd;
			const n = bytes[i] << 16 | (second ? bytes[i + 1] << 8 : 0);
			out[o] = pairs[n >>> 12];
			out[o + 1] = (second ? BASE64_DIGITS[n >>> 6 & 63] : 61) | 15616;
			o += 2;
		}
	}
	return new Uint8Array(out.buffer);
}
/** A "text/<kind>" part in UTF-8 and quoted-printable. */
function textPart(kind, text) {
	return {
		headers: [`Content-Type: text/${kind}; charset=utf-8`, "Content-Transfer-Encoding: quoted-printable"],
		body: () => [encodeQuotedPrintable(text)],
		multipart: false
	};
}
/** A multipart of the given kind with the given boundary. */
function multipartPart(kind, boundary, parts) {
	return {
		headers: [`Content-Type: multipart/${kind}; boundary="${boundary}"`],
		body: function* () {
			for (let i = 0; i < parts.length; i++) {
				yield `${i > 0 ? "\r\n" : ""}--${boundary}\r
`;
				yield* writePart(parts[i]);
			}
			yield `\r
--${boundary}--\r
`;
		},
		multipart: true
	};
}
/** A part as pieces: its header lines joined by CRLF, an empty line, its body. */
function* writePart(part) {
	yield part.headers.join("\r\n") + "\r\n\r\n";
	yield* part.body();
}
/** Header folding: the items after "Name: ", a new line with one blank before an item that would pass 76. */
function foldItems(name, items) {
	let text = `${name}: ${items[0] ?? ""}`;
	let lineStart = 0;
	for (const item of items.slice(1)) {
		if (text.length - lineStart + 1 + item.length > LINE) {
			text += "\r\n";
			lineStart = text.length;
		}
		text += " " + item;
	}
	return text;
}
/** Address-list items for folding: each ends with a comma except the last. */
var listItems = (texts) => texts.map((t, i) => i < texts.length - 1 ? t + "," : t);
var ATEXT_NAME = /^[A-Za-z0-9 !#$%&'*+\-/=?^_`{|}~]*$/;
var quoted = (text) => `"${text.replace(/["\\]/g, (c) => "\\" + c)}"`;
function msgAddress(person) {
	const name = person.name.replace(/[\r\n\t]/g, " ").trim();
	const address = person.address.replace(/[\s<>]/g, "");
	if (!name) return address;
	const shown = needsEncoding(name) ? encodeHeaderWords(name) : ATEXT_NAME.test(name) ? name : quoted(name);
	return address ? `${shown} <${address}>` : shown;
}
function msgAddressHeader(name, persons) {
	const texts = persons.map(msgAddress).filter((t) => t !== "");
	return texts.length > 0 ? [foldItems(name, listItems(texts))] : [];
}
/** A MIME parameter, in RFC 2231 form when the value is not printable ASCII. */
function msgParameter(name, value) {
	const clean = value.replace(/[\r\n\t]/g, " ");
	return needsEncoding(clean) ? `${name}*=UTF-8''${percentEncode(clean)}` : `${name}=${quoted(clean)}`;
}
/** A URI component with ' ( ) * also percent-encoded. */
var percentEncode = (text) => encodeURIComponent(text).replace(/['()*]/g, (c) => "%" + c.charCodeAt(0).toString(16).toUpperCase());
function msgAttachmentPart(attachment, inline) {
	const type = attachment.mimeType.replace(/[^A-Za-z0-9_.+\-/]/g, "") || "application/octet-stream";
	const disposition = `Content-Disposition: ${inline ? "inline" : "attachment"}; ${msgParameter("filename", attachment.name)}`;
	if (type === "message/rfc822" && attachment.data.every((b) => b < 128)) {
		const text = new TextDecoder().decode(attachment.data);
		return {
			headers: [
				"Content-Type: message/rfc822",
				"Content-Transfer-Encoding: 7bit",
				disposition
			],
			body: () => [text],
			multipart: false
		};
	}
	const contentId = (attachment.contentId ?? "").replace(/[<>\s]/g, "");
	const headers = [
		`Content-Type: ${type}; ${msgParameter("name", attachment.name)}`,
		"Content-Transfer-Encoding: base64",
		disposition
	];
	if (contentId) headers.push(`Content-ID: <${contentId}>`);
	return {
		headers,
		body: () => base64Lines(attachment.data),
		multipart: false
	};
}
/** A boundary of the MSG text; messages inside it (depth 1 and on) take their own. */
var msgBoundary = (kind, depth) => depth === 0 ? `=_korvanta_${kind}` : `=_korvanta_${depth}_${kind}`;
function* msgEmlPieces(message, depth) {
	const headers = [];
	if (message.header.date > 0) headers.push("Date: " + formatMailDate(message.header.date));
	headers.push(...msgAddressHeader("From", message.fromList));
	headers.push(...msgAddressHeader("To", message.toList));
	headers.push(...msgAddressHeader("Cc", message.ccList));
	const subject = message.header.subject.replace(/[\r\n\t]/g, " ").trim();
	if (subject) headers.push(needsEncoding(subject) ? "Subject: " + encodeHeaderWords(subject) : foldItems("Subject", subject.split(/ +/)));
	headers.push("MIME-Version: 1.0");
	const html = message.html;
	const inline = html ? message.attachments.filter((a) => a.inline && a.contentId) : [];
	const regular = message.attachments.filter((a) => !inline.includes(a));
	let htmlPart = null;
	if (html) {
		htmlPart = textPart("html", html);
		if (inline.length > 0) htmlPart = multipartPart("related", msgBoundary("related", depth), [htmlPart, ...inline.map((a) => msgAttachmentPart(a, true))]);
	}
	const plainPart = message.text ? textPart("plain", message.text) : null;
	let body = plainPart && htmlPart ? multipartPart("alternative", msgBoundary("alternative", depth), [plainPart, htmlPart]) : plainPart ?? htmlPart ?? textPart("plain", "");
	if (regular.length > 0) body = multipartPart("mixed", msgBoundary("mixed", depth), [body, ...regular.map((a) => msgAttachmentPart(a, false))]);
	yield headers.join("\r\n") + "\r\n";
	yield* writePart(body);
}
/** Collects the UTF-8 bytes of pieces, stopping once more than `stopAfter` bytes are held. */
function collectPieces(pieces, stopAfter) {
	const chunks = [];
	let length = 0;
	for (const piece of pieces) {
		const bytes = typeof piece === "string" ? utf8$1.encode(piece) : piece;
		chunks.push(bytes);
		length += bytes.length;
		if (length > stopAfter) break;
	}
	return chunks.length === 0 ? /* @__PURE__ */ new Uint8Array(0) : concatBytes(chunks);
}
/** The EML text of a loaded MSG message, cut at a whole character after at most `max` bytes. */
function buildMsgEml(message, max = 1e400, depth = 0) {
	const bytes = collectPieces(msgEmlPieces(message, depth), max + 4);
	const truncated = bytes.length > max;
	return {
		bytes: truncated ? bytes.slice(0, utf8Cut(bytes, max)) : bytes,
		truncated,
		generated: true
	};
}
// src/worker/pstHeader.ts
/** Whether the head of a PST or OST file is of a layout the reader reads, else why not. */
function checkPstHeader(head) {
	if (head.length < 514) return "read";
	const version = head[10] | head[11] << 8;
	if (version === 14 || version === 15) return "outlook-ansi";
	if (version !== 23 && version !== 36) return "read";
	return head[513] === 2 ? "outlook-encrypted" : null;
}
// src/worker/windowedReader.ts
var FILE_CHANGED = "The file changed while it was being read";
var WindowedReader = class {
	file;
	size;
	sizes;
	capacity;
	windows = [];
	lastEnd = -1;
	run = 0;
	constructor(file, settings = {}) {
		this.file = file;
		this.size = file.size;
		this.sizes = settings.sizes ?? [
			65536,
			262144,
			1048576
		];
		this.capacity = Math.max(2, settings.capacity ?? 8);
	}
	async read(position, length) {
		if (!(length > 0) || position < 0 || position >= this.size) return /* @__PURE__ */ new Uint8Array(0);
		const end = Math.min(this.size, position + length);
		if (end - position >= this.sizes[this.sizes.length - 1]) return readBytes(this.file, position, end);
		const out = new Uint8Array(end - position);
		await this.copyWindows(out, 0, position, end);
		return out;
	}
	/** Copies the bytes at `position` into `buffer` from `offset`; answers how many there were. */
	async readFile(buffer, offset, length, position) {
		if (!(length > 0) || position < 0 || position >= this.size) return 0;
		const end = Math.min(this.size, position + length);
		if (end - position >= this.sizes[this.sizes.length - 1]) {
			const bytes = await readBytes(this.file, position, end);
			buffer.set(bytes, offset);
			return bytes.length;
		}
		await this.copyWindows(buffer, offset, position, end);
		return end - position;
	}
	/** Copies `position` to `end` out of the windows over them into `buffer` from `offset`. */
	async copyWindows(buffer, offset, position, end) {
		for (let at = position; at < end;) {
			const window = this.windowAt(at);
			const bytes = await window.bytes;
			if (bytes.length < window.end - window.start) throw new Error(FILE_CHANGED);
			const to = Math.min(end, window.end);
			buffer.set(bytes.subarray(at - window.start, to - window.start), offset + at - position);
			at = to;
		}
	}
	clear() {
		this.windows = [];
	}
	windowAt(position) {
		const found = this.windows.findIndex((w) => w.start <= position && position < w.end);
		if (found >= 0) {
			const [window] = this.windows.splice(found, 1);
			this.windows.push(window);
			return window;
		}
		const largest = this.sizes[this.sizes.length - 1];
		const sequential = this.lastEnd >= 0 && position >= this.lastEnd - this.sizes[0] && position <= this.lastEnd + 2 * largest;
		this.run = sequential ? Math.min(this.run + 1, this.sizes.length - 1) : 0;
		const size = this.sizes[this.run];
		const start = Math.floor(position / size) * size;
		const window = {
			start,
			end: Math.min(start + size, this.size),
			bytes: Promise.resolve(/* @__PURE__ */ new Uint8Array(0))
		};
		window.bytes = readBytes(this.file, window.start, window.end).catch((error) => {
			this.windows = this.windows.filter((w) => w !== window);
			throw error;
		});
		this.windows.push(window);
		while (this.windows.length > this.capacity) this.windows.shift();
		this.lastEnd = window.end;
		return window;
	}
};
// src/worker/zipReader.ts
var ZipError = class extends Error {};
var END_SIG = 0x6054b50;
var LOCATOR_SIG = 0x7064b50;
var END64_SIG = 0x6064b50;
var CENTRAL_SIG = 33639248;
var LOCAL_SIG = 67324752;
var END_LENGTH = 22;
var END_SEARCH = 65557;
var CENTRAL_LENGTH = 46;
var LOCAL_LENGTH = 30;
var MAX_WHOLE_ENTRY = 536870912;
var DEFAULT_INFLATE_LIMIT = 8388608;
var U32_MAX = 0xffffffff;
var INFLATE_PIECE = 16384;
var fail = (text) => {
	throw new ZipError(`ZIP: ${text}`);
};
var view = (bytes) => new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
function u64(data, at) {
	const low = data.getUint32(at, true);
	const high = data.getUint32(at + 4, true);
	if (high >= 2097152) fail("value out of range");
	return high * 4294967296 + low;
}
var utf8Strict = new TextDecoder("utf-8", { fatal: true });
var utf8 = new TextDecoder("utf-8");
var cp1252 = new TextDecoder("windows-1252");
function decodeName(bytes, flags) {
	if (flags & 2048) return utf8.decode(bytes);
	try {
		return utf8Strict.decode(bytes);
	} catch {
		return cp1252.decode(bytes);
	}
}
function isZip(bytes) {
	return bytes.length >= 4 && view(bytes).getUint32(0, true) === LOCAL_SIG;
}
function findEndRecord(tail) {
	const data = view(tail);
	for (let p = tail.length - END_LENGTH; p >= 0; p--) if (data.getUint32(p, true) === END_SIG && p + END_LENGTH + data.getUint16(p + 20, true) === tail.length) return p;
	return fail("no end record");
}
async function zip64Place(source, tail, end) {
	if (end < 20 || view(tail).getUint32(end - 20, true) !== LOCATOR_SIG) fail("ZIP64 locator missing");
	const recordAt = u64(view(tail), end - 20 + 8);
	const record = await source.read(recordAt, 56);
	if (record.length < 56 || view(record).getUint32(0, true) !== END64_SIG) fail("ZIP64 end record missing");
	const data = view(record);
	return {
		count: u64(data, 32),
		size: u64(data, 40),
		offset: u64(data, 48)
	};
}
async function directoryPlace(source) {
	if (source.size < END_LENGTH) fail("file too short");
	const length = Math.min(source.size, END_SEARCH);
	const tail = await source.read(source.size - length, length);
	if (tail.length < length) fail("no end record");
	const end = findEndRecord(tail);
	const data = view(tail);
	const place = {
		count: data.getUint16(end + 10, true),
		size: data.getUint32(end + 12, true),
		offset: data.getUint32(end + 16, true)
	};
	if (place.count === 65535 || place.size === U32_MAX || place.offset === U32_MAX) return zip64Place(source, tail, end);
	return place;
}
function applyZip64(entry, data, start, end) {
	let at = start;
	const take = () => {
		if (at + 8 > end) return void 0;
		const value = u64(data, at);
		at += 8;
		return value;
	};
	if (entry.usize === U32_MAX) entry.usize = take() ?? entry.usize;
	if (entry.csize === U32_MAX) entry.csize = take() ?? entry.csize;
	if (entry.offset === U32_MAX) entry.offset = take() ?? entry.offset;
}
function readExtra(entry, data, start, end) {
	let at = start;
	while (at + 4 <= end) {
		const id = data.getUint16(at, true);
		const length = data.getUint16(at + 2, true);
		const fieldEnd = at + 4 + length;
		if (fieldEnd > end) return;
		if (id === 1) applyZip64(entry, data, at + 4, fieldEnd);
		at = fieldEnd;
	}
}
function readHeader(directory, at) {
	const data = view(directory);
	if (at + CENTRAL_LENGTH > directory.length || data.getUint32(at, true) !== CENTRAL_SIG) fail("broken directory");
	const flags = data.getUint16(at + 8, true);
	const nameLength = data.getUint16(at + 28, true);
	const extraLength = data.getUint16(at + 30, true);
	const commentLength = data.getUint16(at + 32, true);
	const nameStart = at + CENTRAL_LENGTH;
	const name = decodeName(directory.subarray(nameStart, Math.min(directory.length, nameStart + nameLength)), flags);
	const entry = {
		name,
		method: data.getUint16(at + 10, true),
		flags,
		csize: data.getUint32(at + 20, true),
		usize: data.getUint32(at + 24, true),
		offset: data.getUint32(at + 42, true),
		isDir: name.endsWith("/")
	};
	const extraStart = nameStart + nameLength;
	readExtra(entry, data, extraStart, Math.min(directory.length, extraStart + extraLength));
	return {
		entry,
		next: extraStart + extraLength + commentLength
	};
}
async function readZipDirectory(source) {
	const place = await directoryPlace(source);
	if (place.offset + place.size > source.size) fail("directory beyond the end of the file");
	const directory = await source.read(place.offset, place.size);
	const entries = [];
	let at = 0;
	for (let i = 0; i < place.count; i++) {
		const { entry, next } = readHeader(directory, at);
		entries.push(entry);
		at = next;
	}
	return entries;
}
async function dataStart(source, entry) {
	const head = await source.read(entry.offset, LOCAL_LENGTH);
	if (head.length < LOCAL_LENGTH || view(head).getUint32(0, true) !== LOCAL_SIG) fail("broken entry");
	const data = view(head);
	return entry.offset + LOCAL_LENGTH + data.getUint16(26, true) + data.getUint16(28, true);
}
async function readStored(source, entry, length) {
	if (length === 0) return /* @__PURE__ */ new Uint8Array(0);
	const bytes = await source.read(await dataStart(source, entry), length);
	if (bytes.length < length) fail("entry cut off");
	return bytes;
}
var inflaterModule;
var inflater = () => inflaterModule ??= import("./browser-CjPj_L9x.mjs");
async function inflateExactly(compressed, size) {
	const { Inflate } = await inflater();
	const chunks = [];
	let filled = 0;
	const stream = new Inflate((chunk) => {
		if (filled + chunk.length > size) fail("entry unpacks to more than it declares");
		chunks.push(chunk);
		filled += chunk.length;
	});
	try {
		for (let at = 0; at < compressed.length; at += INFLATE_PIECE) stream.push(compressed.subarray(at, at + INFLATE_PIECE), at + INFLATE_PIECE >= compressed.length);
		if (compressed.length === 0) stream.push(compressed, true);
	} catch (error) {
		if (error instanceof ZipError) throw error;
		fail("entry does not unpack to its declared size");
	}
	if (filled !== size) fail("entry does not unpack to its declared size");
	return concatBytes(chunks);
}
async function readZipEntry(source, entry) {
	if (entry.flags & 1) fail("encrypted entry");
	if (entry.usize > MAX_WHOLE_ENTRY) fail("entry too large");
	const compressed = await readStored(source, entry, entry.csize);
	if (entry.method === 0) return compressed;
	if (entry.method === 8) return inflateExactly(compressed, entry.usize);
	return fail(`compression method ${entry.method} is not supported`);
}
async function readZipEntryPrefix(source, entry, maxLength, inflateLimit = DEFAULT_INFLATE_LIMIT) {
	if (entry.flags & 1) return void 0;
	if (entry.method === 0) return readStored(source, entry, Math.min(entry.csize, maxLength));
	if (entry.usize > inflateLimit) return void 0;
	return (await readZipEntry(source, entry)).subarray(0, maxLength);
}
// src/worker/mailReaders.ts
var defaultReaders = {
	sniffFormat,
	async looksLikeOlm(file) {
		return isOlmNames((await readZipDirectory(new WindowedReader(file))).map((e) => e.name));
	},
	checkPstHeader,
	scanMbox,
	parseHeaderSummary,
	readMboxMessage,
	loadMimeMessage: async (bytes, summary) => (await import("./mimeMessage-B0zHcyg9.mjs")).loadMimeMessage(bytes, summary),
	readMsgFile: async (bytes, summary) => (await import("./msgFile-DEihYb6R.mjs")).readMsgFile(bytes, summary),
	buildMsgEml: async (message, maxBytes) => buildMsgEml(message, maxBytes),
	rawMbox,
	rawEml,
	extractSearchText,
	openOutlook: async (format, file, progress) => {
		if (format === "olm") return (await import("./olmReader-VuHpKOJr.mjs")).OlmReader.open(file, progress);
		const { PstReader } = await import("./pstReader-DwqDQH_s.mjs");
		return PstReader.open(file, progress);
	}
};
// src/worker/orders.ts
var collators = /* @__PURE__ */ new Map();
function collator(locale) {
	const key = locale ?? "";
	let found = collators.get(key);
	if (!found) {
		try {
			found = new Intl.Collator(locale || void 0, {
				numeric: true,
				sensitivity: "accent"
			});
		} catch {
			found = new Intl.Collator(void 0, {
				numeric: true,
				sensitivity: "accent"
			});
		}
		collators.set(key, found);
	}
	return found;
}
var REPLY_PREFIXES = /^\s*(?:(?:re|aw|antw|fwd|fw|wg|tr|rv|sv|vs|enc)(?:\[\d+\])?\s*:\s*)+/i;
/** The subject without its reply and forward prefixes, for sorting. */
function subjectKey(subject) {
	return subject.replace(REPLY_PREFIXES, "").trim();
}
var newestFirst = (a, b) => b.date - a.date || b.id - a.id;
/** The comparison of an order (date-desc when none is given). */
function comparison(sort, locale) {
	switch (sort) {
		case "date-asc": return (a, b) => a.date - b.date || a.id - b.id;
		case "size-desc": return (a, b) => b.size - a.size || newestFirst(a, b);
		case "size-asc": return (a, b) => a.size - b.size || newestFirst(a, b);
		case "from-asc": return byKey((s) => (s.from || s.fromAddress).trim(), locale);
		case "subject-asc": return byKey((s) => subjectKey(s.subject), locale);
		default: return newestFirst;
	}
}
function byKey(key, locale) {
	const c = collator(locale);
	const keys = /* @__PURE__ */ new Map();
	const keyOf = (s) => {
		let k = keys.get(s.id);
		if (k === void 0) keys.set(s.id, k = key(s));
		return k;
	};
	return (a, b) => {
		const ka = keyOf(a);
		const kb = keyOf(b);
		if (ka === "" || kb === "") return (ka === "" ? 1 : 0) - (kb === "" ? 1 : 0) || newestFirst(a, b);
		return c.compare(ka, kb) || newestFirst(a, b);
	};
}
// src/worker/searchIndex.ts
var SEPARATORS = /[\r\n\p{Z}\p{P}]+/u;
var ASCII_SEPARATORS = /[\r\n !"#%&'()*,\-./:;?@[\\\]_{}]+/;
var NOT_ASCII = /[^\x00-\x7f]/;
/** The lower-case words of a text; ASCII text is lowered whole, other text word by word (as final sigma needs). */
function words(text) {
	if (!NOT_ASCII.test(text)) return text.toLowerCase().split(ASCII_SEPARATORS);
	return text.split(SEPARATORS).map((t) => t.toLowerCase());
}
/** Splits a text into the terms both indexes and their queries use. */
function searchTerms(text) {
	return words(text).filter((t) => t !== "");
}
/** Removed documents are dropped from the postings once there are this many and more than live ones. */
var VACUUM_AT = 1e3;
/**
* An inverted index answering which documents hold, for every term of a query, a word beginning with
* it: the postings of each word (document numbers, ascending), and the words in sorted order for the
* prefix ranges, sorted lazily when a query comes.
*/
var TermIndex = class {
	postings = /* @__PURE__ */ new Map();
	sorted = [];
	unsorted = [];
	/** The document of each number, -1 once removed. */
	docs = [];
	numbers = /* @__PURE__ */ new Map();
	removed = 0;
	/** Indexes the words of the texts as document `id`, in place of what it held before. */
	add(id, texts) {
		this.remove(id);
		const n = this.docs.length;
		this.docs.push(id);
		this.numbers.set(id, n);
		for (const text of texts) for (const word of words(text)) {
			if (word === "") continue;
			const list = this.postings.get(word);
			if (list === void 0) {
				this.postings.set(word, [n]);
				this.unsorted.push(word);
			} else if (list[list.length - 1] !== n) list.push(n);
		}
	}
	remove(id) {
		const n = this.numbers.get(id);
		if (n === void 0) return;
		this.numbers.delete(id);
		this.docs[n] = -1;
		this.removed++;
		if (this.removed >= VACUUM_AT && this.removed > this.numbers.size) this.vacuum();
	}
	clear() {
		this.postings.clear();
		this.sorted = [];
		this.unsorted = [];
		this.docs = [];
		this.numbers.clear();
		this.removed = 0;
	}
	/** The documents holding, for every term, a word that begins with it. */
	matching(terms) {
		if (terms.length === 0 || this.numbers.size === 0) return [];
		const words = this.words();
		const hits = new Uint32Array(this.docs.length);
		const ids = [];
		for (let t = 0; t < terms.length; t++) {
			const term = terms[t];
			const last = t === terms.length - 1;
			let found = 0;
			for (let i = lowerBound(words, term); i < words.length && words[i].startsWith(term); i++) for (const n of this.postings.get(words[i])) {
				if (hits[n] !== t) continue;
				hits[n] = t + 1;
				found++;
				if (last && this.docs[n] >= 0) ids.push(this.docs[n]);
			}
			if (found === 0) return [];
		}
		return ids;
	}
	words() {
		if (this.unsorted.length > 0) {
			this.sorted = mergeSorted(this.sorted, this.unsorted.sort());
			this.unsorted = [];
		}
		return this.sorted;
	}
	/** Renumbers the live documents and drops the removed ones from every posting list. */
	vacuum() {
		const renumbered = new Int32Array(this.docs.length).fill(-1);
		const docs = [];
		for (let n = 0; n < this.docs.length; n++) {
			if (this.docs[n] < 0) continue;
			renumbered[n] = docs.length;
			this.numbers.set(this.docs[n], docs.length);
			docs.push(this.docs[n]);
		}
		for (const [word, list] of this.postings) {
			const kept = [];
			for (const n of list) if (renumbered[n] >= 0) kept.push(renumbered[n]);
			if (kept.length > 0) this.postings.set(word, kept);
			else this.postings.delete(word);
		}
		const live = (word) => this.postings.has(word);
		this.sorted = this.sorted.filter(live);
		this.unsorted = this.unsorted.filter(live);
		this.docs = docs;
		this.removed = 0;
	}
};
/** The first index whose word is not below `key`. */
function lowerBound(words, key) {
	let lo = 0;
	let hi = words.length;
	while (lo < hi) {
		const mid = lo + hi >> 1;
		if (words[mid] < key) lo = mid + 1;
		else hi = mid;
	}
	return lo;
}
function mergeSorted(a, b) {
	if (a.length === 0) return b;
	const out = new Array(a.length + b.length);
	let i = 0;
	let j = 0;
	let k = 0;
	while (i < a.length && j < b.length) out[k++] = a[i] < b[j] ? a[i++] : b[j++];
	while (i < a.length) out[k++] = a[i++];
	while (j < b.length) out[k++] = b[j++];
	return out;
}
/** "2024-05-03 03.05.2024" for a date in May 2024 (UTC); empty for 0. */
function dateText(date) {
	if (!date) return "";
	const d = new Date(date);
	if (Number.isNaN(d.getTime())) return "";
	const y = String(d.getUTCFullYear()).padStart(4, "0");
	const m = String(d.getUTCMonth() + 1).padStart(2, "0");
	const day = String(d.getUTCDate()).padStart(2, "0");
	return `${y}-${m}-${day} ${day}.${m}.${y}`;
}
var SearchIndexes = class {
	headers = new TermIndex();
	texts = new TermIndex();
	addHeader(id, s) {
		this.headers.add(id, [
			`${s.from} ${s.fromAddress}`,
			s.to,
			s.subject,
			dateText(s.date)
		]);
	}
	addText(id, text) {
		this.texts.add(id, [text]);
	}
	remove(id) {
		this.headers.remove(id);
		this.texts.remove(id);
	}
	clear() {
		this.headers.clear();
		this.texts.clear();
	}
	/** The messages whose header fields, or whose text, hold a word beginning with every term of the query. */
	hits(query) {
		const terms = searchTerms(query);
		if (terms.length === 0) return /* @__PURE__ */ new Set();
		return /* @__PURE__ */ new Set([...this.headers.matching(terms), ...this.texts.matching(terms)]);
	}
};
var DEFAULT_MAX_BYTES = 1e9;
var PUSH_EVERY_MS = 200;
var TEXT_SLICE_MS = 300;
var OUTLOOK_NAME = /\.(pst|ost|olm)$/i;
var initialStatus = () => ({
	indexProgress: 1,
	textProgress: 1,
	headersOnly: false
});
var MessageStore = class {
	formats;
	recs = [];
	folders = /* @__PURE__ */ new Map();
	index = new SearchIndexes();
	st = initialStatus();
	listeners = /* @__PURE__ */ new Set();
	totalBytes = 0;
	textQueue = [];
	textRunning = false;
	textTotal = 0;
	textDone = 0;
	/** Read windows over the MBOX files whose texts are being indexed, in file order. */
	textWindows = /* @__PURE__ */ new Map();
	singlesFolderId = null;
	singlesName = "Single messages";
	emlFolders = /* @__PURE__ */ new Map();
	nextFolder = 1;
	readers = /* @__PURE__ */ new Set();
	closable = /* @__PURE__ */ new Map();
	generation = 0;
	lastPush = 0;
	constructor(formats = defaultReaders) {
		this.formats = formats;
	}
	async addFile(file, { maxBytes, folder } = {}) {
		if (file.size > (maxBytes ?? DEFAULT_MAX_BYTES)) {
			file.close?.();
			return {
				ok: false,
				reason: "too-large"
			};
		}
		this.closable.set(file, null);
		const result = await this.take(file, folder);
		if (!result.ok) {
			file.close?.();
			this.closable.delete(file);
		}
		return result;
	}
	list(q) {
		const view = this.view(q);
		if (!view) return {
			total: 0,
			items: []
		};
		const total = view.ids.length;
		const from = Math.max(0, Math.floor(q.offset ?? 0));
		const to = Math.min(total, from + Math.max(0, Math.floor(q.limit ?? total)));
		const items = [];
		for (let i = from; i < to; i++) items.push({ ...this.recs[view.ids[view.reversed ? total - 1 - i : i]].summary });
		return {
			total,
			items
		};
	}
	listIds(q) {
		const view = this.view(q);
		if (!view) return [];
		return view.reversed ? [...view.ids].reverse() : [...view.ids];
	}
	listFolders() {
		return [...this.folders.values()].map((f) => ({ ...f.info }));
	}
	status() {
		return { ...this.st };
	}
	onChange(listener) {
		this.listeners.add(listener);
		return () => this.listeners.delete(listener);
	}
	async loadMessage(id) {
		const rec = this.record(id);
		const summary = { ...rec.summary };
		if (rec.reader) return rec.reader.load(rec.src, summary);
		switch (rec.format) {
			case "msg": return this.formats.readMsgFile(await readBytes(rec.file, 0, rec.file.size), summary);
			case "mbox": return this.formats.loadMimeMessage(await this.formats.readMboxMessage(rec.file, rec.start, rec.end), summary);
			default: return this.formats.loadMimeMessage(await readBytes(rec.file, 0, rec.file.size), summary);
		}
	}
	async loadRaw(id, maxBytes) {
		const rec = this.record(id);
		const summary = { ...rec.summary };
		if (rec.reader) return rec.reader.raw(rec.src, summary, maxBytes);
		switch (rec.format) {
			case "msg": {
				const loaded = await this.formats.readMsgFile(await readBytes(rec.file, 0, rec.file.size), summary);
				return this.formats.buildMsgEml(loaded, maxBytes);
			}
			case "mbox": return this.formats.rawMbox(rec.file, rec.start, rec.end, maxBytes);
			default: return this.formats.rawEml(rec.file, maxBytes);
		}
	}
	removeFolder(folderId) {
		const folder = this.folders.get(folderId);
		if (!folder) return [];
		const fileId = folder.info.fileId;
		const targets = fileId ? [...this.folders.values()].filter((f) => f.info.fileId === fileId) : [folder];
		const removed = /* @__PURE__ */ new Set();
		for (const target of targets) {
			this.forgetFolder(target);
			for (const id of target.ids) removed.add(id);
		}
		const targetIds = new Set(targets.map((t) => t.info.id));
		for (const [file, owner] of this.closable) {
			if (owner === null || !targetIds.has(owner)) continue;
			file.close?.();
			this.closable.delete(file);
			this.textWindows.delete(file);
		}
		for (const id of removed) {
			this.index.remove(id);
			this.recs[id] = void 0;
		}
		const queued = this.textQueue.length;
		this.textQueue = this.textQueue.filter((id) => !removed.has(id));
		this.textTotal -= queued - this.textQueue.length;
		const files = /* @__PURE__ */ new Set();
		for (const rec of this.recs) if (rec) files.add(rec.file);
		this.totalBytes = [...files].reduce((sum, f) => sum + f.size, 0);
		if ([...this.folders.values()].every((f) => f.info.ready)) this.st.indexProgress = 1;
		this.st.textProgress = this.textProgress();
		this.push(true);
		return [...removed];
	}
	clear() {
		this.generation++;
		for (const folder of this.folders.values()) folder.closed = true;
		this.folders.clear();
		for (const reader of this.readers) reader.dispose();
		this.readers.clear();
		for (const file of this.closable.keys()) file.close?.();
		this.closable.clear();
		this.recs = [];
		this.textWindows.clear();
		this.index.clear();
		this.textQueue = [];
		this.textTotal = 0;
		this.textDone = 0;
		this.totalBytes = 0;
		this.singlesFolderId = null;
		this.emlFolders.clear();
		this.st = initialStatus();
		this.push(true);
	}
	setSinglesFolderName(name) {
		this.singlesName = name;
		const singles = this.singlesFolderId === null ? void 0 : this.folders.get(this.singlesFolderId);
		if (!singles) return;
		singles.info.name = name;
		this.push(true);
	}
	record(id) {
		const rec = Number.isInteger(id) ? this.recs[id] : void 0;
		if (!rec) throw new Error("message not found");
		return rec;
	}
	async take(file, folder) {
		const gen = this.generation;
		const closed = {
			ok: false,
			reason: "closed"
		};
		try {
			const head = await readBytes(file, 0, Math.min(4096, file.size));
			let format = this.formats.sniffFormat(file.name, head);
			if (!format && isZipHead(head) && !OUTLOOK_NAME.test(file.name)) format = await this.formats.looksLikeOlm(file).catch(() => false) ? "olm" : null;
			if (gen !== this.generation) return closed;
			if (!format) return {
				ok: false,
				reason: OUTLOOK_NAME.test(file.name) ? "read" : "unsupported"
			};
			if (format === "pst" || format === "ost") {
				const finding = this.formats.checkPstHeader(head);
				if (finding) return {
					ok: false,
					reason: finding
				};
			}
			this.totalBytes += file.size;
			let folderId;
			if (format === "pst" || format === "ost" || format === "olm") folderId = await this.addOutlook(file, format);
			else if (format === "mbox") folderId = await this.addMbox(file);
			else folderId = await this.addSingle(file, format, folder, gen);
			return {
				ok: true,
				format,
				folderId
			};
		} catch (error) {
			if (error instanceof StoreClosedError || error instanceof ReadClosedError || gen !== this.generation) return closed;
			if (error instanceof OutlookFileError) return {
				ok: false,
				reason: error.reason
			};
			this.st.error = failureMessage(error);
			this.push(true);
			return {
				ok: false,
				reason: "read"
			};
		}
	}
	async addMbox(file) {
		const folder = this.newFolder({
			name: file.name,
			format: "mbox",
			count: 0,
			ready: false
		});
		this.closable.set(file, folder.info.id);
		this.st.indexProgress = 0;
		this.push(true);
		let previous;
		try {
			await this.formats.scanMbox(file, ({ start, header, envelopeDate }) => {
				if (folder.closed) return;
				if (previous) end(previous, start);
				const fields = this.formats.parseHeaderSummary(header, envelopeDate);
				previous = this.addRecord(folder, fields, {
					file,
					format: "mbox",
					start,
					end: file.size
				});
			}, (bytesDone) => {
				if (folder.closed) return;
				folder.info.count = folder.ids.length;
				this.st.indexProgress = file.size > 0 ? Math.min(1, bytesDone / file.size) : 1;
				this.pushSoon();
			}, () => folder.closed);
		} catch (error) {
			if (folder.closed) throw new StoreClosedError();
			this.dropFolders([folder]);
			this.totalBytes -= file.size;
			this.st.indexProgress = 1;
			throw error;
		}
		if (folder.closed) throw new StoreClosedError();
		this.finishFolders([folder]);
		this.st.indexProgress = 1;
		this.queueText([...folder.ids].sort((a, b) => a - b));
		this.push(true);
		return folder.info.id;
	}
	async addSingle(file, format, path, gen) {
		const { folder, created } = this.singleFolder(format, format === "eml" ? normalizeFolder(path ?? "") : "");
		this.closable.set(file, folder.info.id);
		folder.adding++;
		let fields;
		try {
			fields = await this.singleSummary(file, format, folder.info.id);
		} catch (error) {
			folder.adding--;
			if (!folder.closed && folder.ids.length === 0 && folder.adding === 0) {
				this.forgetFolder(folder);
				this.push(true);
			}
			if (!folder.closed && gen === this.generation) this.totalBytes = Math.max(0, this.totalBytes - file.size);
			throw error;
		}
		folder.adding--;
		if (folder.closed) throw new StoreClosedError();
		const rec = this.addRecord(folder, fields, {
			file,
			format,
			start: 0,
			end: file.size
		}, false);
		insertByDate(folder.ids, rec.summary.id, (id) => this.recs[id].summary.date);
		folder.orders.clear();
		folder.info.count = folder.ids.length;
		this.queueText([rec.summary.id]);
		this.push(created);
		return folder.info.id;
	}
	singleFolder(format, path) {
		const knownId = path ? this.emlFolders.get(path) : this.singlesFolderId;
		const known = knownId === void 0 || knownId === null ? void 0 : this.folders.get(knownId);
		if (known) return {
			folder: known,
			created: false
		};
		const folder = this.newFolder({
			name: path || this.singlesName,
			format: path ? "eml" : format,
			count: 0,
			ready: true
		});
		if (path) this.emlFolders.set(path, folder.info.id);
		else this.singlesFolderId = folder.info.id;
		return {
			folder,
			created: true
		};
	}
	async singleSummary(file, format, folderId) {
		if (format === "eml") return this.formats.parseHeaderSummary(emlHeader(await readBytes(file, 0, Math.min(65536, file.size))));
		const empty = {
			id: -1,
			folderId,
			from: "",
			fromAddress: "",
			to: "",
			subject: "",
			date: 0,
			size: file.size,
			maybeAttachments: false
		};
		return (await this.formats.readMsgFile(await readBytes(file, 0, file.size), empty)).header;
	}
	async addOutlook(file, format) {
		const root = this.newFolder({
			name: file.name,
			format,
			count: 0,
			ready: false,
			skipped: 0
		});
		const rootId = root.info.id;
		root.info.fileId = rootId;
		this.closable.set(file, rootId);
		this.st.indexProgress = 0;
		this.push(true);
		const wantText = this.totalBytes <= 314572800 && !this.st.headersOnly;
		const progress = (fraction) => {
			if (root.closed) return;
			this.st.indexProgress = Math.min(.999, Math.max(this.st.indexProgress, fraction));
			this.pushSoon();
		};
		const fileFolders = [root];
		let listed = 0;
		let reader;
		try {
			reader = await this.formats.openOutlook(format, file, progress);
			if (root.closed) {
				reader.dispose();
				throw new StoreClosedError();
			}
			root.reader = reader;
			this.readers.add(reader);
			const known = /* @__PURE__ */ new Map();
			const byKey = /* @__PURE__ */ new Map();
			const storeFolder = (key) => {
				const found = byKey.get(key);
				if (found) return found;
				let entry = known.get(key);
				if (!entry) known.set(key, entry = {
					key,
					name: key,
					parent: null,
					depth: 0
				});
				if (entry.parent !== null && entry.parent !== key && known.has(entry.parent)) storeFolder(entry.parent);
				const folder = this.newFolder({
					name: entry.name,
					format,
					count: 0,
					ready: false,
					fileId: rootId,
					depth: entry.depth
				});
				byKey.set(key, folder);
				fileFolders.push(folder);
				return folder;
			};
			const opened = reader;
			await reader.scan({
				folder: (entry) => known.set(entry.key, entry),
				message: (m) => {
					if (root.closed) return;
					const folder = storeFolder(m.folder);
					const rec = this.addRecord(folder, m, {
						file,
						format,
						start: 0,
						end: m.size,
						reader: opened,
						src: m.ref,
						fileId: rootId
					});
					root.ids.push(rec.summary.id);
					folder.info.count = folder.ids.length;
					root.info.count = root.ids.length;
					listed++;
					if (m.text) this.index.addText(rec.summary.id, m.text);
					this.pushSoon();
				},
				skipped: (n) => {
					root.info.skipped = (root.info.skipped ?? 0) + n;
				},
				progress
			}, {
				cancelled: () => root.closed,
				wantText
			});
		} catch (error) {
			if (root.closed) throw new StoreClosedError();
			if (error instanceof OutlookFileError || listed === 0) {
				if (reader) {
					reader.dispose();
					this.readers.delete(reader);
				}
				this.dropFolders(fileFolders);
				this.totalBytes -= file.size;
				this.st.indexProgress = 1;
				this.push(true);
				throw error;
			}
			this.st.error = failureMessage(error);
		}
		if (root.closed) throw new StoreClosedError();
		this.finishFolders(fileFolders);
		this.st.indexProgress = 1;
		if (!wantText) {
			this.st.headersOnly = true;
			this.st.textProgress = 1;
		}
		this.push(true);
		return rootId;
	}
	newFolder(info) {
		const folder = {
			info: {
				id: `f${this.nextFolder++}`,
				...info
			},
			ids: [],
			orders: /* @__PURE__ */ new Map(),
			closed: false,
			adding: 0
		};
		this.folders.set(folder.info.id, folder);
		return folder;
	}
	/** Takes a folder out of the store's maps and releases its reader. */
	forgetFolder(folder) {
		folder.closed = true;
		this.folders.delete(folder.info.id);
		if (folder.reader) {
			folder.reader.dispose();
			this.readers.delete(folder.reader);
		}
		if (this.singlesFolderId === folder.info.id) this.singlesFolderId = null;
		for (const [path, id] of this.emlFolders) if (id === folder.info.id) this.emlFolders.delete(path);
	}
	/** Removes folders of a failed addition with their records and index entries. */
	dropFolders(folders) {
		for (const folder of folders) {
			this.folders.delete(folder.info.id);
			for (const id of folder.ids) {
				this.index.remove(id);
				this.recs[id] = void 0;
			}
		}
	}
	finishFolders(folders) {
		for (const folder of folders) {
			folder.ids.sort((a, b) => this.recs[a].summary.date - this.recs[b].summary.date || a - b);
			folder.orders.clear();
			folder.info.count = folder.ids.length;
			folder.info.ready = true;
		}
	}
	addRecord(folder, fields, place, append = true) {
		const id = this.recs.length;
		const summary = {
			id,
			folderId: folder.info.id,
			from: fields.from,
			fromAddress: fields.fromAddress,
			to: fields.to,
			subject: fields.subject,
			date: fields.date,
			size: place.end - place.start,
			maybeAttachments: fields.maybeAttachments
		};
		const rec = {
			summary,
			...place
		};
		this.recs.push(rec);
		if (append) folder.ids.push(id);
		folder.orders.clear();
		this.index.addHeader(id, summary);
		return rec;
	}
	view(q) {
		const folder = this.folders.get(q.folderId);
		if (!folder) return null;
		const order = this.ordered(folder, q);
		const query = (q.query ?? "").trim();
		if (!query) return order;
		const hits = this.index.hits(query);
		if (folder.info.ready) return {
			ids: order.ids.filter((id) => hits.has(id)),
			reversed: order.reversed
		};
		const id = folder.info.id;
		const member = folder.info.fileId === id ? (r) => r.fileId === id : (r) => r.summary.folderId === id;
		const found = [];
		for (const hit of hits) {
			const rec = this.recs[hit];
			if (rec && member(rec)) found.push(rec.summary);
		}
		return {
			ids: found.sort(comparison(q.sort, q.locale)).map((s) => s.id),
			reversed: false
		};
	}
	ordered(folder, q) {
		const sort = q.sort ?? "date-desc";
		if (!folder.info.ready || sort === "date-asc" || sort === "date-desc") return {
			ids: folder.ids,
			reversed: sort === "date-desc"
		};
		const key = `${sort}|${q.locale ?? ""}`;
		let ids = folder.orders.get(key);
		if (!ids) {
			ids = folder.ids.map((id) => this.recs[id].summary).sort(comparison(sort, q.locale)).map((s) => s.id);
			folder.orders.set(key, ids);
		}
		return {
			ids,
			reversed: false
		};
	}
	queueText(ids) {
		if (this.totalBytes > 314572800) {
			this.st.headersOnly = true;
			this.st.textProgress = 1;
			this.textQueue = [];
			return;
		}
		for (const id of ids) this.textQueue.push(id);
		this.textTotal += ids.length;
		this.st.textProgress = this.textProgress();
		this.runText();
	}
	/**
	* Indexes the queued texts in slices of about 300 ms. Each slice starts after a macrotask, so the
	* requests that queued its texts are answered first and the next file is read meanwhile.
	*/
	async runText() {
		if (this.textRunning) return;
		this.textRunning = true;
		try {
			while (this.textQueue.length > 0 && !this.st.headersOnly) {
				await new Promise((resolve) => setTimeout(resolve, 0));
				const sliceStart = Date.now();
				while (this.textQueue.length > 0 && !this.st.headersOnly && Date.now() - sliceStart <= TEXT_SLICE_MS) await this.indexText(this.textQueue.shift());
				this.st.textProgress = this.textProgress();
				this.push(false);
			}
		} finally {
			this.textRunning = false;
			this.textWindows.clear();
		}
	}
	async indexText(id) {
		const rec = this.recs[id];
		const gen = this.generation;
		if (rec) try {
			const text = this.formats.extractSearchText(await this.loadForText(rec));
			if (text && this.recs[id] === rec && gen === this.generation) this.index.addText(id, text);
		} catch {}
		if (gen === this.generation) {
			if (rec && this.recs[id] === rec) this.textDone++;
			else this.textTotal--;
		}
	}
	/** A message loaded for its search text; MBOX messages are read through windows over their file. */
	async loadForText(rec) {
		if (rec.format !== "mbox") return this.loadMessage(rec.summary.id);
		let file = this.textWindows.get(rec.file);
		if (!file) {
			const windows = new WindowedReader(rec.file);
			const size = rec.file.size;
			file = {
				name: rec.file.name,
				size,
				slice: (start = 0, end = size) => ({ arrayBuffer: async () => toArrayBuffer(await windows.read(start, end - start)) })
			};
			this.textWindows.set(rec.file, file);
		}
		return this.formats.loadMimeMessage(await this.formats.readMboxMessage(file, rec.start, rec.end), { ...rec.summary });
	}
	textProgress() {
		if (this.st.headersOnly || this.textTotal <= 0) return 1;
		return Math.min(1, this.textDone / this.textTotal);
	}
	pushSoon() {
		if (Date.now() - this.lastPush > PUSH_EVERY_MS) this.push(false);
	}
	push(force) {
		this.lastPush = Date.now();
		for (const listener of [...this.listeners]) listener(force);
	}
};
function end(rec, at) {
	rec.end = at;
	rec.summary.size = at - rec.start;
}
function isZipHead(head) {
	return head.length >= 4 && head[0] === 80 && head[1] === 75 && head[2] === 3 && head[3] === 4;
}
/** "Inbox\2024" and "/Inbox/2024/" are both "Inbox/2024". */
function normalizeFolder(path) {
	return path.trim().replace(/\\/g, "/").replace(/\/+/g, "/").replace(/^\/|\/$/g, "");
}
/** The header of a single EML file: the bytes before the first line feed followed by an empty line. */
function emlHeader(bytes) {
	for (let i = 0; i < bytes.length - 1; i++) {
		if (bytes[i] !== 10) continue;
		const next = bytes[i + 1];
		if (next === 10 || next === 13 && bytes[i + 2] === 10) return i === 0 ? bytes : bytes.subarray(0, i);
	}
	return bytes;
}
/** Inserts `id` after every id whose date is not later, so equal dates keep their arrival order. */
function insertByDate(ids, id, dateOf) {
	const date = dateOf(id);
	let lo = 0;
	let hi = ids.length;
	while (lo < hi) {
		const mid = lo + hi >> 1;
		if (dateOf(ids[mid]) <= date) lo = mid + 1;
		else hi = mid;
	}
	ids.splice(lo, 0, id);
}
// src/worker/readBroker.ts
var ReadBroker = class {
	post;
	settings;
	parallel;
	chunk;
	wholeBelow;
	wholeCache;
	gen = 0;
	staleMs;
	queue = [];
	open = /* @__PURE__ */ new Map();
	nextReq = 1;
	wholes = /* @__PURE__ */ new Map();
	wholeBytes = 0;
	paths = /* @__PURE__ */ new Map();
	staleTimer = null;
	constructor(post, settings = {}) {
		this.post = post;
		this.settings = settings;
		this.parallel = Math.max(1, settings.parallel ?? 8);
		this.chunk = Math.max(1, settings.chunk ?? 4194304);
		this.wholeBelow = settings.wholeBelow ?? 1048576;
		this.wholeCache = settings.wholeCache ?? 33554432;
		this.staleMs = Math.max(0, settings.staleMs ?? 1e4);
	}
	setGeneration(gen) {
		this.gen = gen;
	}
	setStaleMs(ms) {
		if (typeof ms === "number" && Number.isFinite(ms) && ms >= 0) this.staleMs = ms;
	}
	/** Bytes `start` to `end` of the file at `path`; fewer when the page answers short. */
	async read(owner, path, start, end) {
		const n = end - start;
		if (!(n > 0)) return /* @__PURE__ */ new Uint8Array(0);
		if (n <= this.chunk) return cut(await this.request(owner, path, start, end, false), n);
		const out = new Uint8Array(n);
		const group = { members: [] };
		let shortAt = n;
		const parts = [];
		for (let at = start; at < end; at += this.chunk) {
			const to = Math.min(end, at + this.chunk);
			parts.push(this.request(owner, path, at, to, false, group).then((data) => {
				const got = cut(data, to - at);
				out.set(got, at - start);
				if (got.length < to - at) shortAt = Math.min(shortAt, at - start + got.length);
			}));
		}
		await Promise.all(parts);
		return shortAt < n ? out.slice(0, shortAt) : out;
	}
	/** The whole (small) file at `path`, read once and kept while the budget allows. */
	whole(owner, path, size) {
		const known = this.wholes.get(owner);
		if (known) {
			this.wholes.delete(owner);
			this.wholes.set(owner, known);
			return known.bytes;
		}
		const entry = {
			size: 0,
			bytes: Promise.resolve(/* @__PURE__ */ new Uint8Array(0))
		};
		entry.bytes = this.request(owner, path, 0, size, true).then((data) => {
			const bytes = cut(data, size);
			if (this.wholes.get(owner) === entry) {
				entry.size = bytes.length;
				this.wholeBytes += entry.size;
				this.trimWholes(entry);
			}
			return bytes;
		}, (error) => {
			if (this.wholes.get(owner) === entry) this.wholes.delete(owner);
			throw error;
		});
		this.wholes.set(owner, entry);
		return entry.bytes;
	}
	/** Drops the owner's whole file and cancels its reads. */
	abort(owner) {
		this.dropWhole(owner);
		this.cancel((request) => request.owner === owner);
	}
	abortAll() {
		for (const owner of [...this.wholes.keys()]) this.dropWhole(owner);
		this.cancel(() => true);
	}
	opened(path) {
		this.paths.set(path, (this.paths.get(path) ?? 0) + 1);
	}
	closed(path) {
		const count = (this.paths.get(path) ?? 0) - 1;
		if (count > 0) {
			this.paths.set(path, count);
			return;
		}
		this.paths.delete(path);
		try {
			this.settings.release?.(path, this.gen);
		} catch {}
	}
	/** A "readResult" or "readError" of the page. */
	answer(message) {
		if (message.gen !== this.gen) return;
		const request = this.open.get(message.reqId);
		if (!request) return;
		this.open.delete(message.reqId);
		if (message.op === "readError") this.fail(request, new Error(message.message || "read failed"));
		else if (message.data instanceof ArrayBuffer) this.settle(request, message.data);
		else this.fail(request, /* @__PURE__ */ new Error("read answered no ArrayBuffer"));
		this.pump();
	}
	request(owner, path, start, end, whole, group) {
		return new Promise((resolve, reject) => {
			const request = {
				owner,
				path,
				start,
				end,
				whole,
				resolve,
				reject,
				done: false,
				group
			};
			group?.members.push(request);
			this.queue.push(request);
			this.pump();
		});
	}
	pump() {
		this.freeStale();
		while (this.open.size < this.parallel && this.queue.length > 0) {
			const request = this.queue.shift();
			if (request.done) continue;
			const reqId = this.nextReq++;
			this.open.set(reqId, request);
			const message = {
				kind: "read",
				gen: this.gen,
				reqId,
				path: request.path,
				start: request.start,
				end: request.end
			};
			if (request.whole) message.whole = true;
			try {
				this.post(message);
			} catch (error) {
				this.open.delete(reqId);
				this.fail(request, error);
			}
		}
		this.scheduleStale();
	}
	settle(request, data) {
		if (request.done) return;
		request.done = true;
		request.resolve(data);
	}
	fail(request, error) {
		if (request.done) return;
		request.done = true;
		request.reject(error);
		for (const other of request.group?.members ?? []) this.fail(other, error);
	}
	cancel(test) {
		const now = Date.now();
		const cancelled = this.queue.filter(test);
		this.queue = this.queue.filter((request) => !test(request));
		for (const request of this.open.values()) {
			if (!test(request)) continue;
			request.endedAt ??= now;
			cancelled.push(request);
		}
		for (const request of cancelled) {
			if (request.done) continue;
			request.done = true;
			request.reject(new ReadClosedError());
		}
		this.scheduleStale();
	}
	dropWhole(owner) {
		const entry = this.wholes.get(owner);
		if (!entry) return;
		this.wholes.delete(owner);
		this.wholeBytes -= entry.size;
	}
	trimWholes(keep) {
		for (const [owner, entry] of this.wholes) {
			if (this.wholeBytes <= this.wholeCache) return;
			if (entry !== keep && entry.size > 0) this.dropWhole(owner);
		}
	}
	/** Slots held only by cancelled reads the page never answered. */
	allSlotsStale() {
		if (this.queue.length === 0 || this.open.size < this.parallel) return false;
		for (const request of this.open.values()) if (request.endedAt === void 0) return false;
		return true;
	}
	freeStale() {
		if (!this.allSlotsStale()) return;
		const now = Date.now();
		for (const request of this.open.values()) if (now - request.endedAt < this.staleMs) return;
		this.open.clear();
	}
	scheduleStale() {
		if (this.staleTimer !== null || !this.allSlotsStale()) return;
		let latest = 0;
		for (const request of this.open.values()) latest = Math.max(latest, request.endedAt);
		const wait = Math.max(0, latest + this.staleMs - Date.now());
		this.staleTimer = setTimeout(() => {
			this.staleTimer = null;
			this.pump();
		}, wait);
	}
};
function cut(data, n) {
	return new Uint8Array(data, 0, Math.min(n, data.byteLength));
}
// src/worker/remoteFile.ts
var RemoteFile = class {
	broker;
	path;
	name;
	size;
	closedFlag = false;
	constructor(broker, desc) {
		this.broker = broker;
		this.path = desc.path;
		this.name = desc.name;
		this.size = Number.isFinite(desc.size) && desc.size > 0 ? Math.floor(desc.size) : 0;
		broker.opened(this.path);
	}
	/** Like `Blob.slice`: negative bounds count from the end, the result is clamped to the file. */
	slice(start, end) {
		const [from, to] = sliceRange(start, end, this.size);
		return { arrayBuffer: async () => toArrayBuffer(await this.read(from, to)) };
	}
	async read(start, end) {
		if (this.closedFlag) throw new ReadClosedError();
		end = Math.min(end, this.size);
		if (!(end > start)) return /* @__PURE__ */ new Uint8Array(0);
		if (this.size < this.broker.wholeBelow) {
			const whole = await this.broker.whole(this, this.path, this.size);
			if (this.closedFlag) throw new ReadClosedError();
			return whole.slice(start, Math.min(end, whole.length));
		}
		return this.broker.read(this, this.path, start, end);
	}
	close() {
		if (this.closedFlag) return;
		this.closedFlag = true;
		this.broker.abort(this);
		this.broker.closed(this.path);
	}
};
// src/worker/messageLoop.ts
/** Builds the worker's store and broker over a port; answers the function that takes each message. */
function startMessageLoop(port, readers) {
	const broker = new ReadBroker((m) => port.postMessage(m), { release: (path, gen) => port.postMessage({
		kind: "release",
		gen,
		path
	}) });
	const store = new MessageStore(readers);
	const throttle = new ChangeThrottle(() => port.postMessage({
		kind: "change",
		folders: store.listFolders(),
		status: store.status()
	}));
	store.onChange((force) => throttle.changed(force));
	async function run(request) {
		switch (request.op) {
			case "init":
				broker.setGeneration(request.gen);
				if (request.staleMs !== void 0) broker.setStaleMs(request.staleMs);
				return { result: null };
			case "addFile": return { result: await store.addFile(request.file, { maxBytes: request.maxBytes }) };
			case "addDescriptor": {
				const file = new RemoteFile(broker, request.desc);
				return { result: await store.addFile(file, {
					folder: request.desc.folder,
					maxBytes: request.maxBytes
				}) };
			}
			case "list": return { result: store.list(request.q) };
			case "ids": return { result: store.listIds(request.q) };
			case "folders": return { result: store.listFolders() };
			case "closeFolder": return { result: store.removeFolder(request.folderId) };
			case "clear":
				store.clear();
				return { result: null };
			case "singlesName":
				store.setSinglesFolderName(request.name);
				return { result: null };
			case "load": {
				const message = await store.loadMessage(request.id);
				return {
					result: message,
					transfer: distinctBuffers(message.attachments.map((a) => a.data))
				};
			}
			case "raw": {
				const raw = await store.loadRaw(request.id, request.maxBytes);
				return {
					result: raw,
					transfer: distinctBuffers([raw.bytes])
				};
			}
		}
	}
	return (message) => {
		if (message.op === "readResult" || message.op === "readError") {
			broker.answer(message);
			return;
		}
		const { reqId } = message;
		run(message).then(({ result, transfer }) => port.postMessage({
			kind: "res",
			reqId,
			result
		}, transfer), (error) => port.postMessage({
			kind: "err",
			reqId,
			message: failureMessage(error)
		}));
	};
}
function distinctBuffers(views) {
	return [...new Set(views.map((v) => v.buffer))];
}
export { decodeWindows1252 as C, OutlookFileError as D, readBytes as E, MessageStore, ReadBroker, RemoteFile, decodeCodePage as S, rtfToText as T, textPart as _, WindowedReader as a, isOlmNames as b, base64Lines as c, encodeHeaderWords as d, defaultReaders, formatMailDate as f, percentEncode as g, needsEncoding as h, readZipEntryPrefix as i, buildMsgEml as l, multipartPart as m, readZipDirectory as n, checkPstHeader as o, listItems as p, readZipEntry as r, base64 as s, startMessageLoop, isZip as t, collectPieces as u, writePart as v, decompressRtf as w, bareContentId as x, extractSearchText as y };
