// Holds the wizard's screens to their rows of frontend/layers.txt: a screen imports frame/, its own folder,
// core/, features/ and shell/, never another screen. A part that two screens need lives in frame/ or below.
import { readdirSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "vitest";
import { inPlaces, rulePlaces } from "../test/layerRules";
import { SRC, sourceImports } from "../test/sourceImports";

const allowed = rulePlaces("wizard/*");
const forTests = rulePlaces("wizard/*", "tests");
/** The screens: every folder of wizard/ that the row does not name as a place. */
const screens = readdirSync(join(SRC, "wizard"), { withFileTypes: true })
  .filter((entry) => entry.isDirectory() && !allowed.includes(`wizard/${entry.name}`))
  .map((entry) => entry.name);

/** "file: import" for every relative import of a screen file that leaves what the screen may use. */
function crossings(): string[] {
  const found: string[] = [];
  for (const { path, specifier, target } of sourceImports("wizard")) {
    const screen = path.split("/")[1]!;
    if (target === null || !screens.includes(screen)) continue;
    const places = [`wizard/${screen}`, ...allowed, ...(/\.test\.tsx?$/.test(path) ? forTests : [])];
    if (!inPlaces(target, places)) found.push(`${path}: ${specifier}`);
  }
  return found;
}

test("screens import the frame, their own folder and the layers below, never each other", () => {
  expect(screens).toContain("finished");
  expect(crossings()).toEqual([]);
});
