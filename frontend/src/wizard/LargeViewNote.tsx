// The short help note at the top of a screen while the large view is on.
import { Info } from "lucide-react";
import { appStore } from "../core/appStore";
import { translate } from "../core/i18n";

export function LargeViewNote({ textKey, shown = true }: { textKey: string; shown?: boolean }) {
  const locale = appStore((s) => s.locale);
  const largeView = appStore((s) => s.largeView);
  if (!largeView || !shown) return null;
  return (
    <div className="help-box" role="note" aria-label={translate(locale, "help.title")}>
      <Info size={16} aria-hidden="true" />
      <span>{translate(locale, textKey)}</span>
    </div>
  );
}
