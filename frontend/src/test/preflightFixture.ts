// A pre-flight result of a small reachable mailbox, with the fields a test names replaced.
import type { PreflightResult } from "../core/types";

export function preflightResult(fields: Partial<PreflightResult> = {}): PreflightResult {
  return {
    sourceReachable: true,
    destinationReachable: true,
    sourceMailboxEstimatedBytes: 1000,
    totalMessages: 3,
    folderCount: 1,
    folders: ["INBOX"],
    folderDetails: [],
    warnings: [],
    blockers: [],
    authModeSource: "password",
    authModeDestination: "local",
    jobType: "backup",
    sourceWillRemainUnchanged: true,
    existingMessages: 0,
    newMessages: 3,
    isIncremental: false,
    existingCreated: null,
    destinationFreeBytes: null,
    outputDir: null,
    destinationMessages: null,
    ...fields,
  };
}
