// html5lib, a parser of the HTML standard, as the judge of where a body's visible text lies: the text
// of its tree, less comments and the content of style and script elements (of any namespace), with a
// blank at each element's start and end and at each comment.
import { spawnSync } from "node:child_process";

const SCRIPT = String.raw`
import html5lib, json, sys
from xml.etree import ElementTree
def text(node, out):
    if node.tag is not ElementTree.Comment and str(node.tag).split("}")[-1] not in ("style", "script"):
        out.append(" " + (node.text or ""))
        for child in node:
            text(child, out)
    out.append(" " + (node.tail or ""))
result = []
for body in json.load(sys.stdin):
    out = []
    text(html5lib.parse(body, treebuilder="etree", namespaceHTMLElements=False), out)
    result.append("".join(out))
print(json.dumps(result))
`;

/** The visible text of each body as html5lib builds its tree. */
export function visibleWithHtml5lib(bodies: string[]): string[] {
  const run = spawnSync("/usr/bin/python3", ["-c", SCRIPT], { input: JSON.stringify(bodies), encoding: "utf8", maxBuffer: 1 << 28 });
  if (run.status !== 0) throw new Error(`python3 failed: ${run.stderr}`);
  return JSON.parse(run.stdout) as string[];
}
