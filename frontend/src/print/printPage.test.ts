import { describe, expect, it, vi } from "vitest";
import { saveSettings } from "../features/settings/settings";
import { type PrintEnvironment, printBarCss, runPrintPage } from "./printPage";
import { PRINT_SETTINGS_KEY, type PrintLanguage, pickPrintLanguage, printTexts } from "./printTexts";

const stored = (text: string | null) => ({ getItem: (key: string) => (key === PRINT_SETTINGS_KEY ? text : null) });

describe("pickPrintLanguage", () => {
  it.each([
    ["?lang=tr-TR", stored(JSON.stringify({ locale: "fr-CA" })), "de-DE", "tr"],
    ["", stored(JSON.stringify({ locale: "fr-CA" })), "de-DE", "fr"],
    ["?lang=pt", stored(JSON.stringify({ locale: "pt-BR" })), "de-DE", "de"],
    ["", stored("{not json"), "ES", "es"],
    ["", stored(JSON.stringify({ locale: 7 })), "zh-CN", "zh"],
    ["", null, "ja-JP", "en"],
    ["", stored(null), undefined, "en"],
  ])("query %j, stored %#, browser %j", (query, storage, browser, language) => {
    expect(pickPrintLanguage(query, storage, browser)).toBe(language);
  });

  it("takes the language the settings of the other windows saved", () => {
    saveSettings({ locale: "tr-TR" });
    try {
      expect(pickPrintLanguage("", localStorage, "de-DE")).toBe("tr");
    } finally {
      localStorage.clear();
    }
  });
});

describe("printTexts", () => {
  it.each([
    ["de", "Drucken / Als PDF sichern", "Schließen", "Dokument wird geladen …",
     "Es gibt nichts zu drucken. Schließe dieses Fenster und versuche es noch einmal.", "Druckvorschau"],
    ["en", "Print / Save as PDF", "Close", "Loading document …",
     "There is nothing to print. Close this window and try again.", "Print preview"],
    ["fr", "Imprimer / Enregistrer en PDF", "Fermer", "Chargement du document …",
     "Il n’y a rien à imprimer. Fermez cette fenêtre et réessayez.", "Aperçu avant impression"],
    ["es", "Imprimir / Guardar como PDF", "Cerrar", "Cargando el documento …",
     "No hay nada que imprimir. Cierra esta ventana e inténtalo de nuevo.", "Vista previa de impresión"],
    ["tr", "Yazdır / PDF olarak kaydet", "Kapat", "Belge yükleniyor …",
     "Yazdırılacak bir şey yok. Bu pencereyi kapatın ve tekrar deneyin.", "Baskı önizlemesi"],
    ["zh", "打印 / 另存为 PDF", "关闭", "正在加载文档 …", "没有可打印的内容。请关闭此窗口后重试。", "打印预览"],
  ] as const)("%s", (language, print, close, loading, empty, bar) => {
    expect(printTexts[language]).toEqual({ print, close, loading, empty, bar });
  });
});

function environment(document: unknown, overrides: Partial<PrintEnvironment> = {}) {
  window.document.documentElement.innerHTML =
    '<head><title>Korvanta</title></head><body><p id="print-status" role="status"></p></body>';
  let newDocument: () => void = () => undefined;
  let newLanguage: (language: PrintLanguage) => void = () => undefined;
  const env: PrintEnvironment = {
    doc: window.document,
    language: "fr",
    css: printBarCss,
    takeDocument: vi.fn(async () => document as never),
    onNewDocument: vi.fn(async (handler: () => void) => {
      newDocument = handler;
    }),
    onLanguage: (handler) => void (newLanguage = handler),
    print: vi.fn(async () => undefined),
    close: vi.fn(async () => undefined),
    ...overrides,
  };
  return { env, fireNewDocument: () => newDocument(), chooseLanguage: (language: PrintLanguage) => newLanguage(language) };
}

const buttons = () => Array.from(window.document.querySelectorAll(".ko-print-bar button"), (b) => b.textContent);

describe("runPrintPage", () => {
  it("shows the empty text with only the close button when nothing waits", async () => {
    const { env } = environment(null);
    await runPrintPage(env);
    expect(window.document.documentElement.lang).toBe("fr");
    expect(window.document.getElementById("print-status")?.textContent).toBe(printTexts.fr.empty);
    expect(buttons()).toEqual(["Fermer"]);
    const bar = window.document.querySelector(".ko-print-bar");
    expect(bar?.getAttribute("role")).toBe("toolbar");
    expect(bar?.getAttribute("aria-label")).toBe("Aperçu avant impression");
  });

  it("replaces itself with the document and a bar whose buttons act after the click", async () => {
    const { env, fireNewDocument } = environment({ html: "<h1>Hi</h1><p>Body</p>", title: "  " });
    await runPrintPage(env);
    expect(window.document.querySelector("h1")?.textContent).toBe("Hi");
    expect(window.document.getElementById("print-status")).toBeNull();
    expect(window.document.title).toBe("Korvanta");
    expect(buttons()).toEqual(["Imprimer / Enregistrer en PDF", "Fermer"]);
    expect(window.document.querySelector("button.ko-print-primary")?.textContent).toBe("Imprimer / Enregistrer en PDF");
    vi.useFakeTimers();
    (window.document.querySelector("button.ko-print-primary") as HTMLButtonElement).click();
    expect(env.print).not.toHaveBeenCalled();
    vi.runAllTimers();
    vi.useRealTimers();
    expect(env.print).toHaveBeenCalledOnce();

    env.takeDocument = vi.fn(async () => ({ html: "<p>Second</p>", title: " Two " }));
    fireNewDocument();
    await vi.waitFor(() => expect(window.document.title).toBe("Two"));
    expect(window.document.querySelectorAll(".ko-print-bar")).toHaveLength(1);
  });

  it.each([
    ["a document", { html: "<p>Body</p>", title: "One" }, ["打印 / 另存为 PDF", "关闭"], null],
    ["nothing", null, ["关闭"], printTexts.zh.empty],
  ])("words its bar anew when the language changes while it shows %s", async (_case, document, words, status) => {
    const { env, chooseLanguage } = environment(document);
    await runPrintPage(env);
    chooseLanguage("zh");
    expect(buttons()).toEqual(words);
    expect(window.document.querySelector(".ko-print-bar")?.getAttribute("aria-label")).toBe(printTexts.zh.bar);
    expect(window.document.getElementById("print-status")?.textContent ?? null).toBe(status);
    if (document) expect(window.document.body.textContent).toContain("Body");
  });

  it("counts a failed fetch as no document", async () => {
    const { env } = environment(null, { takeDocument: vi.fn(async () => Promise.reject("NOT_ALLOWED")) });
    await runPrintPage(env);
    expect(window.document.getElementById("print-status")?.textContent).toBe(printTexts.fr.empty);
  });
});
