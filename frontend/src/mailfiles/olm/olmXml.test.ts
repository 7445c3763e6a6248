import { describe, expect, it } from "vitest";
import { olmAttachmentName, olmBodies, olmFlag, olmPreview, olmTime } from "./olmFields";
import { decodeXmlEntities, parseOlmXml, type XmlNode } from "./olmXml";

const only = (node: XmlNode) => node.children[0]!;

describe("parseOlmXml", () => {
  it("reads elements, attributes in every quoting, CDATA and line ends, and skips markup", () => {
    const doc = parseOlmXml(
      '\ufeff<?xml version="1.0"?><!DOCTYPE x [<!ENTITY a "b>">]><!-- c --><emails><email id="1" flag name=\'a &amp; b\' bare=x>' +
        "A\r\nB &lt;&#233;<![CDATA[<raw &amp;>\r]]></email></emails>",
    );
    const email = only(only(doc));
    expect(doc.children.map((c) => c.name)).toEqual(["emails"]);
    expect(email.name).toBe("email");
    expect(Object.fromEntries(email.attrs)).toEqual({ id: "1", flag: "", name: "a & b", bare: "x" });
    expect(email.text).toBe("A\nB <é<raw &amp;>\n");
  });

  it("keeps reading after mismatched end tags and an unclosed input", () => {
    const doc = parseOlmXml("<a><b>one</c>two</a><d>three");
    const [a, d] = doc.children;
    expect(a!.children[0]!.text).toBe("onetwo");
    expect(d!.text).toBe("three");
  });

  it("nests at most 63 elements: deeper ones become children of the 63rd", () => {
    const depth = 70;
    const xml = Array.from({ length: depth }, (_, i) => `<l${i + 1}>`).join("") + Array.from({ length: depth }, (_, i) => `</l${depth - i}>`).join("");
    let node = parseOlmXml(xml);
    for (let level = 1; level <= 63; level++) node = only(node);
    expect(node.name).toBe("l63");
    expect(node.children.map((c) => c.name)).toEqual(["l64", "l65", "l66", "l67", "l68", "l69", "l70"]);
  });

  it.each([
    ["a&#0;b", "ab"],
    ["&#xD800;", "&#xD800;"],
    ["&#233;&#xe9;", "éé"],
    ["&#x110000; &foo; &amp;lt;", "&#x110000; &foo; &lt;"],
    ["no references", "no references"],
  ])("decodeXmlEntities(%j) = %j", (input, expected) => {
    expect(decodeXmlEntities(input)).toBe(expected);
  });
});

describe("OLM field rules", () => {
  it.each([
    ["2024-03-01T10:00:00", Date.UTC(2024, 2, 1, 10)],
    ["2024-03-01T10:00:00+02:00", Date.UTC(2024, 2, 1, 8)],
    ["2024-03-01T10:00:00Z", Date.UTC(2024, 2, 1, 10)],
    ["", 0],
    ["yesterday", 0],
  ])("olmTime(%j)", (text, expected) => {
    expect(olmTime(text)).toBe(expected);
  });

  it.each([
    [" 1 ", true],
    ["0", false],
    ["-2", false],
    ["", undefined],
    ["yes", undefined],
  ])("olmFlag(%j)", (text, expected) => {
    expect(olmFlag(text)).toBe(expected);
  });

  it.each([
    ["report", ".PDF", "", "report.PDF"],
    ["report.pdf", "pdf", "", "report.pdf"],
    ["", "png", "Attachments/x/img001", "img001.png"],
    ["notes", "toolongext", "", "notes"],
    ["  ", "", "", ""],
  ])("olmAttachmentName(%j, %j, %j) = %j", (name, extension, url, expected) => {
    expect(olmAttachmentName(name, extension, url)).toBe(expected);
  });

  it("turns a preview's invisible runs and empty lines into plain text", () => {
    expect(olmPreview("Hello\u200c\u200cworld\n\n\n\n\nBye")).toBe("Hello world\n\nBye");
    expect(olmPreview("\u00a0 a \t\r\n\ufeffb\u3000")).toBe("a\nb");
  });

  it.each([
    ["the HTML body alone", "", "<div>x</div>", undefined, { html: "<div>x</div>", text: "" }],
    ["HTML and a differing plain body", "plain", "<p>x", undefined, { html: "<p>x", text: "plain" }],
    ["a plain body holding a div", "<div>a</div>", "", undefined, { html: "<div>a</div>", text: "" }],
    ["the HTML flag and a less-than sign", "a < b", "", true, { html: "a < b", text: "" }],
    ["a plain body with a less-than sign", "a < b", "", undefined, { html: "", text: "a < b" }],
    ["a blank plain body", "  ", "no tags here", undefined, { html: "", text: "no tags here" }],
  ])("olmBodies: %s", (_case, text, html, flag, expected) => {
    expect(olmBodies(text, html, flag)).toEqual(expected);
  });
});
