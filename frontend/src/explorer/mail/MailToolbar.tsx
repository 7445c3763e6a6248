// The mail view's toolbar: the folder choice (with an Outlook file's folders and the way to its contacts and
// calendar), opening more files, the search, the sort order, printing the selected message and closing all.
import { FileDown, FilePlus, Loader2, X } from "lucide-react";
import type { ReactNode } from "react";
import { formatNumber } from "../../core/format";
import { translate } from "../../core/i18n";
import { MAX_QUERY_TERMS, queryTerms } from "../../core/searchTerms";
import type { FolderInfo, SortOrder } from "../../worker/protocol";
import type { MailSession } from "./mailSession";
import type { MailQuery } from "./useMailQuery";
import type { Printing } from "./usePrint";

const sortGroups: readonly { group?: string; orders: readonly [SortOrder, string][] }[] = [
  { group: "viewer.sortGroupDate", orders: [["date-desc", "viewer.sortNewest"], ["date-asc", "viewer.sortOldest"]] },
  { group: "viewer.sortGroupSize", orders: [["size-desc", "viewer.sortLargest"], ["size-asc", "viewer.sortSmallest"]] },
  { orders: [["from-asc", "viewer.sortFrom"], ["subject-asc", "viewer.sortSubject"]] },
];

const folderLabel = (folder: FolderInfo, locale: string) =>
  `${folder.name || translate(locale, "viewer.singleFiles")} \u00b7 ${formatNumber(folder.count, locale)}`;

interface FolderMenusProps {
  folders: readonly FolderInfo[];
  current: FolderInfo | undefined;
  locale: string;
  onChoose: (id: string) => void;
  /** The way to the extract mode for the Outlook file of this root folder, when it can go there. */
  extractorFor: (rootId: string) => (() => void) | undefined;
}

function FolderMenus({ folders, current, locale, onChoose, extractorFor }: FolderMenusProps) {
  const t = (key: string, vars?: Record<string, string>) => translate(locale, key, vars);
  const files = folders.filter((folder) => folder.fileId === undefined || folder.fileId === folder.id);
  const fileOf = current?.fileId ?? current?.id ?? "";
  const root = current?.fileId ? folders.find((folder) => folder.id === current.fileId) : undefined;
  const toExtractor = root && extractorFor(root.id);
  return (
    <>
      <select aria-label={t("viewer.folders")} data-testid="mail-folder" value={fileOf} onChange={(e) => onChoose(e.target.value)}>
        {files.map((folder) => <option key={folder.id} value={folder.id}>{folderLabel(folder, locale)}</option>)}
      </select>
      {root && (
        <label className="flex items-center gap-1 text-sm">
          {t("viewer.outlookFolderLabel")}
          <select data-testid="mail-outlook-folder" value={current!.id} onChange={(e) => onChoose(e.target.value)}>
            <option value={root.id}>{`${t("viewer.outlookAllFolders")} \u00b7 ${formatNumber(root.count, locale)}`}</option>
            {folders
              .filter((folder) => folder.fileId === root.id && folder.id !== root.id)
              .map((folder) => (
                <option key={folder.id} value={folder.id} disabled={folder.ready && folder.count === 0}>
                  {"\u00a0\u00a0".repeat(folder.depth ?? 0) + folderLabel(folder, locale)}
                </option>
              ))}
          </select>
        </label>
      )}
      {root && (root.skipped ?? 0) > 0 && (
        <span className="inline-flex items-center gap-2 text-sm" data-testid="mail-outlook-skipped">
          {t("viewer.outlookSkipped", { count: formatNumber(root.skipped!, locale) })}
          {toExtractor && (
            <button type="button" className="btn-secondary" onClick={toExtractor}>{t("viewer.openInExtractor")}</button>
          )}
        </span>
      )}
    </>
  );
}

/** A toolbar button shown as its icon, with its label as the tool tip and the name screen readers read. */
function ToolButton({ label, icon, testId, disabled, onClick }: { label: string; icon: ReactNode; testId?: string; disabled?: boolean; onClick: () => void }) {
  return (
    <button type="button" className="btn-secondary inline-flex items-center" aria-label={label} title={label} data-testid={testId} disabled={disabled} onClick={onClick}>
      {icon}
    </button>
  );
}

interface MailToolbarProps {
  session: MailSession;
  mail: MailQuery;
  printing: Printing;
  selectedId: number | null;
  closing: boolean;
  locale: string;
  onOpenMore: () => void;
}

export function MailToolbar({ session, mail, printing, selectedId, closing, locale, onOpenMore }: MailToolbarProps) {
  const t = (key: string) => translate(locale, key);
  return (
    <div className="mail-toolbar sticky top-0 z-10 flex flex-wrap items-center gap-2" role="toolbar">
      <FolderMenus folders={mail.folders} current={mail.current} locale={locale} onChoose={(id) => session.choose(id)} extractorFor={(rootId) => session.extractorFor(rootId)} />
      <ToolButton label={t("viewer.openOther")} icon={<FilePlus size={16} aria-hidden="true" />} onClick={onOpenMore} />
      <input
        type="search"
        data-testid="mail-search"
        className="input-field h-10 w-auto min-w-40 flex-1"
        aria-label={t("viewer.searchLabel")}
        placeholder={t("viewer.searchPlaceholder")}
        value={mail.searchText}
        onChange={(e) => mail.setSearchText(e.target.value)}
      />
      {queryTerms(mail.query).typed > MAX_QUERY_TERMS && (
        <span className="text-sm" role="status" data-testid="mail-search-cut">
          {translate(locale, "viewer.searchTermsCut", { count: formatNumber(MAX_QUERY_TERMS, locale) })}
        </span>
      )}
      <select aria-label={t("viewer.sortLabel")} data-testid="mail-sort" value={mail.sort} onChange={(e) => mail.chooseSort(e.target.value as SortOrder)}>
        {sortGroups.map(({ group, orders }) => {
          const options = orders.map(([order, key]) => <option key={order} value={order}>{t(key)}</option>);
          return group ? <optgroup key={group} label={t(group)}>{options}</optgroup> : options;
        })}
      </select>
      {printing.canPrint && (
        <ToolButton
          label={t("viewer.savePdf")}
          icon={<FileDown size={16} aria-hidden="true" />}
          testId="mail-print"
          disabled={printing.printing || selectedId === null}
          onClick={() => void printing.print("single")}
        />
      )}
      <ToolButton
        label={t("viewer.closeViewerLabel")}
        icon={closing ? <Loader2 size={16} className="animate-spin" aria-hidden="true" /> : <X size={16} aria-hidden="true" />}
        disabled={closing}
        onClick={() => void session.closeAll()}
      />
    </div>
  );
}
