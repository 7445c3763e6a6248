// The elements of an OLM message's XML that the reader takes: the message inside "emails", the first
// of each of its text fields and address and attachment lists, and in the lists the addresses and
// attachments that name something. The message is parsed with only these kept.
import type { XmlFilter } from "./olmXml";

const TEXTS = [
  "OPFMessageCopySubject", "OPFMessageCopyThreadTopic", "OPFMessageCopyBody", "OPFMessageCopyHTMLBody",
  "OPFMessageGetHasHTML", "OPFMessageCopyPreview", "OPFMessageCopySentTime", "OPFMessageCopyReceivedTime",
  "OPFMessageCopyDisplayTo", "OPFMessageCopyMessageID", "OPFMessageCopyInReplyTo", "OPFMessageCopyReferences",
  "OPFMessageCopyMeetingData",
];

/** Each list and the element it holds. */
const LISTS: Record<string, string> = {
  OPFMessageCopyFromAddresses: "emailAddress", OPFMessageCopySenderAddress: "emailAddress",
  OPFMessageCopyToAddresses: "emailAddress", OPFMessageCopyCCAddresses: "emailAddress",
  OPFMessageCopyBCCAddresses: "emailAddress", OPFMessageCopyAttachmentList: "messageAttachment",
};

/** The attributes of which a list's element needs one not blank to count. */
const ITEM_ATTRIBUTES: Record<string, string[]> = {
  emailAddress: ["OPFContactEmailAddressAddress", "OPFContactEmailAddressName"],
  messageAttachment: ["OPFAttachmentURL"],
};

const FIELDS = new Set([...TEXTS, ...Object.keys(LISTS)]);

export const OLM_MESSAGE_ELEMENTS: XmlFilter = {
  name(name, parent) {
    if (parent.name === "#document") return name === "emails" && parent.children.length === 0;
    if (parent.name === "emails") return name === "email" && parent.children.length === 0;
    if (parent.name === "email") return FIELDS.has(name) && !parent.children.some((c) => c.name === name);
    return LISTS[parent.name] === name;
  },
  element(node) {
    const needed = ITEM_ATTRIBUTES[node.name];
    return !needed || needed.some((name) => (node.attrs.get(name) ?? "").trim() !== "");
  },
};
