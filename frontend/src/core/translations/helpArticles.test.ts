import { describe, expect, it } from "vitest";
import { languages } from "../i18n";
import { translations } from "./index";

type Run = { text: string; bold: boolean };
type Block = { kind: "paragraph"; runs: Run[] } | { kind: "list"; items: Run[][] };

const articles = [
  "firstSteps", "sourceSafe", "choosingJobType", "migrationSetup", "backupArchive", "openBackup", "explorer",
  "recoveryCode", "verificationReport", "jobStopped", "savedJobs", "signInHelp", "slowTransfer", "largeView", "support",
];

// Bold runs are the text between a pair of "**"; an unpaired marker makes the line invalid.
function runs(line: string): Run[] {
  const parts = line.split("**");
  if (parts.length % 2 === 0) throw new Error(`unpaired ** in: ${line}`);
  return parts
    .map((text, i) => ({ text, bold: i % 2 === 1 }))
    .filter((run) => {
      if (run.bold && run.text.trim() === "") throw new Error(`empty bold run in: ${line}`);
      return run.text !== "";
    });
}

// Paragraphs are separated by one empty line; a paragraph whose lines all begin with "- " is a list.
function parseArticle(body: string): Block[] {
  if (body !== body.trim() || /\n\s*\n\s*\n/.test(body)) throw new Error("blank lines around or between paragraphs");
  return body.split("\n\n").map((paragraph): Block => {
    const lines = paragraph.split("\n");
    const items = lines.filter((line) => line.startsWith("- "));
    if (items.length === lines.length) return { kind: "list", items: items.map((line) => runs(line.slice(2))) };
    if (items.length > 0 || lines.length > 1) throw new Error(`mixed or broken paragraph: ${paragraph}`);
    return { kind: "paragraph", runs: runs(paragraph) };
  });
}

const shape = (blocks: Block[]) =>
  blocks.map((block) =>
    block.kind === "list" ? `list:${block.items.map((item) => item.filter((r) => r.bold).length).join(",")}` : `p:${block.runs.filter((r) => r.bold).length}`,
  );

describe("help articles", () => {
  it("are fifteen, each with a title and a body", () => {
    const keys = Object.keys(translations.en).filter((key) => key.startsWith("helpArticle."));
    expect(keys).toEqual(articles.flatMap((id) => [`helpArticle.${id}.title`, `helpArticle.${id}.content`]));
  });

  const cases = languages.flatMap(({ code }) => articles.map((id) => ({ code, id })));

  it.each(cases)("$code $id parses into paragraphs, lists and bold runs shaped like the English one", ({ code, id }) => {
    const key = `helpArticle.${id}.content`;
    const blocks = parseArticle(translations[code][key]);
    expect(blocks.length).toBeGreaterThan(0);
    expect(blocks.every((b) => (b.kind === "list" ? b.items.every((item) => item.length > 0) : b.runs.length > 0))).toBe(true);
    expect(shape(blocks)).toEqual(shape(parseArticle(translations.en[key])));
  });

  it("renders a list paragraph, bold runs and plain text as their own blocks", () => {
    expect(parseArticle("Intro with **bold** text.\n\n- one\n- **two** too")).toEqual([
      { kind: "paragraph", runs: [{ text: "Intro with ", bold: false }, { text: "bold", bold: true }, { text: " text.", bold: false }] },
      { kind: "list", items: [[{ text: "one", bold: false }], [{ text: "two", bold: true }, { text: " too", bold: false }]] },
    ]);
    expect(() => parseArticle("Half **bold")).toThrow(/unpaired/);
    expect(() => parseArticle("Intro:\n- item")).toThrow(/mixed/);
  });
});
