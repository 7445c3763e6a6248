// Layer rule: mailfiles/ imports no other folder of the pages (its tests also test/, and the extract
// mode's writers, which check the records the item readers make) and no React.
// Layer rule: explorer/ takes of worker/ only its protocol and its entry.
// Within mailfiles/, a format folder imports only bytes/, the readers' contract (mailReader.ts), its own
// folder and the folders its files name in their opening comment ("// Imports mime/ and rtf/.").
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "vitest";
import { SRC, sourceImports } from "../test/sourceImports";

const WINDOW_PACKAGES = /^(?:react|react-dom|lucide-react|@testing-library\/)/;
const isTest = (path: string) => /\.test\.tsx?$/.test(path);

/** The format folders a file's opening comment names in its "Imports" line. */
function named(path: string): string[] {
  const opening = readFileSync(join(SRC, path), "utf8").match(/^(?:\/\/.*\n)*/)![0];
  const line = /^\/\/ Imports (.*)$/m.exec(opening)?.[1] ?? "";
  return [...line.matchAll(/\b([a-z]+)\//g)].map(([, folder]) => `mailfiles/${folder}/`);
}

/** What a file under mailfiles/ may import: its folder, bytes/, the readers' contract and what its opening comment names; a
 * test file what any file of its folder names, and the test helpers; this test the test helpers. */
function allowedFor(path: string): string[] {
  const [, folder, file] = path.split("/");
  if (file === undefined) return ["mailfiles/", "test/"];
  const own = [`mailfiles/${folder}/`, "mailfiles/bytes/", "mailfiles/mailReader"];
  if (!isTest(path)) return [...own, ...named(path)];
  const siblings = readdirSync(join(SRC, "mailfiles", folder)).filter((name) => !isTest(name));
  return [...own, "test/", "mailfiles/extractItems", "explorer/extract/formats/", ...siblings.flatMap((name) => named(`mailfiles/${folder}/${name}`))];
}

/** "file: import" for every import of a mailfiles/ file that leaves what it may use. */
function formatCrossings(): string[] {
  return sourceImports("mailfiles")
    .filter(({ path, specifier, target }) =>
      target === null ? WINDOW_PACKAGES.test(specifier) : !allowedFor(path).some((place) => target.startsWith(place)),
    )
    .map(({ path, specifier }) => `${path}: ${specifier}`);
}

/** "file: import" for every import of an explorer file into the worker beyond its protocol and entry. */
function explorerCrossings(): string[] {
  const open = ["worker/protocol", "worker/worker.ts"];
  return sourceImports("explorer")
    .filter(({ target }) => target?.startsWith("worker/") && !open.includes(target))
    .map(({ path, specifier }) => `${path}: ${specifier}`);
}

test("the mail-file formats import only bytes/ and the format folders they name, nothing above them", () => {
  expect(formatCrossings()).toEqual([]);
});

test("the explorer page imports of the worker only its protocol and its entry", () => {
  expect(explorerCrossings()).toEqual([]);
});
