import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { appStore } from "../core/appStore";
import { followAppearance } from "../features/settings/appearance";
import { followExplorerSettings } from "../features/settings/explorerSettings";
import "../core/styles.css";
import { toContactsCsv } from "./extract/contactsCsv";
import type { Extractor } from "./extract/ExtractPanel";
import { extractFromFile } from "./extract/extractFromFile";
import { toICalendar } from "./extract/icalendar";
import { toNotesZip } from "./extract/notesZip";
import { toVCard } from "./extract/vcard";
import { explorerFileOptions } from "./explorerFiles";
import { FileSource } from "./fileSource";
import { ExplorerBoundary, ExplorerPage } from "./page/ExplorerPage";

// No context menu of the web view anywhere on the page.
document.addEventListener("contextmenu", (event) => event.preventDefault());
followExplorerSettings();
followAppearance();

// The window's worker client, for as long as the page lives.
const fileSource = new FileSource(explorerFileOptions(appStore.getState().locale));
addEventListener("pagehide", () => fileSource.dispose());

// The Outlook readers load on the first extraction (extractFromFile imports them when asked).
const extractor: Extractor = {
  extractFromFile,
  toVCard,
  toContactsCsv,
  toICalendar,
  toNotesZip,
};

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ExplorerBoundary>{() => <ExplorerPage source={fileSource} extractor={extractor} />}</ExplorerBoundary>
  </StrictMode>,
);
