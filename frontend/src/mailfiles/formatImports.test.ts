// Holds mailfiles/ and explorer/ to their rows of frontend/layers.txt: mailfiles/ imports no other folder of
// the pages (its tests also test/) and no window package; explorer/ takes of worker/ only its protocol and
// its entry. Within mailfiles/, a format folder imports only bytes/, its own folder and the folders its
// files name in their opening comment ("// Imports mime/ and rtf/.").
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "vitest";
import { inPlaces, rulePlaces } from "../test/layerRules";
import { SRC, sourceImports } from "../test/sourceImports";

const windowPackages = rulePlaces("mailfiles", "not");
const isWindowPackage = (specifier: string) => windowPackages.some((name) => specifier === name || specifier.startsWith(`${name}/`));
const isTest = (path: string) => /\.test\.tsx?$/.test(path);

/** The format folders a file's opening comment names in its "Imports" line. */
function named(path: string): string[] {
  const opening = readFileSync(join(SRC, path), "utf8").match(/^(?:\/\/.*\n)*/)![0];
  const line = /^\/\/ Imports (.*)$/m.exec(opening)?.[1] ?? "";
  return [...line.matchAll(/\b([a-z]+)\//g)].map(([, folder]) => `mailfiles/${folder}/`);
}

/** What a file under mailfiles/ may import: its folder, bytes/ and what its opening comment names; a
 * test file what any file of its folder names, and the test helpers; this test the test helpers. */
function allowedFor(path: string): string[] {
  const [, folder, file] = path.split("/");
  const tests = rulePlaces("mailfiles", "tests").map((place) => `${place}/`);
  const layer = [...rulePlaces("mailfiles").map((place) => `${place}/`), ...(isTest(path) || file === undefined ? tests : [])];
  if (file === undefined) return ["mailfiles/", ...layer];
  const own = [`mailfiles/${folder}/`, "mailfiles/bytes/", ...layer];
  if (!isTest(path)) return [...own, ...named(path)];
  const siblings = readdirSync(join(SRC, "mailfiles", folder)).filter((name) => !isTest(name));
  return [...own, ...siblings.flatMap((name) => named(`mailfiles/${folder}/${name}`))];
}

/** "file: import" for every import of a mailfiles/ file that leaves what it may use. */
function formatCrossings(): string[] {
  return sourceImports("mailfiles")
    .filter(({ path, specifier, target }) =>
      target === null ? isWindowPackage(specifier) : !allowedFor(path).some((place) => target.startsWith(place)),
    )
    .map(({ path, specifier }) => `${path}: ${specifier}`);
}

/** "file: import" for every import of an explorer file into the worker beyond its protocol and entry. */
function explorerCrossings(): string[] {
  const open = rulePlaces("explorer", "of worker");
  return sourceImports("explorer")
    .filter(({ target }) => target?.startsWith("worker/") && !inPlaces(target, open))
    .map(({ path, specifier }) => `${path}: ${specifier}`);
}

test("the mail-file formats import only bytes/ and the format folders they name, nothing above them", () => {
  expect(formatCrossings()).toEqual([]);
});

test("the explorer page imports of the worker only its protocol and its entry", () => {
  expect(explorerCrossings()).toEqual([]);
});
