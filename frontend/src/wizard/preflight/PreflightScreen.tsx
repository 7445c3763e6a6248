// Step "preflight": the back end's check of the job before anything is copied, with the page's own notes.
import { AlertTriangle, CheckCircle2, Circle, Info, Loader2, ShieldCheck, XCircle } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import { appStore, isLocalJob, type AppState } from "../../core/appStore";
import { errorText, mapBackendError, unreadFile } from "../../core/backendErrors";
import { runPreflight } from "../../core/backendCalls";
import { formatBytes, formatFreeBytes, formatNumber, pluralText } from "../../core/format";
import { labelled, translate } from "../../core/i18n";
import { providerById, providerDisplayName } from "../../core/providers";
import { requestGeneration } from "../../core/requestGeneration";
import type { AccountConfig, PreflightResult } from "../../core/types";
import { buildFolderTree } from "../frame/folderTree";
import { setFocusTarget } from "../frame/focusTarget";
import { LargeViewNote } from "../frame/LargeViewNote";
import { expectedOutputDir } from "../frame/outputDir";
import { issueText, preflightIssues, type PreflightIssue, sortedIssues } from "./preflightIssues";
import { estimateSpaceNeed, incrementalBytes, incrementalMessages, spaceHintText } from "../frame/spaceEstimate";

export const REVEAL_DELAY_MS = 1200;

type CheckArgs = Parameters<typeof runPreflight>;

/** What a check is made of: the accounts, the local destination and the job type it sends. */
function checkArgs(state: ReturnType<typeof appStore.getState>): CheckArgs | null {
  if (!state.jobType) return null;
  const local = isLocalJob(state.jobType);
  return [state.sourceAccount, local ? null : state.destinationAccount, local ? state.localDestination : null, state.jobType, local ? state.jobOptions : null];
}

const sameInputs = (a: CheckArgs | null, b: CheckArgs | null) => JSON.stringify(a) === JSON.stringify(b);

/** A warning of the back end: an earlier backup's file it could not read is named in the user's words, any other as it came. */
function warningText(warning: string, locale: string): string {
  const file = unreadFile(warning);
  return file === undefined ? warning : translate(locale, "preflight.earlierFileUnreadable", { file });
}

/** Why the destination blocks the run: its server's answer in the user's words, for the destination's provider. */
function destinationReason(blocker: string, locale: string): string {
  const state = appStore.getState();
  return mapBackendError(blocker, locale, { providerId: state.destinationProvider, imapHost: state.destinationAccount.imapHost });
}

/** Only the latest check may answer; a later one drops it. */
const checks = requestGeneration();
/** The inputs each stored result was checked for. */
const checkedFor = new WeakMap<PreflightResult, CheckArgs>();

/** The result of the last check is held until the answer has shown its progress lines for a moment. */
function useRevealed(result: PreflightResult | null): boolean {
  const [revealed, setRevealed] = useState<PreflightResult | null>(null);
  useEffect(() => {
    if (!result) return;
    const timer = setTimeout(() => setRevealed(result), REVEAL_DELAY_MS);
    return () => clearTimeout(timer);
  }, [result]);
  return result !== null && revealed === result;
}

function AccountLine({ testId, labelKey, atKey, account, providerId, reachable }: {
  testId: string;
  labelKey: string;
  atKey: string;
  account: AccountConfig;
  providerId: string;
  reachable: boolean;
}) {
  const locale = appStore((s) => s.locale);
  const provider = providerById(providerId);
  const named = provider && providerId !== "generic" && providerId !== "other";
  const where = named ? providerDisplayName(provider, locale) : account.imapHost;
  return (
    <li className="flex items-center gap-2" data-testid={testId}>
      {reachable ? <CheckCircle2 size={16} className="text-green-600" aria-hidden="true" /> : <XCircle size={16} className="text-red-600" aria-hidden="true" />}
      <span>
        {translate(locale, labelKey)} {account.email}
        {where ? ` ${translate(locale, atKey)} ${where}` : ""} — {translate(locale, reachable ? "preflight.connected" : "preflight.unreachable")}
      </span>
    </li>
  );
}

function ProgressCard({ answered }: { answered: boolean }) {
  const locale = appStore((s) => s.locale);
  const line = (running: string, done: string, spinner: boolean) => (
    <li className="flex items-center gap-2 text-sm">
      {answered ? <CheckCircle2 size={16} className="text-green-600" aria-hidden="true" />
        : spinner ? <Loader2 size={16} className="animate-spin" aria-hidden="true" /> : <Circle size={16} className="text-gray-400" aria-hidden="true" />}
      {translate(locale, answered ? done : running)}
    </li>
  );
  return (
    <section className="card flex flex-col gap-2" data-testid="preflight-progress">
      <p className="font-medium">{translate(locale, answered ? "preflight.finished" : "preflight.running")}</p>
      <ul className="flex flex-col gap-1">
        {line("preflight.checkingConnection", "preflight.doneConnection", true)}
        {line("preflight.countingFolders", "preflight.doneCounting", true)}
        {line("preflight.calculatingSize", "preflight.doneSize", false)}
      </ul>
    </section>
  );
}

const issueIcons = {
  error: <AlertTriangle size={16} className="text-red-600" aria-hidden="true" />,
  warning: <AlertTriangle size={16} className="text-yellow-600" aria-hidden="true" />,
  info: <Info size={16} className="text-blue-600" aria-hidden="true" />,
};

function Diagnostics({ issues, openId, onOpen }: { issues: readonly PreflightIssue[]; openId: string | null; onOpen: (id: string) => void }) {
  const locale = appStore((s) => s.locale);
  return (
    <section className="card flex flex-col gap-2" data-testid="preflight-diagnostics">
      <h2 className="font-semibold">{translate(locale, "preflight.diagnosticsTitle")} ({issues.length})</h2>
      {issues.map((entry) => (
        <div key={entry.id} data-testid={`issue-${entry.id}`} data-severity={entry.severity}>
          <button type="button" className="flex w-full items-center gap-2 text-left" aria-expanded={openId === entry.id} onClick={() => onOpen(entry.id)}>
            {issueIcons[entry.severity]}
            <span className="font-medium">{issueText(entry.title, locale)}</span>
          </button>
          {openId === entry.id && (
            <div className="ml-6 text-sm text-gray-700">
              <p>{issueText(entry.description, locale)}</p>
              <p><strong>{translate(locale, "preflight.fix")}</strong> {issueText(entry.fix, locale)}</p>
            </div>
          )}
        </div>
      ))}
    </section>
  );
}

function MailboxCard({ result }: { result: PreflightResult }) {
  const locale = appStore((s) => s.locale);
  const email = appStore((s) => s.sourceAccount.email);
  const estimated = result.folderDetails.some((folder) => !folder.sizeExact) ? "≈ " : "";
  const totalSize = result.folderDetails.reduce((sum, folder) => sum + folder.sizeEstimate, 0);
  const figure = (key: string, value: string, testId: string) => (
    <div className="flex flex-col"><span className="text-xs text-gray-500">{translate(locale, key)}</span><span data-testid={testId} className="text-xl font-semibold">{value}</span></div>
  );
  return (
    <section className="card flex flex-col gap-3" data-testid="mailbox-card">
      <h2 className="font-semibold">{email} — {translate(locale, "preflight.mailboxAnalysis")}</h2>
      <div className="grid grid-cols-3 gap-2">
        {figure("preflight.messagesLabel", formatNumber(result.totalMessages, locale), "total-messages")}
        {figure("preflight.foldersLabel", formatNumber(result.folderCount, locale), "folder-count")}
        {figure("preflight.sizeLabel", estimated + formatBytes(result.sourceMailboxEstimatedBytes, locale), "mailbox-size")}
      </div>
      {result.isIncremental && (
        <p className="text-sm" data-testid="incremental-line" data-new={result.newMessages}>
          {formatNumber(result.existingMessages, locale)} {translate(locale, "preflight.alreadySaved")} — {result.newMessages > 0
            ? `${formatNumber(result.newMessages, locale)} ${translate(locale, "preflight.newWillTransfer")}`
            : translate(locale, "preflight.nothingNew")}
        </p>
      )}
      {result.folderDetails.length > 0 && (
        <table className="w-full text-sm" data-testid="folder-table">
          <thead><tr><th className="text-left">{translate(locale, "preflight.folderHeader")}</th><th className="text-right">{translate(locale, "preflight.messagesHeader")}</th><th className="text-right">{translate(locale, "preflight.sizeHeader")}</th></tr></thead>
          <tbody>
            {buildFolderTree(result.folderDetails).map(({ folder }) => (
              <tr key={folder.name} data-testid="folder-row">
                <td>{folder.displayName || folder.name}</td>
                <td className="text-right">{formatNumber(folder.messages, locale)}</td>
                <td className="text-right">{folder.sizeExact ? "" : "≈ "}{formatBytes(folder.sizeEstimate, locale)}</td>
              </tr>
            ))}
          </tbody>
          <tfoot><tr className="font-semibold"><td>{translate(locale, "preflight.total")}</td><td className="text-right">{formatNumber(result.folderDetails.reduce((sum, folder) => sum + folder.messages, 0), locale)}</td><td className="text-right">{estimated}{formatBytes(totalSize, locale)}</td></tr></tfoot>
        </table>
      )}
    </section>
  );
}

function ConnectionsCard({ result }: { result: PreflightResult }) {
  const locale = appStore((s) => s.locale);
  const state = appStore();
  const local = isLocalJob(state.jobType);
  const free = result.destinationFreeBytes;
  return (
    <section className="card flex flex-col gap-2">
      <h2 className="font-semibold">{translate(locale, "preflight.connections")}</h2>
      <ul className="flex flex-col gap-1 text-sm">
        <AccountLine testId="source-line" labelKey="preflight.source" atKey="preflight.sourceOn" account={state.sourceAccount} providerId={state.sourceProvider} reachable={result.sourceReachable} />
        {local ? (
          <li className="flex items-center gap-2" data-testid="local-line">
            {result.destinationReachable ? <CheckCircle2 size={16} className="text-green-600" aria-hidden="true" /> : <XCircle size={16} className="text-red-600" aria-hidden="true" />}
            <span>
              {labelled(locale, translate(locale, "preflight.localFolder"), translate(locale, result.destinationReachable ? "preflight.writable" : "preflight.notWritable"))}
              {free !== null && free !== undefined ? ` · ${translate(locale, "preflight.freeSpace", { free: formatFreeBytes(free, locale) })}` : ""}
            </span>
          </li>
        ) : (
          <AccountLine testId="destination-line" labelKey="preflight.destination" atKey="preflight.destinationAt" account={state.destinationAccount} providerId={state.destinationProvider} reachable={result.destinationReachable} />
        )}
      </ul>
    </section>
  );
}

/** The room the whole mailbox needs at the local destination. */
function mailboxSpace(result: PreflightResult, destination: AppState["localDestination"]) {
  const bytes = result.sourceMailboxEstimatedBytes;
  return estimateSpaceNeed({
    bytes: incrementalBytes(bytes, result),
    messages: incrementalMessages(result.totalMessages, result),
    format: destination.format,
    packaging: destination.packaging,
    free: result.destinationFreeBytes,
    fullBytes: bytes,
  });
}

function LocalLines({ result }: { result: PreflightResult }) {
  const locale = appStore((s) => s.locale);
  const state = appStore();
  const free = result.destinationFreeBytes;
  const space = mailboxSpace(result, state.localDestination);
  const path = expectedOutputDir({
    knownDir: result.outputDir,
    chosenFolder: state.localDestination.folderPath,
    jobType: state.jobType,
    sourceEmail: state.sourceAccount.email,
    sourceHost: state.sourceAccount.imapHost,
    format: state.localDestination.format,
  });
  return (
    <>
      {free !== null && free !== undefined && (
        <p data-testid="space-hint" data-fits={String(space.fits)} className={`notice ${space.fits === false ? "notice-error" : "notice-info"}`}>
          {spaceHintText(space, free, locale)}
        </p>
      )}
      <p data-testid="output-dir" className="text-sm text-gray-600 [overflow-wrap:anywhere]">
        {translate(locale, result.outputDir ? "dest.finalPath" : "dest.expectedPath", { path })}
      </p>
    </>
  );
}

export function PreflightScreen() {
  const locale = appStore((s) => s.locale);
  const jobType = appStore((s) => s.jobType);
  const result = appStore((s) => s.preflightResult);
  const loading = appStore((s) => s.preflightLoading);
  const avoidDuplicates = appStore((s) => s.jobOptions.avoidDuplicates);
  const setStep = appStore((s) => s.setStep);
  const [error, setError] = useState("");
  const [issues, setIssues] = useState<PreflightIssue[]>(() => (result ? sortedIssues(preflightIssues(result, jobType)) : []));
  const [openId, setOpenId] = useState<string | null>(() => issues.find((entry) => entry.severity === "error")?.id ?? null);
  const revealed = useRevealed(result);
  const local = isLocalJob(jobType);

  const run = useCallback(async () => {
    const state = appStore.getState();
    const args = checkArgs(state);
    if (!args) return;
    const token = checks.next();
    // An answer counts only for the latest check and while its inputs still stand.
    const wanted = () => checks.isCurrent(token) && sameInputs(args, checkArgs(appStore.getState()));
    state.setPreflightLoading(true);
    setError("");
    try {
      const answer = await runPreflight(...args);
      if (!wanted()) return;
      checkedFor.set(answer, args);
      state.setPreflightResult(answer);
      const found = sortedIssues(preflightIssues(answer, args[3]));
      setIssues(found);
      setOpenId(found.find((entry) => entry.severity === "error")?.id ?? null);
    } catch (failure) {
      if (!wanted()) return;
      const context = { providerId: state.sourceProvider, imapHost: state.sourceAccount.imapHost };
      setError(mapBackendError(errorText(failure), state.locale, context));
    } finally {
      if (checks.isCurrent(token)) appStore.getState().setPreflightLoading(false);
    }
  }, []);

  useEffect(() => {
    const state = appStore.getState();
    const stored = state.preflightResult;
    const checked = stored ? checkedFor.get(stored) : undefined;
    if (stored && (!checked || sameInputs(checked, checkArgs(state)))) return;
    if (stored) state.setPreflightResult(null);
    void run();
  }, [run]);

  // A finished check with both sides reached has its finished title; a destination too small for the whole
  // mailbox says so in its space hint (fewer folders may still fit).
  const ready = revealed && result !== null && result.sourceReachable && result.destinationReachable;
  const canGoOn = revealed && result !== null && result.blockers.length === 0 && result.destinationReachable;
  const showProgress = (loading || (result !== null && !revealed)) && error === "";
  const jump = () => {
    setFocusTarget("avoidDuplicates");
    setStep("options");
  };

  return (
    <section className="mx-auto flex w-full max-w-3xl flex-col gap-4 p-6" data-testid="preflight-screen">
      {!ready && <LargeViewNote textKey="help.preflight" />}
      <h1 className="text-2xl font-semibold">{translate(locale, ready ? "preflight.titleReady" : "preflight.title")}</h1>
      <p className="text-sm text-gray-600">{translate(locale, ready ? "preflight.subtitleReady" : "preflight.subtitle")}</p>
      {showProgress && <ProgressCard answered={result !== null} />}
      {error !== "" && (
        <section className="notice notice-error flex-col items-start" data-testid="preflight-error">
          <p className="font-medium">{translate(locale, "preflight.failed")}</p>
          <p>{error}</p>
          <button type="button" data-testid="preflight-retry" className="btn-secondary" onClick={() => void run()}>{translate(locale, "preflight.retry")}</button>
        </section>
      )}
      {revealed && result && (
        <div data-testid="preflight-results" className="flex flex-col gap-4">
          <ConnectionsCard result={result} />
          {local && <LocalLines result={result} />}
          {result.sourceReachable && !result.destinationReachable && (
            <div data-testid="dest-blocked" className="notice notice-error flex-col items-start">
              <p>{translate(locale, local ? "preflight.localNotWritable" : "preflight.destUnreachable")}</p>
              {!local && result.blockers[0] !== undefined && <p data-testid="dest-blocked-reason">{destinationReason(result.blockers[0], locale)}</p>}
            </div>
          )}
          {jobType === "migration" && (result.destinationMessages ?? 0) > 0 && !avoidDuplicates && (
            <div data-testid="destination-has-mail" className="notice notice-warning flex-col items-start">
              <p>{pluralText("preflight.destinationHasMail", result.destinationMessages ?? 0, locale)}</p>
              <button type="button" data-testid="destination-has-mail-jump" className="btn-secondary" disabled={!canGoOn} onClick={jump}>
                {translate(locale, "preflight.destinationHasMailJump")}
              </button>
            </div>
          )}
          <MailboxCard result={result} />
          <div className="notice notice-success flex-col items-start">
            <p className="flex items-center gap-1 font-medium"><ShieldCheck size={16} aria-hidden="true" />{translate(locale, "preflight.sourceNotModifiedTitle")}</p>
            <p>{translate(locale, "preflight.readOnlyAccess")}</p>
          </div>
          {result.warnings.length > 0 && (
            <section className="notice notice-warning flex-col items-start">
              <p className="font-medium">{translate(locale, "preflight.warnings")}</p>
              <ul className="list-disc pl-5">{result.warnings.map((warning) => <li key={warning}>{warningText(warning, locale)}</li>)}</ul>
            </section>
          )}
          {issues.length > 0 && <Diagnostics issues={issues} openId={openId} onOpen={(id) => setOpenId(openId === id ? null : id)} />}
        </div>
      )}
      <div className="wizard-actions flex justify-between">
        <button type="button" data-testid="nav-back" className="btn-secondary" onClick={() => setStep("destination")}>{translate(locale, "nav.back")}</button>
        <button type="button" data-testid="nav-next" className="btn-primary" disabled={!canGoOn} onClick={() => setStep("options")}>
          {translate(locale, "preflight.selectFolders")}
        </button>
      </div>
    </section>
  );
}
