// The print window's page.
import { listen } from "../shell/events";
import { printPage } from "../shell/print";
import { getCurrentWindow } from "../shell/window";
import { takePrintDocument } from "./printCalls";
import { asPrintDocument, printBarCss, runPrintPage } from "./printPage";
import { PRINT_SETTINGS_KEY, pickPrintLanguage } from "./printTexts";

function storage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

const language = () => pickPrintLanguage(window.location.search, storage(), navigator.language);

void runPrintPage({
  doc: document,
  language: language(),
  css: printBarCss,
  takeDocument: async () => asPrintDocument(await takePrintDocument()),
  onNewDocument: (handler) => listen("print-document", handler),
  // the windows share their page storage: the settings written elsewhere arrive as a storage event
  onLanguage: (handler) =>
    window.addEventListener("storage", (event) => {
      if (event.key === PRINT_SETTINGS_KEY || event.key === null) handler(language());
    }),
  print: () => printPage(),
  close: () => getCurrentWindow().close(),
});
