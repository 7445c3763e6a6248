// The progress bar of a decryption and the notice about entries that were not unpacked.
import { AlertTriangle } from "lucide-react";
import {
  decryptPercent,
  decryptProgressLabel,
  decryptProgressText,
  skippedFilesText,
  type DecryptProgressInfo,
  type SkippedFiles,
} from "./decryptProgress";

export function DecryptProgress({ progress, locale }: { progress: DecryptProgressInfo | null | undefined; locale: string }) {
  const percent = decryptPercent(progress);
  return (
    <div data-testid="decrypt-progress" className="mt-3">
      <div
        role="progressbar"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={percent}
        aria-label={decryptProgressLabel(progress, locale)}
        className="h-2 overflow-hidden rounded-full bg-gray-200"
      >
        {percent === undefined ? (
          <div className="progress-indeterminate h-full w-1/3 rounded-full bg-brand-600" />
        ) : (
          <div className="h-full rounded-full bg-brand-600 transition-all duration-300" style={{ width: `${percent}%` }} />
        )}
      </div>
      <p role="status" data-testid="decrypt-progress-text" className="mt-1 text-sm text-[rgb(var(--app-muted))]">
        {decryptProgressText(progress, locale)}
      </p>
    </div>
  );
}

export function SkippedFilesNotice({ skipped, locale }: { skipped: SkippedFiles; locale: string }) {
  if (skipped.count === 0) return null;
  return (
    <div role="status" data-testid="decrypt-skipped" className="notice notice-warning mt-3 break-all">
      <AlertTriangle size={16} aria-hidden="true" />
      <span>{skippedFilesText(skipped, locale)}</span>
    </div>
  );
}
