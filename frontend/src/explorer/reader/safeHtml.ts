// Mail HTML made safe to show: scripts, forms and active content removed, remote images and styles
// blocked until the user allows them, inline images taken from the message's own attachments.
import DOMPurify from "dompurify";
import { base64 } from "../../mailfiles/mime/mimeWriting";
import type { MessageAttachment } from "../../worker/protocol";
import { scanCss } from "./cssReferences";
import { httpsForm, isRemoteUrl, urlScheme } from "./remoteUrls";

export interface SanitizedHtml {
  html: string;
  /** How many remote references were removed. */
  blocked: number;
}

const FORBID_TAGS = [
  "form", "input", "button", "textarea", "select", "option", "link", "meta", "base", "iframe", "frame", "frameset",
  "object", "embed", "applet", "audio", "video", "source", "track", "script", "noscript", "template", "dialog",
];
const FORBID_ATTR = ["srcdoc", "formaction", "action", "ping", "autofocus"];
const MEDIA_ATTRS = ["src", "background", "poster"];
const SAFE_LINK = /^(https?:|mailto:|tel:|#)/i;

interface Pass {
  remoteAllowed: boolean;
  blocked: number;
}

interface Edit {
  start: number;
  end: number;
  text: string;
}

const cssString = (url: string) => `url("${url.replace(/[\\"]/g, "\\$&")}")`;
const within = (inner: { start: number; end: number }, outer: { start: number; end: number }) =>
  inner.start >= outer.start && inner.end <= outer.end;

/**
 * A style sheet or style attribute without its @font-face rules; remote references become "none" and
 * @import rules go (each counted), or, with remote content allowed, the references are read over https.
 */
function cleanCss(css: string, pass: Pass): string {
  const { references, rules } = scanCss(css);
  const dropped = rules.filter((rule) => rule.name === "font-face" || !pass.remoteAllowed);
  const edits: Edit[] = dropped.map((rule) => ({ start: rule.start, end: rule.end, text: "" }));
  pass.blocked += dropped.filter((rule) => rule.name === "import").length;
  for (const reference of references) {
    if (!isRemoteUrl(reference.url)) continue;
    const rule = dropped.find((r) => within(reference, r));
    if (rule?.name === "font-face") continue;
    if (!pass.remoteAllowed) pass.blocked++;
    if (rule) continue;
    edits.push({ ...reference, text: pass.remoteAllowed ? cssString(httpsForm(reference.url)) : "none" });
  }
  if (edits.length === 0) return css;
  edits.sort((a, b) => a.start - b.start);
  let text = "";
  let at = 0;
  for (const edit of edits) {
    text += css.slice(at, edit.start) + edit.text;
    at = edit.end;
  }
  return text + css.slice(at);
}

function cleanMedia(element: Element, pass: Pass): void {
  for (const name of MEDIA_ATTRS) {
    const value = element.getAttribute(name);
    if (value === null) continue;
    if (urlScheme(value) === "cid:") element.removeAttribute(name);
    else if (isRemoteUrl(value)) {
      if (pass.remoteAllowed) element.setAttribute(name, httpsForm(value));
      else {
        element.removeAttribute(name);
        element.setAttribute("data-blocked", "1");
        pass.blocked++;
      }
    }
  }
  const srcset = element.getAttribute("srcset");
  if (srcset === null) return;
  if (!pass.remoteAllowed) {
    element.removeAttribute("srcset");
    pass.blocked++;
    return;
  }
  const candidates = srcset.split(",").map((candidate) => {
    const [url = "", ...descriptors] = candidate.trim().split(/\s+/);
    return [isRemoteUrl(url) ? httpsForm(url) : url, ...descriptors].join(" ");
  });
  element.setAttribute("srcset", candidates.join(", "));
}

function cleanStyleAttribute(element: Element, pass: Pass): void {
  const style = element.getAttribute("style");
  if (style === null) return;
  const cleaned = cleanCss(style, pass);
  if (cleaned !== style) element.setAttribute("style", cleaned);
}

function cleanLink(element: Element): void {
  if (element.tagName !== "A") return;
  const href = element.getAttribute("href");
  if (href === null) return;
  if (!SAFE_LINK.test(href.trim())) {
    element.removeAttribute("href");
    return;
  }
  element.setAttribute("target", "_blank");
  element.setAttribute("rel", "noopener noreferrer nofollow");
}

let purifier: ReturnType<typeof DOMPurify> | undefined;
let current: Pass = { remoteAllowed: false, blocked: 0 };

function sanitizer(): ReturnType<typeof DOMPurify> {
  if (purifier) return purifier;
  purifier = DOMPurify(window);
  purifier.addHook("uponSanitizeElement", (node) => {
    if (node instanceof Element && node.tagName === "STYLE") node.textContent = cleanCss(node.textContent ?? "", current);
  });
  purifier.addHook("afterSanitizeAttributes", (node) => {
    if (!(node instanceof Element)) return;
    cleanMedia(node, current);
    cleanStyleAttribute(node, current);
    cleanLink(node);
  });
  return purifier;
}

export function sanitizeMailHtml(html: string, remoteAllowed: boolean): SanitizedHtml {
  current = { remoteAllowed, blocked: 0 };
  const root = sanitizer().sanitize(html, {
    USE_PROFILES: { html: true },
    WHOLE_DOCUMENT: true,
    RETURN_DOM: true,
    FORBID_TAGS,
    FORBID_ATTR,
    ALLOW_DATA_ATTR: false,
    ALLOW_ARIA_ATTR: false,
  }) as HTMLElement;
  const documentElement = root.ownerDocument.documentElement.contains(root) ? root.ownerDocument.documentElement : root;
  const head = documentElement.querySelector("head");
  const body = documentElement.querySelector("body") ?? documentElement;
  const styles = head ? [...head.querySelectorAll("style")].map((s) => s.outerHTML).join("") : "";
  return { html: styles + body.innerHTML, blocked: current.blocked };
}

const CID_REF = /cid:([^"'\s)>]+)/gi;

function decodeId(id: string): string {
  try {
    return decodeURIComponent(id).toLowerCase();
  } catch {
    return id.toLowerCase();
  }
}

export function resolveCidImages(html: string, attachments: readonly MessageAttachment[]): string {
  const images = new Map<string, MessageAttachment>();
  for (const a of attachments) {
    if (a.contentId && a.mimeType.toLowerCase().startsWith("image/")) images.set(a.contentId.toLowerCase(), a);
  }
  if (images.size === 0) return html;
  return html.replace(CID_REF, (whole, id: string) => {
    const image = images.get(decodeId(id));
    return image ? `data:${image.mimeType};base64,${base64(image.data)}` : whole;
  });
}
