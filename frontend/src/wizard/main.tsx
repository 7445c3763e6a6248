import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { listenPlainFolders } from "../core/plainFolders";
import { migrateLegacyProfiles } from "../features/savedJobs/savedJobs";
import { followAppearance } from "../features/settings/appearance";
import { startMainWindowSettings } from "../features/settings/mainWindowSettings";
import "../core/styles.css";
import { MainWindow } from "./MainWindow";

startMainWindowSettings().ready.catch((error) => console.warn("The first start could not be recorded:", error));
followAppearance();
listenPlainFolders();
void migrateLegacyProfiles();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <MainWindow />
  </StrictMode>,
);
