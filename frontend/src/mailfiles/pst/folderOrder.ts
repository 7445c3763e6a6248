// The order sibling folders are shown in: by their names as the user's language sorts them, numbers
// by their value ("Folder 9" before "Folder 10"), case and accents aside.

let siblingCollator: Intl.Collator | undefined;
/** Made once and only for siblings to sort: making one is slow. */
const folderCollator = () => (siblingCollator ??= new Intl.Collator(undefined, { numeric: true, sensitivity: "base" }));

/** The most digits a number at the end of a name has to be compared here by its value: beyond, the collator decides. */
const MAX_DIGITS = 15;

const isDigit = (code: number) => code >= 0x30 && code <= 0x39;

/**
 * The order of two names that are the same up to a number at the end of each ("Folder 9", "Folder 10"),
 * as the collator gives it, without asking it: it weighs the same text the same, and digits by the
 * value they write. Null for any other pair of names.
 */
export function numberedOrder(a: string, b: string): number | null {
  let same = 0;
  const shorter = Math.min(a.length, b.length);
  while (same < shorter && a.charCodeAt(same) === b.charCodeAt(same)) same++;
  // the number starts where the digits they share before the first difference start
  while (same > 0 && isDigit(a.charCodeAt(same - 1))) same--;
  const [left, right] = [numberFrom(a, same), numberFrom(b, same)];
  return left < 0 || right < 0 ? null : Math.sign(left - right);
}

/** The value of the digits a text ends with from `from` on, when nothing else follows and they are few enough; else -1. */
function numberFrom(text: string, from: number): number {
  if (text.length === from || text.length - from > MAX_DIGITS) return -1;
  let value = 0;
  for (let i = from; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (!isDigit(code)) return -1;
    value = 10 * value + code - 0x30;
  }
  return value;
}

/** The collator's order of two sibling folders' names. */
export const compareFolderNames = (a: string, b: string): number => numberedOrder(a, b) ?? folderCollator().compare(a, b);

/** The places of sibling folders' names in the order of the names (equal ones as they come); null when they are in order already. */
export function nameOrder(names: readonly string[], length = names.length): number[] | null {
  let sorted = true;
  for (let i = 1; i < length && sorted; i++) sorted = compareFolderNames(names[i - 1], names[i]) <= 0;
  return sorted ? null : Array.from({ length }, (_, i) => i).sort((a, b) => compareFolderNames(names[a], names[b]));
}
