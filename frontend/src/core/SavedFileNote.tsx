// The line a saved file leaves behind: "Saved … in …" with a button that opens its folder, or the name of
// a browser download where no dialog could be used.
import { openFolder } from "./backendCalls";
import { translate } from "./i18n";
import { parentFolder, savedFileText } from "./pathNames";

export type SavedFile = { path: string } | { downloaded: string };

export function SavedFileNote({ saved, locale, testId, folderTestId }: { saved: SavedFile; locale: string; testId: string; folderTestId: string }) {
  return (
    <p role="status" data-testid={testId} className="flex flex-wrap items-center gap-2 text-sm">
      {"path" in saved ? savedFileText(saved.path, locale) : translate(locale, "dialog.downloadedFile", { name: saved.downloaded })}
      {"path" in saved && (
        <button type="button" className="underline" data-testid={folderTestId} onClick={() => void openFolder(parentFolder(saved.path)).catch(() => undefined)}>
          {translate(locale, "finished.openFolder")}
        </button>
      )}
    </p>
  );
}
