import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../core/styles.css";
import { ExplorerShell } from "./ExplorerShell";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ExplorerShell />
  </StrictMode>,
);
