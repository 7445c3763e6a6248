// The terms of a search: how the explorer's word indexes and their queries split a text into words,
// and which of a query's terms are searched by (the search box says when some were left out).

/** A word is indexed by its first 64 characters; a longer term is checked against the words it stands for whole. */
export const MAX_WORD = 64;

const SEPARATORS = /[\r\n\p{Z}\p{P}]+/u;
// The same separators within ASCII (line ends, the blank and the punctuation marks), looked up by
// code: plain ASCII text is split by a loop over it, several times faster than by the Unicode classes.
export const ASCII_SEPARATOR = new Uint8Array(128);
for (const c of "\r\n !\"#%&'()*,-./:;?@[\\]_{}") ASCII_SEPARATOR[c.charCodeAt(0)] = 1;
export const NOT_ASCII = /[^\x00-\x7f]/;

/**
 * The lower-case words of a text, some of them maybe empty; ASCII text is lowered whole, other text
 * word by word (as final sigma needs).
 */
export function words(text: string): string[] {
  if (!NOT_ASCII.test(text)) return asciiWords(text.toLowerCase());
  return text.split(SEPARATORS).map((t) => t.toLowerCase());
}

/** The words of an ASCII text between its separators. */
function asciiWords(text: string): string[] {
  const out: string[] = [];
  let start = -1;
  for (let i = 0; i < text.length; i++) {
    if (ASCII_SEPARATOR[text.charCodeAt(i)] === 1) {
      if (start >= 0) out.push(text.slice(start, i));
      start = -1;
    } else if (start < 0) start = i;
  }
  if (start >= 0) out.push(text.slice(start));
  return out;
}

/** Splits a text into the terms both indexes and their queries use. */
export function searchTerms(text: string): string[] {
  return words(text).filter((t) => t !== "");
}

/** A query takes at most this many terms; the others are left out, and the list says so. */
export const MAX_QUERY_TERMS = 64;

/**
 * The terms a query is searched by: each once, none that another term begins with (a word that
 * begins with the longer begins with the shorter), the first MAX_QUERY_TERMS of those in the query's
 * order; and how many such terms the query has.
 */
export function queryTerms(query: string): { terms: string[]; typed: number } {
  const distinct = [...new Set(searchTerms(query))];
  const sorted = [...distinct].sort();
  const implied = new Set(sorted.filter((t, i) => i + 1 < sorted.length && sorted[i + 1].startsWith(t)));
  const wanted = distinct.filter((t) => !implied.has(t));
  return { terms: wanted.slice(0, MAX_QUERY_TERMS), typed: wanted.length };
}
