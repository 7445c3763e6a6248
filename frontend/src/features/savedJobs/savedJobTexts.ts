// Notices about single saved jobs or kept runs that could not be read or carried, naming them.
import { pluralText } from "../../core/format";

const noticeKeys = {
  exportLeftOut: "jobs.exportLeftOut",
  importNotSaved: "jobs.importNotSaved",
  listUnreadable: "jobs.listUnreadable",
  historyUnreadable: "jobs.historyUnreadable",
} as const;

export type SavedJobsNotice = keyof typeof noticeKeys;

/** The notice for the named jobs, counted in the language's number format. */
export function savedJobsNoticeText(notice: SavedJobsNotice, names: readonly string[], locale: string): string {
  return pluralText(noticeKeys[notice], names.length, locale).replace("{names}", () => names.join(", "));
}
