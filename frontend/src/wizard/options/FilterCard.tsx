// The filters of the options screen: dates, sizes and attachments, with the button that counts what passes.
import { X } from "lucide-react";
import { useEffect, useId, useRef, useState } from "react";
import { appStore } from "../../core/appStore";
import { dayFieldPattern, formatDayField, parseDayField } from "../../core/format";
import { translate } from "../../core/i18n";
import type { AttachmentFilter, JobOptions } from "../../core/types";
import { keepInView, useMessageShown } from "../frame/keepInView";
import type { FilterCounts } from "./filterCounts";
import { type DateProblems, filtersActive, hasDateProblem, kbToMegabytes, megabytesToKb, noFilters } from "./optionFilters";

/** A typed text that names no day says the form a date takes; a real day out of range, the range. */
function dateError(value: string | null, pattern: string, locale: string): string {
  const unread = value !== null && !/^\d{4}-\d{2}-\d{2}$/.test(value);
  return unread ? translate(locale, "options.dateUnreadable", { pattern }) : translate(locale, "options.dateInvalid");
}

/**
 * An error that appears under a field: the field it names gets the focus where nothing else has it, and the
 * field with its error is brought clear of the bars.
 */
function useErrorInView<T extends HTMLElement>(shown: boolean, field: (area: T) => HTMLElement | null) {
  const area = useRef<T>(null);
  useEffect(() => {
    if (!shown || !area.current) return;
    const active = document.activeElement;
    if (active === null || active === document.body) field(area.current)?.focus();
    keepInView(area.current);
  }, [shown]);
  return area;
}

/**
 * A day typed in figures in the window's language (the engine's own date field follows the system's locale
 * instead). A text that names no day is kept as typed, so that the filter shows it as invalid.
 */
function DateField({ which, value, invalid, onChange }: {
  which: "after" | "before";
  value: string | null;
  invalid: boolean;
  onChange(value: string | null): void;
}) {
  const locale = appStore((s) => s.locale);
  const label = translate(locale, which === "after" ? "options.sentAfter" : "options.sentBefore");
  const shown = value ? formatDayField(value, locale) : "";
  const [draft, setDraft] = useState(shown);
  useEffect(() => setDraft(shown), [shown]);
  const pattern = dayFieldPattern(locale, translate(locale, "options.dateLetters"));
  const errorId = useId();
  const area = useErrorInView<HTMLLabelElement>(invalid, (label) => label.querySelector("input"));
  const typed = (text: string) => {
    setDraft(text);
    onChange(text.trim() === "" ? null : parseDayField(text, locale) ?? text);
  };
  return (
    <label ref={area} className="flex flex-col gap-1 text-sm">
      <span>{label}</span>
      <span className="flex items-center gap-1">
        <input
          type="text"
          inputMode="numeric"
          aria-invalid={invalid}
          aria-describedby={invalid ? errorId : undefined}
          data-testid={`date-${which}`}
          className="input-field"
          placeholder={pattern}
          value={draft}
          onChange={(event) => typed(event.target.value)}
        />
        {value && (
          <button type="button" className="btn-secondary shrink-0 px-3" aria-label={translate(locale, "a11y.clearDate")} onClick={() => onChange(null)}>
            <X size={14} aria-hidden="true" />
          </button>
        )}
      </span>
      {invalid && <span id={errorId} className="text-red-600" data-testid={`date-${which}-error`}>{dateError(value, pattern, locale)}</span>}
    </label>
  );
}

function SizeField({ which, kb, onChange }: { which: "min" | "max"; kb: number | null; onChange(kb: number | null): void }) {
  const locale = appStore((s) => s.locale);
  const [text, setText] = useState(() => kbToMegabytes(kb));
  const shown = megabytesToKb(text) === kb ? text : kbToMegabytes(kb);
  return (
    <label className="flex flex-col gap-1 text-sm">
      <span>{translate(locale, which === "min" ? "options.minSize" : "options.maxSize")}</span>
      <input
        type="number"
        min="0"
        step="0.1"
        className="input-field"
        data-testid={`${which}-size`}
        value={shown}
        onChange={(event) => {
          setText(event.target.value);
          onChange(megabytesToKb(event.target.value));
        }}
      />
    </label>
  );
}

export function FilterCard({ counts, problems }: { counts: FilterCounts; problems: DateProblems }) {
  const locale = appStore((s) => s.locale);
  const options = appStore((s) => s.jobOptions);
  const active = filtersActive(options);
  const change = (update: Partial<JobOptions>) => {
    appStore.getState().setJobOptions(update);
    counts.filtersChanged();
  };
  const clearFilters = () => {
    appStore.getState().setJobOptions({ ...noFilters });
    counts.clear();
  };
  const countLabel = counts.busy
    ? "options.calculating"
    : counts.outdated || counts.counts === null ? "options.calculatePreview" : "options.updateResults";
  const before = translate(locale, "options.sentBefore");
  const after = translate(locale, "options.sentAfter");
  const previewError = useMessageShown<HTMLParagraphElement>(counts.failed);
  const orderError = useErrorInView<HTMLParagraphElement>(problems.order, () => document.querySelector("[data-testid=date-before]"));

  return (
    <section className="card flex flex-col gap-3" data-testid="filter-card">
      <h2 className="font-semibold">{translate(locale, "options.filters")}</h2>
      <div className="grid grid-cols-2 gap-3">
        <DateField which="after" value={options.dateFilterAfter} invalid={problems.after} onChange={(value) => change({ dateFilterAfter: value })} />
        <DateField which="before" value={options.dateFilterBefore} invalid={problems.before} onChange={(value) => change({ dateFilterBefore: value })} />
      </div>
      {problems.order && <p ref={orderError} role="alert" className="text-sm text-red-600" data-testid="date-order-error">{translate(locale, "options.dateOrder", { after, before })}</p>}
      <div className="grid grid-cols-2 gap-3">
        <SizeField which="min" kb={options.minSizeKB} onChange={(kb) => change({ minSizeKB: kb })} />
        <SizeField which="max" kb={options.maxSizeKB} onChange={(kb) => change({ maxSizeKB: kb })} />
      </div>
      <label className="flex flex-col gap-1 text-sm">
        <span>{translate(locale, "options.attachments")}</span>
        <select data-testid="attachment-filter" className="input-field" value={options.attachmentFilter} onChange={(event) => change({ attachmentFilter: event.target.value as AttachmentFilter })}>
          <option value="all">{translate(locale, "options.attachAll")}</option>
          <option value="with">{translate(locale, "options.attachWith")}</option>
          <option value="without">{translate(locale, "options.attachWithout")}</option>
        </select>
      </label>
      {active && (
        <div className="flex gap-2">
          <button
            type="button"
            data-testid="count-preview"
            className={countLabel === "options.calculatePreview" ? "btn-primary" : "btn-secondary"}
            disabled={counts.busy || hasDateProblem(problems)}
            onClick={() => void counts.count()}
          >
            {translate(locale, countLabel)}
          </button>
          <button type="button" className="btn-secondary" data-testid="clear-filters" onClick={clearFilters}>{translate(locale, "options.clearFilters")}</button>
        </div>
      )}
      {counts.failed && <p ref={previewError} tabIndex={-1} role="alert" className="notice notice-error" data-testid="preview-error">{translate(locale, "options.previewError")}</p>}
    </section>
  );
}
