// The accounts of saved jobs that an account screen offers to fill in, and the account each one gives.
import { accountIdentity, identityText } from "../../core/appStore";
import { providerById } from "../../core/providers";
import type { AccountConfig, JobType } from "../../core/types";
import type { PasswordKey, SavedAccount, SavedJob } from "../../features/savedJobs/savedJobs";

export interface SavedAccountEntry {
  key: string;
  jobId: string;
  jobName: string;
  jobType: JobType;
  side: PasswordKey;
  email: string;
  account: SavedAccount;
  providerId: string;
  /** The account signs in through the browser and has to do so again. */
  browserSignIn: boolean;
}

const ENCRYPTIONS = ["SSL/TLS", "STARTTLS", "None"];

function sideOf(job: SavedJob, side: PasswordKey): { account: SavedAccount; providerId: string } {
  return side === "source"
    ? { account: job.sourceAccount, providerId: job.sourceProvider }
    : { account: job.destinationAccount, providerId: job.destinationProvider };
}

function entryOf(job: SavedJob, side: PasswordKey): SavedAccountEntry | undefined {
  const { account, providerId } = sideOf(job, side);
  if (!account || (account.imapHost ?? "").trim() === "") return undefined;
  const email = account.email || account.username;
  if (!email) return undefined;
  const oauth = account.authMethod === "oauth2";
  if (!job.credentialsSaved && !oauth) return undefined;
  return {
    key: `${job.id}:${side}`,
    jobId: job.id,
    jobName: job.name,
    jobType: job.jobType,
    side,
    email,
    account,
    providerId,
    browserSignIn: oauth && providerById(providerId)?.supportsOAuth !== undefined,
  };
}

/** The entries of every saved job, leaving out one equal to `exclude` (the other side's account). */
export function savedAccountEntries(jobs: readonly SavedJob[], exclude?: AccountConfig): SavedAccountEntry[] {
  const excluded = exclude && identityText(exclude.imapHost) !== "" ? accountIdentity(exclude) : undefined;
  const entries: SavedAccountEntry[] = [];
  for (const job of jobs) {
    const sides: PasswordKey[] = job.jobType === "migration" ? ["source", "destination"] : ["source"];
    for (const side of sides) {
      const entry = entryOf(job, side);
      if (entry && accountIdentity(entry.account) !== excluded) entries.push(entry);
    }
  }
  return entries;
}

function validPort(port: unknown): number {
  const value = Number(port);
  return Number.isInteger(value) && value >= 1 && value <= 65535 ? value : 993;
}

/**
 * The account an entry fills in, still without its password. A certificate exception is never taken from the
 * saved job: it stays only when the account on the screen had it for the same host (trimmed, any case).
 */
export function accountFromEntry(entry: SavedAccountEntry, current: AccountConfig): AccountConfig {
  const saved = entry.account;
  const host = (saved.imapHost ?? "").trim();
  return {
    email: entry.email,
    username: saved.username || entry.email,
    imapHost: host,
    imapPort: validPort(saved.imapPort),
    encryption: ENCRYPTIONS.includes(saved.encryption) ? saved.encryption : "SSL/TLS",
    authMethod: entry.browserSignIn ? "oauth2" : "password",
    oauthAccessToken: undefined,
    password: "",
    skipCertCheck: current.skipCertCheck === true && current.imapHost.trim().toLowerCase() === host.toLowerCase(),
  };
}
