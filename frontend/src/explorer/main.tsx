import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { followAppearance } from "../features/settings/appearance";
import { followExplorerSettings } from "../features/settings/explorerSettings";
import "../core/styles.css";
import { ExplorerShell } from "./ExplorerShell";

followExplorerSettings();
followAppearance();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ExplorerShell />
  </StrictMode>,
);
