import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { appStore } from "../core/appStore";
import { followAppearance } from "../features/settings/appearance";
import { followExplorerSettings } from "../features/settings/explorerSettings";
import "../core/styles.css";
import { extractWriters } from "./extract/formats/extractWriters";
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
createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ExplorerBoundary>
      {() => <MountedSource make={makeSource}>{(source) => <ExplorerPage source={source} extractor={extractWriters} />}</MountedSource>}
    </ExplorerBoundary>
  </StrictMode>,
);
