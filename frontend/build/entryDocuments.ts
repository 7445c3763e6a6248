// Reads the parts of an entry document that other code depends on: the program's content security policy
// carries a hash of each inline script, so the script text must reach the build output unchanged.
import { readFileSync } from "node:fs";

/** The texts between each inline (non-module, no src) script's opening and closing tag, in document order. */
export function inlineScripts(html: string): string[] {
  const scripts: string[] = [];
  for (const match of html.matchAll(/<script(\s[^>]*)?>([\s\S]*?)<\/script>/g)) {
    const attributes = match[1] ?? "";
    if (!/\bsrc=/.test(attributes) && !/type="module"/.test(attributes)) scripts.push(match[2]);
  }
  return scripts;
}

export function readInlineScripts(path: string): string[] {
  return inlineScripts(readFileSync(path, "utf8"));
}
