// "Use saved credentials": fills one side's account from a saved job and reads its password from the
// credential vault without showing it.
import { Loader2 } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { accountIdentity, appStore } from "../../core/appStore";
import { vaultProblem } from "../../core/backendErrors";
import { translate } from "../../core/i18n";
import { SearchableSelect } from "../../core/SearchableSelect";
import type { AccountConfig } from "../../core/types";
import { sideActions, type DiscoverySide } from "../../features/providers/providerDiscovery";
import { loadSavedJobs, readSavedPassword } from "../../features/savedJobs/savedJobs";
import { accountFromEntry, savedAccountEntries, type SavedAccountEntry } from "./savedAccounts";
import { keepInView } from "../frame/keepInView";

export interface SavedAccountPickerProps {
  side: DiscoverySide;
  /** The other side's account, which is not offered. */
  exclude?: AccountConfig;
  /** Told after an entry was applied; the screen switches to the form. */
  onApplied: (entry: SavedAccountEntry) => void;
}

function optionLabel(entry: SavedAccountEntry, locale: string): string {
  const name = entry.jobName || translate(locale, `jobType.${entry.jobType}`);
  const side = translate(locale, entry.side === "source" ? "saved.optionSource" : "saved.optionDestination", {
    email: entry.email,
  });
  return `${name} · ${side}`;
}

/** Puts the saved password in, unless a newer use started, the account changed meanwhile or the user typed one. */
async function fillPassword(
  side: DiscoverySide,
  entry: SavedAccountEntry,
  stillCurrent: () => boolean,
): Promise<boolean> {
  const actions = sideActions(side);
  const identity = accountIdentity(actions.account());
  const read = await readSavedPassword(entry.jobId, entry.side);
  if (!stillCurrent() || accountIdentity(actions.account()) !== identity) return false;
  const typed = actions.account().password !== "";
  if (read.password !== "" && !typed) actions.setAccount({ password: read.password });
  const notice = appStore.getState().credentialNotice;
  const missing = read.password === "" && !typed;
  const vault = missing ? vaultProblem(read.error) : notice.vault;
  appStore.getState().setCredentialNotice({ ...notice, [side]: missing, vault });
  return read.password !== "";
}

export function SavedAccountPicker({ side, exclude, onApplied }: SavedAccountPickerProps) {
  const locale = appStore((s) => s.locale);
  const [entries, setEntries] = useState<SavedAccountEntry[]>([]);
  const [chosen, setChosen] = useState("");
  const [busy, setBusy] = useState(false);
  const [status, setStatus] = useState("");
  const uses = useRef(0);
  const statusRef = useRef<HTMLParagraphElement>(null);
  const excludeKey = exclude ? accountIdentity(exclude) : "";

  useEffect(() => {
    let live = true;
    void loadSavedJobs().then((jobs) => {
      if (live) setEntries(savedAccountEntries(jobs, exclude));
    });
    return () => {
      live = false;
    };
    // the excluded account counts by its identity only, not by its object
  }, [excludeKey]);

  if (entries.length === 0) return null;
  const entry = entries.find((candidate) => candidate.key === chosen);

  const use = async () => {
    if (!entry) return;
    const use = ++uses.current;
    const actions = sideActions(side);
    const store = appStore.getState();
    setStatus("");
    actions.setProvider(entry.providerId);
    actions.setAccount(accountFromEntry(entry, actions.account()));
    actions.setConnectionOk(null);
    store.setPreflightResult(null);
    onApplied(entry);
    if (entry.browserSignIn) {
      const notice = appStore.getState().credentialNotice;
      appStore.getState().setCredentialNotice({ ...notice, [side]: false });
      setStatus(translate(locale, "saved.appliedSignIn", { email: entry.email }));
      showApplied(true);
      return;
    }
    setBusy(true);
    try {
      const read = await fillPassword(side, entry, () => use === uses.current);
      if (read) setStatus(translate(locale, "saved.applied", { email: entry.email }));
      if (use === uses.current) showApplied(read);
    } finally {
      if (use === uses.current) setBusy(false);
    }
  };
  /** The focus goes to what the use showed: its status, or the empty password field that needs the user. */
  const showApplied = (done: boolean) =>
    requestAnimationFrame(() => {
      const target = done ? statusRef.current : document.getElementById("account-password");
      target?.focus({ preventScroll: true });
      if (target) keepInView(target);
    });

  return (
    <section data-testid="saved-account-picker" className="card flex flex-col gap-2">
      <span className="form-label">{translate(locale, "saved.title")}</span>
      <div className="flex gap-2">
        <SearchableSelect
          className="flex-1"
          options={entries.map((e) => ({ value: e.key, label: optionLabel(e, locale) }))}
          value={chosen}
          onChange={setChosen}
          placeholder={translate(locale, "saved.choose")}
        />
        <button type="button" data-testid="saved-account-use" className="btn-secondary" disabled={!entry} onClick={() => void use()}>
          {busy && <Loader2 size={16} className="animate-spin" aria-hidden="true" />}
          {translate(locale, "saved.use")}
        </button>
      </div>
      <p className="text-xs text-gray-500">{translate(locale, "saved.hint")}</p>
      {entry?.browserSignIn && <p data-testid="saved-signin-note" className="text-xs text-gray-600">{translate(locale, "saved.signInFirst")}</p>}
      <p ref={statusRef} tabIndex={-1} data-testid="saved-account-status" role="status" className="text-sm text-green-700">{status}</p>
    </section>
  );
}
