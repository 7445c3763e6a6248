// One classic script of page code that a window test injects (probes and case tables): the
// entry under src/, the global name it defines and its file name.
import { fileURLToPath } from "node:url";
import { defineConfig, type UserConfig } from "vite";
import { failureMarksDefine } from "./failureMarks.ts";
import { buildDefine } from "./version.ts";

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));

export function probeBuild(entry: string, name: string, fileName: string, outDir?: string): UserConfig {
  return defineConfig({
    root: here(".."),
    define: { ...buildDefine(here("../../CMakeLists.txt")), ...failureMarksDefine(here("../../backend/common/failure_codes.hpp")) },
    publicDir: false,
    build: {
      ...(outDir ? { outDir: here(outDir) } : {}),
      emptyOutDir: true,
      minify: false,
      lib: { entry: here(`../src/${entry}`), formats: ["iife"], name, fileName: () => fileName },
    },
  });
}
