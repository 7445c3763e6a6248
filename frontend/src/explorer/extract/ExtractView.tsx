import { useRef } from "react";
import { translate } from "../../core/i18n";
import type { FileDescriptor } from "../fileSource";
import { ExtractPanel, type Extractor } from "./ExtractPanel";

export interface ExtractViewProps {
  locale: string;
  /** The Outlook files open in the window. */
  files: FileDescriptor[];
  current: FileDescriptor | null;
  choosing: boolean;
  extractor: Extractor;
  /** Answers the path the file was saved under, or null when the user chose none. */
  saveFile(name: string, bytes: Uint8Array, type: string): Promise<string | null>;
  onSelectFile(path: string): void;
  onShowMails(): void;
  onOpenOther(): void;
  onClose(): void;
}

const fileLabel = (f: FileDescriptor) => (f.folder ? `${f.name} (${f.folder})` : f.name);

/** The "Contacts & calendar" mode: one Outlook file at a time, chosen from those open in the window. */
export function ExtractView(props: ExtractViewProps) {
  const { locale, files, current } = props;
  // One descriptor per file, so that a file shown again is not read again.
  const opened = useRef(new Map<string, FileDescriptor>());

  if (!current) {
    return (
      <section className="card flex flex-col items-start gap-3">
        <h2 className="text-lg font-medium">{translate(locale, "explorer.extractEmptyTitle")}</h2>
        <p>{translate(locale, "explorer.extractEmptyText")}</p>
        <button type="button" className="btn-primary" disabled={props.choosing} onClick={props.onOpenOther}>
          {translate(locale, "explorer.extractOpen")}
        </button>
      </section>
    );
  }

  const key = `${current.path}\u0000${current.size}`;
  let file = opened.current.get(key);
  if (!file) {
    file = { path: current.path, name: current.name, size: current.size };
    opened.current.set(key, file);
  }
  return (
    <div className="flex flex-col gap-4">
      {files.length > 1 ? (
        <label className="flex items-center gap-2">
          {translate(locale, "explorer.extractFile")}
          <select className="input-field" value={current.path} onChange={(e) => props.onSelectFile(e.target.value)}>
            {files.map((f) => (
              <option key={f.path} value={f.path}>{fileLabel(f)}</option>
            ))}
          </select>
        </label>
      ) : (
        <p title={current.path}>{current.name}</p>
      )}
      <ExtractPanel
        file={file}
        locale={locale}
        extractor={props.extractor}
        saveFile={props.saveFile}
        onShowMails={props.onShowMails}
        onOpenOther={props.onOpenOther}
        onClose={props.onClose}
      />
    </div>
  );
}
