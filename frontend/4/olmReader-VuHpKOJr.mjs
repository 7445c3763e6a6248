import { a as WindowedReader, b as isOlmNames, i as readZipEntryPrefix, n as readZipDirectory, r as readZipEntry, t as isZip, y as extractSearchText } from "./worker-library.mjs";
import { a as safeFileName, c as toRawMessage, i as personLabel, l as toViewerMessage, o as splitDisplayNames, s as summarizeNames, t as cleanSubject } from "./outlookItem-LbNy_0go.mjs";
// src/worker/olmEntries.ts
/** A message XML of an account or of Local; group 1 is its folder path below the messages folder. */
var OLM_MESSAGE_ENTRY = /^(?:accounts\/[^/]+|local)\/com\.microsoft\.__messages\/(?:(.*)\/)?message_[^/]*\.xml$/i;
/** A contacts, calendar, tasks or notes file; group 1 is its name word. */
var OLM_ITEM_FILE = /(?:^|\/)(calendar|contacts|tasks|notes)\.xml$/i;
var ELEMENT_COUNT = /<[^>]*?\selementCount\s*=\s*"(\d+)"/;
var PEEK = 4096;
/** The elementCount of the first element that carries one in the entry's first 4,096 bytes; 0 when none can be read. */
async function declaredItemCount(source, entry) {
	const head = await readZipEntryPrefix(source, entry, PEEK).catch(() => void 0);
	const count = head && ELEMENT_COUNT.exec(new TextDecoder().decode(head));
	return count ? Number(count[1]) : 0;
}
// src/worker/olmFields.ts
var ZONED = /(Z|[+-]\d{2}:?\d{2})$/;
/** An ISO 8601 date-time in milliseconds; a time without zone is UTC; 0 when empty or unreadable. */
function olmTime(text) {
	const trimmed = text.trim();
	if (trimmed === "") return 0;
	const value = Date.parse(ZONED.test(trimmed) ? trimmed : `${trimmed}Z`);
	return Number.isFinite(value) && value > 0 ? value : 0;
}
function olmFlag(text) {
	const trimmed = text.trim();
	if (trimmed === "") return void 0;
	const value = Number(trimmed);
	return Number.isFinite(value) ? value > 0 : void 0;
}
var HTML_TAG = /<\s*(!doctype\s+html|html|head|body|div|p|br|table|span|font|meta|style|ul|ol|li|h[1-6]|a\s|img)\b/i;
var isBlank = (text) => text.trim() === "";
function countsAsHtml(value, htmlFlag) {
	if (isBlank(value)) return false;
	return HTML_TAG.test(value) || htmlFlag === true && value.includes("<");
}
function olmBodies(text, html, htmlFlag) {
	if (countsAsHtml(html, htmlFlag)) return {
		html,
		text: text !== "" && text !== html && !countsAsHtml(text, htmlFlag) ? text : ""
	};
	if (countsAsHtml(text, htmlFlag) && isBlank(html)) return {
		html: text,
		text: ""
	};
	return {
		html: "",
		text: isBlank(text) ? html : text
	};
}
var INVISIBLE = "\xA0­͏ -‍\u2028\u2029  ⁠　﻿";
var INVISIBLE_RUN = new RegExp(`[${INVISIBLE} \\t]{2,}`, "g");
var EDGES = new RegExp(`^[${INVISIBLE} \\t]+|[${INVISIBLE} \\t]+$`, "g");
function olmPreview(text) {
	return text.replace(INVISIBLE_RUN, " ").split(/\r\n|\r|\n/).map((line) => line.replace(EDGES, "")).join("\n").replace(/\n{3,}/g, "\n\n").trim();
}
var EXTENSION = /^[A-Za-z0-9]{1,8}$/;
var HAS_EXTENSION = /\.[A-Za-z0-9]{1,8}$/;
function olmAttachmentName(name, extension, url) {
	const n = name.trim() || (url.split("/").pop() ?? "");
	const e = extension.trim().replace(/^\./, "");
	return n !== "" && EXTENSION.test(e) && !HAS_EXTENSION.test(n) ? `${n}.${e}` : n;
}
var ADDRESS = /^[^\s<>@]+@[^\s<>@]+$/;
/** The people of an address list element, in order. */
function olmAddresses(element) {
	const people = [];
	for (const child of element?.children ?? []) {
		if (child.name !== "emailAddress") continue;
		const address = (child.attrs.get("OPFContactEmailAddressAddress") ?? "").trim();
		const name = (child.attrs.get("OPFContactEmailAddressName") ?? "").trim();
		if (address === "" && name === "") continue;
		people.push({
			name: name || address,
			address: ADDRESS.test(address) ? address : ""
		});
	}
	return people;
}
// src/worker/olmXml.ts
var MAX_STACK = 64;
var NAMED = {
	lt: "<",
	gt: ">",
	amp: "&",
	quot: "\"",
	apos: "'"
};
function numericReference(body) {
	const hex = body.startsWith("#x");
	const digits = body.slice(hex ? 2 : 1);
	if (!(hex ? /^[0-9a-fA-F]+$/ : /^[0-9]+$/).test(digits)) return void 0;
	const code = Number.parseInt(digits, hex ? 16 : 10);
	if (code === 0) return "";
	if (code > 1114111 || code >= 55296 && code <= 57343) return void 0;
	return String.fromCodePoint(code);
}
/** The five named references and numeric ones; a reference to 0 vanishes, invalid ones stay as written. */
function decodeXmlEntities(text) {
	if (!text.includes("&")) return text;
	return text.replace(/&(#?[0-9A-Za-z]+);/g, (whole, body) => {
		return (body.startsWith("#") ? numericReference(body) : NAMED[body]) ?? whole;
	});
}
var normalizeLines = (text) => text.replace(/\r\n?/g, "\n");
var newNode = (name) => ({
	name,
	attrs: /* @__PURE__ */ new Map(),
	children: [],
	text: ""
});
var isSpace = (c) => c === " " || c === "	" || c === "\n" || c === "\r";
var XmlScanner = class {
	input;
	document;
	at = 0;
	stack;
	constructor(input, document) {
		this.input = input;
		this.document = document;
		this.stack = [document];
		if (input.startsWith("﻿")) this.at = 1;
	}
	get top() {
		return this.stack[this.stack.length - 1];
	}
	appendText(raw, decode) {
		if (raw !== "") this.top.text += normalizeLines(decode ? decodeXmlEntities(raw) : raw);
	}
	skipPast(marker) {
		const found = this.input.indexOf(marker, this.at);
		this.at = found < 0 ? this.input.length : found + marker.length;
	}
	run() {
		while (this.at < this.input.length) {
			const lt = this.input.indexOf("<", this.at);
			if (lt < 0) {
				this.appendText(this.input.slice(this.at), true);
				return;
			}
			this.appendText(this.input.slice(this.at, lt), true);
			this.at = lt;
			this.markup();
		}
	}
	markup() {
		const rest = (s) => this.input.startsWith(s, this.at);
		if (rest("<!--")) this.skipPast("-->");
		else if (rest("<![CDATA[")) this.cdata();
		else if (rest("<?")) this.skipPast("?>");
		else if (rest("<!")) this.declaration();
		else if (rest("</")) this.endTag();
		else this.startTag();
	}
	cdata() {
		const start = this.at + 9;
		const end = this.input.indexOf("]]>", start);
		this.appendText(this.input.slice(start, end < 0 ? this.input.length : end), false);
		this.at = end < 0 ? this.input.length : end + 3;
	}
	declaration() {
		let depth = 0;
		for (let i = this.at + 2; i < this.input.length; i++) {
			const c = this.input[i];
			if (c === "[") depth++;
			else if (c === "]") depth--;
			else if (c === ">" && depth <= 0) {
				this.at = i + 1;
				return;
			}
		}
		this.at = this.input.length;
	}
	endTag() {
		const close = this.input.indexOf(">", this.at);
		const end = close < 0 ? this.input.length : close;
		const name = this.input.slice(this.at + 2, end).trim();
		this.at = close < 0 ? this.input.length : close + 1;
		for (let i = this.stack.length - 1; i > 0; i--) if (this.stack[i].name === name) {
			this.stack.length = i;
			return;
		}
	}
	readName(stops) {
		const start = this.at;
		while (this.at < this.input.length && !stops(this.input[this.at])) this.at++;
		return this.input.slice(start, this.at);
	}
	skipSpace() {
		while (isSpace(this.input[this.at])) this.at++;
	}
	attributeValue() {
		this.skipSpace();
		const quote = this.input[this.at];
		if (quote === "\"" || quote === "'") {
			const end = this.input.indexOf(quote, this.at + 1);
			const value = this.input.slice(this.at + 1, end < 0 ? this.input.length : end);
			this.at = end < 0 ? this.input.length : end + 1;
			return value;
		}
		return this.readName((c) => isSpace(c) || c === "/" || c === ">");
	}
	startTag() {
		this.at++;
		const node = newNode(this.readName((c) => isSpace(c) || c === "/" || c === ">"));
		let empty = false;
		while (this.at < this.input.length && this.input[this.at] !== ">") {
			const c = this.input[this.at];
			if (isSpace(c)) this.at++;
			else if (c === "/") {
				empty = true;
				this.at++;
			} else this.attribute(node);
		}
		this.at++;
		this.top.children.push(node);
		if (!empty && this.stack.length < MAX_STACK) this.stack.push(node);
	}
	attribute(node) {
		const name = this.readName((c) => c === "=" || isSpace(c) || c === "/" || c === ">");
		this.skipSpace();
		let value = "";
		if (this.input[this.at] === "=") {
			this.at++;
			value = this.attributeValue();
		}
		if (name !== "") node.attrs.set(name, decodeXmlEntities(value));
	}
};
function parseOlmXml(text) {
	const scanner = new XmlScanner(text, newNode("#document"));
	scanner.run();
	return scanner.document;
}
/** The first child element of that name, as written. */
var childNamed = (node, name) => node?.children.find((child) => child.name === name);
/** The text of the first child of that name; a missing element reads as empty text. */
var childText = (node, name) => childNamed(node, name)?.text ?? "";
// src/worker/olmReader.ts
var MAX_MESSAGE_XML = 268435456;
var PROGRESS_EVERY = 32;
var GIVE_WAY_AFTER_MS = 30;
var giveWay = () => new Promise((resolve) => setTimeout(resolve, 0));
function rootName(entryName) {
	const account = /^accounts\/([^/]+)\//i.exec(entryName);
	return account ? account[1] : "Local";
}
function newFolder(name, parent) {
	return {
		name,
		key: parent ? `${parent.key}/${name}` : name,
		parent: parent?.key ?? null,
		children: /* @__PURE__ */ new Map(),
		entries: []
	};
}
var OlmReader = class OlmReader {
	cache;
	entries;
	namesByEntry;
	composedNames;
	constructor(cache, entries) {
		this.cache = cache;
		this.entries = entries;
	}
	static async open(file, onProgress) {
		const cache = new WindowedReader(file);
		if (!isZip(await cache.read(0, 4))) throw new Error("This is not an OLM file (it is no ZIP)");
		const entries = await readZipDirectory(cache);
		if (!isOlmNames(entries.map((e) => e.name))) throw new Error("This ZIP is no archive of Outlook for Mac (it has no folder of messages)");
		onProgress(.05);
		return new OlmReader(cache, entries);
	}
	byName() {
		this.namesByEntry ??= new Map(this.entries.map((e) => [e.name, e]));
		return this.namesByEntry;
	}
	lookup(name) {
		if (name === "") return void 0;
		const exact = this.byName().get(name);
		if (exact) return exact;
		this.composedNames ??= new Map([...this.byName()].map(([n, e]) => [n.normalize("NFC"), e]));
		return this.composedNames.get(name.normalize("NFC"));
	}
	tree() {
		const roots = /* @__PURE__ */ new Map();
		for (const entry of this.entries) {
			const match = entry.isDir ? null : OLM_MESSAGE_ENTRY.exec(entry.name);
			if (!match) continue;
			const parts = (match[1] ?? "").split("/").filter((p) => p !== "");
			if (parts.length === 0 || parts.includes("com.microsoft.__Attachments")) continue;
			const name = rootName(entry.name);
			let node = roots.get(name) ?? newFolder(name, null);
			roots.set(name, node);
			for (const part of parts) {
				const child = node.children.get(part) ?? newFolder(part, node);
				node.children.set(part, child);
				node = child;
			}
			node.entries.push(entry);
		}
		return [...roots.values()];
	}
	async scan(sink, options) {
		const collator = new Intl.Collator(void 0, {
			numeric: true,
			sensitivity: "base"
		});
		const byName = (a, b) => collator.compare(a.name, b.name);
		const roots = this.tree().sort(byName);
		const total = Math.max(1, roots.reduce((n, root) => n + countEntries(root), 0));
		const walk = new FolderWalk(this, sink, options, byName, total);
		if (roots.length === 1) for (const child of [...roots[0].children.values()].sort(byName)) await walk.visit(child, 0, null);
		else for (const root of roots) await walk.visit(root, 0, null);
		if (options.cancelled()) return;
		const others = await this.countOtherItems();
		if (others > 0) sink.skipped(others);
		sink.progress(1);
	}
	async countOtherItems() {
		let sum = 0;
		for (const entry of this.entries) {
			const name = entry.name;
			if (entry.isDir || !OLM_ITEM_FILE.test(name)) continue;
			if (name.includes("com.microsoft.__Messages/") || name.includes("com.microsoft.__Attachments/")) continue;
			sum += await declaredItemCount(this.cache, entry);
		}
		return sum;
	}
	async read(entry) {
		if (entry.usize > MAX_MESSAGE_XML) throw new Error("message too large");
		const message = childNamed(childNamed(parseOlmXml(new TextDecoder().decode(await readZipEntry(this.cache, entry))), "emails"), "email");
		if (!message) throw new Error("no message in this file");
		return message;
	}
	attachmentsOf(message, subject) {
		const found = [];
		for (const item of childNamed(message, "OPFMessageCopyAttachmentList")?.children ?? []) {
			if (item.name !== "messageAttachment") continue;
			const url = item.attrs.get("OPFAttachmentURL") ?? "";
			const entry = this.lookup(url);
			if (!entry || entry.isDir) continue;
			const attr = (name) => item.attrs.get(name) ?? "";
			const contentId = attr("OPFAttachmentContentID").replace(/^</, "").replace(/>$/, "").trim();
			found.push({
				entry,
				name: olmAttachmentName(attr("OPFAttachmentName"), attr("OPFAttachmentContentExtension"), url),
				mimeType: attr("OPFAttachmentContentType"),
				contentId: contentId === "" ? void 0 : contentId
			});
		}
		const invitation = this.lookup(childText(message, "OPFMessageCopyMeetingData").trim());
		if (invitation && !invitation.isDir && !found.some((a) => a.entry === invitation)) found.push({
			entry: invitation,
			name: safeFileName(subject, "invitation", "ics"),
			mimeType: "text/calendar"
		});
		return found;
	}
	async listRecord(entry, folderKey, wantText) {
		const message = await this.read(entry);
		const from = senderOf(message);
		const { text, html, preview } = messageBodies(message);
		const subject = subjectOf(message);
		const attachments = this.attachmentsOf(message, subject);
		const record = {
			folder: folderKey,
			subject,
			from: from ? personLabel(from) : "",
			fromAddress: from?.address ?? "",
			to: recipientSummary(message),
			date: dateOf(message),
			size: entry.usize + attachments.reduce((n, a) => n + a.entry.usize, 0),
			maybeAttachments: attachments.length > 0,
			ref: { entry }
		};
		const searchText = wantText ? extractSearchText({
			text: text || preview,
			html
		}) : "";
		if (searchText !== "") record.text = searchText;
		return record;
	}
	async extract(ref) {
		const message = await this.read(ref.entry);
		const from = senderOf(message);
		const senderPerson = olmAddresses(childNamed(message, "OPFMessageCopySenderAddress"))[0];
		const { text, html, preview } = messageBodies(message);
		const subject = subjectOf(message);
		const item = {
			subject,
			from,
			sender: from && senderPerson && (from.address !== senderPerson.address || from.name !== senderPerson.name) ? senderPerson : void 0,
			to: recipients(message),
			cc: olmAddresses(childNamed(message, "OPFMessageCopyCCAddresses")),
			bcc: olmAddresses(childNamed(message, "OPFMessageCopyBCCAddresses")),
			date: dateOf(message),
			messageId: childText(message, "OPFMessageCopyMessageID").trim(),
			inReplyTo: childText(message, "OPFMessageCopyInReplyTo").trim(),
			references: childText(message, "OPFMessageCopyReferences").trim(),
			transportHeaders: "",
			text,
			html,
			rtfText: "",
			previewText: preview === "" ? void 0 : preview,
			attachments: []
		};
		for (const found of this.attachmentsOf(message, subject)) {
			const data = await readZipEntry(this.cache, found.entry).catch(() => void 0);
			if (data) item.attachments.push({
				name: found.name,
				mimeType: found.mimeType,
				contentId: found.contentId,
				data
			});
		}
		return item;
	}
	async load(ref, header) {
		return toViewerMessage(await this.extract(ref), header);
	}
	async raw(ref, _header, maxBytes) {
		return toRawMessage(await this.extract(ref), maxBytes);
	}
	dispose() {
		this.cache.clear();
	}
};
function countEntries(node) {
	let n = node.entries.length;
	for (const child of node.children.values()) n += countEntries(child);
	return n;
}
var FolderWalk = class {
	reader;
	sink;
	options;
	order;
	total;
	done = 0;
	lastPause = Date.now();
	constructor(reader, sink, options, order, total) {
		this.reader = reader;
		this.sink = sink;
		this.options = options;
		this.order = order;
		this.total = total;
	}
	async visit(node, depth, parent) {
		if (this.options.cancelled()) return;
		this.sink.folder({
			key: node.key,
			name: node.name,
			parent,
			depth
		});
		for (const entry of node.entries) {
			if (this.options.cancelled()) return;
			this.sink.message(await this.reader.listRecord(entry, node.key, this.options.wantText).catch(() => emptyRecord(entry, node.key)));
			await this.counted();
		}
		for (const child of [...node.children.values()].sort(this.order)) await this.visit(child, depth + 1, node.key);
	}
	async counted() {
		this.done++;
		if (this.done % PROGRESS_EVERY === 0) this.sink.progress(.05 + .95 * Math.min(.99, this.done / this.total));
		if (Date.now() - this.lastPause > GIVE_WAY_AFTER_MS) {
			await giveWay();
			this.lastPause = Date.now();
		}
	}
};
function emptyRecord(entry, folder) {
	return {
		folder,
		subject: "",
		from: "",
		fromAddress: "",
		to: "",
		date: 0,
		size: entry.usize,
		maybeAttachments: false,
		ref: { entry }
	};
}
function senderOf(message) {
	return olmAddresses(childNamed(message, "OPFMessageCopyFromAddresses"))[0] ?? olmAddresses(childNamed(message, "OPFMessageCopySenderAddress"))[0];
}
function subjectOf(message) {
	return cleanSubject(childText(message, "OPFMessageCopySubject") || childText(message, "OPFMessageCopyThreadTopic"));
}
function messageBodies(message) {
	const { text, html } = olmBodies(childText(message, "OPFMessageCopyBody"), childText(message, "OPFMessageCopyHTMLBody"), olmFlag(childText(message, "OPFMessageGetHasHTML")));
	return {
		text,
		html,
		preview: text.trim() !== "" || html.trim() !== "" ? "" : olmPreview(childText(message, "OPFMessageCopyPreview"))
	};
}
function dateOf(message) {
	return olmTime(childText(message, "OPFMessageCopySentTime")) || olmTime(childText(message, "OPFMessageCopyReceivedTime"));
}
function recipients(message) {
	const listed = olmAddresses(childNamed(message, "OPFMessageCopyToAddresses"));
	if (listed.length > 0) return listed;
	return splitDisplayNames(childText(message, "OPFMessageCopyDisplayTo")).map((name) => ({
		name,
		address: ""
	}));
}
function recipientSummary(message) {
	const listed = olmAddresses(childNamed(message, "OPFMessageCopyToAddresses"));
	if (listed.length > 0) return summarizeNames(listed.map(personLabel));
	return summarizeNames(splitDisplayNames(childText(message, "OPFMessageCopyDisplayTo")));
}
export { OlmReader };
