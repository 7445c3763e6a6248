// EML and MBOX messages loaded for reading through the MIME parser.
import PostalMime, { type Address } from "postal-mime";
import { Base64Decoding } from "./base64Decoding";
import { bareContentId } from "./mailHeaders";
import type { LoadedMessage, MailAddress, MessageAttachment, MessageSummary } from "./mailMessage";

const encoder = new TextEncoder();

interface PartNode {
  contentType: { parsed: { value: string } };
  contentDisposition: { parsed: { value: string } };
}

/** The MIME parser, with a part whose type is "text" without a subtype read as text/plain (RFC 2045 §5.2
 * leaves such a header to its default), not as an attachment. */
class MimeParser extends PostalMime {
  isInlineTextNode(node: PartNode): boolean {
    if (node.contentType.parsed.value === "text" && node.contentDisposition.parsed.value !== "attachment") return true;
    return (PostalMime.prototype as unknown as { isInlineTextNode(node: PartNode): boolean }).isInlineTextNode.call(this, node);
  }
}

/** What the parser's MIME nodes ask of the decoder of their body. */
interface BodyDecoder {
  update(line: Uint8Array): void;
  finalize(): Promise<ArrayBuffer>;
}

/** Base64 bodies decoded a line at a time as the parser's own decoder reads them, in one pass over the bytes. */
class Base64Body implements BodyDecoder {
  private readonly decoding = new Base64Decoding();

  update(line: Uint8Array): void {
    this.decoding.update(line);
  }

  async finalize(): Promise<ArrayBuffer> {
    return this.decoding.bytes().slice().buffer;
  }
}

/**
 * The parser's MIME nodes (reached through a parser's root node, nested messages' parsers included)
 * decode base64 bodies with Base64Body: the parser's own decoder costs string work per "=", so a body
 * of padding took seconds per hundred megabytes. Left as it is when the node's shape is not the known one.
 */
function decodeBase64Bodies(): void {
  const node = Object.getPrototypeOf((new PostalMime() as unknown as { root: object }).root) as {
    setupContentDecoder?: (this: { contentDecoder: BodyDecoder }, encoding: string) => void;
  };
  const setUp = node.setupContentDecoder;
  if (typeof setUp !== "function") return;
  node.setupContentDecoder = function (encoding) {
    if (encoding === "base64") this.contentDecoder = new Base64Body();
    else setUp.call(this, encoding);
  };
}

decodeBase64Bodies();

/** The message's bytes as the parser takes them: their own buffer when they fill it, which it then does not copy. */
const parserInput = (bytes: Uint8Array) =>
  bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength && bytes.buffer instanceof ArrayBuffer ? bytes.buffer : bytes;

function flatten(list: Address[] | Address | undefined): MailAddress[] {
  const out: MailAddress[] = [];
  for (const entry of list === undefined ? [] : Array.isArray(list) ? list : [list]) {
    if (entry.group) for (const member of entry.group) out.push({ name: member.name ?? "", address: member.address ?? "" });
    else out.push({ name: entry.name ?? "", address: entry.address ?? "" });
  }
  return out;
}

function contentBytes(content: ArrayBuffer | Uint8Array | string): Uint8Array {
  if (typeof content === "string") return encoder.encode(content);
  return content instanceof Uint8Array ? content : new Uint8Array(content);
}

export async function loadMimeMessage(bytes: Uint8Array, summary: MessageSummary): Promise<LoadedMessage> {
  const email = await new MimeParser().parse(parserInput(bytes));
  const fromList = flatten(email.from);
  const attachments: MessageAttachment[] = email.attachments.map((a, i) => {
    const data = contentBytes(a.content);
    const contentId = bareContentId(a.contentId);
    const attachment: MessageAttachment = {
      name: a.filename || contentId || `attachment-${i + 1}`,
      mimeType: a.mimeType || "application/octet-stream",
      size: data.length,
      inline: a.related === true || (a.disposition === "inline" && contentId !== undefined),
      data,
    };
    if (contentId !== undefined) attachment.contentId = contentId;
    return attachment;
  });
  const header = { ...summary };
  if (!header.from) header.from = fromList[0]?.name || fromList[0]?.address || "";
  if (!header.fromAddress) header.fromAddress = fromList[0]?.address ?? "";
  if (!header.subject) header.subject = email.subject ?? "";
  if (!header.date) header.date = (email.date && Date.parse(email.date)) || 0;
  const message: LoadedMessage = {
    header,
    fromList,
    toList: flatten(email.to),
    ccList: flatten(email.cc),
    attachments,
  };
  if (email.html) message.html = email.html;
  if (email.text) message.text = email.text;
  return message;
}
