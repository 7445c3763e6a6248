// @vitest-environment node
// The page asks the mail autoconfiguration database itself: the built-in content security policy must let it.
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { expect, it } from "vitest";
import { ISPDB_ORIGIN } from "./providerDiscovery";

it("the content security policy allows the database origin the page asks", () => {
  const header = fileURLToPath(new URL("../../../../backend/config/content_security_policy.hpp", import.meta.url));
  expect(readFileSync(header, "utf8")).toContain(`kAutoconfigOrigin = "${ISPDB_ORIGIN}"`);
});
