// Holds mailfiles/ and explorer/ to the rows of frontend/layers.txt that are not a folder's places (those hold in
// test/layerImports.test.ts): mailfiles/ imports no window package, and explorer/ takes of worker/ only its
// protocol and its entry.
import { expect, test } from "vitest";
import { inPlaces, rulePlaces } from "../test/layerRules";
import { sourceImports } from "../test/sourceImports";

const windowPackages = rulePlaces("mailfiles", "not");
const isWindowPackage = (specifier: string) => windowPackages.some((name) => specifier === name || specifier.startsWith(`${name}/`));

/** "file: import" for every import of a window package by a mailfiles/ file. */
function packageCrossings(): string[] {
  return sourceImports("mailfiles")
    .filter(({ specifier, target }) => target === null && isWindowPackage(specifier))
    .map(({ path, specifier }) => `${path}: ${specifier}`);
}

/** "file: import" for every import of an explorer file into the worker beyond its protocol and entry. */
function explorerCrossings(): string[] {
  const open = rulePlaces("explorer", "of worker");
  return sourceImports("explorer")
    .filter(({ target }) => target?.startsWith("worker/") && !inPlaces(target, open))
    .map(({ path, specifier }) => `${path}: ${specifier}`);
}

test("the mail-file formats import no package of the windows", () => {
  expect(packageCrossings()).toEqual([]);
});

test("the explorer page imports of the worker only its protocol and its entry", () => {
  expect(explorerCrossings()).toEqual([]);
});
