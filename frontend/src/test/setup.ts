import "@testing-library/jest-dom/vitest";
import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";

afterEach(() => {
  cleanup();
  // Tests of the build run in the node environment, which has no page storage.
  if (typeof localStorage !== "undefined") localStorage.clear();
});
