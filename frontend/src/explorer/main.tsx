import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { appStore } from "../core/appStore";
import { followAppearance } from "../features/settings/appearance";
import { followExplorerSettings } from "../features/settings/explorerSettings";
import "../core/styles.css";
import { toContactsCsv } from "./extract/formats/contactsCsv";
import type { ExtractWriters } from "./extract/ExtractPanel";
import { toICalendar } from "./extract/formats/icalendar";
import { toNotesZip } from "./extract/formats/notesZip";
import { toVCard } from "./extract/formats/vcard";
import { explorerFileOptions } from "./explorerFiles";
import { FileSource } from "./fileSource";
import { ExplorerBoundary, ExplorerPage } from "./page/ExplorerPage";
import { MountedSource } from "./page/MountedSource";

// No context menu of the web view anywhere on the page.
document.addEventListener("contextmenu", (event) => event.preventDefault());
followExplorerSettings();
followAppearance();

// The window's worker client, one for each page drawn.
const makeSource = () => new FileSource(explorerFileOptions(appStore.getState().locale));

// The Outlook files are read in the worker (FileSource.extract); the page writes what it answers.
const extractor: ExtractWriters = {
  toVCard,
  toContactsCsv,
  toICalendar,
  toNotesZip,
};

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ExplorerBoundary>
      {() => <MountedSource make={makeSource}>{(source) => <ExplorerPage source={source} extractor={extractor} />}</MountedSource>}
    </ExplorerBoundary>
  </StrictMode>,
);
