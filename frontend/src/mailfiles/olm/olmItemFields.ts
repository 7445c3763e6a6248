// How the item elements of an OLM archive read: texts, flags, times, dates, people and categories,
// and the item elements found in an item file's text.
import { olmTime } from "./olmFields";
import type { XmlNode } from "./olmXml";
import { dateOnly, looksLikeAddress } from "../outlook/itemText";
import type { EventPerson } from "../outlook/itemRecords";

export const cleaned = (text: string | undefined) => (text ?? "").replaceAll("\0", "").trim();

export function flagOf(text: string | undefined): boolean | undefined {
  const value = cleaned(text);
  if (value === "" || !Number.isFinite(Number(value))) return undefined;
  return Number(value) > 0;
}

export const timeOf = (text: string | undefined) => olmTime(cleaned(text));

const PLAIN_DATE = /^(\d{4})-\d{2}-\d{2}$/;

/** A date text kept as it stands, else the date of an OLM time. */
export function dateOf(text: string | undefined): string | undefined {
  const value = cleaned(text);
  const plain = PLAIN_DATE.exec(value);
  if (plain) return Number(plain[1]) >= 1602 && Number(plain[1]) <= 3999 ? value : undefined;
  const time = timeOf(value);
  return time > 0 ? dateOnly(time) : undefined;
}

/** "Name <address>": the text before the last "<" (on one line) and the text inside the closing brackets. */
function bracketedAddress(value: string): { name: string; address: string } | null {
  const open = value.lastIndexOf("<");
  if (open < 0 || value.indexOf(">", open) !== value.length - 1) return null;
  const name = value.slice(0, open).trimEnd();
  return /[\n\r\u2028\u2029]/.test(name) ? null : { name, address: value.slice(open + 1, -1) };
}

export function personOf(text: string | undefined): EventPerson | undefined {
  const value = cleaned(text);
  const bracketed = bracketedAddress(value);
  let name: string | undefined;
  let address: string | undefined;
  if (bracketed) {
    name = bracketed.name.replace(/^"(.*)"$/, "$1").trim();
    address = bracketed.address.trim();
  } else if (looksLikeAddress(value)) address = value;
  else name = value;
  const person: EventPerson = {};
  if (name) person.name = name;
  if (address && looksLikeAddress(address)) person.address = address.trim();
  return person.name || person.address ? person : undefined;
}

function categoryParts(node: XmlNode): string[] {
  const named = [...node.attrs].find(([name]) => name.toLowerCase().includes("name"));
  return named ? [named[1]] : node.text.split(/[;,]/);
}

export function categoriesOf(element: XmlNode, list: string[]): string[] {
  const out: string[] = [];
  for (const child of element.children) {
    if (!child.name.toLowerCase().includes("categor")) continue;
    for (const node of child.children.length > 0 ? child.children : [child]) {
      for (const raw of categoryParts(node)) {
        let part = cleaned(raw);
        if (/^\d+$/.test(part) && list[Number(part)]) part = list[Number(part)]!;
        if (part !== "" && !out.includes(part)) out.push(part);
      }
    }
  }
  return out;
}

const NAME = /^[A-Za-z_][A-Za-z0-9_.:-]*/;

/** The names of the first two elements of an item file: its root and its item. */
export function itemElementName(text: string): { root: string; item: string } | null {
  const names: string[] = [];
  let at = text.startsWith("\ufeff") ? 1 : 0;
  while (names.length < 2) {
    const lt = text.indexOf("<", at);
    if (lt < 0) return null;
    const rest = text.slice(lt + 1, lt + 2);
    if (rest === "?" || rest === "!") {
      at = skipMarkup(text, lt);
      continue;
    }
    const name = NAME.exec(text.slice(lt + 1, lt + 200));
    if (!name) return null;
    names.push(name[0]);
    at = lt + 1;
  }
  return { root: names[0]!, item: names[1]! };
}

function skipMarkup(text: string, lt: number): number {
  if (text.startsWith("<!--", lt) || text.startsWith("<?", lt)) {
    const close = text[lt + 1] === "?" ? "?>" : "-->";
    const end = text.indexOf(close, lt);
    return end < 0 ? text.length : end + close.length;
  }
  let depth = 0;
  for (let i = lt + 2; i < text.length; i++) {
    if (text[i] === "[") depth++;
    else if (text[i] === "]") depth--;
    else if (text[i] === ">" && depth <= 0) return i + 1;
  }
  return text.length;
}

/** The texts of every item element, in order. */
export function itemTexts(text: string, item: string): string[] {
  const texts: string[] = [];
  const open = `<${item}`;
  const close = `</${item}>`;
  for (let at = text.indexOf(open); at >= 0; at = text.indexOf(open, at)) {
    const next = text[at + open.length];
    if (next !== " " && next !== ">" && next !== "/") {
      at += open.length;
      continue;
    }
    const tagEnd = text.indexOf(">", at);
    if (tagEnd > 0 && text[tagEnd - 1] === "/") {
      texts.push(text.slice(at, tagEnd + 1));
      at = tagEnd + 1;
      continue;
    }
    const end = text.indexOf(close, at);
    if (end < 0) {
      texts.push(text.slice(at));
      break;
    }
    texts.push(text.slice(at, end + close.length));
    at = end + close.length;
  }
  return texts;
}
