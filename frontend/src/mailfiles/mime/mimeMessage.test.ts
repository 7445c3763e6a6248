import { describe, expect, it } from "vitest";
import { judgeWithPython } from "../../test/pythonEmail";
import type { MessageSummary } from "./mailMessage";
import { loadMimeMessage } from "./mimeMessage";

const summary: MessageSummary = { id: 1, folderId: "f1", from: "", fromAddress: "", to: "", subject: "", date: 0, size: 0, maybeAttachments: false };
const bytes = (text: string) => new TextEncoder().encode(text.replace(/\n/g, "\r\n"));

describe("a part whose Content-Type is text without a subtype", () => {
  it.each([
    ["the message itself", "Subject: s\nContent-Type: text\n\nHello there\n"],
    ["a part of a mixed message", 'Subject: s\nContent-Type: multipart/mixed; boundary="b"\n\n--b\nContent-Type: text\n\nHello there\n--b--\n'],
  ])("reads %s as plain text, as Python's email does, not as an attachment", async (_, text) => {
    const message = await loadMimeMessage(bytes(text), summary);
    expect(message.text?.trim()).toBe("Hello there");
    expect(message.attachments).toEqual([]);
    expect(judgeWithPython([bytes(text)])[0].plain.trim()).toBe("Hello there");
  });
});
