// @vitest-environment node
import { decompressRTF } from "@kenjiuno/decompressrtf";
import { describe, expect, it } from "vitest";
import { decodeCodePage, decompressRtf, rtfToText } from "./rtf";

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc(bytes: number[]): number {
  let c = 0;
  for (const b of bytes) c = (CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8)) >>> 0;
  return c;
}

/** A compressed-RTF stream: tokens are literal bytes or [offset, length] dictionary references. */
function lzfu(rawSize: number, tokens: (number | [number, number])[], type = 0x75465a4c): Uint8Array {
  const body: number[] = [];
  for (let i = 0; i < tokens.length; i += 8) {
    const group = tokens.slice(i, i + 8);
    let control = 0;
    const data: number[] = [];
    group.forEach((t, bit) => {
      if (typeof t === "number") data.push(t);
      else {
        control |= 1 << bit;
        const ref = (t[0] << 4) | (t[1] - 2);
        data.push(ref >> 8, ref & 0xff);
      }
    });
    body.push(control, ...data);
  }
  const head = new DataView(new ArrayBuffer(16));
  head.setUint32(0, body.length + 12, true);
  head.setUint32(4, rawSize, true);
  head.setUint32(8, type, true);
  head.setUint32(12, crc(body), true);
  return Uint8Array.from([...new Uint8Array(head.buffer), ...body]);
}

const latin = (s: string) => [...s].map((c) => c.charCodeAt(0));
const oracle = (bytes: Uint8Array) => String.fromCharCode(...decompressRTF([...bytes]));

describe("decompressRtf", () => {
  it.each([
    ["literal runs only", lzfu(11, latin("{\\rtf1 Hi!}"))],
    ["a reference into the initial dictionary", lzfu(20, [...latin("{\\rtf1"), [0, 6], [22, 7], 125])],
    ["a reference repeating what was just written", lzfu(40, [...latin("{\\rtf1 ab"), [207 + 7, 16], [207 + 7, 10], 125])],
    ["references wrapping the 4,096-byte dictionary", lzfu(4200, [
      ...Array.from({ length: 3880 }, (_, i) => 97 + (i % 26)),
      ...Array.from({ length: 12 }, () => [4000, 17] as [number, number]),
      [4090, 12],
      [4095, 5],
    ])],
  ])("matches the oracle for %s", (_, block) => {
    const ours = decompressRtf(block);
    expect(ours.length).toBeGreaterThan(0);
    expect(ours).toBe(oracle(block));
  });

  it("returns an uncompressed block's bytes as windows-1252 text", () => {
    const block = lzfu(0, [], 0x414c454d);
    const raw = [...latin("{\\rtf1 caf"), 0xe9, 0x80, ...latin("} trailing")];
    const full = Uint8Array.from([...block.subarray(0, 16), ...raw]);
    new DataView(full.buffer).setUint32(4, 13, true);
    expect(decompressRtf(full)).toBe("{\\rtf1 café€}");
  });

  it("bounds the output by nine times the input whatever size is claimed, and stops at the write position", () => {
    const refs = Array.from({ length: 39 }, () => [0, 17] as [number, number]);
    const claimsGiB = lzfu(1 << 30, [...refs, 65]);
    expect(claimsGiB.length).toBe(100);
    expect(decompressRtf(claimsGiB).length).toBeLessThanOrEqual(756);
    expect(decompressRtf(lzfu(100, [...latin("ab"), [209, 2], ...latin("cd")]))).toBe("ab");
  });

  it.each([
    ["too short", new Uint8Array(15)],
    ["an unknown type", lzfu(10, latin("abc"), 0x12345678)],
  ])("gives empty text for %s", (_, bytes) => {
    expect(decompressRtf(bytes)).toBe("");
  });
});

describe("rtfToText", () => {
  it.each([
    ["code page 1251", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8}", "При"],
    ["a Unicode escape and its fallback", "{\\rtf1 \\u8364?5}", "€5"],
    ["a negative Unicode escape with uc2", "{\\rtf1\\uc2 \\u-3913??x}", "\uf0b7x"],
    ["skipped destinations", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\generator Riched20;}{\\info{\\title T}}Body}", "Body"],
    ["paragraphs, with three in a row one empty line", "{\\rtf1 a\\par b\\par\\par\\par c}", "a\nb\n\nc"],
    ["symbols and quotes", "{\\rtf1 \\ldblquote x\\rdblquote\\~y\\tab z\\emdash\\-}", "\u201cx\u201d\u00a0y\tz\u2014"],
    ["escaped braces and backslash", "{\\rtf1 \\{a\\\\b\\}}", "{a\\b}"],
    ["binary data skipped", "{\\rtf1 a\\bin3 xyzb}", "ab"],
    ["Shift-JIS under a font of charset 128", "{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset128 MS Gothic;}}\\f1 \\'93\\'fa\\'96\\'7b}", "日本"],
    ["blanks before a line end removed", "{\\rtf1 a  \\par b}", "a\nb"],
  ])("reads %s", (_, rtf, text) => {
    expect(rtfToText(rtf)).toBe(text);
  });

  it("gives empty text for what is not RTF", () => {
    expect(rtfToText("plain text {\\rtf1 x}")).toBe("");
    expect(rtfToText("  \n{\\rtf1 x}")).toBe("x");
  });
});

describe("decodeCodePage", () => {
  const bytes = Uint8Array.from([0x80, 0xe9, 0xb1]);
  it.each([
    [1252, "€é±"],
    [437, "€é±"],
    [42, "€é±"],
    [28592, "\u0080éą"],
    [1251, "Ђй±"],
  ])("decodes code page %i", (cp, text) => {
    expect(decodeCodePage(bytes, cp)).toBe(text);
  });

  it("decodes UTF-8 for 65001 and keeps long windows-1252 text whole", () => {
    expect(decodeCodePage(new TextEncoder().encode("Grüße €"), 65001)).toBe("Grüße €");
    const long = new Uint8Array(20_000).fill(0x9c);
    expect(decodeCodePage(long, 0)).toBe("œ".repeat(20_000));
  });
});
