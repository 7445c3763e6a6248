// The application store of one page: the job being prepared or running, the saved-job bookkeeping, the
// notices about passwords and unencrypted folders, and the appearance and language choices.
import { create } from "zustand";
import { defaultLocale, type LocaleCode } from "./i18n";
import type {
  AccountConfig,
  JobOptions,
  JobReport,
  JobType,
  LiveProgress,
  LocalDestination,
  PreflightResult,
  VaultProblem,
} from "./types";

export type Theme = "system" | "light" | "dark";
export type WizardStep =
  | "welcome"
  | "jobType"
  | "source"
  | "destination"
  | "preflight"
  | "options"
  | "running"
  | "finished";
/** "interrupted": the run lost its server; what it saved stays and running it again fetches the rest. */
export type JobStatus = "idle" | "running" | "stopping" | "completed" | "failed" | "cancelled" | "interrupted";

export interface SavedProfileRef {
  id: string;
  name: string;
}

export interface CredentialNotice {
  source: boolean;
  destination: boolean;
  vault?: VaultProblem;
}

export interface AppStateFields {
  locale: LocaleCode;
  largeView: boolean;
  theme: Theme;
  country: string;
  countryOverride: string;
  currentStep: WizardStep;
  jobType: JobType | null;
  sourceAccount: AccountConfig;
  destinationAccount: AccountConfig;
  localDestination: LocalDestination;
  sourceProvider: string;
  destinationProvider: string;
  pendingVaultPath: string | null;
  preflightResult: PreflightResult | null;
  preflightLoading: boolean;
  jobOptions: JobOptions;
  jobStatus: JobStatus;
  savedJobKey: string | null;
  savedProfile: SavedProfileRef | null;
  credentialNotice: CredentialNotice;
  plainFoldersLeft: string[];
  recoveryUnsecured: boolean;
  jobProgress: LiveProgress;
  jobReport: JobReport | null;
  sourceConnectionOk: boolean | null;
  destinationConnectionOk: boolean | null;
}

export interface AppActions {
  setLocale(locale: LocaleCode): void;
  setLargeView(largeView: boolean): void;
  setTheme(theme: Theme): void;
  setCountry(country: string): void;
  setCountryOverride(country: string): void;
  setJobType(jobType: JobType | null): void;
  setSourceProvider(provider: string): void;
  setDestinationProvider(provider: string): void;
  setPendingVaultPath(path: string | null): void;
  setPreflightResult(result: PreflightResult | null): void;
  setPreflightLoading(loading: boolean): void;
  setJobStatus(status: JobStatus): void;
  setCredentialNotice(notice: CredentialNotice): void;
  setJobReport(report: JobReport | null): void;
  setSourceConnectionOk(ok: boolean | null): void;
  setDestinationConnectionOk(ok: boolean | null): void;
  setStep(step: WizardStep): void;
  setSourceAccount(update: Partial<AccountConfig>): void;
  setDestinationAccount(update: Partial<AccountConfig>): void;
  setLocalDestination(update: Partial<LocalDestination>): void;
  setJobOptions(update: Partial<JobOptions>): void;
  setJobSaved(saved: boolean, profile?: SavedProfileRef): void;
  setPlainFoldersLeft(paths: readonly string[]): void;
  setRecoveryUnsecured(unsecured: boolean): void;
  setJobProgress(update: Partial<LiveProgress>): void;
  appendLogLine(line: string): void;
  resetJob(): void;
}

export type AppState = AppStateFields & AppActions;

/** The application's version, the same as the program's: the build takes it from the top-level CMakeLists.txt. */
export function appVersion(): string {
  return __KORVANTA_VERSION__;
}

export function defaultAccount(): AccountConfig {
  return { email: "", imapHost: "", imapPort: 993, encryption: "SSL/TLS", username: "", password: "" };
}

export function defaultLocalDestination(): LocalDestination {
  return { folderPath: "", format: "eml", packaging: "none" };
}

export const defaultJobOptions: Readonly<JobOptions> = Object.freeze({
  fullMailboxCopy: true,
  preserveFolderStructure: true,
  avoidDuplicates: false,
  checkDestinationDuplicates: true,
  automapCommonFolders: true,
  includeFolders: [],
  excludeFolders: [],
  maxTransferRateKBps: null,
  maxMessagesPerSecond: null,
  dryRun: false,
  justFolderSizes: false,
  justCreateFolders: false,
  skipSpamJunkTrash: false,
  dateFilterAfter: null,
  dateFilterBefore: null,
  destinationFolderPrefix: "",
  attachmentFilter: "all",
  minSizeKB: null,
  maxSizeKB: null,
  recoveryCode: true,
});

/** A fresh copy of the default job options; the lists are new too. */
export function newJobOptions(): JobOptions {
  return { ...defaultJobOptions, includeFolders: [], excludeFolders: [] };
}

export function emptyProgress(): LiveProgress {
  return {
    currentFolder: "",
    processedMessages: 0,
    totalMessages: 0,
    transferredBytes: 0,
    elapsedSeconds: 0,
    warnings: [],
    errors: [],
    logLines: [],
    debugLog: [],
    finished: false,
    folderCounter: "",
    verification: null,
  };
}

export function isLocalJob(jobType: JobType | null | undefined): boolean {
  return jobType === "backup" || jobType === "archive";
}

/** The value as text, trimmed and lower case; a missing value gives "". */
export function identityText(value: unknown): string {
  return value === null || value === undefined ? "" : String(value).trim().toLowerCase();
}

/** What makes two accounts the same account: address, user name, host and port, compared loosely. */
export function accountIdentity(account: Partial<AccountConfig>): string {
  return [account.email, account.username, account.imapHost, account.imapPort].map(identityText).join("|");
}

/** Writes `update` over `current`; a certificate exception never moves to another host by itself. */
export function mergeAccount(
  current: AccountConfig,
  update: Partial<AccountConfig>,
): { account: AccountConfig; identityChanged: boolean } {
  const account: AccountConfig = { ...current, ...update };
  if (
    current.skipCertCheck === true &&
    !("skipCertCheck" in update) &&
    identityText(account.imapHost) !== identityText(current.imapHost)
  ) {
    account.skipCertCheck = false;
  }
  return { account, identityChanged: accountIdentity(account) !== accountIdentity(current) };
}

/**
 * The partial account to store when the user enters an address. A different address drops the password,
 * token and certificate exception that belonged to the previous one.
 */
export function accountForNewEmail(current: AccountConfig, email: string): Partial<AccountConfig> {
  const update: Partial<AccountConfig> = { email, username: email };
  const previous = identityText(current.email);
  if (previous !== "" && previous !== identityText(email)) {
    Object.assign(update, { password: "", authMethod: "password", oauthAccessToken: undefined, skipCertCheck: false });
  }
  return update;
}

type JobKeyState = Pick<
  AppStateFields,
  | "jobType"
  | "sourceProvider"
  | "destinationProvider"
  | "sourceAccount"
  | "destinationAccount"
  | "localDestination"
  | "jobOptions"
>;

function accountKeyValues(account: Partial<AccountConfig> | undefined) {
  return [account?.imapHost ?? null, account?.imapPort ?? null, account?.username ?? null, account?.email ?? null];
}

/**
 * The job's identity (job type, providers and accounts) and its filters (local destination, prefix, dates,
 * sizes, attachments) as one compact JSON text. Folder selection, switches, limits and secrets are left out.
 */
export function jobKey(state: JobKeyState): string {
  const migration = state.jobType === "migration";
  const options: Partial<JobOptions> = state.jobOptions ?? {};
  const local: Partial<LocalDestination> = state.localDestination ?? {};
  const identity = [
    state.jobType ?? null,
    state.sourceProvider ?? null,
    ...accountKeyValues(state.sourceAccount),
    migration ? [state.destinationProvider ?? null, ...accountKeyValues(state.destinationAccount)] : null,
  ];
  const filters = [
    migration ? null : [local.folderPath ?? null, local.format ?? null, local.packaging ?? null],
    migration ? (options.destinationFolderPrefix ?? "") : null,
    options.dateFilterAfter ?? null,
    options.dateFilterBefore ?? null,
    options.minSizeKB ?? null,
    options.maxSizeKB ?? null,
    options.attachmentFilter ?? "all",
  ];
  return JSON.stringify([identity, filters]);
}

/** The identity half of a job key as compact JSON, or null when the text is no key. */
export function jobKeyIdentity(key: string): string | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(key);
  } catch {
    return null; // not JSON: no key
  }
  if (!Array.isArray(parsed) || parsed.length === 0) return null;
  return JSON.stringify(parsed[0]);
}

type SavedState = JobKeyState & Pick<AppStateFields, "savedJobKey" | "savedProfile">;

export function isSavedJobUnchanged(state: SavedState): boolean {
  return state.savedJobKey !== null && state.savedJobKey === jobKey(state);
}

/** The job on screen is a saved job whose filters (not its accounts, providers or job type) were changed. */
export function isChangedSavedJob(state: SavedState): boolean {
  if (state.savedJobKey === null || state.savedProfile === null) return false;
  const key = jobKey(state);
  if (state.savedJobKey === key) return false;
  const savedIdentity = jobKeyIdentity(state.savedJobKey);
  return savedIdentity !== null && savedIdentity === jobKeyIdentity(key);
}

const stepsWithWork: readonly WizardStep[] = ["source", "destination", "preflight", "options", "running", "finished"];

/** The job on screen holds work that no saved job holds. */
export function isUnsavedJob(state: SavedState & Pick<AppStateFields, "currentStep">): boolean {
  return (
    state.jobType !== null &&
    state.sourceAccount.imapHost !== "" &&
    state.savedJobKey !== jobKey(state) &&
    stepsWithWork.includes(state.currentStep)
  );
}

function sameList(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((item, i) => item === b[i]);
}

function scrollToTop(): void {
  window.scrollTo({ top: 0, left: 0, behavior: "instant" });
  requestAnimationFrame(() => {
    for (const element of document.querySelectorAll<HTMLElement>('[class*="overflow-y-auto"]')) element.scrollTop = 0;
  });
}

/**
 * The fields to set when one side's account is updated. A change of identity invalidates what was learnt
 * about the old account: its connection test, the pre-flight check, the side's credential notice and, for
 * the source, the choice to start a fresh backup folder.
 */
function accountChange(
  state: AppStateFields,
  side: "source" | "destination",
  update: Partial<AccountConfig>,
): Partial<AppStateFields> {
  const current = side === "source" ? state.sourceAccount : state.destinationAccount;
  const { account, identityChanged } = mergeAccount(current, update);
  const accountField = side === "source" ? { sourceAccount: account } : { destinationAccount: account };
  if (!identityChanged) return accountField;
  const change: Partial<AppStateFields> = {
    ...accountField,
    ...(side === "source" ? { sourceConnectionOk: null } : { destinationConnectionOk: null }),
    preflightResult: null,
    credentialNotice: { ...state.credentialNotice, [side]: false },
  };
  if (side === "source" && state.localDestination.freshFolder === true) {
    change.localDestination = { ...state.localDestination, freshFolder: false };
  }
  return change;
}

/** The fields of a new job; appearance, country, the pending archive and the plain-folder warning stay. */
function newJobFields(): Omit<
  AppStateFields,
  "locale" | "largeView" | "theme" | "country" | "countryOverride" | "pendingVaultPath" | "plainFoldersLeft"
> {
  return {
    currentStep: "welcome",
    jobType: null,
    sourceAccount: defaultAccount(),
    destinationAccount: defaultAccount(),
    localDestination: defaultLocalDestination(),
    sourceProvider: "generic",
    destinationProvider: "generic",
    preflightResult: null,
    preflightLoading: false,
    jobOptions: newJobOptions(),
    jobStatus: "idle",
    savedJobKey: null,
    savedProfile: null,
    credentialNotice: { source: false, destination: false },
    recoveryUnsecured: false,
    jobProgress: emptyProgress(),
    jobReport: null,
    sourceConnectionOk: null,
    destinationConnectionOk: null,
  };
}

/** The state of a page that has just loaded. */
export function initialFields(): AppStateFields {
  return {
    locale: defaultLocale(),
    largeView: false,
    theme: "system",
    country: "",
    countryOverride: "",
    pendingVaultPath: null,
    plainFoldersLeft: [],
    ...newJobFields(),
  };
}

export const appStore = create<AppState>()((set, get) => ({
  ...initialFields(),

  setLocale: (locale) => set({ locale }),
  setLargeView: (largeView) => set({ largeView }),
  setTheme: (theme) => set({ theme }),
  setCountry: (country) => set({ country }),
  setCountryOverride: (countryOverride) => set({ countryOverride }),
  setJobType: (jobType) => set({ jobType }),
  setSourceProvider: (sourceProvider) => set({ sourceProvider }),
  setDestinationProvider: (destinationProvider) => set({ destinationProvider }),
  setPendingVaultPath: (pendingVaultPath) => set({ pendingVaultPath }),
  setPreflightResult: (preflightResult) => set({ preflightResult }),
  setPreflightLoading: (preflightLoading) => set({ preflightLoading }),
  setJobStatus: (jobStatus) => set({ jobStatus }),
  setCredentialNotice: (credentialNotice) => set({ credentialNotice }),
  setJobReport: (jobReport) => set({ jobReport }),
  setSourceConnectionOk: (sourceConnectionOk) => set({ sourceConnectionOk }),
  setDestinationConnectionOk: (destinationConnectionOk) => set({ destinationConnectionOk }),

  setStep: (currentStep) => {
    set({ currentStep });
    scrollToTop();
  },

  setSourceAccount: (update) => set(accountChange(get(), "source", update)),
  setDestinationAccount: (update) => set(accountChange(get(), "destination", update)),

  setLocalDestination: (update) => {
    const current = get().localDestination;
    const merged: LocalDestination = { ...current, ...update };
    const placeChanged = merged.folderPath !== current.folderPath || merged.format !== current.format;
    if (!("freshFolder" in update) && placeChanged) merged.freshFolder = false;
    set({ localDestination: merged });
  },

  setJobOptions: (update) => set({ jobOptions: { ...get().jobOptions, ...update } }),

  setJobSaved: (saved, profile) =>
    set(saved ? { savedJobKey: jobKey(get()), savedProfile: profile ?? null } : { savedJobKey: null, savedProfile: null }),

  setPlainFoldersLeft: (paths) => {
    if (sameList(get().plainFoldersLeft, paths)) return;
    set({ plainFoldersLeft: [...paths] });
  },

  setRecoveryUnsecured: (recoveryUnsecured) => {
    if (get().recoveryUnsecured === recoveryUnsecured) return;
    set({ recoveryUnsecured });
  },

  setJobProgress: (update) => set({ jobProgress: { ...get().jobProgress, ...update } }),

  appendLogLine: (line) => {
    const progress = get().jobProgress;
    set({ jobProgress: { ...progress, logLines: [...progress.logLines, line] } });
  },

  resetJob: () => set(newJobFields()),
}));
