// The documents a message body is shown in: the reading pane's sandboxed frame, and its plain text.

export const FRAME_SANDBOX = "allow-same-origin allow-popups allow-popups-to-escape-sandbox";
export const BODY_FONT = "system-ui, -apple-system, 'Segoe UI', Roboto, sans-serif";

export function escapeHtml(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

const LINK = /https?:\/\/[^\s<>"']+/g;
/** Marks that end a sentence rather than an address. */
const TRAILING_MARKS = ".,;:!?)";

function linkify(escaped: string): string {
  return escaped.replace(LINK, (match) => {
    let end = match.length;
    while (end > 0 && TRAILING_MARKS.includes(match[end - 1])) end--;
    const url = match.slice(0, end);
    const rest = match.slice(url.length);
    return `<a href="${url}">${url}</a>${rest}`;
  });
}

/** A text body as HTML: escaped, with its web addresses as links. */
export function plainTextBlock(text: string): string {
  return `<div class="mv-plain">${linkify(escapeHtml(text))}</div>`;
}

export const contentPolicy = (remoteAllowed: boolean) =>
  `default-src 'none'; img-src data:${remoteAllowed ? " https:" : ""}; style-src 'unsafe-inline'`;

const FRAME_STYLE = [
  ":root{color-scheme:light}",
  `body{margin:0;padding:18px 22px;background:#fff;color:#111;font:18px/1.55 ${BODY_FONT};overflow-wrap:anywhere}`,
  "img{max-width:100%;height:auto}",
  "table{max-width:100%}",
  `pre,.mv-plain{white-space:pre-wrap;font-family:${BODY_FONT}}`,
  "a{color:#0948e1}",
  "blockquote{border-left:3px solid #ccd;margin-left:.5em;padding-left:.8em}",
  "@media print{body{padding:0}}",
].join("");

export function buildFrameDocument(bodyHtml: string, remoteAllowed: boolean): string {
  return (
    "<!doctype html><html><head><meta charset=\"utf-8\">" +
    `<meta http-equiv="Content-Security-Policy" content="${contentPolicy(remoteAllowed)}">` +
    '<meta name="referrer" content="no-referrer"><base target="_blank">' +
    `<style>${FRAME_STYLE}</style></head><body>${bodyHtml}</body></html>`
  );
}
