// Builds the explorer's worker code as an ES library for Node 20, which runs no TypeScript:
// tools/worker-cli.mjs and the worker-thread test load it; beside it the extract view's exports
// (extract-library.mjs), which worker-cli.mjs --extract writes with. The output folder may be given on the
// command line (--outDir); the default is dist-worker/. fflate is taken in its browser build, as in the
// window: its Node build loads worker_threads at once, which adds to the start of every run.
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));

export default defineConfig({
  root: here(".."),
  publicDir: false,
  build: {
    outDir: here("../dist-worker"),
    emptyOutDir: true,
    minify: false,
    target: "node20",
    ssr: true,
    rolldownOptions: {
      input: { "worker-library": here("../src/worker/library.ts"), "extract-library": here("../src/explorer/extract/extractLibrary.ts") },
      output: { format: "es", entryFileNames: "[name].mjs", chunkFileNames: "[name]-[hash].mjs" },
    },
  },
  resolve: { alias: [{ find: /^fflate$/, replacement: "fflate/browser" }] },
  ssr: { noExternal: true },
});
