// The PST and OST samples shipped with pst-extractor, scanned by our reader and listed by pst-extractor.
import { PSTFile, type PSTFolder, type PSTMessage } from "pst-extractor";
import { PstReader } from "../mailfiles/pst/pstReader";
import type { ScanFolder, ScanMessage } from "../mailfiles/mailReader";
import type { ListedItem } from "../mailfiles/pst/pstItems";
import { mailFixture } from "./mailFixtures";
import { type CountingFile, nodeFile } from "./nodeFile";

export const SAMPLES = "node_modules/pst-extractor/example/testdata/";
export const ENRON = SAMPLES + "enron.pst";
export const OST = SAMPLES + "pstextractortest@outlook.com.ost";
export const OST_PDF = SAMPLES + "pstextractortestpdf@outlook.com.ost";
/** A real PST whose six mail items lie in the top of its personal folders. */
export const TOP_FOLDER_ITEMS = mailFixture("top-folder-items.pst");
/** Its six subjects, as readpst lists them. */
export const TOP_FOLDER_SUBJECTS = [
  "Feature Generators",
  "Re: Feature Generators",
  "Re: init tokenizer fails: \"Bad type in putfield/putstatic\"",
  "[WEBINAR] - \"Introducing Couchbase Server 2.5\"",
  "[jira] [Commented] (TIKA-1250) Process loops infintely processing a CHM file",
  "[jira] [Resolved] (TIKA-1249) Vcard files detection",
];

export interface Scanned {
  file: CountingFile;
  reader: PstReader;
  folders: ScanFolder[];
  messages: ScanMessage<ListedItem>[];
  skipped: number;
  progress: number[];
  opening: number[];
}

export async function scanSample(path: string, wantText = false): Promise<Scanned> {
  const opening: number[] = [];
  const file = nodeFile(path);
  const reader = await PstReader.open(file, (f) => opening.push(f));
  const out: Scanned = { file, reader, folders: [], messages: [], skipped: 0, progress: [], opening };
  await reader.scan(
    {
      folder: (f) => out.folders.push(f),
      message: (m) => out.messages.push(m),
      skipped: (n) => (out.skipped += n),
      progress: (p) => out.progress.push(p),
    },
    { cancelled: () => false, wantText },
  );
  return out;
}

export interface OracleAttachment {
  name: string;
  bytes: Buffer | null;
}

export interface OracleMessage {
  nid: number;
  folder: string;
  messageClass: string;
  subject: string;
  senderName: string;
  sentRepresentingName: string;
  submitTime: number;
  body: string;
  bodyRTF: string;
  attachments: OracleAttachment[];
}

function attachmentsOf(message: PSTMessage): OracleAttachment[] {
  const out: OracleAttachment[] = [];
  for (let i = 0; i < message.numberOfAttachments; i++) {
    const a = message.getAttachment(i);
    const stream = a.fileInputStream;
    let bytes: Buffer | null = null;
    if (stream) {
      bytes = Buffer.alloc(stream.length.toNumber());
      stream.readCompletely(bytes);
    }
    out.push({ name: a.longFilename || a.filename, bytes });
  }
  return out;
}

/** Every item pst-extractor lists, folder by folder (by display name). */
export function oracleMessages(path: string): OracleMessage[] {
  const out: OracleMessage[] = [];
  const walk = (folder: PSTFolder) => {
    let subfolders: PSTFolder[] = [];
    try {
      subfolders = folder.getSubFolders();
    } catch {
      subfolders = [];
    }
    for (const sub of subfolders) {
      if (sub.contentCount > 0) {
        for (let m: PSTMessage | null = sub.getNextChild(); m; m = sub.getNextChild()) {
          out.push({
            nid: m.descriptorNodeId.toNumber(), folder: sub.displayName, messageClass: m.messageClass, subject: m.subject, senderName: m.senderName,
            sentRepresentingName: m.sentRepresentingName,
            submitTime: m.clientSubmitTime?.getTime() ?? 0, body: m.body, bodyRTF: m.bodyRTF, attachments: attachmentsOf(m),
          });
        }
      }
      walk(sub);
    }
  };
  // pst-extractor logs the folders it cannot read; their failures are not ours to show.
  const log = console.error;
  console.error = () => {};
  try {
    walk(new PSTFile(path).getRootFolder());
  } finally {
    console.error = log;
  }
  return out;
}
