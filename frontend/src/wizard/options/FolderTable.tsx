// The folder tree of the options screen: rows with their counts and sizes, Select All, collapsing parents.
import { ChevronDown, ChevronRight } from "lucide-react";
import { appStore } from "../../core/appStore";
import { formatBytes, formatNumber } from "../../core/format";
import { translate } from "../../core/i18n";
import type { FolderDetail } from "../../core/types";
import type { FolderCount } from "../../core/backendCalls";
import {
  isHiddenRow,
  isSkippedFolderKind,
  selectableFolders,
  shownFolderName,
  type TreeRow,
} from "../frame/folderTree";

export interface FolderTableProps {
  folders: readonly FolderDetail[];
  rows: readonly TreeRow[];
  selected: ReadonlySet<string>;
  collapsed: ReadonlySet<string>;
  counts: ReadonlyMap<string, FolderCount> | null;
  counting: boolean;
  onSelect(selected: Set<string>): void;
  onCollapse(collapsed: Set<string>): void;
}

function toggled(set: ReadonlySet<string>, name: string): Set<string> {
  const next = new Set(set);
  if (next.has(name)) next.delete(name);
  else next.add(name);
  return next;
}

function selectedBelow(parent: string, selected: ReadonlySet<string>): number {
  return [...selected].filter((name) => name !== parent && (name.startsWith(`${parent}/`) || name.startsWith(`${parent}.`))).length;
}

export function FolderTable({ folders, rows, selected, collapsed, counts, counting, onSelect, onCollapse }: FolderTableProps) {
  const locale = appStore((s) => s.locale);
  const selectable = selectableFolders(folders);
  const allSelected = selectable.length > 0 && selectable.every((name) => selected.has(name));
  const selectAll = () => onSelect(allSelected ? new Set() : new Set(selectable));

  return (
    <div className="flex flex-col gap-2">
      <button type="button" className="btn-secondary self-start" data-testid="select-all" onClick={selectAll}>
        {translate(locale, allSelected ? "options.deselectAll" : "options.selectAll")}
      </button>
      <div className="max-h-80 overflow-y-auto">
        <table className="w-full text-sm" data-testid="options-folder-table">
          <thead>
            <tr>
              <th><input type="checkbox" aria-label={translate(locale, "options.selectAll")} checked={allSelected} onChange={selectAll} /></th>
              <th className="text-left">{translate(locale, "options.folder")}</th>
              <th className="text-right">{translate(locale, "options.msgs")}</th>
              <th className="text-right">{translate(locale, "options.size")}</th>
            </tr>
          </thead>
          <tbody>
            {rows.filter((row) => !isHiddenRow(row.folder.name, collapsed)).map((row) => {
              const { folder } = row;
              const isSelected = selected.has(folder.name);
              const isCollapsed = collapsed.has(folder.name);
              const filtered = counts?.get(folder.name)?.messages;
              const name = shownFolderName(row);
              const hiddenSelected = row.hasChildren && isCollapsed ? selectedBelow(folder.name, selected) : 0;
              const onRow = () => (row.hasChildren ? onCollapse(toggled(collapsed, folder.name)) : onSelect(toggled(selected, folder.name)));
              return (
                <tr key={folder.name} data-testid="option-folder-row" data-folder={folder.name} data-selected={String(isSelected)} className="cursor-pointer" onClick={onRow}>
                  <td onClick={(event) => event.stopPropagation()}>
                    <input type="checkbox" data-testid="folder-checkbox" aria-label={name} checked={isSelected} onChange={() => onSelect(toggled(selected, folder.name))} />
                  </td>
                  <td style={{ paddingLeft: `${row.depth * 1.25}rem` }}>
                    {row.hasChildren && (
                      <button
                        type="button"
                        data-testid="folder-toggle"
                        aria-label={translate(locale, isCollapsed ? "options.expandFolder" : "options.collapseFolder", { name })}
                        onClick={(event) => {
                          event.stopPropagation();
                          onCollapse(toggled(collapsed, folder.name));
                        }}
                      >
                        {isCollapsed ? <ChevronRight size={14} aria-hidden="true" /> : <ChevronDown size={14} aria-hidden="true" />}
                      </button>
                    )}
                    <span data-testid="folder-name">{name}</span>
                    {hiddenSelected > 0 && (
                      <span className="ml-2 text-xs text-gray-500" data-testid="hidden-subfolders-selected">
                        {translate(locale, "options.subfoldersSelected", { n: formatNumber(hiddenSelected, locale) })}
                      </span>
                    )}
                    {!isSelected && isSkippedFolderKind(folder) && <span className="ml-2 text-xs text-gray-500">{translate(locale, "options.skipped")}</span>}
                  </td>
                  <td className={`text-right ${counting ? "opacity-50" : ""}`} data-testid="folder-count">
                    {filtered === undefined ? formatNumber(folder.messages, locale) : (
                      <>
                        {formatNumber(filtered, locale)}
                        <span className="block text-xs text-gray-500">{translate(locale, "options.ofTotal", { n: formatNumber(folder.messages, locale) })}</span>
                      </>
                    )}
                  </td>
                  <td className="text-right">{folder.sizeExact ? "" : "≈ "}{formatBytes(folder.sizeEstimate, locale)}</td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    </div>
  );
}
