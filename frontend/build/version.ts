// The program's version is written once, in the top-level CMakeLists.txt; the page build reads it from there
// and hands it to the pages as the constant __KORVANTA_VERSION__.
import { readFileSync } from "node:fs";

const versionLine = /^\s*set\(\s*KORVANTA_VERSION\s+"([^"\s]+)"\s*\)/m;

/** The version that the CMake text sets; fails, naming the file, when the text has no such line. */
export function versionFromCMake(text: string, path: string): string {
  const match = versionLine.exec(text);
  if (!match) {
    const line = 'set(KORVANTA_VERSION "<version>")';
    throw new Error(`${path} has no line ${line}; the page build takes the program's version from it.`);
  }
  return match[1];
}

/** The build constants for Vite's `define`, with the version read from the CMake file at `path`. */
export function versionDefine(path: string): Record<string, string> {
  return { __KORVANTA_VERSION__: JSON.stringify(versionFromCMake(readFileSync(path, "utf8"), path)) };
}
