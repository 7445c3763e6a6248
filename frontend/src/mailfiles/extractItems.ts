// The extract mode's reading, run in the explorer's worker: recognises a PST, OST or OLM file, reads its
// items with the matching reader (loaded on first use) and answers the records with sorted events and
// the warnings.
import { readBytes, type MailFile } from "./bytes/mailFile";
import { checkPstHeader } from "./pst/pstHeader";
import { recognise } from "./recognise";
import { ExtractError, warningsOf, type ExtractedItems, type ExtractOptions, type ExtractResult } from "./outlook/itemRecords";

type Format = ExtractResult["file"]["format"];

/** The Outlook format of a file, or the extract error of a file of another (or of a PST it cannot read). */
function outlookFormat(name: string, head: Uint8Array): Format {
  const format = recognise(name, head);
  if (format === "pst" || format === "ost") {
    const finding = checkPstHeader(head);
    if (finding) throw new ExtractError(finding);
    return format;
  }
  if (format === "olm") return format;
  throw new ExtractError("read");
}

const failureOf = (error: unknown, signal?: AbortSignal) =>
  error instanceof ExtractError ? error : signal?.aborted ? new ExtractError("aborted") : new ExtractError("read", String((error as Error)?.message ?? error));

/** The contacts, events, tasks and notes of an Outlook file. Fails only with `ExtractError`. */
export async function extractItems(file: Pick<MailFile, "name" | "size" | "slice">, options: ExtractOptions = {}): Promise<ExtractResult> {
  const { signal, onProgress } = options;
  const check = () => {
    if (signal?.aborted) throw new ExtractError("aborted");
  };
  check();
  onProgress?.({ phase: "open", done: 0, total: 1 });
  let format: Format;
  try {
    format = outlookFormat(file.name, await readBytes(file, 0, Math.min(file.size, 4096)));
  } catch (error) {
    throw failureOf(error, signal);
  }
  check();
  let items: ExtractedItems;
  try {
    items =
      format === "olm"
        ? await (await import("./olm/olmItems")).readOlmItems(file, options)
        : await (await import("./pst/pstNonMailItems")).readPstItems(file, options);
  } catch (error) {
    throw failureOf(error, signal);
  }
  check();
  const collator = new Intl.Collator();
  items.events.sort((a, b) => (a.start < b.start ? -1 : a.start > b.start ? 1 : collator.compare(a.summary, b.summary)));
  const nameless = items.contacts.filter((c) => c.displayName === "").length;
  const warnings = [...items.warnings, ...warningsOf([["contacts-without-name", nameless]])];
  const n = items.contacts.length + items.events.length + items.tasks.length + items.notes.length;
  onProgress?.({ phase: "done", done: n, total: n });
  return {
    file: { name: file.name, size: file.size, format },
    counts: { messages: items.messages, contacts: items.contacts.length, events: items.events.length, tasks: items.tasks.length, notes: items.notes.length },
    contacts: items.contacts,
    events: items.events,
    tasks: items.tasks,
    notes: items.notes,
    warnings,
  };
}
