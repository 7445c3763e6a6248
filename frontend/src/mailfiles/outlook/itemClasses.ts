// Outlook's item classes (PidTagMessageClass) and folder classes (PidTagContainerClass): what kind of
// item a folder holds and which of its items are mail, contacts, appointments, tasks or notes. Every
// reader of Outlook files and the extract mode decide an item's kind here.

/** Message classes of mail: notes, meeting messages, posts, task requests, recalls, sharing, reports. */
const MAIL_CLASS_PREFIXES = [
  "ipm.note", "ipm.schedule.meeting", "ipm.post", "ipm.taskrequest", "ipm.recall", "ipm.outlook.recall",
  "ipm.sharing", "report.",
];
/** Container classes of folders of other items than mail. */
const ITEM_FOLDER_PREFIXES = [
  "ipf.appointment", "ipf.contact", "ipf.task", "ipf.stickynote", "ipf.journal", "ipf.configuration",
  "ipf.shortcutfolder", "ipf.microsoft",
];
const MEETING_PREFIX = "ipm.schedule.meeting.";
const MEETING_REQUEST_PREFIX = "ipm.schedule.meeting.request";

/** The kinds of items the extract mode takes out of their folders. */
export type ItemKind = "contact" | "event" | "task" | "note";
/** What a folder holds by its container class; "system" a contact folder of Outlook's own. */
export type FolderKind = ItemKind | "system" | "skipped" | "mail";

/** Whether a message class is one of mail (an empty class and "IPM" included). */
export function isMailClass(cls: string): boolean {
  const lower = cls.toLowerCase();
  return cls === "" || cls === "IPM" || MAIL_CLASS_PREFIXES.some((p) => lower.startsWith(p));
}

/** What a folder holds, by its container class. */
export function folderKind(containerClass: string): FolderKind {
  const c = containerClass.toLowerCase();
  if (c === "ipf.contact") return "contact";
  if (c.startsWith("ipf.contact.")) return "system";
  if (c.startsWith("ipf.appointment")) return "event";
  if (c.startsWith("ipf.task")) return "task";
  if (c.startsWith("ipf.stickynote")) return "note";
  if (ITEM_FOLDER_PREFIXES.some((p) => c.startsWith(p))) return "skipped";
  return "mail";
}

/** Whether a container class is one of contacts, appointments, tasks, notes and the like. */
export function isItemFolderClass(cls: string): boolean {
  return folderKind(cls) !== "mail";
}

/** Whether a message class is a meeting request (held back behind its appointment). */
export function isMeetingRequest(cls: string): boolean {
  return cls.toLowerCase().startsWith(MEETING_REQUEST_PREFIX);
}

function classFits(kind: ItemKind, cls: string): boolean {
  const c = cls.toLowerCase();
  if (kind === "contact") return c.startsWith("ipm.contact");
  if (kind === "event") return c.startsWith("ipm.appointment") || c.startsWith("ipm.ole.class.{00061055") || isMeetingRequest(c);
  if (kind === "task") return c === "ipm.task";
  return kind === "note" && c.startsWith("ipm.stickynote");
}

/** Whether an item of a folder's kind is taken, counted as a meeting answer, or passed over. */
export function itemFate(kind: ItemKind, messageClass: string): "take" | "answer" | "skip" {
  if (classFits(kind, messageClass)) return "take";
  return kind === "event" && messageClass.toLowerCase().startsWith(MEETING_PREFIX) ? "answer" : "skip";
}
