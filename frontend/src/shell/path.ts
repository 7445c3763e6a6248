// The shell's path services: the user's known folders and joining paths with the system's separator.
import { callShell } from "./bridge";

/** The user's documents folder. */
export function documentDir(): Promise<string> {
  return callShell("path:resolve_directory", { directory: "document" });
}

/** The parts joined with the system's separator; a later absolute part starts the path anew. */
export function join(...paths: string[]): Promise<string> {
  return callShell("path:join", { paths });
}
