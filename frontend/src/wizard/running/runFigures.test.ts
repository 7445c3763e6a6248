import { describe, expect, it } from "vitest";
import type { LiveProgress } from "../../core/types";
import { finishedStatus } from "./runFigures";

describe("finishedStatus", () => {
  type Ending = Pick<LiveProgress, "errors" | "processedMessages" | "interruption">;
  const lost = { savedMessages: 41, foldersDone: ["INBOX"], foldersNotReached: ["Work"] };
  it.each([
    ["a clean run", { errors: [], processedMessages: 5 }, "completed"],
    ["errors after some copies", { errors: ["Folder Sent: the server said no"], processedMessages: 5 }, "completed"],
    ["errors and nothing copied", { errors: ["x"], processedMessages: 0 }, "failed"],
    ["a full disk", { errors: ["DISK_FULL:/media/usb|0"], processedMessages: 5 }, "failed"],
    ["a lost server after some copies", { errors: ["CONNECTION_LOST:refused"], processedMessages: 41, interruption: lost }, "interrupted"],
    ["a migration whose copy tool lost its server", { errors: ["ERR: x", "CONNECTION_LOST:the copy tool lost its connection to a server"], processedMessages: 41 }, "failed"],
    ["a lost server before the first copy", { errors: ["CONNECTION_LOST:refused"], processedMessages: 0, interruption: { ...lost, savedMessages: 0 } }, "interrupted"],
  ] as [string, Ending, string][])("%s ends %s", (_name, progress, status) => {
    expect(finishedStatus(progress)).toBe(status);
  });
});
