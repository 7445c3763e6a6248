// @vitest-environment node
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { appVersion } from "../src/core/appStore";
import { siteHost } from "../src/core/site";
import { buildDefine, siteHostFromCMake, versionFromCMake } from "./version";

const cmakeLists = join(dirname(fileURLToPath(import.meta.url)), "../../CMakeLists.txt");

describe("the program's version from CMakeLists.txt", () => {
  it.each([
    ["the line after the minimum version", 'cmake_minimum_required(VERSION 3.25)\nset(KORVANTA_VERSION "1.2.3-beta4")\n', "1.2.3-beta4"],
    ["an indented line with spaces inside", '  set( KORVANTA_VERSION  "2.0" )\nproject(x)\n', "2.0"],
    ["the first of two lines", 'set(KORVANTA_VERSION "1.0")\nset(KORVANTA_VERSION "9.9")\n', "1.0"],
  ])("reads %s", (_name, text, version) => {
    expect(versionFromCMake(text, "CMakeLists.txt")).toBe(version);
  });

  it.each([
    ["no line", "cmake_minimum_required(VERSION 3.25)\nproject(korvanta)\n"],
    ["a commented-out line", '# set(KORVANTA_VERSION "1.0")\n'],
    ["another variable", 'set(KORVANTA_VERSION_TEXT "1.0")\nset(OTHER_VERSION "1.0")\n'],
    ["an empty version", 'set(KORVANTA_VERSION "")\n'],
  ])("fails naming the file and the line it needs for %s", (_name, text) => {
    expect(() => versionFromCMake(text, "/repo/CMakeLists.txt")).toThrow(
      '/repo/CMakeLists.txt has no line set(KORVANTA_VERSION "<version>")',
    );
  });

  it("is the version the pages show, under the same define as the build", () => {
    const version = versionFromCMake(readFileSync(cmakeLists, "utf8"), cmakeLists);
    expect(buildDefine(cmakeLists)).toMatchObject({ __KORVANTA_VERSION__: JSON.stringify(version) });
    expect(appVersion()).toBe(version);
  });
});

describe("the site host from CMakeLists.txt", () => {
  it("reads its own line beside the version", () => {
    const text = 'set(KORVANTA_VERSION "1.0")\nset(KORVANTA_SITE_HOST "example.org")\n';
    expect(siteHostFromCMake(text, "CMakeLists.txt")).toBe("example.org");
    expect(() => siteHostFromCMake('set(KORVANTA_VERSION "1.0")\n', "/repo/CMakeLists.txt")).toThrow(
      '/repo/CMakeLists.txt has no line set(KORVANTA_SITE_HOST "<host>")',
    );
  });

  it("is the host the pages link to, under the same define as the build", () => {
    const host = siteHostFromCMake(readFileSync(cmakeLists, "utf8"), cmakeLists);
    expect(buildDefine(cmakeLists)).toMatchObject({ __KORVANTA_SITE_HOST__: JSON.stringify(host) });
    expect(siteHost).toBe(host);
  });
});
