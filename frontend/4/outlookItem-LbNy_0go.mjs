import { _ as textPart, c as base64Lines, d as encodeHeaderWords, f as formatMailDate, g as percentEncode, h as needsEncoding, m as multipartPart, p as listItems, s as base64, u as collectPieces, v as writePart } from "./worker-library.mjs";
// src/worker/outlookItem.ts
var LINE = 76;
var PLACEHOLDER_ADDRESS = "unknown@unknown.invalid";
var MIME_BY_EXTENSION = {
	doc: "application/msword",
	docx: "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
	xls: "application/vnd.ms-excel",
	xlsx: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
	ppt: "application/vnd.ms-powerpoint",
	pptx: "application/vnd.openxmlformats-officedocument.presentationml.presentation",
	pdf: "application/pdf",
	txt: "text/plain",
	htm: "text/html",
	html: "text/html",
	jpg: "image/jpeg",
	jpeg: "image/jpeg",
	png: "image/png",
	gif: "image/gif",
	bmp: "image/bmp",
	tif: "image/tiff",
	tiff: "image/tiff",
	zip: "application/zip",
	rtf: "application/rtf",
	msg: "application/vnd.ms-outlook",
	eml: "message/rfc822",
	ics: "text/calendar",
	vcf: "text/vcard",
	csv: "text/csv",
	xml: "application/xml"
};
var IMAGE_EXTENSION = {
	"image/png": ".png",
	"image/jpeg": ".jpg",
	"image/gif": ".gif",
	"image/bmp": ".bmp",
	"image/tiff": ".tif"
};
var MAIL_CLASS_PREFIXES = [
	"ipm.note",
	"ipm.schedule.meeting",
	"ipm.post",
	"ipm.taskrequest",
	"ipm.recall",
	"ipm.outlook.recall",
	"ipm.sharing",
	"report."
];
var ITEM_FOLDER_PREFIXES = [
	"ipf.appointment",
	"ipf.contact",
	"ipf.task",
	"ipf.stickynote",
	"ipf.journal",
	"ipf.configuration",
	"ipf.shortcutfolder",
	"ipf.microsoft"
];
var OWN_HEADERS = /* @__PURE__ */ new Set([
	"mime-version",
	"from",
	"sender",
	"to",
	"cc",
	"bcc",
	"subject",
	"date",
	"message-id",
	"in-reply-to",
	"references"
]);
/** Whether a message class is one of mail (an empty class and "IPM" included). */
function isMailClass(cls) {
	const lower = cls.toLowerCase();
	return cls === "" || cls === "IPM" || MAIL_CLASS_PREFIXES.some((p) => lower.startsWith(p));
}
/** Whether a container class is one of contacts, appointments, tasks, notes and the like. */
function isItemFolderClass(cls) {
	const lower = cls.toLowerCase();
	return ITEM_FOLDER_PREFIXES.some((p) => lower.startsWith(p));
}
/** A subject without the two-character prefix Outlook marks with U+0001. */
function cleanSubject(value) {
	if (typeof value !== "string") return "";
	return value.length >= 2 && value.charCodeAt(0) === 1 ? value.slice(2) : value;
}
var splitDisplayNames = (text) => text.split(/\s*;\s*/).filter((s) => s !== "");
/** "Anna", or "Anna +2" for three names. */
function summarizeNames(names) {
	const kept = names.map((n) => n.trim()).filter((n) => n !== "");
	if (kept.length === 0) return "";
	return kept.length === 1 ? kept[0] : `${kept[0]} +${kept.length - 1}`;
}
var personLabel = (person) => person.name || person.address;
/** A file name without characters Windows forbids, at most 100 characters before the extension. */
function safeFileName(text, fallback, extension) {
	return `${text.replace(/[\\/:*?"<>|\u0000-\u001f]+/g, "_").trim().slice(0, 100) || fallback}.${extension}`;
}
var isBlank = (text) => !text || text.trim() === "";
var MIME_TYPE_FORM = /^[a-z0-9][a-z0-9_.+-]*\/[a-z0-9_.+-]+$/i;
function mimeTypeFor(fileName, mimeType) {
	const given = mimeType.trim().toLowerCase();
	if (MIME_TYPE_FORM.test(given)) return given;
	const dot = fileName.lastIndexOf(".");
	return MIME_BY_EXTENSION[fileName.slice(dot + 1).toLowerCase()] ?? "application/octet-stream";
}
function nameAttachments(list) {
	list.forEach((attachment, index) => {
		if ("message" in attachment) {
			const name = attachment.name || safeFileName(attachment.message.subject, "message", "eml");
			attachment.name = /\.eml$/i.test(name) ? name : name + ".eml";
		} else if (!attachment.name) attachment.name = `attachment-${index + 1}${IMAGE_EXTENSION[attachment.mimeType.toLowerCase()] ?? ""}`;
	});
}
function foldHeader(name, value) {
	const whole = `${name}: ${value}`;
	if (whole.length <= LINE || value.includes("\r\n")) return whole;
	let text = name + ":";
	let lineStart = 0;
	let pieces = 0;
	for (const piece of value.split(" ")) {
		const line = text.length - lineStart;
		if (pieces > 0 && line > name.length + 1 && line + 1 + piece.length > LINE) {
			text += "\r\n";
			lineStart = text.length;
		}
		text += " " + piece;
		pieces++;
	}
	return text;
}
function mimeParameter(name, value) {
	const clean = value.replace(/["\\\r\n]/g, "_");
	if (!needsEncoding(clean)) return `${name}="${clean}"`;
	return `${name}="${`=?UTF-8?B?${base64(new TextEncoder().encode(clean))}?=`}"; ${name}*=UTF-8''${percentEncode(clean)}`;
}
var SPECIALS = /[()<>[\]:;@\\,."]/;
function addressText(person) {
	const address = person.address.replace(/[\s<>]/g, "") || PLACEHOLDER_ADDRESS;
	let name = person.name.replace(/[\r\n\t]+/g, " ").trim();
	if (name === address) name = "";
	if (!name) return `<${address}>`;
	if (needsEncoding(name)) return `${encodeHeaderWords(name)} <${address}>`;
	if (SPECIALS.test(name)) return `"${name.replace(/["\\]/g, (c) => "\\" + c)}" <${address}>`;
	return `${name} <${address}>`;
}
function addressHeader(name, persons) {
	if (persons.length === 0) return [];
	const texts = listItems(persons.map(addressText));
	let text = `${name}: ${texts[0]}`;
	let lineStart = 0;
	for (const item of texts.slice(1)) {
		if ((text.slice(lineStart).split("\r\n").pop() ?? "").length + 1 + item.length > LINE) {
			text += "\r\n";
			lineStart = text.length;
		}
		text += " " + item;
	}
	return [text];
}
var HEADER_LINE = /^[A-Za-z][A-Za-z0-9-]*:/;
function keptTransportHeaders(block) {
	if (!block) return [];
	const lines = block.replace(/\r?\n[ \t]+/g, " ").split(/\r?\n/).filter((l) => l.trim() !== "" && !/^microsoft mail internet headers version/i.test(l));
	if (lines.length === 0 || lines.some((l) => !HEADER_LINE.test(l))) return [];
	const nameOf = (l) => l.slice(0, l.indexOf(":")).toLowerCase();
	const names = lines.map(nameOf);
	if (!names.includes("received") && !names.includes("message-id")) return [];
	if (lines.some((l, i) => names[i] === "received" && !/;\s*\S/.test(l))) return [];
	if (names.filter((n) => n === "date").length > 1) return [];
	return lines.filter((_, i) => !isOwnHeader(names[i])).map((l) => {
		const colon = l.indexOf(":");
		return foldHeader(l.slice(0, colon), l.slice(colon + 1).trim().replace(/[^\x20-\x7e]/g, "?"));
	});
}
var isOwnHeader = (name) => name.startsWith("content-") || name.startsWith("x-korvanta-") || OWN_HEADERS.has(name);
function idHeader(name, id) {
	const trimmed = id.trim();
	if (!trimmed.includes("@")) return [];
	return [`${name}: ${trimmed.startsWith("<") ? trimmed : `<${trimmed}>`}`];
}
var bracketed = (id) => id.startsWith("<") ? id : `<${id}>`;
var isInline = (a, lowerHtml) => !("message" in a) && !!a.contentId && lowerHtml.includes("cid:" + a.contentId.replace(/[<>]/g, "").toLowerCase());
function attachmentPart(depth, attachment, inline) {
	let name = attachment.name;
	if ("message" in attachment) {
		name = name || (attachment.message.subject || "message") + ".eml";
		if (!/\.eml$/i.test(name)) name += ".eml";
	} else name = name || "attachment";
	const disposition = `${inline ? "inline" : "attachment"}; ${mimeParameter("filename", name)}`;
	if ("message" in attachment) {
		const message = attachment.message;
		return {
			headers: [
				"Content-Type: message/rfc822",
				"Content-Transfer-Encoding: 7bit",
				"Content-Disposition: " + disposition
			],
			body: () => buildEml(message, depth + 1),
			multipart: false
		};
	}
	const contentId = (attachment.contentId ?? "").replace(/[<>\s]/g, "");
	const headers = [
		`Content-Type: ${mimeTypeFor(name, attachment.mimeType)}; ${mimeParameter("name", name)}`,
		"Content-Transfer-Encoding: base64",
		"Content-Disposition: " + disposition
	];
	if (contentId) headers.push(`Content-ID: <${contentId}>`);
	const data = attachment.data;
	return {
		headers,
		body: () => base64Lines(data),
		multipart: false
	};
}
var multipartOf = (depth, kind, parts) => multipartPart(kind, `=_korvanta_${depth}_${kind}`, parts);
function headerLines(item) {
	const lines = keptTransportHeaders(item.transportHeaders);
	if (item.date > 0) lines.push("Date: " + formatMailDate(item.date));
	const present = (p) => !!p && (p.address !== "" || p.name !== "");
	if (present(item.from)) lines.push(...addressHeader("From", [item.from]));
	if (present(item.sender)) lines.push(...addressHeader("Sender", [item.sender]));
	lines.push(...addressHeader("To", item.to), ...addressHeader("Cc", item.cc), ...addressHeader("Bcc", item.bcc));
	const subject = item.subject.replace(/[\r\n]+/g, " ");
	lines.push(foldHeader("Subject", needsEncoding(subject) ? encodeHeaderWords(subject) : subject));
	lines.push(...idHeader("Message-ID", item.messageId), ...idHeader("In-Reply-To", item.inReplyTo));
	const references = item.references.split(/\s+/).filter((s) => s !== "").map(bracketed).join(" ");
	if (references.includes("@")) lines.push(foldHeader("References", references));
	lines.push("MIME-Version: 1.0");
	return lines;
}
/** The EML text of an item as pieces; `depth` counts the attached-message levels above it. */
function* buildEml(item, depth = 0) {
	const lines = headerLines(item);
	const html = isBlank(item.html) ? null : item.html;
	let plain = null;
	if (!isBlank(item.text)) plain = item.text;
	else if (html === null) plain = !isBlank(item.rtfText) ? item.rtfText : !isBlank(item.previewText) ? item.previewText : null;
	if (html === null && isBlank(item.text) && isBlank(item.rtfText) && !isBlank(item.previewText)) lines.push("X-Korvanta-Body: preview-only");
	const lowerHtml = (html ?? "").toLowerCase();
	const inline = html === null ? [] : item.attachments.filter((a) => isInline(a, lowerHtml));
	const regular = item.attachments.filter((a) => !inline.includes(a));
	let htmlPart = html === null ? null : textPart("html", html);
	if (htmlPart && inline.length > 0) htmlPart = multipartOf(depth, "related", [htmlPart, ...inline.map((a) => attachmentPart(depth, a, true))]);
	const plainPart = plain === null ? null : textPart("plain", plain);
	let root = plainPart && htmlPart ? multipartOf(depth, "alternative", [plainPart, htmlPart]) : plainPart ?? htmlPart ?? textPart("plain", "");
	if (regular.length > 0) root = multipartOf(depth, "mixed", [root, ...regular.map((a) => attachmentPart(depth, a, false))]);
	yield lines.join("\r\n") + "\r\n";
	yield* writePart(root);
	if (!root.multipart) yield "\r\n";
}
/** The UTF-8 bytes of an item's EML, cut to exactly `limit` bytes when longer. */
function emlBytes(item, limit) {
	const bytes = collectPieces(buildEml(item), limit ?? 1e400);
	if (limit !== void 0 && bytes.length > limit) return {
		bytes: bytes.slice(0, limit),
		truncated: true
	};
	return {
		bytes,
		truncated: false
	};
}
/** The item's generated EML, at most `maxBytes` long. */
function toRawMessage(item, maxBytes) {
	nameAttachments(item.attachments);
	const { bytes, truncated } = emlBytes(item, maxBytes);
	return {
		bytes,
		truncated,
		generated: true
	};
}
var listEntry = (p) => ({
	name: p.name === p.address ? "" : p.name,
	address: p.address
});
/** The item as the reading pane shows it, over the summary the store listed. */
function toViewerMessage(item, summary) {
	const html = isBlank(item.html) ? void 0 : item.html;
	let text = isBlank(item.text) ? void 0 : item.text;
	let bodyNote;
	if (html === void 0 && text === void 0) {
		if (!isBlank(item.rtfText)) [text, bodyNote] = [item.rtfText, "rtf"];
		else if (!isBlank(item.previewText)) [text, bodyNote] = [item.previewText, "preview"];
	}
	nameAttachments(item.attachments);
	const lowerHtml = (html ?? "").toLowerCase();
	const attachments = item.attachments.map((a) => {
		const data = "message" in a ? emlBytes(a.message).bytes : a.data;
		const contentId = "message" in a ? void 0 : a.contentId?.replace(/^</, "").replace(/>$/, "");
		return {
			name: a.name,
			mimeType: "message" in a ? "message/rfc822" : mimeTypeFor(a.name, a.mimeType),
			data,
			size: data.length,
			...contentId ? { contentId } : {},
			inline: !!contentId && lowerHtml.includes("cid:" + contentId.toLowerCase())
		};
	});
	const header = { ...summary };
	if (!header.from && item.from) header.from = personLabel(item.from);
	if (!header.fromAddress && item.from) header.fromAddress = item.from.address;
	if (!header.subject) header.subject = item.subject;
	if (!header.date) header.date = item.date;
	header.maybeAttachments = summary.maybeAttachments || attachments.length > 0;
	return {
		header,
		fromList: item.from ? [listEntry(item.from)] : [],
		toList: item.to.map(listEntry),
		ccList: item.cc.map(listEntry),
		...bodyNote ? { bodyNote } : {},
		...html !== void 0 ? { html } : {},
		...text !== void 0 ? { text } : {},
		attachments
	};
}
export { safeFileName as a, toRawMessage as c, personLabel as i, toViewerMessage as l, isItemFolderClass as n, splitDisplayNames as o, isMailClass as r, summarizeNames as s, cleanSubject as t };
