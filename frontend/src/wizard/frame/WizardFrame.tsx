// The frame around every wizard screen: the header with the logo, the step indicator and the Help, Save,
// Jobs and Settings buttons, the overlay panels, the route footer and the window-level keys.
import { CircleHelp, FolderClock, Settings, X, type LucideIcon } from "lucide-react";
import { useEffect, type CSSProperties, type ReactNode } from "react";
import { appStore } from "../../core/appStore";
import { translate } from "../../core/i18n";
import { SettingsScreen } from "../../features/settings/SettingsScreen";
import { frameStore, openPanelOf, TOGGLE_JOBS_EVENT, type PanelName } from "./frameStore";
import { HelpPanel } from "../help/HelpPanel";
import { HomeControl, canSaveJob } from "./HomeControl";
import { JobsPanel } from "../jobs/JobsPanel";
import { RouteFooter, showsRoute } from "./RouteFooter";
import { SaveJobControl } from "./SaveJobPopover";
import { useFocusKeptInView, useStepFocus } from "./keepInView";
import { usePanelFocus } from "./panelFocus";
import { handleFrameKey, holdHeaderForDialog, settingsShortcut } from "./shortcuts";
import { StepIndicator } from "./StepIndicator";
import { StepScreen } from "./stepScreens";

function useFrameEvents(): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => handleFrameKey(event);
    const onToggleJobs = () => frameStore.getState().togglePanel("jobs");
    window.addEventListener("keydown", onKey);
    window.addEventListener(TOGGLE_JOBS_EVENT, onToggleJobs);
    for (const kind of ["mousedown", "click"] as const) window.addEventListener(kind, holdHeaderForDialog, true);
    return () => {
      window.removeEventListener("keydown", onKey);
      window.removeEventListener(TOGGLE_JOBS_EVENT, onToggleJobs);
      for (const kind of ["mousedown", "click"] as const) window.removeEventListener(kind, holdHeaderForDialog, true);
    };
  }, []);
}

interface PanelButtonProps {
  panel: PanelName;
  testId: string;
  label: string;
  title: string;
  Icon: LucideIcon;
}

function PanelButton({ panel, testId, label, title, Icon }: PanelButtonProps) {
  const open = frameStore((s) => openPanelOf(s) === panel);
  const Shown = open ? X : Icon;
  return (
    <button type="button" data-testid={testId} className="header-btn" title={title} aria-expanded={open} onClick={() => frameStore.getState().togglePanel(panel)}>
      <Shown size={20} aria-hidden="true" />
      <span className="header-btn-label">{label}</span>
    </button>
  );
}

function Header({ locale }: { locale: string }) {
  const canSave = appStore(canSaveJob);
  const help = translate(locale, "wizard.help");
  const settings = translate(locale, "wizard.settings");
  return (
    <header className="sticky top-0 z-30 flex items-center justify-between gap-4 border-b border-gray-200 bg-white px-4 py-2">
      <HomeControl locale={locale} />
      <StepIndicator locale={locale} />
      <nav className="flex items-center gap-1">
        <PanelButton panel="help" testId="open-help" label={help} title={`${help} (F1)`} Icon={CircleHelp} />
        <SaveJobControl locale={locale} visible={canSave} />
        <PanelButton panel="jobs" testId="open-jobs" label={translate(locale, "wizard.jobs")} title={translate(locale, "wizard.jobs")} Icon={FolderClock} />
        <PanelButton panel="settings" testId="open-settings" label={settings} title={`${settings} (${settingsShortcut(locale)})`} Icon={Settings} />
      </nav>
    </header>
  );
}

function SlidePanel({ closing, testId, children }: { closing: boolean; testId: string; children: ReactNode }) {
  const panel = usePanelFocus<HTMLElement>();
  return (
    <div className="fixed inset-0 top-[3.5rem] z-20 flex justify-end">
      <div className="absolute inset-0 bg-black/40" data-testid="panel-backdrop" onClick={() => frameStore.getState().closePanel()} />
      <aside
        ref={panel}
        tabIndex={-1}
        data-testid={testId}
        className={`relative h-full w-full max-w-[36rem] overflow-y-auto bg-white shadow-xl outline-none ${closing ? "animate-slide-out-right" : "animate-slide-in-right"}`}
      >
        {children}
      </aside>
    </div>
  );
}

function HelpArea({ closing }: { closing: boolean }) {
  const area = usePanelFocus<HTMLDivElement>();
  return (
    <div ref={area} tabIndex={-1} data-testid="help-panel-area" className={`fixed inset-0 top-[3.5rem] z-20 overflow-y-auto bg-white outline-none ${closing ? "animate-fade-out" : "animate-fade-in"}`}>
      <HelpPanel />
    </div>
  );
}

function Panels() {
  const panel = frameStore((s) => s.panel);
  const closing = frameStore((s) => s.closing);
  if (panel === null) return null;
  if (panel === "help") return <HelpArea closing={closing} />;
  const Body = panel === "jobs" ? JobsPanel : SettingsScreen;
  return (
    <SlidePanel closing={closing} testId={`${panel}-panel`}>
      <Body />
    </SlidePanel>
  );
}

export function WizardFrame() {
  const locale = appStore((s) => s.locale);
  const step = appStore((s) => s.currentStep);
  const footer = appStore(showsRoute);
  const settingsOpen = frameStore((s) => openPanelOf(s) === "settings");
  useFrameEvents();
  useFocusKeptInView();
  useStepFocus(step);
  return (
    <div className="app-shell flex min-h-screen flex-col">
      <Header locale={locale} />
      <main
        data-testid="wizard-content"
        className={`flex-1 ${footer ? "pb-16" : ""} ${settingsOpen ? "pointer-events-none" : ""}`}
        style={footer ? ({ "--wizard-footer": "2.5rem" } as CSSProperties) : undefined}
      >
        <StepScreen step={step} />
      </main>
      <Panels />
      <RouteFooter locale={locale} />
    </div>
  );
}
