// What the save dialog of Open & Search says: its title, and the file type it offers named after the
// proposed name's extension ("EML file", "ZIP 文件").
import { translate } from "../../core/i18n";
import type { SaveDialogTexts } from "./explorerCalls";

export function saveDialogTexts(name: string, locale: string): SaveDialogTexts {
  const dot = name.lastIndexOf(".");
  const ext = dot > 0 ? name.slice(dot + 1).toUpperCase() : "";
  return { title: translate(locale, "explorer.saveTitle"), filter: ext === "" ? "" : translate(locale, "explorer.fileOfType", { ext }) };
}
