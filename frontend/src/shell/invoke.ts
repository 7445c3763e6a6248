// Calling the program's commands. A failed command rejects with the program's error text.
import { failureText, shellBridge } from "./bridge";

/** The address to which commands are posted by workers and by the raw-byte calls. */
export const commandAddress = (cmd: string): string => `korvanta://localhost/__ipc/${encodeURIComponent(cmd)}`;

/** Runs a command with JSON arguments and resolves with its JSON result. */
export async function invoke<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  const bridge = shellBridge();
  if (!bridge) return (await post(cmd, jsonRequest(args))) as T;
  let text: string;
  try {
    text = await bridge.call({ kind: "command", cmd, args });
  } catch (error) {
    throw failureText(error);
  }
  return JSON.parse(text) as T;
}

/** Runs a command with JSON arguments whose answer is raw bytes (such as `explorer_read`). */
export async function invokeBytes(cmd: string, args: Record<string, unknown> = {}): Promise<Uint8Array> {
  const answer = await post(cmd, jsonRequest(args));
  if (!(answer instanceof Uint8Array)) throw `The command ${cmd} did not answer bytes.`;
  return answer;
}

/**
 * Runs a command whose input is raw bytes (such as `explorer_save_file`), with request headers
 * for its further arguments, and resolves with its JSON result.
 */
export async function invokeWithBody<T = unknown>(
  cmd: string,
  body: Uint8Array | ArrayBuffer | Blob,
  headers: Record<string, string> = {},
): Promise<T> {
  return (await post(cmd, {
    method: "POST",
    headers: { "Content-Type": "application/octet-stream", ...headers },
    body: body as BodyInit,
  })) as T;
}

function jsonRequest(args: Record<string, unknown>): RequestInit {
  return { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(args) };
}

async function post(cmd: string, init: RequestInit): Promise<unknown> {
  let response: Response;
  try {
    response = await fetch(commandAddress(cmd), init);
  } catch (error) {
    throw failureText(error);
  }
  if (!response.ok) throw await response.text();
  const type = response.headers.get("Content-Type") ?? "";
  if (type.startsWith("application/octet-stream")) return new Uint8Array(await response.arrayBuffer());
  return JSON.parse(await response.text());
}
