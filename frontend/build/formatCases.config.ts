// Builds the formatter table with the formatters and the dictionary into one classic script, so that a
// window test can inject it into the program's real window and compare WebKit's results with Node's:
// after it runs, `korvantaFormatCases.failingFormatCases()` lists every case whose result differs.
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";
import { buildDefine } from "./version.ts";

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));

export default defineConfig({
  root: here(".."),
  define: buildDefine(here("../../CMakeLists.txt")),
  publicDir: false,
  build: {
    outDir: here("../dist-format-cases"),
    emptyOutDir: true,
    minify: false,
    lib: {
      entry: here("../src/test/formatCases.ts"),
      formats: ["iife"],
      name: "korvantaFormatCases",
      fileName: () => "format-cases.js",
    },
  },
});
