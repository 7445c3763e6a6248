// A stand-in for the program's command channel in unit tests: it records every call in order and answers
// from a table of handlers (a handler that throws makes the command fail with that text).
import { vi } from "vitest";
import { invoke } from "../shell/invoke";

export type Handler = (args: Record<string, unknown>) => unknown;

export interface RecordedCall {
  cmd: string;
  args: Record<string, unknown>;
}

/**
 * Installs the handlers on the mocked `invoke` (the test file must `vi.mock("../shell/invoke")` or the path
 * that reaches it) and returns the list the calls are recorded in. Commands without a handler answer null.
 */
export function recordInvoke(handlers: Record<string, Handler> = {}): RecordedCall[] {
  const calls: RecordedCall[] = [];
  vi.mocked(invoke).mockImplementation(async (cmd: string, args: Record<string, unknown> = {}) => {
    calls.push({ cmd, args });
    const handler = handlers[cmd];
    return handler ? handler(args) : null;
  });
  return calls;
}

/** A handler that fails the command with the given text. */
export const failWith =
  (text: string): Handler =>
  () => {
    throw text;
  };
