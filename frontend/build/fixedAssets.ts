// Copies the font files out of the @fontsource packages into the public folder under the fixed names that
// the style sheet and the program's page table address, before Vite resolves the style sheet's URLs.
import { copyFileSync, mkdirSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import type { Plugin } from "vite";

const require = createRequire(import.meta.url);

/** Fixed public path under `fonts/` → the package file it comes from. */
export const fontFiles: Record<string, string> = {
  "anybody-latin.woff2": "@fontsource-variable/anybody/files/anybody-latin-wdth-normal.woff2",
  "cormorant-garamond-400.woff2": "@fontsource/cormorant-garamond/files/cormorant-garamond-latin-400-normal.woff2",
  "cormorant-garamond-500.woff2": "@fontsource/cormorant-garamond/files/cormorant-garamond-latin-500-normal.woff2",
  "cormorant-garamond-700.woff2": "@fontsource/cormorant-garamond/files/cormorant-garamond-latin-700-normal.woff2",
};

export function packageFile(spec: string): string {
  const [scope, name, ...rest] = spec.split("/");
  const root = dirname(require.resolve(`${scope}/${name}/package.json`));
  return join(root, ...rest);
}

export function copyFonts(publicDir: string): void {
  const target = join(publicDir, "fonts");
  mkdirSync(target, { recursive: true });
  for (const [name, spec] of Object.entries(fontFiles)) copyFileSync(packageFile(spec), join(target, name));
}

export function fixedAssets(publicDir: string): Plugin {
  return {
    name: "korvanta-fixed-assets",
    configResolved() {
      copyFonts(publicDir);
    },
  };
}
