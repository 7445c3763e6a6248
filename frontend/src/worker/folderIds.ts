// A folder's id as the page knows it: "f" and the folder's number. The worker keeps the numbers; the
// text is made where a folder or a message goes to the page, and read where the page names a folder.

export const folderIdText = (n: number): string => `f${n}`;

/** The number of a folder id the page named, or 0 (no folder's) for any other text. */
export function folderNumber(id: string): number {
  if (id.length < 2 || id.charCodeAt(0) !== 0x66) return 0;
  const n = Number(id.slice(1));
  return Number.isSafeInteger(n) && n > 0 && folderIdText(n) === id ? n : 0;
}
