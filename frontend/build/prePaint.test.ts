import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterEach, describe, expect, it, vi } from "vitest";
import { readInlineScripts } from "./entryDocuments";

const frontendDir = join(dirname(fileURLToPath(import.meta.url)), "..");

const documentScript = (name: string) => {
  const scripts = readInlineScripts(join(frontendDir, name));
  expect(scripts).toHaveLength(1);
  return scripts[0];
};

type Stored = string | null | "unreadable";

function runPrePaint(script: string, stored: Stored, systemDark: boolean): string[] {
  document.documentElement.className = "";
  vi.unstubAllGlobals();
  localStorage.clear();
  if (stored === "unreadable") {
    vi.stubGlobal("localStorage", {
      getItem() {
        throw new DOMException("The operation is insecure.", "SecurityError");
      },
    });
  } else if (stored !== null) {
    localStorage.setItem("korvanta_settings", stored);
  }
  vi.stubGlobal("matchMedia", (query: string) => ({ matches: systemDark && query === "(prefers-color-scheme: dark)" }));
  new Function(script)();
  return [...document.documentElement.classList];
}

afterEach(() => {
  vi.unstubAllGlobals();
  document.documentElement.className = "";
});

describe("pre-paint script", () => {
  const main = documentScript("index.html");
  const explorer = documentScript("explorer.html");

  it.each<[string, Stored, boolean, string[], string[]]>([
    ["stored dark theme", '{"theme":"dark"}', false, ["dark"], ["dark"]],
    ["stored light theme, dark system", '{"theme":"light"}', true, [], []],
    ["missing settings, dark system", null, true, ["dark"], ["dark"]],
    ["missing settings, light system", null, false, [], []],
    ["system theme, dark system", '{"theme":"system"}', true, ["dark"], ["dark"]],
    ["empty theme, dark system", '{"theme":""}', true, ["dark"], ["dark"]],
    ["text that is not JSON", "{theme:dark", true, [], []],
    ["empty stored text", "", true, [], []],
    ["the JSON value null", "null", true, [], []],
    ["unreadable storage", "unreadable", true, [], []],
    ["large view", '{"largeView":true}', false, [], ["large-view"]],
    ["large view stored as text", '{"largeView":"true"}', false, [], []],
    ["dark and large view", '{"theme":"dark","largeView":true}', false, ["dark"], ["dark", "large-view"]],
  ])("%s", (_name, stored, systemDark, mainClasses, explorerClasses) => {
    expect(runPrePaint(main, stored, systemDark)).toEqual(mainClasses);
    expect(runPrePaint(explorer, stored, systemDark)).toEqual(explorerClasses);
  });

  it("print.html has no inline script", () => {
    expect(readInlineScripts(join(frontendDir, "print.html"))).toEqual([]);
  });
});
