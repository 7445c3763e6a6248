// The entry names of an OLM archive (the ZIP export of Outlook for Mac), and the item counts its
// item files declare near their start.
import { type InflateBudget, readZipEntryPrefix, type ZipEntry, type ZipSource } from "../zip/zipReader";

/** A message XML of an account or of Local; group 1 is its folder path below the messages folder. */
export const OLM_MESSAGE_ENTRY = /^(?:accounts\/[^/]+|local)\/com\.microsoft\.__messages\/(?:(.*)\/)?message_[^/]*\.xml$/i;

/** A contacts, calendar, tasks or notes file; group 1 is its name word. */
export const OLM_ITEM_FILE = /(?:^|\/)(calendar|contacts|tasks|notes)\.xml$/i;

const PEEK = 4_096;
const ELEMENT_COUNT = /^elementCount\s*=\s*"(\d+)"/;
const isSpace = (c: string) => /\s/.test(c);

/**
 * The value of the first attribute elementCount="digits" inside a tag (after its "<", before its ">"),
 * found in one pass (`/<[^>]*?\selementCount\s*=\s*"(\d+)"/` backtracks quadratically on many "<").
 */
export function elementCount(text: string): number {
  let inTag = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === "<") inTag = true;
    else if (c === ">") inTag = false;
    else if (inTag && isSpace(c) && text.startsWith("elementCount", i + 1)) {
      const count = ELEMENT_COUNT.exec(text.slice(i + 1, i + 1 + PEEK));
      if (count) return Number(count[1]);
    }
  }
  return 0;
}

/** The elementCount of the first element that carries one in the entry's first 4,096 bytes; 0 when none can be read. */
export async function declaredItemCount(source: ZipSource, entry: ZipEntry, budget?: InflateBudget): Promise<number> {
  const head = await readZipEntryPrefix(source, entry, PEEK, undefined, budget).catch(() => undefined);
  return head ? elementCount(new TextDecoder().decode(head)) : 0;
}

const OLM_ITEMS = /^(?:accounts\/[^/]+|local)\/.*(?:calendar|contacts|tasks|notes)\.xml$/i;

/** Whether ZIP entry names are those of an OLM export. */
export function isOlmNames(names: string[]): boolean {
  return names.some(
    (n) => n.includes("com.microsoft.__Messages/") || n.includes("com.microsoft.__Attachments/") || OLM_ITEMS.test(n),
  );
}
