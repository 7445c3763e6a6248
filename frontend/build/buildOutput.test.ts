// @vitest-environment node
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { inlineScripts } from "./entryDocuments";
import { fontFiles, packageFile } from "./fixedAssets";

const frontendDir = join(dirname(fileURLToPath(import.meta.url)), "..");
let outDir: string;

function filesUnder(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? filesUnder(path) : ["/" + relative(outDir, path)];
  });
}

const output = (path: string) => readFileSync(join(outDir, path));
const outputText = (path: string) => output(path).toString("utf8");

beforeAll(async () => {
  outDir = mkdtempSync(join(tmpdir(), "korvanta-dist-"));
  await build({
    configFile: join(frontendDir, "vite.config.ts"),
    logLevel: "silent",
    build: { outDir, emptyOutDir: true },
  });
}, 120_000);

afterAll(() => {
  rmSync(outDir, { recursive: true, force: true });
});

describe("build output", () => {
  it("holds every fixed path", () => {
    expect(filesUnder(outDir)).toEqual(
      expect.arrayContaining([
        "/index.html",
        "/explorer.html",
        "/print.html",
        "/fonts/anybody-latin.woff2",
        "/fonts/cormorant-garamond-400.woff2",
        "/fonts/cormorant-garamond-500.woff2",
        "/fonts/cormorant-garamond-700.woff2",
        "/fonts/LICENSES.txt",
        "/logo-briefmarke.svg",
      ]),
    );
  });

  it("puts every other file under /assets with a content hash", () => {
    const fixed = /^\/(index|explorer|print)\.html$|^\/fonts\/|^\/logo-briefmarke\.svg$/;
    for (const path of filesUnder(outDir).filter((p) => !fixed.test(p))) {
      expect(path).toMatch(/^\/assets\/[\w.-]+-[\w-]{8}\.(js|css|woff2|svg|png|wasm)$/);
    }
  });

  it("copies the fonts unchanged from their packages, with the licence notice", () => {
    for (const [name, spec] of Object.entries(fontFiles)) {
      expect(output(`fonts/${name}`).equals(readFileSync(packageFile(spec))), name).toBe(true);
    }
    const notice = outputText("fonts/LICENSES.txt");
    expect(notice).toContain("Anybody");
    expect(notice).toContain("Cormorant Garamond");
    expect(notice).toContain("SIL Open Font License, Version 1.1");
  });

  it("keeps each inline script byte for byte, so its policy hash stays valid", () => {
    for (const name of ["index.html", "explorer.html", "print.html"]) {
      const source = inlineScripts(readFileSync(join(frontendDir, name), "utf8"));
      expect(inlineScripts(outputText(name)), name).toEqual(source);
    }
  });

  it.each([
    ["index.html", "main"],
    ["explorer.html", "explorer"],
  ])("%s loads its entry module and the core style sheet and has the root element", (name, entry) => {
    const html = outputText(name);
    expect(html).toMatch(new RegExp(`<script type="module" crossorigin src="/assets/${entry}-[\\w-]+\\.js"></script>`));
    expect(html).toMatch(/<link rel="stylesheet" crossorigin href="\/assets\/index-[\w-]+\.css">/);
    expect(html).toContain('<div id="root"></div>');
    expect(html).toContain('<body class="antialiased" spellcheck="false" autocorrect="off" autocapitalize="off">');
    expect(html).toContain("<title>Korvanta</title>");
  });

  it("print.html links no style sheet, loads no core module and has the status paragraph", () => {
    const html = outputText("print.html");
    expect(html).not.toContain('rel="stylesheet"');
    expect(html).not.toMatch(/\/assets\/index-/);
    expect(html).toContain('<body>\n    <p id="print-status" role="status"></p>');
  });

  it("addresses the fonts by their fixed paths in the core style sheet", () => {
    const sheet = filesUnder(outDir).find((p) => /^\/assets\/index-.*\.css$/.test(p))!;
    const css = outputText(sheet.slice(1));
    for (const name of Object.keys(fontFiles)) expect(css).toContain(`url(/fonts/${name})`);
  });
});
