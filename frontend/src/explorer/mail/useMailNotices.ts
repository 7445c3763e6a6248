// The mail view's notices that follow the store rather than an opening: an Outlook file that holds no mail
// (lasting, with the way to its contacts and calendar), and a read error the store reports later on.
import { useCallback, useEffect, useMemo, useRef, type RefObject } from "react";
import { countedText } from "../../core/format";
import { translate } from "../../core/i18n";
import type { FolderInfo } from "../../worker/protocol";
import type { NoticeList } from "../notices/noticeList";
import { readErrorText } from "../reader/messageHeader";
import type { MailFile } from "./openFiles";

/** A failed opening reports its own error; the store's is shown only when none did meanwhile. */
export const STORE_ERROR_DELAY_MS = 150;

/** Outlook roots read to the end with no message but items of other kinds. */
export function rootsWithoutMail(folders: readonly FolderInfo[]): FolderInfo[] {
  return folders.filter((folder) => folder.fileId === folder.id && folder.ready && folder.count === 0 && (folder.skipped ?? 0) > 0);
}

interface NoMailOptions {
  folders: readonly FolderInfo[];
  /** The opened Outlook files by their root folder's id. */
  files: RefObject<Map<string, MailFile>>;
  notices: NoticeList;
  locale: string;
  onOpenInExtractor?: (file: MailFile) => void;
}

/** Announces each Outlook file without mail once; `check` after new files are known, `reset` after closing. */
export function useNoMailNotices({ folders, files, notices, locale, onOpenInExtractor }: NoMailOptions) {
  const announced = useRef(new Set<string>());
  const latest = useRef({ folders, locale, onOpenInExtractor });
  latest.current = { folders, locale, onOpenInExtractor };
  const check = useCallback(() => {
    const { folders, locale, onOpenInExtractor } = latest.current;
    const t = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
    for (const root of rootsWithoutMail(folders)) {
      const file = files.current.get(root.id);
      if (!file || announced.current.has(root.id)) continue;
      announced.current.add(root.id);
      const id = notices.add({
        kind: "info",
        lasting: true,
        title: t("viewer.noMailsTitle"),
        text: countedText("viewer.noMailsText", root.skipped!, locale, { name: file.name }),
        ...(onOpenInExtractor && {
          action: {
            label: t("viewer.openInExtractor"),
            run: () => {
              onOpenInExtractor(file);
              notices.close(id);
            },
          },
        }),
      });
    }
  }, [files, notices]);
  useEffect(check, [folders, check]);
  const reset = useCallback(() => announced.current.clear(), []);
  return useMemo(() => ({ check, reset }), [check, reset]);
}

/** Shows a new error text of the store as "Read error", unless shown before or told by a failed opening. */
export function useStoreErrorNotice(error: string | undefined, reported: RefObject<Set<string>>, notices: NoticeList, locale: string) {
  const shown = useRef(new Set<string>());
  useEffect(() => {
    if (!error || shown.current.has(error) || reported.current.has(error)) return;
    const timer = setTimeout(() => {
      if (reported.current.has(error) || shown.current.has(error)) return;
      shown.current.add(error);
      notices.add({ kind: "error", title: translate(locale, "viewer.noticeReadErrorTitle"), text: readErrorText(locale) });
    }, STORE_ERROR_DELAY_MS);
    return () => clearTimeout(timer);
  }, [error, reported, notices, locale]);
}
