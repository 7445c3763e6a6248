// @vitest-environment jsdom
// The reading pane over a fake worker: the header, attachments to save, the safe body with its blocked
// images, a failed load, and the source with its copy, its truncation and the name it proposes for saving.
import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { translate } from "../../core/i18n";
import type { LoadedMessage, RawMessage } from "../../worker/protocol";
import { headerRows, readErrorText } from "./messageHeader";
import { messageDocument, ReadingPane, type ReadingPaneProps } from "./ReadingPane";

const en = (key: string, vars?: Record<string, string>) => translate("en", key, vars);

function message(fields: Partial<LoadedMessage> = {}): LoadedMessage {
  return {
    header: { id: 1, folderId: "f", from: "Ann", fromAddress: "ann@x.org", to: "", subject: "Re: a/b", date: new Date(2024, 2, 5, 10, 30).getTime(), size: 10, maybeAttachments: true },
    fromList: [{ name: "Ann", address: "ann@x.org" }],
    toList: [{ name: "", address: "bob@y.org" }, { name: "Cy", address: "" }],
    ccList: [],
    html: '<p>Hi <img src="http://x.test/a.png"></p>',
    attachments: [
      { name: "a/b:c.pdf", mimeType: "application/pdf", size: 2048, inline: false, data: new Uint8Array([1]) },
      { name: "logo.png", mimeType: "image/png", size: 10, inline: true, contentId: "logo", data: new Uint8Array([2]) },
    ],
    ...fields,
  };
}

function pane(loaded: LoadedMessage | Error, raw?: (max?: number) => RawMessage, extra: Partial<ReadingPaneProps> = {}) {
  const props: ReadingPaneProps = {
    source: {
      loadMessage: vi.fn(async () => (loaded instanceof Error ? Promise.reject(loaded) : loaded)),
      loadRaw: vi.fn(async (_id: number, max?: number) => raw!(max)),
    },
    messageId: 1,
    mode: "view",
    onMode: vi.fn(),
    locale: "en",
    tag: "en-US",
    saveFile: vi.fn(async () => {}),
    copyText: vi.fn(async () => true),
    onError: vi.fn(),
    ...extra,
  };
  render(<ReadingPane {...props} />);
  return props;
}

const frameDocument = () => screen.getByTestId("reader-frame").getAttribute("srcdoc") ?? "";

describe("ReadingPane", () => {
  it("shows the header rows, the attachments that are not inline and saves one under a clean name", async () => {
    const props = pane(message());
    await act(async () => {});
    expect(screen.getByRole("heading", { name: "Re: a/b" })).toBeInTheDocument();
    expect(headerRows(message(), "en", "en-US")).toEqual([
      ["From", "Ann <ann@x.org>"],
      ["To", "bob@y.org, Cy"],
      ["Date", "Tuesday, March 5, 2024 at 10:30 AM"],
    ]);
    expect(screen.getByTestId("reader-attachments")).toHaveTextContent(`${en("viewer.attachments")} (1)`);
    fireEvent.click(screen.getByRole("button", { name: en("viewer.downloadNamed", { name: "a/b:c.pdf" }) }));
    expect(props.saveFile).toHaveBeenCalledWith("a_b_c.pdf", new Uint8Array([1]), "application/pdf");
  });

  it("blocks the remote image until the user loads images", async () => {
    pane(message());
    await act(async () => {});
    expect(screen.getByTestId("reader-blocked")).toHaveTextContent(en("viewer.imagesBlocked.one"));
    expect(frameDocument()).not.toContain("x.test");
    expect(screen.getByTestId("reader-frame")).toHaveAttribute("sandbox", "allow-same-origin allow-popups allow-popups-to-escape-sandbox");
    fireEvent.click(screen.getByRole("button", { name: en("viewer.loadImages") }));
    expect(screen.queryByTestId("reader-blocked")).toBeNull();
    expect(frameDocument()).toContain("https://x.test/a.png");
    expect(frameDocument()).toContain("img-src data: https:");
  });

  it("shows a text body, the body note and a message without text", () => {
    expect(messageDocument(message({ html: undefined, text: "see http://a.test/x." }), true, "none").document).toContain(
      '<a href="http://a.test/x">http://a.test/x</a>.',
    );
    expect(messageDocument(message({ html: undefined, text: "x" }), true, "none").document).toContain("img-src data:;");
    expect(messageDocument(message({ html: undefined }), false, "This message has no text.").document).toContain("<p>This message has no text.</p>");
  });

  it("says a message could not be read, in the pane and as a notice", async () => {
    const props = pane(new Error("gone"));
    await act(async () => {});
    expect(screen.getByTestId("reader-failed")).toHaveTextContent("Could not be read.");
    expect(props.onError).toHaveBeenCalledWith(en("viewer.noticeReadErrorTitle"), "Could not be read.");
    expect(readErrorText("fr")).toBe("Lecture impossible.");
  });

  it("shows a shortened source, copies it and saves the whole text under the subject and date", async () => {
    const whole = new TextEncoder().encode("Subject: Re: a/b\r\n\r\nall of it");
    const props = pane(message(), (max) => ({ bytes: max ? whole.slice(0, 10) : whole, truncated: max !== undefined, generated: true }), { mode: "source" });
    await act(async () => {});
    expect(props.source.loadRaw).toHaveBeenCalledWith(1, 2_097_152);
    expect(screen.getByTestId("reader-source-text")).toHaveTextContent("Subject: R");
    expect(screen.getByTestId("reader-source-truncated")).toHaveTextContent(en("viewer.sourceTruncated"));
    expect(screen.getByTestId("reader-source")).toHaveTextContent(en("viewer.sourceGenerated"));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: en("viewer.sourceCopy") })));
    expect(props.copyText).toHaveBeenCalledWith("Subject: R");
    expect(screen.getByRole("button", { name: en("viewer.sourceCopied") })).toBeInTheDocument();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: en("viewer.sourceSave") })));
    expect(props.saveFile).toHaveBeenCalledWith("Re a b 2024-03-05.eml", whole, "message/rfc822");
  });

  it("tells when the clipboard cannot be reached", async () => {
    const props = pane(message(), () => ({ bytes: new Uint8Array([65]), truncated: false, generated: false }), { mode: "source", copyText: vi.fn(async () => false) });
    await act(async () => {});
    await act(async () => fireEvent.click(screen.getByRole("button", { name: en("viewer.sourceCopy") })));
    expect(props.onError).toHaveBeenCalledWith(en("viewer.noticeCopyFailedTitle"), en("viewer.noticeCopyFailedText"));
  });

  it("writes attachment sizes in the interface language, not by the tag's name", async () => {
    pane(message({ attachments: [{ name: "big.pdf", mimeType: "application/pdf", size: 1_572_864, inline: false, data: new Uint8Array([1]) }] }), undefined, { locale: "de", tag: "de-DE" });
    await act(async () => {});
    expect(screen.getByTestId("reader-attachments")).toHaveTextContent("1,5 MB");
  });

  it("sizes the frame by its body's content, also when that is shorter than the frame", async () => {
    pane(message({ html: "<p>Short</p>" }));
    await act(async () => {});
    const frame = screen.getByTestId("reader-frame") as HTMLIFrameElement;
    const inner = frame.contentDocument!;
    // the document is as tall as the frame at least; the body holds the content
    Object.defineProperty(inner.documentElement, "scrollHeight", { configurable: true, value: 400 });
    Object.defineProperty(inner.body, "scrollHeight", { configurable: true, value: 120 });
    inner.body.style.margin = "5px 0 7px";
    fireEvent.load(frame);
    expect(frame.style.height).toBe("132px");
    Object.defineProperty(inner.body, "scrollHeight", { configurable: true, value: 30 });
    fireEvent.load(frame);
    expect(frame.style.height).toBe("80px");
  });

  it("asks to choose a message while none is selected", () => {
    pane(message(), undefined, { messageId: null });
    expect(screen.getByTestId("reader-empty")).toHaveTextContent(en("viewer.selectMessage"));
  });
});
