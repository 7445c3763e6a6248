// The program's version and the host of the maker's web site are written once, in the top-level CMakeLists.txt;
// the page build reads them from there and hands them to the pages as the constants __KORVANTA_VERSION__ and
// __KORVANTA_SITE_HOST__.
import { readFileSync } from "node:fs";

/** The non-empty value that the CMake text sets for `name`; fails, naming the file and the line it needs. */
function cmakeSetting(text: string, path: string, name: string, placeholder: string): string {
  const match = new RegExp(`^\\s*set\\(\\s*${name}\\s+"([^"\\s]+)"\\s*\\)`, "m").exec(text);
  if (!match) {
    const line = `set(${name} "${placeholder}")`;
    throw new Error(`${path} has no line ${line}; the page build takes it from there.`);
  }
  return match[1];
}

/** The version that the CMake text sets; fails, naming the file, when the text has no such line. */
export function versionFromCMake(text: string, path: string): string {
  return cmakeSetting(text, path, "KORVANTA_VERSION", "<version>");
}

/** The site host that the CMake text sets; fails, naming the file, when the text has no such line. */
export function siteHostFromCMake(text: string, path: string): string {
  return cmakeSetting(text, path, "KORVANTA_SITE_HOST", "<host>");
}

/** The build constants for Vite's `define`, read from the CMake file at `path`. */
export function buildDefine(path: string): Record<string, string> {
  const text = readFileSync(path, "utf8");
  return {
    __KORVANTA_VERSION__: JSON.stringify(versionFromCMake(text, path)),
    __KORVANTA_SITE_HOST__: JSON.stringify(siteHostFromCMake(text, path)),
  };
}
