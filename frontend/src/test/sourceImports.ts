// The imports of the page sources, for the tests that keep folders to their layers.
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join, posix, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";

/** frontend/src/. */
export const SRC = join(dirname(fileURLToPath(import.meta.url)), "..");

const SPECIFIER = /(?:\bfrom\s*|\bimport\s*\(?\s*|vi\.mock\(\s*|importActual[^(]*\(\s*|new URL\(\s*)"([^"]+)"/g;

function sources(folder: string): string[] {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return sources(path);
    return /\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

export interface SourceImport {
  /** The importing file, relative to src/ with "/". */
  path: string;
  specifier: string;
  /** The imported path relative to src/; null for a package. */
  target: string | null;
}

/** Every import (static, dynamic, mocked and worker URL) of the source files under `folder` of src/. */
export function sourceImports(folder: string): SourceImport[] {
  return sources(join(SRC, folder)).flatMap((file) => {
    const path = relative(SRC, file).split(sep).join("/");
    return [...readFileSync(file, "utf8").matchAll(SPECIFIER)].map(([, specifier]) => ({
      path,
      specifier,
      target: specifier.startsWith(".") ? posix.normalize(posix.join(posix.dirname(path), specifier)) : null,
    }));
  });
}
