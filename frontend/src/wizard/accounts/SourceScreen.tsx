// Step "source": the mailbox to copy from.
import { useEffect } from "react";
import { appStore } from "../../core/appStore";
import { takeFocusTarget } from "../frame/focusTarget";
import { keepInView } from "../frame/keepInView";
import { translate } from "../../core/i18n";
import { AccountFormStep, AddressStep, DiscoveryLines, readyToTest, ScreenButtons, useAccountScreen } from "./accountScreen";
import { SavedAccountPicker } from "./SavedAccountPicker";
import { TrustBadges } from "./TrustBadges";

const titleKeys = { migration: "source.movingFrom", backup: "source.backupWhich", archive: "source.archiveWhich" } as const;

/**
 * A saved job that was just loaded starts at the first field it leaves to the user: the empty password of a
 * job saved without it, else the step's heading, so that the focus leaves the Jobs panel's button.
 */
function useLoadedJobFocus(): void {
  useEffect(() => {
    if (!takeFocusTarget("loadedJob")) return;
    const frame = requestAnimationFrame(() => {
      const password = document.getElementById("account-password") as HTMLInputElement | null;
      const heading = document.querySelector<HTMLElement>("[data-testid=source-screen] h1");
      const target = password && password.value === "" ? password : heading;
      if (!target) return;
      if (target === heading) target.tabIndex = -1;
      target.focus({ preventScroll: true });
      // the screen's notices above the form are laid out by now
      later = requestAnimationFrame(() => keepInView(target));
    });
    let later = 0;
    return () => {
      cancelAnimationFrame(frame);
      cancelAnimationFrame(later);
    };
  }, []);
}

export function SourceScreen() {
  const screen = useAccountScreen("source");
  useLoadedJobFocus();
  const { locale, account, connectionOk, mode, testing } = screen;
  const jobType = appStore((s) => s.jobType);
  const destination = appStore((s) => s.destinationAccount);
  const setStep = appStore((s) => s.setStep);
  const form = mode === "manual" || mode === "connected";

  const back = () => {
    if (mode === "manual" && screen.address.includes("@")) screen.setMode("email");
    else setStep("welcome");
  };
  const next = async () => {
    if (connectionOk === true || (await screen.test())) setStep("destination");
  };
  const nextKey = testing ? "source.testingConnection" : connectionOk === true ? "nav.toDestination" : "nav.testAndNext";

  return (
    <section className="mx-auto flex w-full max-w-3xl flex-col gap-4 p-6" data-testid="source-screen">
      <h1 className="text-2xl font-semibold">{translate(locale, titleKeys[jobType ?? "migration"])}</h1>
      <TrustBadges kinds={["source-safe", "read-only"]} locale={locale} />
      {mode !== "discovering" && (
        <SavedAccountPicker side="source" exclude={jobType === "migration" ? destination : undefined} onApplied={screen.savedApplied} />
      )}
      {mode === "email" && <AddressStep screen={screen} prefix="source" />}
      {mode === "discovering" && <DiscoveryLines steps={screen.steps} />}
      {form && <AccountFormStep screen={screen} label={translate(locale, "source.label")} prefix="source" />}
      <ScreenButtons
        locale={locale}
        onBack={back}
        next={form ? { textKey: nextKey, enabled: readyToTest(account) && !testing, busy: testing, onClick: () => void next() } : undefined}
      />
    </section>
  );
}
