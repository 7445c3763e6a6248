// Layer rule: a wizard screen imports frame/, its own folder, core/, features/ and shell/, never another screen.
// A part that two screens need lives in frame/ or below.
import { expect, test } from "vitest";
import { sourceImports } from "../test/sourceImports";

const screens = ["welcome", "accounts", "preflight", "options", "running", "finished", "help", "jobs"];
const below = ["core/", "features/", "shell/"];

/** "file: import" for every relative import of a screen file that leaves what the screen may use. */
function crossings(): string[] {
  const found: string[] = [];
  for (const { path, specifier, target } of sourceImports("wizard")) {
    const screen = path.split("/")[1];
    if (target === null || !screens.includes(screen)) continue;
    const allowed = [`wizard/${screen}/`, "wizard/frame/", ...below];
    if (/\.test\.tsx?$/.test(path)) allowed.push("test/");
    if (!allowed.some((place) => target.startsWith(place))) found.push(`${path}: ${specifier}`);
  }
  return found;
}

test("screens import the frame, their own folder and the layers below, never each other", () => {
  expect(crossings()).toEqual([]);
});
