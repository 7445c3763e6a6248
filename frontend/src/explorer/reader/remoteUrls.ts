// Whether a value a message gives as an address makes the browser fetch from elsewhere, decided by reading
// it as the browser's URL parser does: outer blanks and control characters dropped, tabs and line breaks
// ignored anywhere, backslashes read as slashes, and a missing "//" after "http:" or "https:" supplied.

const TAB_OR_NEWLINE = /[\t\n\r]/g;
// An address without a scheme that names a host takes the scheme of the document it stands in.
const SCHEME_RELATIVE = /^[\\/]{2}/;
const IMAGE_DATA = /^image\//i;

/** The value without outer blanks and control characters (U+0000 to U+0020) and without tabs and line breaks. */
function cleaned(value: string): string {
  let start = 0;
  let end = value.length;
  while (start < end && value.charCodeAt(start) <= 0x20) start++;
  while (end > start && value.charCodeAt(end - 1) <= 0x20) end--;
  return value.slice(start, end).replace(TAB_OR_NEWLINE, "");
}

function parsed(value: string): URL | null {
  const text = cleaned(value);
  if (text === "") return null;
  try {
    return SCHEME_RELATIVE.test(text) ? new URL(text, "https://scheme-relative.invalid/") : new URL(text, "about:blank");
  } catch {
    return null; // a relative address: it names nothing outside the message
  }
}

/** The scheme of the address with its colon ("cid:"), or "" for a relative one. */
export function urlScheme(value: string): string {
  return parsed(value)?.protocol ?? "";
}

/** Remote: any address with a host, or with a scheme other than "cid:" and "data:" of an image. */
export function isRemoteUrl(value: string): boolean {
  const url = parsed(value);
  if (!url) return false;
  if (url.host !== "") return true;
  if (url.protocol === "cid:") return false;
  return !(url.protocol === "data:" && IMAGE_DATA.test(url.pathname));
}

/** A remote address as the browser reads it, with "http:" and a missing scheme turned into "https:". */
export function httpsForm(value: string): string {
  const url = parsed(value);
  if (!url) return value;
  if (url.protocol === "http:") url.protocol = "https:";
  return url.href;
}
