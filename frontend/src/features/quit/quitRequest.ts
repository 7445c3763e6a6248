// The main window's side of quitting: keeping the back end's "unsaved job" flag equal to the pending work,
// answering its quit request, and carrying out the action the user chose in the quit dialog.
import { appStore, isUnsavedJob, type AppState } from "../../core/appStore";
import { errorText } from "../../core/backendErrors";
import { confirmQuit, pathExists, setUnsavedJob, stopJob } from "../../core/backendCalls";
import { localeTags } from "../../core/format";
import { translate, type LocaleCode } from "../../core/i18n";
import { keepExistingFolders, mergeCheckedFolders } from "../../core/plainFolders";
import { createSavedJob, saveJobOnScreen, type JobToSave } from "../savedJobs/savedJobs";
import { hasPendingWork, type PendingWork, type QuitDialogMode } from "./pendingWork";

type Store = typeof appStore;

export function pendingWorkOf(state: AppState): PendingWork {
  return { unsaved: isUnsavedJob(state), plainFolders: state.plainFoldersLeft, recoveryUnsecured: state.recoveryUnsecured };
}

async function setUnsavedFlag(unsaved: boolean): Promise<void> {
  try {
    await setUnsavedJob(unsaved);
  } catch (error) {
    console.warn("The back end keeps its earlier unsaved flag:", errorText(error));
  }
}

/** Sends the flag now and whenever its value changes; returns the function that stops. */
export function syncUnsavedFlag(store: Store = appStore): () => void {
  let sent = hasPendingWork(pendingWorkOf(store.getState()));
  void setUnsavedFlag(sent);
  return store.subscribe((state) => {
    const now = hasPendingWork(pendingWorkOf(state));
    if (now === sent) return;
    sent = now;
    void setUnsavedFlag(now);
  });
}

async function confirmQuitting(): Promise<void> {
  try {
    await confirmQuit();
  } catch (error) {
    console.warn("Quitting was not confirmed:", errorText(error));
  }
}

/**
 * The dialog mode a quit request calls for; without pending work (after dropping the plain folders that are
 * gone from disk) it confirms the quit and gives none.
 */
export async function answerQuitRequest(payload: unknown, store: Store = appStore): Promise<QuitDialogMode | undefined> {
  if (payload !== false) return "running";
  const checked = store.getState().plainFoldersLeft;
  if (checked.length > 0) {
    const stillThere = await keepExistingFolders(checked, pathExists);
    const state = store.getState();
    state.setPlainFoldersLeft(mergeCheckedFolders(state.plainFoldersLeft, checked, stillThere));
  }
  if (hasPendingWork(pendingWorkOf(store.getState()))) return "unsaved";
  await confirmQuitting();
  return undefined;
}

export type QuitAction = "pause" | "cancel" | "save" | "discard" | "leave";

function jobOf(state: AppState): JobToSave | undefined {
  if (state.jobType === null) return undefined;
  const { jobType, sourceProvider, sourceAccount, destinationProvider, destinationAccount, localDestination, jobOptions } = state;
  return { jobType, sourceProvider, sourceAccount, destinationProvider, destinationAccount, localDestination, jobOptions };
}

function pausedName(state: AppState, now: Date): string {
  const tag = localeTags[state.locale as LocaleCode] ?? "en-US";
  return `${translate(state.locale, "quit.pausedName")}: ${state.sourceAccount.email} \u2013 ${now.toLocaleString(tag)}`;
}

async function saveForQuit(action: "pause" | "save", state: AppState): Promise<void> {
  const job = jobOf(state);
  if (!job) return;
  if (action === "pause") await createSavedJob(job, pausedName(state, new Date()), true, undefined, true);
  else await saveJobOnScreen(job, state);
}

/** The back end refused to quit; `reason` is its failure. */
export class QuitNotConfirmed {
  constructor(readonly reason: unknown) {}
}

/**
 * Carries out the chosen action and confirms the quit. A failed save rejects before anything else happens,
 * so that the program keeps running; a refused quit rejects with `QuitNotConfirmed`.
 */
export async function performQuitAction(action: QuitAction, store: Store = appStore): Promise<void> {
  if (action === "pause" || action === "save") await saveForQuit(action, store.getState());
  if (action === "pause" || action === "cancel") {
    try {
      await stopJob();
    } catch (error) {
      console.warn("The job is stopped at exit instead:", errorText(error));
    }
  }
  try {
    await confirmQuit();
  } catch (error) {
    throw new QuitNotConfirmed(error);
  }
}
