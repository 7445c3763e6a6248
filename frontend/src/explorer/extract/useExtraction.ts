// One reading of an Outlook file at a time: a new file aborts the old reading, and the run number keeps
// late answers, progress reports and save results of an earlier run from changing what is shown.
import { useCallback, useEffect, useRef, useState } from "react";
import type { FileDescriptor } from "../fileSource";
import { ExtractError, type ExtractOptions, type ExtractProgress, type ExtractResult } from "../../mailfiles/outlook/itemRecords";

export type ExtractState =
  | { kind: "none" }
  | { kind: "loading"; name: string; size: number; progress?: ExtractProgress }
  | { kind: "ready"; result: ExtractResult; size: number }
  | { kind: "failed"; name: string; size: number; error: unknown }
  | { kind: "stopped"; name: string; size: number };

/** An Outlook file of the back end, as the extract mode has it read. */
export type ExtractFile = FileDescriptor;

export type ExtractFromFile = (file: ExtractFile, options: ExtractOptions) => Promise<ExtractResult>;

const PROGRESS_MS = 100;

export function useExtraction(file: ExtractFile | null, extractItems: ExtractFromFile) {
  const [state, setState] = useState<ExtractState>({ kind: "none" });
  const run = useRef(0);
  const abort = useRef<AbortController | null>(null);

  useEffect(() => {
    const current = ++run.current;
    abort.current?.abort();
    abort.current = null;
    if (!file) {
      setState({ kind: "none" });
      return;
    }
    const controller = new AbortController();
    abort.current = controller;
    const base = { name: file.name, size: file.size };
    setState({ kind: "loading", ...base });
    let lastShown = -Infinity;
    const onProgress = (progress: ExtractProgress) => {
      const now = Date.now();
      if (run.current !== current || now - lastShown < PROGRESS_MS) return;
      lastShown = now;
      setState({ kind: "loading", ...base, progress });
    };
    extractItems(file, { signal: controller.signal, onProgress }).then(
      (result) => run.current === current && setState({ kind: "ready", result, size: file.size }),
      (error: unknown) => {
        if (run.current !== current) return;
        if (error instanceof ExtractError && error.reason === "aborted") setState({ kind: "stopped", ...base });
        else setState({ kind: "failed", ...base, error });
      },
    );
    return () => controller.abort();
  }, [file, extractItems]);

  const cancel = useCallback(() => {
    if (!file) return;
    abort.current?.abort();
    run.current++;
    setState({ kind: "stopped", name: file.name, size: file.size });
  }, [file]);

  return { state, cancel, run };
}
