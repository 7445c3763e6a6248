// The main window's page: the settings applied at start, the first start's language choice, the splash,
// the frame with the current step's screen, the quit dialog and the notice of a database that could not be opened.
import { useEffect, useState } from "react";
import { listenPlainFolders } from "../../core/plainFolders";
import { QuitDialog } from "../../features/quit/QuitDialog";
import { migrateLegacyProfiles } from "../../features/savedJobs/savedJobs";
import { followAppearance } from "../../features/settings/appearance";
import { startMainWindowSettings } from "../../features/settings/mainWindowSettings";
import { DatabaseNotice } from "./DatabaseNotice";
import { FirstLaunchScreen } from "./FirstLaunchScreen";
import { followOpenedArchives, migrateLegacyHistory } from "./pageStart";
import { Splash } from "./Splash";
import { WizardFrame } from "./WizardFrame";

const suppressContextMenu = (event: Event) => event.preventDefault();

/** Everything the page starts once; returns the function that stops it again. */
function startPage(): { firstLaunch: boolean; stop: () => void } {
  const settings = startMainWindowSettings();
  settings.ready.catch((error) => console.warn("The first start could not be recorded:", error));
  const stopAppearance = followAppearance();
  void migrateLegacyProfiles();
  void migrateLegacyHistory();
  const stopPlainFolders = listenPlainFolders();
  const stopArchives = followOpenedArchives();
  document.addEventListener("contextmenu", suppressContextMenu);
  return {
    firstLaunch: settings.firstLaunch,
    stop: () => {
      settings.stop();
      stopAppearance();
      stopPlainFolders();
      stopArchives();
      document.removeEventListener("contextmenu", suppressContextMenu);
    },
  };
}

export function WizardRoot() {
  const [firstLaunch, setFirstLaunch] = useState<boolean | null>(null);
  useEffect(() => {
    const started = startPage();
    setFirstLaunch(started.firstLaunch);
    return started.stop;
  }, []);
  if (firstLaunch === null) return null;
  return (
    <>
      {firstLaunch ? <FirstLaunchScreen onDone={() => setFirstLaunch(false)} /> : <WizardFrame />}
      <Splash />
      <QuitDialog />
      <DatabaseNotice />
    </>
  );
}
