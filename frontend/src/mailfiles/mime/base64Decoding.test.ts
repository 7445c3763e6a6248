import PostalMime from "postal-mime";
import { describe, expect, it } from "vitest";
import { seededRandom } from "../../test/seededRandom";
import { Base64Decoding, decodeBase64 } from "./base64Decoding";

interface ParserDecoder {
  update(line: Uint8Array): void;
  finalize(): Promise<ArrayBuffer>;
}

/** The MIME parser's own base64 decoder (this file does not load the module that replaces it): the oracle. */
function parserDecoder(): ParserDecoder {
  const root = (new PostalMime() as unknown as { root: { setupContentDecoder(e: string): void; contentDecoder: ParserDecoder } }).root;
  root.setupContentDecoder("base64");
  return root.contentDecoder;
}

const bytes = (text: string) => new TextEncoder().encode(text);

describe("base64 decoding", () => {
  it.each([
    ["SGVsbG8gd29ybGQ=", "Hello world"],
    ["SGVs\r\nbG8=\r\n", "Hello"],
    ["SGVsbG8=V29ybGQ=", "HelloWorld"],
    ["SGVsbA=====\r\n=====\r\nbw==", "Hello"],
    ["S=GVs", "\u0019["],
    ["!!! SG Vs\tbG8 ???", "Hello"],
    ["=".repeat(1_000), ""],
  ])("reads %j as %j", (body, text) => {
    expect(new TextDecoder().decode(decodeBase64(bytes(body)))).toBe(text);
  });

  it("decodes bodies as the MIME parser's own decoder does, fed whole or a line at a time", async () => {
    expect(parserDecoder().constructor.name).toBe("Base64Decoder");
    const next = seededRandom(20);
    const alphabet = ["A", "b", "9", "+", "/", "=", "==", "!", " ", "é", "-"];
    for (let n = 0; n < 2_000; n++) {
      const lines = Array.from({ length: 1 + Math.floor(next() * 5) }, () =>
        Array.from({ length: Math.floor(next() * 12) }, () => alphabet[Math.floor(next() * alphabet.length)]).join(""),
      );
      const parser = parserDecoder();
      const ours = new Base64Decoding();
      for (const line of lines) {
        parser.update(bytes(line));
        ours.update(bytes(line));
      }
      const expected = new Uint8Array(await parser.finalize());
      expect([lines, ours.bytes()]).toEqual([lines, expected]);
      expect([lines, decodeBase64(bytes(lines.join("\r\n")))]).toEqual([lines, expected]);
    }
  });
});
