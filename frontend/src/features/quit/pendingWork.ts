// Work that quitting would lose or leave unsafe, which kind of quit dialog it calls for, and that dialog's
// texts in the user's language.
import { pluralText } from "../../core/format";
import { fillPlaceholders, translate } from "../../core/i18n";

export interface PendingWork {
  unsaved: boolean;
  plainFolders: readonly string[];
  recoveryUnsecured: boolean;
}

export type QuitDialogMode = "running" | "unsaved";

export type QuitDialogKind =
  | { kind: "running" }
  | { kind: "save"; changed: boolean; plainFolders: string[]; recovery: boolean }
  | { kind: "leave"; plainFolders: string[]; recovery: boolean };

export interface QuitDialogText {
  title: string;
  main: string;
  plainExtra?: string;
  recoveryExtra?: string;
  describedBy: string;
  folders: string[];
  firstFolder: string;
}

export function hasPendingWork(work: PendingWork): boolean {
  return work.unsaved || work.plainFolders.length > 0 || work.recoveryUnsecured;
}

/** Unsaved work always wins; "leave" is a safe job that leaves a plain folder or an unsecured code behind. */
export function quitDialogKind(input: PendingWork & { open: QuitDialogMode; changed: boolean }): QuitDialogKind {
  if (input.open === "running") return { kind: "running" };
  const plainFolders = [...input.plainFolders];
  if (input.unsaved || (plainFolders.length === 0 && !input.recoveryUnsecured)) {
    return { kind: "save", changed: input.changed, plainFolders, recovery: input.recoveryUnsecured };
  }
  return { kind: "leave", plainFolders, recovery: input.recoveryUnsecured };
}

const titleKeys = {
  running: () => "quit.title",
  leave: (recovery: boolean) => (recovery ? "recovery.unsecuredTitle" : "quit.plainTitle"),
  save: (_recovery: boolean, changed: boolean) => (changed ? "quit.changedTitle" : "quit.unsavedTitle"),
};

export function quitDialogText(kind: QuitDialogKind, locale: string): QuitDialogText {
  const folders = kind.kind === "running" ? [] : kind.plainFolders;
  const firstFolder = folders[0] ?? "";
  const more = Math.max(0, folders.length - 1);
  const recovery = kind.kind !== "running" && kind.recovery;
  const changed = kind.kind === "save" && kind.changed;
  const folderSentence = (key: string) => {
    const sentence = fillPlaceholders(translate(locale, key), { folder: firstFolder });
    return more > 0 ? `${sentence} ${pluralText("quit.plainMore", more, locale)}` : sentence;
  };

  let main: string;
  if (kind.kind === "running") main = translate(locale, "quit.text");
  else if (kind.kind === "leave") main = recovery ? translate(locale, "recovery.unsecuredText") : folderSentence("quit.plainText");
  else main = translate(locale, changed ? "quit.changedText" : "quit.unsavedText");

  const plainExtra =
    kind.kind !== "running" && folders.length > 0 && (kind.kind === "save" || recovery) ? folderSentence("quit.plainAlso") : undefined;
  const recoveryExtra = kind.kind === "save" && recovery ? translate(locale, "recovery.unsecuredNote") : undefined;
  const describedBy = ["quit-text", plainExtra && "quit-text-plain", recoveryExtra && "quit-text-recovery"].filter(Boolean).join(" ");

  return {
    title: translate(locale, titleKeys[kind.kind](recovery, changed)),
    main,
    plainExtra,
    recoveryExtra,
    describedBy,
    folders,
    firstFolder,
  };
}
