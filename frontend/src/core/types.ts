// Records that the pages exchange with the back end and keep in the application store.

export type JobType = "migration" | "backup" | "archive";

export type Encryption = "SSL/TLS" | "STARTTLS" | "None";

export interface AccountConfig {
  email: string;
  imapHost: string;
  imapPort: number | string;
  encryption: Encryption | string;
  username: string;
  password: string;
  authMethod?: "password" | "oauth2";
  oauthAccessToken?: string;
  skipCertCheck?: boolean;
}

export type LocalFormat = "eml" | "mbox";
export type Packaging = "none" | "zip" | "encrypted";

export interface LocalDestination {
  folderPath: string;
  format: LocalFormat;
  packaging: Packaging;
  freshFolder?: boolean;
}

export type AttachmentFilter = "all" | "with" | "without";

export interface JobOptions {
  fullMailboxCopy: boolean;
  preserveFolderStructure: boolean;
  avoidDuplicates: boolean;
  checkDestinationDuplicates: boolean;
  automapCommonFolders: boolean;
  includeFolders: string[];
  excludeFolders: string[];
  maxTransferRateKBps: number | null;
  maxMessagesPerSecond: number | null;
  dryRun: boolean;
  justFolderSizes: boolean;
  justCreateFolders: boolean;
  skipSpamJunkTrash: boolean;
  dateFilterAfter: string | null;
  dateFilterBefore: string | null;
  destinationFolderPrefix: string;
  attachmentFilter: AttachmentFilter;
  minSizeKB: number | null;
  maxSizeKB: number | null;
  recoveryCode: boolean;
}

/** The counts of a copy check, overall and per folder. */
export interface CheckCounts {
  expected: number;
  present: number;
  missing: number;
  newDuringRun: number;
  goneDuringRun: number;
  elsewhere: number;
  surplus: number;
  hashFailed: number;
}

export interface FolderCheck extends CheckCounts {
  name: string;
  destination: string;
  missingItems: unknown[];
  unchecked: string | null;
}

export interface VerificationResult extends CheckCounts {
  kind: "migration" | "local";
  format: string | null;
  status: "complete" | "incomplete" | "unchecked";
  /** Files read back and hashed in this check. */
  hashChecked: number;
  hashVerified: number;
  hashIssues: unknown[];
  mboxCounted: number;
  toolMissing: number | null;
  toolErrors: unknown[];
  note: string | null;
  noteDetail: string | null;
  folders: FolderCheck[];
  renumbered: { folder: string; savedTo: string }[];
  reportPath: string | null;
  reportText: string | null;
}

export interface LiveProgress {
  currentFolder: string;
  processedMessages: number;
  totalMessages: number;
  transferredBytes: number;
  /** A migration's dry run: the emails it found to copy (those already in the destination not among them). */
  wouldCopyMessages?: number;
  /** The emails this run saved or copied; those it found already there are not among them (absent from older answers). */
  copiedMessages?: number;
  /** A backup run: the files its backup folder held as it began, read so far (absent from older answers). */
  savedFilesRead?: number;
  elapsedSeconds: number;
  warnings: string[];
  errors: string[];
  logLines: string[];
  debugLog: string[];
  finished: boolean;
  folderCounter: string;
  verification: VerificationResult | null;
  outputDir?: string | null;
  /** A run that lost its server: what it saved and which folders it finished or did not reach (names as on the server). */
  interruption?: RunInterruption | null;
  /** A backup that failed part way (a full disk, a refused write): the folders it saved whole; null otherwise. */
  foldersDone?: number | null;
}

export interface RunInterruption {
  savedMessages: number;
  foldersDone: string[];
  foldersNotReached: string[];
}

export interface FolderDetail {
  name: string;
  displayName: string;
  messages: number;
  sizeEstimate: number;
  sizeExact: boolean;
  /** Absent when the folder has no special use. */
  specialUse?: string | null;
  existingMessages: number | null;
  /** What a backup run of the job will fetch of the folder (its filters applied, the backup's messages left out); null when not counted. */
  newMessages?: number | null;
}

export interface PreflightResult {
  sourceReachable: boolean;
  /** For a local job: the destination folder is writable. */
  destinationReachable: boolean;
  sourceMailboxEstimatedBytes: number;
  totalMessages: number;
  folderCount: number;
  folders: string[];
  folderDetails: FolderDetail[];
  warnings: string[];
  blockers: string[];
  authModeSource: string;
  authModeDestination: string;
  jobType: JobType;
  sourceWillRemainUnchanged: boolean;
  existingMessages: number;
  newMessages: number;
  isIncremental: boolean;
  existingCreated: string | null;
  destinationFreeBytes: number | null;
  outputDir: string | null;
  destinationMessages: number | null;
}

export interface JobReport {
  jobType: JobType;
  startTime: string;
  endTime: string;
  sourceEmail: string;
  sourceProvider: string;
  destinationEmail: string;
  destinationProvider: string;
  estimatedSizeBytes: number;
  foldersProcessed: number;
  foldersSelected: string[];
  messagesCopied: number;
  warnings: string[];
  errors: string[];
  sourceMailboxUnmodified: boolean;
  logFilePath: string;
  appVersion: string;
  isIncremental: boolean;
  packaging: Packaging | string;
}

/** Why the credential vault could not be used. */
export type VaultProblem = "keystore-missing" | "damaged";
