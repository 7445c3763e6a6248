// Messages prepared for printing: one document of up to 50 messages, with each body isolated or
// scoped, and a bounded cache of prepared messages.
import { BODY_FONT, contentPolicy, escapeHtml } from "./frameDocument";
import { replaceElements } from "../../mailfiles/mime/htmlScan";

export interface PrintItem {
  subject: string;
  meta: [string, string][];
  attachments: { name: string; size: string }[];
  bodyHtml: string;
}

export interface PrintLabels {
  locale: string;
  /** "Attachments". */
  attachments: string;
}

const READING_RULES =
  "img{max-width:100%;height:auto}table{max-width:100%}" +
  `pre,.mv-plain{white-space:pre-wrap;font-family:${BODY_FONT}}a{color:#0948e1}blockquote{border-left:3px solid #ccd}`;

const PRINT_STYLE = [
  "@page{margin:15mm 14mm}",
  "*{box-sizing:border-box}",
  ":root{color-scheme:light}",
  `body{margin:0;background:#fff;color:#111;font:11.5pt/1.5 ${BODY_FONT}}`,
  ".mv-msg{break-after:page}.mv-msg:last-child{break-after:auto}",
  ".mv-head{break-inside:avoid;break-after:avoid}",
  ".mv-subject{font-size:18pt;font-weight:800;line-height:1.2;margin:0}",
  ".mv-meta{display:grid;grid-template-columns:auto 1fr;gap:3px 16px;font-size:11pt;margin:12px 0 0}",
  ".mv-meta dt{color:#364577}.mv-meta dd{margin:0}",
  ".mv-att{margin-top:14px;padding-top:12px;border-top:3px dotted #b8bfd6}",
  ".mv-att-title{font-size:10.5pt;font-weight:bold;color:#364577;margin:0 0 6px}",
  ".mv-att ul{display:flex;flex-wrap:wrap;gap:6px;list-style:none;margin:0;padding:0}",
  ".mv-att li{border:2px solid #c7cce0;border-radius:6px;padding:2px 8px;break-inside:avoid}",
  ".mv-att span{font-size:10pt;color:#364577;margin-left:6px}",
  ".mv-body{margin-top:14px}",
].join("");

const scopedRules = () => READING_RULES.replace(/(^|})([^{}]+)\{/g, (_m, end: string, selectors: string) =>
  `${end}${selectors.split(",").map((s) => `.mv-body ${s.trim()}`).join(",")}{`);

function bodyOf(item: PrintItem, isolate: boolean): string {
  if (!isolate) return replaceElements(item.bodyHtml, ["style"], "", { startTagEnds: false, openToEnd: false });
  const style = `<style>:host{font:11.5pt/1.5 ${BODY_FONT}}${READING_RULES}</style>`;
  return `<template shadowrootmode="open">${style}${item.bodyHtml.replace(/<\/template/gi, "&lt;/template")}</template>`;
}

function article(item: PrintItem, labels: PrintLabels, isolate: boolean): string {
  const meta = item.meta.map(([label, value]) => `<dt>${escapeHtml(label)}</dt><dd>${escapeHtml(value)}</dd>`).join("");
  const attachments = item.attachments.length
    ? `<div class="mv-att"><p class="mv-att-title">${escapeHtml(`${labels.attachments} (${item.attachments.length})`)}</p><ul>` +
      item.attachments.map((a) => `<li>${escapeHtml(a.name)}<span>${escapeHtml(a.size)}</span></li>`).join("") +
      "</ul></div>"
    : "";
  return (
    `<article class="mv-msg"><div class="mv-head"><h1 class="mv-subject">${escapeHtml(item.subject)}</h1>` +
    `<dl class="mv-meta">${meta}</dl></div>${attachments}<div class="mv-body">${bodyOf(item, isolate)}</div></article>`
  );
}

export function buildPrintDocument(items: readonly PrintItem[], title: string, labels: PrintLabels, isolate: boolean): string {
  const style = PRINT_STYLE + (isolate ? "" : scopedRules());
  return (
    `<!doctype html><html lang="${escapeHtml(labels.locale)}"><head><meta charset="utf-8">` +
    `<meta http-equiv="Content-Security-Policy" content="${contentPolicy(false)}">` +
    `<meta name="referrer" content="no-referrer"><title>${escapeHtml(title)}</title><style>${style}</style></head>` +
    `<body>${items.map((item) => article(item, labels, isolate)).join("")}</body></html>`
  );
}

export const PRINT_CACHE_CHARS = 40_000_000;

/** Prepared print items by message id, least recently used first, bounded by their body sizes. */
export class PrintCache {
  private readonly items = new Map<number, PrintItem>();
  private chars = 0;

  constructor(private readonly limit = PRINT_CACHE_CHARS) {}

  get(id: number): PrintItem | undefined {
    const item = this.items.get(id);
    if (item) {
      this.items.delete(id);
      this.items.set(id, item);
    }
    return item;
  }

  set(id: number, item: PrintItem): void {
    this.delete(id);
    if (item.bodyHtml.length > this.limit) return;
    this.items.set(id, item);
    this.chars += item.bodyHtml.length;
    for (const oldest of this.items.keys()) {
      if (this.chars <= this.limit) break;
      this.delete(oldest);
    }
  }

  clear(): void {
    this.items.clear();
    this.chars = 0;
  }

  private delete(id: number): void {
    const item = this.items.get(id);
    if (!item) return;
    this.chars -= item.bodyHtml.length;
    this.items.delete(id);
  }
}
