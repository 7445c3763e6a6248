// An article's text as elements: paragraphs at empty lines, a paragraph of "- " lines as a list, and text
// between double asterisks in bold. Nothing is parsed as HTML.
import type { ReactNode } from "react";

export type ArticleBlock = { kind: "paragraph"; text: string } | { kind: "list"; items: string[] };

export function articleBlocks(content: string): ArticleBlock[] {
  return content
    .split(/\n[ \t]*\n/)
    .map((paragraph) => paragraph.trim())
    .filter((paragraph) => paragraph !== "")
    .map((paragraph): ArticleBlock => {
      const lines = paragraph.split("\n").map((line) => line.trim()).filter((line) => line !== "");
      if (lines.every((line) => line.startsWith("- "))) return { kind: "list", items: lines.map((line) => line.slice(2)) };
      return { kind: "paragraph", text: paragraph };
    });
}

/** The text with every `**x**` as a bold run. */
export function withBold(text: string): ReactNode[] {
  return text.split(/\*\*(.+?)\*\*/g).map((part, i) => (i % 2 === 1 ? <strong key={i}>{part}</strong> : part));
}

export function ArticleBody({ content }: { content: string }) {
  return (
    <div className="flex flex-col gap-3 text-sm leading-relaxed">
      {articleBlocks(content).map((block, i) =>
        block.kind === "list" ? (
          <ul key={i} className="list-disc pl-5">
            {block.items.map((item, j) => (
              <li key={j}>{withBold(item)}</li>
            ))}
          </ul>
        ) : (
          <p key={i} className="whitespace-pre-line">{withBold(block.text)}</p>
        ),
      )}
    </div>
  );
}
