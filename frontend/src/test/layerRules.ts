// The pages' layer rules as frontend/layers.txt writes them, for the import tests.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { SRC } from "./sourceImports";

export interface LayerRule {
  folder: string;
  /** "" for what the folder's files may import, "tests", "not" (packages), or "of <folder>". */
  kind: string;
  places: string[];
}

const ruleLine = /^(\S+)(?:\s+(tests|not|of\s+\S+))?:\s*(.*)$/;

/** The rules of layers.txt; a line it cannot read fails, naming it. */
export function layerRules(text = readFileSync(join(SRC, "../layers.txt"), "utf8")): LayerRule[] {
  return text
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line !== "" && !line.startsWith("#"))
    .map((line) => {
      const match = ruleLine.exec(line);
      if (!match) throw new Error(`layers.txt: cannot read the line "${line}"`);
      return { folder: match[1]!, kind: (match[2] ?? "").replace(/\s+/, " "), places: match[3]!.split(/\s+/).filter(Boolean) };
    });
}

/** The places of the one rule of `folder` and `kind`; fails when layers.txt has none. */
export function rulePlaces(folder: string, kind = ""): string[] {
  const rule = layerRules().find((entry) => entry.folder === folder && entry.kind === kind);
  if (!rule) throw new Error(`layers.txt has no rule "${folder}${kind ? ` ${kind}` : ""}:"`);
  return rule.places;
}

/** Whether an import of `target` (a path under src/) lies in one of the places. */
export function inPlaces(target: string, places: readonly string[]): boolean {
  return places.some((place) => target === place || target.startsWith(`${place}/`) || target.startsWith(`${place}.`));
}
