// Turning a saved job into the wizard's job: accounts with the passwords read back from the vault, the
// local destination and options, the saved mark, and a quiet test of the source in the background.
import { appStore } from "../../core/appStore";
import { vaultProblem } from "../../core/backendErrors";
import { testSourceConnection } from "../../core/backendCalls";
import type { AccountConfig, VaultProblem } from "../../core/types";
import {
  accountFromSaved,
  missingPasswords,
  readSavedPassword,
  savedJobOptions,
  savedLocalDestination,
  type PasswordKey,
  type SavedJob,
} from "../../features/savedJobs/savedJobs";
import { frameStore } from "../frame/frameStore";
import { setFocusTarget } from "../frame/focusTarget";

/** The background test of the loaded source gives up after this long. */
export const BACKGROUND_TEST_MS = 10_000;
const REBUILD_MS = 30;
const MOVE_MS = 50;

async function accountsOf(job: SavedJob): Promise<{ source: AccountConfig; destination: AccountConfig; problem?: VaultProblem }> {
  const signedOut = (saved: SavedJob["sourceAccount"]) => ({ ...accountFromSaved(saved), oauthAccessToken: undefined });
  const accounts = { source: signedOut(job.sourceAccount), destination: signedOut(job.destinationAccount) };
  if (!job.credentialsSaved) return accounts;
  let problem: VaultProblem | undefined;
  for (const side of ["source", "destination"] as PasswordKey[]) {
    const read = await readSavedPassword(job.id, side);
    if (read.password !== "") accounts[side] = { ...accounts[side], password: read.password };
    if (read.error !== undefined) problem ??= vaultProblem(read.error);
  }
  return { ...accounts, problem };
}

function withTimeout<T>(work: Promise<T>, ms: number): Promise<T> {
  return new Promise<T>((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("Connection test timed out")), ms);
    work.then(
      (value) => (clearTimeout(timer), resolve(value)),
      (error) => (clearTimeout(timer), reject(error)),
    );
  });
}

/** Tests the loaded source without holding anything up; a failure or time-out counts as a failed test. */
export async function testLoadedSource(account: AccountConfig): Promise<void> {
  let ok = false;
  try {
    ok = (await withTimeout(testSourceConnection(account), BACKGROUND_TEST_MS)).ok === true;
  } catch {
    ok = false; // shown as not connected; the source screen tests again on Next
  }
  appStore.getState().setSourceConnectionOk(ok);
}

/** Goes to the source step; on it already, by way of the welcome step so that the screen is built anew. */
function showSourceStep(): void {
  const store = appStore.getState();
  if (store.currentStep === "source") {
    store.setStep("welcome");
    setTimeout(() => appStore.getState().setStep("source"), REBUILD_MS);
  } else {
    setTimeout(() => appStore.getState().setStep("source"), MOVE_MS);
  }
}

export async function loadSavedJob(job: SavedJob): Promise<void> {
  const { source, destination, problem } = await accountsOf(job);
  const store = appStore.getState();
  store.setJobType(job.jobType);
  store.setSourceProvider(job.sourceProvider);
  store.setDestinationProvider(job.destinationProvider);
  store.setSourceAccount(source);
  store.setDestinationAccount(destination);
  store.setLocalDestination(savedLocalDestination(job));
  store.setJobOptions(savedJobOptions(job));
  store.setJobSaved(true, { id: job.id, name: job.name });
  const missing = missingPasswords(job, source, destination);
  store.setCredentialNotice(problem ? { ...missing, vault: problem } : missing);
  setFocusTarget("loadedJob");
  frameStore.getState().closePanel();
  showSourceStep();
  if (source.imapHost !== "" && source.password !== "") void testLoadedSource(source);
}
