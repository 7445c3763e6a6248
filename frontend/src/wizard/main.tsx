import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../core/styles.css";
import { StartSurface } from "./StartSurface";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <StartSurface />
  </StrictMode>,
);
