// How the fields of an OLM message read: times, flags, bodies, previews, attachment names and addresses.
import type { OutlookPerson } from "../outlook/outlookItem";
import type { XmlNode } from "./olmXml";

const ZONED = /(Z|[+-]\d{2}:?\d{2})$/;

/** An ISO 8601 date-time in milliseconds; a time without zone is UTC; 0 when empty or unreadable. */
export function olmTime(text: string): number {
  const trimmed = text.trim();
  if (trimmed === "") return 0;
  const value = Date.parse(ZONED.test(trimmed) ? trimmed : `${trimmed}Z`);
  return Number.isFinite(value) && value > 0 ? value : 0;
}

export function olmFlag(text: string): boolean | undefined {
  const trimmed = text.trim();
  if (trimmed === "") return undefined;
  const value = Number(trimmed);
  return Number.isFinite(value) ? value > 0 : undefined;
}

const HTML_TAG = /<\s*(!doctype\s+html|html|head|body|div|p|br|table|span|font|meta|style|ul|ol|li|h[1-6]|a\s|img)\b/i;

const isBlank = (text: string) => text.trim() === "";

function countsAsHtml(value: string, htmlFlag: boolean | undefined): boolean {
  if (isBlank(value)) return false;
  // Every tag begins with "<": a text without one is not searched for tags.
  if (!value.includes("<")) return false;
  return htmlFlag === true || HTML_TAG.test(value);
}

export function olmBodies(text: string, html: string, htmlFlag: boolean | undefined): { html: string; text: string } {
  if (countsAsHtml(html, htmlFlag)) {
    const plain = text !== "" && text !== html && !countsAsHtml(text, htmlFlag) ? text : "";
    return { html, text: plain };
  }
  if (countsAsHtml(text, htmlFlag) && isBlank(html)) return { html: text, text: "" };
  return { html: "", text: isBlank(text) ? html : text };
}

const INVISIBLE = "\u00a0\u00ad\u034f\u2000-\u200d\u2028\u2029\u202f\u205f\u2060\u3000\ufeff";
const INVISIBLE_RUN = new RegExp(`[${INVISIBLE} \\t]{2,}`, "g");
const EDGES = new RegExp(`^[${INVISIBLE} \\t]+|[${INVISIBLE} \\t]+$`, "g");

export function olmPreview(text: string): string {
  return text
    .replace(INVISIBLE_RUN, " ")
    .split(/\r\n|\r|\n/)
    .map((line) => line.replace(EDGES, ""))
    .join("\n")
    .replace(/\n{3,}/g, "\n\n")
    .trim();
}

const EXTENSION = /^[A-Za-z0-9]{1,8}$/;
const HAS_EXTENSION = /\.[A-Za-z0-9]{1,8}$/;

export function olmAttachmentName(name: string, extension: string, url: string): string {
  const n = name.trim() || (url.split("/").pop() ?? "");
  const e = extension.trim().replace(/^\./, "");
  return n !== "" && EXTENSION.test(e) && !HAS_EXTENSION.test(n) ? `${n}.${e}` : n;
}

const ADDRESS = /^[^\s<>@]+@[^\s<>@]+$/;

/** The people of an address list element, in order. */
export function olmAddresses(element: XmlNode | undefined): OutlookPerson[] {
  const people: OutlookPerson[] = [];
  for (const child of element?.children ?? []) {
    if (child.name !== "emailAddress") continue;
    const address = (child.attrs.get("OPFContactEmailAddressAddress") ?? "").trim();
    const name = (child.attrs.get("OPFContactEmailAddressName") ?? "").trim();
    if (address === "" && name === "") continue;
    people.push({ name: name || address, address: ADDRESS.test(address) ? address : "" });
  }
  return people;
}
