import { createRoot } from "react-dom/client";
import "../core/styles.css";

createRoot(document.getElementById("root")!).render(<main className="app-shell min-h-screen" />);
