// The list orders of the store: by date, size, sender or subject, with one collator per locale.
import type { SortOrder } from "./protocol";

const collators = new Map<string, Intl.Collator>();

function collator(locale: string | undefined): Intl.Collator {
  const key = locale ?? "";
  let found = collators.get(key);
  if (!found) {
    try {
      found = new Intl.Collator(locale || undefined, { numeric: true, sensitivity: "accent" });
    } catch {
      found = new Intl.Collator(undefined, { numeric: true, sensitivity: "accent" });
    }
    collators.set(key, found);
  }
  return found;
}

const REPLY_PREFIXES = /^\s*(?:(?:re|aw|antw|fwd|fw|wg|tr|rv|sv|vs|enc)(?:\[\d+\])?\s*:\s*)+/i;

/** The subject without its reply and forward prefixes, for sorting. */
export function subjectKey(subject: string): string {
  return subject.replace(REPLY_PREFIXES, "").trim();
}

/** The fields of a message that the orders read, by its id. */
export interface OrderFields {
  date(id: number): number;
  size(id: number): number;
  from(id: number): string;
  fromAddress(id: number): string;
  subject(id: number): string;
}

/** Compares two messages by their ids. */
export type Compare = (a: number, b: number) => number;

/** The comparison of an order (date-desc when none is given). */
export function comparison(sort: SortOrder | undefined, locale: string | undefined, f: OrderFields): Compare {
  const newestFirst: Compare = (a, b) => f.date(b) - f.date(a) || b - a;
  switch (sort) {
    case "date-asc":
      return (a, b) => f.date(a) - f.date(b) || a - b;
    case "size-desc":
      return (a, b) => f.size(b) - f.size(a) || newestFirst(a, b);
    case "size-asc":
      return (a, b) => f.size(a) - f.size(b) || newestFirst(a, b);
    case "from-asc":
      return byKey((id) => (f.from(id) || f.fromAddress(id)).trim(), locale, newestFirst);
    case "subject-asc":
      return byKey((id) => subjectKey(f.subject(id)), locale, newestFirst);
    default:
      return newestFirst;
  }
}

function byKey(key: (id: number) => string, locale: string | undefined, then: Compare): Compare {
  const c = collator(locale);
  const keys = new Map<number, string>();
  const keyOf = (id: number) => {
    let k = keys.get(id);
    if (k === undefined) keys.set(id, (k = key(id)));
    return k;
  };
  return (a, b) => {
    const ka = keyOf(a);
    const kb = keyOf(b);
    if (ka === "" || kb === "") return (ka === "" ? 1 : 0) - (kb === "" ? 1 : 0) || then(a, b);
    return c.compare(ka, kb) || then(a, b);
  };
}
