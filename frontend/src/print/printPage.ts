// The print page: it takes the document waiting for it, puts it in its own place and lays a bar
// with a print and a close button over its top. Nothing is printed until the user asks.
import { type PrintLanguage, type PrintTexts, printTexts } from "./printTexts";

export interface PrintDocument {
  html: string;
  title: string;
}

/** What the page works with; the program's window gives the real one. */
export interface PrintEnvironment {
  doc: Document;
  language: PrintLanguage;
  css: string;
  takeDocument(): Promise<PrintDocument | null>;
  onNewDocument(handler: () => void): Promise<unknown>;
  /** Calls back with the language whenever the user chooses another one. */
  onLanguage(handler: (language: PrintLanguage) => void): void;
  print(): Promise<unknown>;
  close(): Promise<unknown>;
}

const fonts = 'system-ui, -apple-system, "Segoe UI", Roboto, "PingFang SC", "Microsoft YaHei", sans-serif';

/**
 * The bar's style; it and the status paragraph never reach the paper. On the screen the document keeps the
 * paper's margins (a printed document sets its own margins for the page only), the bar spans the window.
 */
export const printBarCss = `
.ko-print-bar { position: sticky; top: 0; z-index: 2147483647; display: flex; flex-flow: row wrap;
  align-items: center; justify-content: flex-end; gap: 8px; box-sizing: border-box; margin: 0;
  padding: 10px 14px; border-bottom: 1px solid #d1d5db; background: #f3f4f6; color: #111827;
  font: 14px/1.2 ${fonts}; }
.ko-print-bar button { min-height: 40px; padding: 0 18px; border: 1px solid #6b7280; border-radius: 8px;
  background: #fff; color: #111827; font: inherit; font-weight: 600; cursor: pointer; }
.ko-print-bar button:hover { background: #e5e7eb; }
.ko-print-bar button.ko-print-primary { border-color: #1d4ed8; background: #2563eb; color: #fff; }
.ko-print-bar button.ko-print-primary:hover { background: #1d4ed8; }
.ko-print-bar button:focus-visible { outline: 3px solid #1d4ed8; outline-offset: 2px; }
#print-status { margin: 0; padding: 24px; color: #374151; font: 15px/1.5 ${fonts}; }
@media screen { body { padding: 0 14mm 15mm; } .ko-print-bar { margin: 0 -14mm 15mm; } }
@media print { .ko-print-bar, #print-status { display: none !important; } }
`;

/** The answer of `print_take_document` as a document, or null. */
export function asPrintDocument(answer: unknown): PrintDocument | null {
  if (typeof answer !== "object" || answer === null) return null;
  const { html, title } = answer as { html?: unknown; title?: unknown };
  if (typeof html !== "string") return null;
  return { html, title: typeof title === "string" ? title : "" };
}

function later(action: () => Promise<unknown>): void {
  setTimeout(() => {
    action().catch(() => undefined);
  }, 0);
}

/** The bar's and the status line's texts are kept by their keys and written anew in `language`. */
export function wordPrintPage(doc: Document, language: PrintLanguage): void {
  const texts = printTexts[language];
  for (const element of doc.querySelectorAll<HTMLElement>(".ko-print-bar [data-text], #print-status[data-text]")) {
    element.textContent = texts[element.dataset.text as keyof PrintTexts] ?? "";
  }
  doc.querySelector(".ko-print-bar")?.setAttribute("aria-label", texts.bar);
}

function showText(element: HTMLElement, key: keyof PrintTexts, language: PrintLanguage): void {
  element.dataset.text = key;
  element.textContent = printTexts[language][key];
}

/** Adds the style and the bar at the start of the body: the print button only when asked. */
export function addPrintBar(env: PrintEnvironment, withPrint: boolean): void {
  const { doc } = env;
  const style = doc.createElement("style");
  style.textContent = env.css;
  doc.head.appendChild(style);
  const bar = doc.createElement("div");
  bar.className = "ko-print-bar";
  bar.setAttribute("role", "toolbar");
  bar.setAttribute("aria-label", printTexts[env.language].bar);
  const button = (key: keyof PrintTexts, action: () => Promise<unknown>, className?: string) => {
    const element = doc.createElement("button");
    element.type = "button";
    showText(element, key, env.language);
    if (className) element.className = className;
    element.addEventListener("click", () => later(action));
    bar.appendChild(element);
  };
  if (withPrint) button("print", () => env.print(), "ko-print-primary");
  button("close", () => env.close());
  doc.body.insertBefore(bar, doc.body.firstChild);
}

/**
 * The document parsed with its declarative shadow roots where the page can (a DOMParser leaves their
 * templates inert, so isolated message bodies would not be drawn); adopting it keeps them.
 */
function parseDocument(html: string): Document {
  if (typeof Document.parseHTMLUnsafe === "function") return Document.parseHTMLUnsafe(html);
  return new DOMParser().parseFromString(html, "text/html");
}

/**
 * Puts the document in the page's place, with its title and a fresh bar. The parsed document's
 * root replaces the page's own: writing the page anew (document.open) would also drop the
 * window's message listeners through which the program answers the page's calls.
 */
export function showDocument(env: PrintEnvironment, document: PrintDocument): void {
  const { doc } = env;
  const root = doc.adoptNode(parseDocument(document.html).documentElement);
  doc.documentElement.remove();
  doc.appendChild(root);
  doc.title = document.title.trim() || "Korvanta";
  addPrintBar(env, true);
}

/** Runs the page: the listener for later documents, the first fetch, else the empty view. */
export async function runPrintPage(env: PrintEnvironment): Promise<void> {
  const { doc } = env;
  doc.documentElement.lang = env.language;
  env.onLanguage((language) => {
    env.language = language; // the bar of a later document is worded in it too
    wordPrintPage(doc, language);
  });
  let shown = false;
  const takeAndShow = async () => {
    const document = await env.takeDocument().catch(() => null);
    if (!document) return false;
    shown = true;
    showDocument(env, document);
    return true;
  };
  await env.onNewDocument(() => void takeAndShow().catch(() => undefined)).catch(() => undefined);
  const status = doc.getElementById("print-status");
  if (status) showText(status, "loading", env.language);
  if ((await takeAndShow()) || shown) return;
  if (status) showText(status, "empty", env.language);
  addPrintBar(env, false);
}
