/// <reference types="vitest/config" />
import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";
import { failureMarksDefine } from "./build/failureMarks.ts";
import { fixedAssets } from "./build/fixedAssets.ts";
import { buildDefine } from "./build/version.ts";

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));

export default defineConfig({
  root: here("."),
  base: "/",
  publicDir: here("public"),
  plugins: [react(), tailwindcss(), fixedAssets(here("public"))],
  define: { ...buildDefine(here("../CMakeLists.txt")), ...failureMarksDefine(here("../backend/common/failure_codes.hpp")) },
  build: {
    outDir: here("dist"),
    emptyOutDir: true,
    target: "es2022",
    modulePreload: { polyfill: false },
    rolldownOptions: {
      input: {
        main: here("index.html"),
        explorer: here("explorer.html"),
        print: here("print.html"),
      },
      output: {
        entryFileNames: "assets/[name]-[hash].js",
        chunkFileNames: "assets/[name]-[hash].js",
        assetFileNames: "assets/[name]-[hash][extname]",
        // One shared module for the pages that load it: core and feature code, React, the store and the icons.
        codeSplitting: {
          groups: [
            // The bridge to the back end in a chunk of its own, so the print page loads it without the rest.
            { name: "shell", test: /[\\/]src[\\/]shell[\\/]/, priority: 2 },
            { name: "index", test: /[\\/](src[\\/](core|features)|node_modules[\\/](react|react-dom|scheduler|zustand|lucide-react))[\\/]/, priority: 1 },
          ],
        },
      },
    },
  },
  // The MSG reader's iconv-lite needs Node's Buffer; the pages take a decoder over TextDecoder instead.
  resolve: { alias: { "iconv-lite": here("src/mailfiles/rtf/iconvLite.ts") } },
  worker: { format: "es" },
  test: {
    environment: "happy-dom",
    setupFiles: [here("src/test/setup.ts")],
    include: ["src/**/*.test.{ts,tsx}", "build/**/*.test.ts"],
    restoreMocks: true,
  },
});
