// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import type { MessageAttachment } from "../../worker/protocol";
import { buildFrameDocument, FRAME_SANDBOX, plainTextBlock } from "./frameDocument";
import { buildPrintDocument, PrintCache, type PrintItem } from "./printDocument";
import { resolveCidImages, sanitizeMailHtml } from "./safeHtml";
import { attachmentSaveName, sourceFileName } from "./saveNames";

const shown = (html: string, remote = false) => {
  const result = sanitizeMailHtml(html, remote);
  const doc = new DOMParser().parseFromString(`<body>${result.html}</body>`, "text/html");
  return { ...result, doc };
};

describe("sanitizeMailHtml", () => {
  it("blocks a remote image until remote content is allowed, then loads it over https", () => {
    const blocked = shown('<p>Hi</p><img src="http://x/a.png">');
    const img = blocked.doc.querySelector("img")!;
    expect(img.hasAttribute("src")).toBe(false);
    expect(img.getAttribute("data-blocked")).toBe("1");
    expect(blocked.blocked).toBe(1);
    const allowed = shown('<img src="http://x/a.png" srcset="//x/b.png 2x">', true);
    expect(allowed.doc.querySelector("img")!.getAttribute("src")).toBe("https://x/a.png");
    expect(allowed.doc.querySelector("img")!.getAttribute("srcset")).toBe("https://x/b.png 2x");
    expect(allowed.blocked).toBe(0);
  });

  // Remote references, among them spellings the browser's URL and CSS parsers read as an address of the
  // host "far.example", each blocked and counted.
  it.each([
    ["a quoted @import and a protocol-relative background", '<style>@import "http://far.example/a.css"; body { background: url(//far.example/b.png) }</style>', 2],
    ["an @import through a remote url()", "<style>@import url(https://far.example/a.css);</style>", 2],
    ["a style attribute with a remote url()", '<div style="background:url(\'http://far.example/c.png\')">x</div>', 1],
    ["a srcset", '<img srcset="https://far.example/d.png 1x">', 1],
    ["https: without slashes", '<img src="https:far.example/a.png">', 1],
    ["backslashes after https:", '<img src="https:\\\\far.example/b.png">', 1],
    ["a tab in the scheme, written as a character reference", '<img src="ht&#9;tps://far.example/c.png">', 1],
    ["a line break in the scheme", '<img src="ht\ntp://far.example/d.png">', 1],
    ["blanks and a line break around the address", '<img src=" \n//far.example/e.png ">', 1],
    ["a table background", '<table background="https:far.example/f.png"><tr><td background="//far.example/g.png">x</td></tr></table>', 2],
    ["a srcset candidate", '<img srcset="small.png 1x, https:far.example/h.png 2x">', 1],
    ["url written with CSS escapes", "<style>p { background: \\75 rl(ht\\74 tps://far.example/i.png) }</style>", 1],
    ["a quoted url with an escaped scheme", "<style>p { background: url('\\68ttps:far.example/j.png') }</style>", 1],
    ["image-set with bare strings", '<style>p { background-image: image-set("https://far.example/k.png" 1x, "//far.example/l.png" 2x) }</style>', 2],
    ["-webkit-image-set with url()", '<style>p { background-image: -webkit-image-set(url(https:far.example/m.png) 1x) }</style>', 1],
    ["list-style-image in a style attribute", '<ul style="list-style-image: url(https:\\\\far.example/n.png)"><li>x</li></ul>', 1],
    ["an escaped url in a style attribute", '<p style="background: u\\72l(//far.example/o.png)">x</p>', 1],
    ["an escaped @import", "<style>@\\69mport 'https://far.example/p.css'; p { color: red }</style>", 1],
    ["a font in an escaped @font-face", "<style>@font-f\\61 ce { src: url(https://far.example/q.woff) } p { color: red }</style>", 0],
  ])("blocks %s", (_case, html, count) => {
    const result = shown(html);
    expect(result.blocked).toBe(count);
    expect(result.html).not.toContain("far.example");
  });

  it.each([
    ["an inline image", '<img src="data:image/png;base64,AA">', "data:image/png;base64,AA"],
    ["a relative address", '<img src="logo.png">', "logo.png"],
  ])("keeps %s, which reaches no other host", (_case, html, src) => {
    const result = shown(html);
    expect(result.blocked).toBe(0);
    expect(result.doc.querySelector("img")!.getAttribute("src")).toBe(src);
  });

  it("reads allowed remote references over https as the browser spells them", () => {
    const allowed = shown(
      '<img src="ht&#9;tp:far.example/a.png"><table background="https:\\\\far.example/b.png"></table>' +
        "<style>p { background: \\75 rl(http:far.example/c.png) }</style>",
      true,
    );
    expect(allowed.doc.querySelector("img")!.getAttribute("src")).toBe("https://far.example/a.png");
    expect(allowed.doc.querySelector("table")!.getAttribute("background")).toBe("https://far.example/b.png");
    expect(allowed.html).toContain('url("https://far.example/c.png")');
    expect(allowed.blocked).toBe(0);
  });

  it("removes scripts, forms, active content and fonts, and makes links safe", () => {
    const { html, doc } = shown(
      '<html><head><style>@font-face { font-family: x; src: url(data:,x) } p { color: red }</style></head><body>' +
        '<script>alert(1)</script><img src="data:image/png;base64,AA" onerror="alert(2)"><a href="javascript:alert(3)">js</a>' +
        '<a href="mailto:a@b.c">mail</a><form action="/x"><input name="q"><button formaction="/y">go</button></form>' +
        '<iframe srcdoc="<b>x</b>"></iframe><p data-track="1" ping="http://x" aria-label="z">text</p><svg><script>alert(4)</script></svg></body></html>',
    );
    expect(html).not.toMatch(/alert|onerror|<form|<input|<iframe|srcdoc|formaction|ping=|data-track|aria-label|@font-face/);
    expect(html.startsWith("<style>")).toBe(true);
    expect(html).toContain("p { color: red }");
    const [js, mail] = [...doc.querySelectorAll("a")];
    expect(js!.textContent).toBe("js");
    expect(js!.hasAttribute("href")).toBe(false);
    expect(mail!.getAttribute("target")).toBe("_blank");
    expect(mail!.getAttribute("rel")).toBe("noopener noreferrer nofollow");
  });
});

describe("resolveCidImages", () => {
  const logo: MessageAttachment = { name: "logo.png", mimeType: "image/png", size: 3, contentId: "logo@x", inline: true, data: new Uint8Array([1, 2, 3]) };

  it("puts an inline image's bytes in place of its percent-encoded, differently cased reference", () => {
    expect(resolveCidImages('<img src="cid:Logo%40x">', [logo])).toBe('<img src="data:image/png;base64,AQID">');
    const missing = shown(resolveCidImages('<img src="cid:other">', [logo]));
    expect(missing.doc.querySelector("img")!.hasAttribute("src")).toBe(false);
    expect(resolveCidImages('<img src="cid:x">', [])).toBe('<img src="cid:x">');
  });
});

describe("frame and print documents", () => {
  it("gives the frame exactly its policy and the plain text its links", () => {
    expect(buildFrameDocument("<p>x</p>", false)).toContain(`content="default-src 'none'; img-src data:; style-src 'unsafe-inline'"`);
    expect(buildFrameDocument("<p>x</p>", true)).toContain("img-src data: https:;");
    expect(FRAME_SANDBOX).toBe("allow-same-origin allow-popups allow-popups-to-escape-sandbox");
    expect(plainTextBlock('See https://x.de/a?b=1. <b> "q"')).toBe(
      '<div class="mv-plain">See <a href="https://x.de/a?b=1">https://x.de/a?b=1</a>. &lt;b&gt; &quot;q&quot;</div>',
    );
  });

  const item = (subject: string, bodyHtml: string): PrintItem => ({ subject, meta: [["From", "Anna <a@b.c>"]], attachments: [{ name: "a.pdf", size: "2 KB" }], bodyHtml });

  it("escapes everything outside the bodies, and isolates or scopes each body", () => {
    const labels = { locale: "zh", attachments: "Attachments" };
    const isolated = buildPrintDocument([item("<b>One</b>", "<style>p{}</style><p>1</p></template>")], "T", labels, true);
    expect(isolated).toContain('<html lang="zh">');
    expect(isolated).toContain("&lt;b&gt;One&lt;/b&gt;");
    expect(isolated).toContain('<template shadowrootmode="open">');
    expect(isolated).toContain("<p>1</p>&lt;/template>");
    expect(isolated).toContain("Anna &lt;a@b.c&gt;");
    const scoped = buildPrintDocument([item("One", "<style>p{}</style><p>1</p>"), item("Two", "<p>2</p>")], "T", labels, false);
    expect(scoped).not.toContain("<style>p{}</style>");
    expect(scoped).toContain(".mv-body img{");
    expect(scoped.match(/<article class="mv-msg">/g)).toHaveLength(2);
    const parsed = new DOMParser().parseFromString(scoped, "text/html");
    expect(parsed.querySelectorAll(".mv-att li")).toHaveLength(2);
  });

  it("keeps prepared items up to its bound, least recently used out first", () => {
    const cache = new PrintCache(10);
    cache.set(1, item("a", "12345"));
    cache.set(2, item("b", "12345"));
    cache.get(1);
    cache.set(3, item("c", "123"));
    expect([cache.get(1)?.subject, cache.get(2)?.subject, cache.get(3)?.subject]).toEqual(["a", undefined, "c"]);
    cache.set(4, item("d", "x".repeat(11)));
    expect(cache.get(4)).toBeUndefined();
  });
});

describe("save names", () => {
  it.each([
    ["Re: a/b", new Date(2024, 2, 5, 12).getTime(), "Re a b 2024-03-05.eml"],
    ["", 0, "message.eml"],
    ["", new Date(2024, 0, 2).getTime(), "message 2024-01-02.eml"],
    [" ...Bericht... ", 0, "Bericht.eml"],
  ])("the source of %j is saved as %j", (subject, date, name) => {
    expect(sourceFileName(subject, date, "message")).toBe(name);
  });

  it("cleans attachment names", () => {
    expect(attachmentSaveName('a/b\\c:"d".pdf')).toBe("a_b_c_d_.pdf");
    expect(attachmentSaveName("")).toBe("attachment");
    expect(attachmentSaveName("x".repeat(200))).toHaveLength(150);
  });
});
