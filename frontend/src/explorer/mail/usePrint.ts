// Printing from the mail view: the selected message or the marked ones (in list order) to the print window,
// one job at a time, with the job's progress in the status line and, for the marked ones, on their button.
import { useState } from "react";
import { useStore as useSessionState } from "zustand";
import { ChangeThrottle } from "../../core/changeThrottle";
import { PrintCache } from "../reader/printDocument";
import { markedInListOrder, printLimitNotice, runPrintJob } from "../reader/printJob";
import type { MailSession } from "./mailSession";
import type { MailQuery } from "./useMailQuery";
import type { Wording } from "./wording";

/** The marks bar's PDF button follows a job's progress at most this often. */
export const PRINT_PROGRESS_MS = 120;

interface PrintOptions {
  session: MailSession;
  mail: Pick<MailQuery, "folders" | "sort" | "tag">;
  marks: ReadonlySet<number>;
  selectedId: number | null;
  locale: string;
  printHtml?: (html: string, title: string) => Promise<void>;
}

export function usePrint({ session, mail, marks, selectedId, locale, printHtml }: PrintOptions) {
  const { source, notices } = session;
  const { generation } = useSessionState(session.store);
  const [printCache] = useState(() => new PrintCache());
  const [printing, setPrinting] = useState(false);
  const [printProgress, setPrintProgress] = useState<Wording | null>(null);

  const print = async (origin: "single" | "marked") => {
    if (printing || !printHtml || (origin === "single" && selectedId === null)) return;
    setPrinting(true);
    let shownProgress: Wording | null = null;
    const buttonProgress = new ChangeThrottle(() => setPrintProgress(() => shownProgress), PRINT_PROGRESS_MS);
    const progress = (text: Wording) => {
      session.showStatus(text);
      if (origin !== "marked") return;
      shownProgress = text;
      buttonProgress.changed();
    };
    try {
      const limit = origin === "marked" ? printLimitNotice(marks.size, locale) : null;
      if (limit) notices.add(limit);
      const ids = origin === "single" ? [selectedId!] : await markedInListOrder(source, mail.folders, marks, mail.sort, mail.tag);
      await runPrintJob(ids, origin, {
        source, cache: printCache, locale, tag: mail.tag, printHtml,
        notice: (notice) => notices.add(notice),
        progress,
        stillCurrent: () => session.store.getState().generation === generation,
        isolate: typeof HTMLTemplateElement !== "undefined" && "shadowRootMode" in HTMLTemplateElement.prototype,
      });
    } finally {
      buttonProgress.changed(true);
      setPrintProgress(null);
      setPrinting(false);
    }
  };
  return { canPrint: printHtml !== undefined, printing, printProgress, print };
}

export type Printing = ReturnType<typeof usePrint>;
