import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../core/styles.css";
import { WizardRoot } from "./WizardRoot";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <WizardRoot />
  </StrictMode>,
);
