// Builds the recovery sheet's actions into one classic script (see src/test/recoveryProbe.ts); a
// window test injects it and calls `korvantaRecoveryProbe.saveRecoverySheet(…)` and the others.
// The output folder is given on the command line (--outDir), so that a test run builds its own copy.
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";
import { buildDefine } from "./version.ts";

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));

export default defineConfig({
  root: here(".."),
  define: buildDefine(here("../../CMakeLists.txt")),
  publicDir: false,
  build: {
    emptyOutDir: true,
    minify: false,
    lib: {
      entry: here("../src/test/recoveryProbe.ts"),
      formats: ["iife"],
      name: "korvantaRecoveryProbe",
      fileName: () => "recovery-probe.js",
    },
  },
});
