// Holds every folder of the pages to its row of frontend/layers.txt: a file imports its own folder and the places
// of the innermost folder's row that holds it, a test file also the places of the "tests" rows of that folder and
// the folders around it. The wizard's screens ("wizard/*") have their own test (wizard/screenImports.test.ts), the
// packages and the explorer's part of the worker theirs (mailfiles/formatImports.test.ts).
import { readdirSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "vitest";
import { inPlaces, layerRules } from "./layerRules";
import { SRC, sourceImports } from "./sourceImports";

const rules = layerRules();
const rows = rules.filter((rule) => rule.kind === "" && !rule.folder.includes("*"));
const isTest = (path: string) => /\.test\.tsx?$/.test(path);
const holds = (folder: string, path: string) => path.startsWith(`${folder}/`) || path.startsWith(`${folder}.`);

/** The row of the innermost folder that holds `path`, if any. */
function rowOf(path: string) {
  return rows.filter((row) => holds(row.folder, path)).sort((a, b) => b.folder.length - a.folder.length)[0];
}

/** What the file at `path` may import under its row. */
function allowedFor(path: string, folder: string, places: string[]): string[] {
  if (!isTest(path)) return [folder, ...places];
  const around = rules.filter((rule) => rule.kind === "tests" && (rule.folder === folder || holds(rule.folder, folder)));
  return [folder, ...places, ...around.flatMap((rule) => rule.places)];
}

/** "file: import" for every relative import that leaves what its file's row allows. */
function crossings(): string[] {
  const found: string[] = [];
  const folders = new Set(rows.map((row) => row.folder.split("/")[0]!));
  for (const top of folders)
    for (const { path, specifier, target } of sourceImports(top)) {
      const row = rowOf(path);
      if (target === null || !row) continue;
      if (!inPlaces(target, allowedFor(path, row.folder, row.places))) found.push(`${path}: ${specifier}`);
    }
  return found;
}

test("every folder of the pages has a row, and every row names a folder that is there", () => {
  const tops = readdirSync(SRC, { withFileTypes: true }).filter((entry) => entry.isDirectory() && entry.name !== "test");
  const named = new Set(rules.map((rule) => rule.folder.split("/")[0]));
  expect(tops.map((entry) => entry.name).filter((name) => !named.has(name))).toEqual([]);
  const folders = rules.map((rule) => rule.folder.replace(/\/\*$/, ""));
  expect(folders.filter((folder) => readdirSync(join(SRC, folder, ".."), { withFileTypes: true }).every((entry) => entry.name !== folder.split("/").pop()))).toEqual([]);
});

test("every file imports only its own folder and what its folder's row names", () => {
  expect(crossings()).toEqual([]);
});
