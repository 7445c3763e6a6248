// The two downloads of a kept run: its report as an HTML page (the back end's, else a plain built-in one)
// and a short debug log made from the stored report.
import { exportReport } from "../../core/backendCalls";
import { formatBytes } from "../../core/format";
import { translate } from "../../core/i18n";
import { BYTE_ORDER_MARK } from "../../core/saveTextFile";
import type { JobReport } from "../../core/types";
import type { HistoryEntry } from "./historyEntries";

const datePart = (entry: HistoryEntry) => String(entry.date ?? "").slice(0, 10);
/** "korvanta-report-2026-12-02.html", the word in the window's language ("korvanta-rapport-…" in French). */
export const reportFileName = (entry: HistoryEntry, locale: string) =>
  `korvanta-${translate(locale, "jobs.reportFileWord")}-${datePart(entry)}.html`;
export const debugLogFileName = (entry: HistoryEntry) => `korvanta-debug-${datePart(entry)}.log`;

const list = (value: unknown): string[] => (Array.isArray(value) ? value.map(String) : []);

function section(title: string, lines: string[]): string[] {
  return lines.length === 0 ? [] : [`--- ${title} (${lines.length}) ---`, ...lines, ""];
}

/** The debug log of a kept run, without its byte order mark. */
export function historyDebugLog(entry: HistoryEntry, report: JobReport, locale: string): string {
  const size = report.estimatedSizeBytes > 0 ? formatBytes(report.estimatedSizeBytes, locale) : "unknown";
  const warnings = list(report.warnings);
  const errors = list(report.errors);
  return [
    "========================================",
    "  korvanta -- Debug Log (from history)",
    "========================================",
    "",
    `Date:         ${entry.date}`,
    `Job Type:     ${report.jobType}`,
    `Source:        ${report.sourceProvider} (${report.sourceEmail})`,
    `Destination:   ${report.destinationProvider} (${report.destinationEmail})`,
    `Start:         ${report.startTime}`,
    `End:           ${report.endTime}`,
    `Messages:      ${report.messagesCopied}`,
    `Folders:       ${report.foldersProcessed}`,
    `Est. Size:     ${size}`,
    `Warnings:      ${warnings.length}`,
    `Errors:        ${errors.length}`,
    `Incremental:   ${report.isIncremental ? "Yes" : "No"}`,
    `Packaging:     ${report.packaging}`,
    "Source Safe:   Yes (source mailbox was not modified)",
    "",
    ...section("Warnings", warnings),
    ...section("Errors", errors),
    "--- End of Debug Log ---",
  ].join("\n");
}

export function escapeHtml(value: unknown): string {
  return String(value ?? "")
    .replace(/&/g, "&amp;")
    .replace(/</g, "&lt;")
    .replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;");
}

function listSection(heading: string, items: string[]): string {
  if (items.length === 0) return "";
  return `<h2>${escapeHtml(heading)}</h2><ul>${items.map((item) => `<li>${escapeHtml(item)}</li>`).join("")}</ul>`;
}

/** The built-in report page for when the back end cannot render one; every value is escaped. */
export function fallbackReportPage(report: JobReport, locale: string): string {
  const t = (key: string) => translate(locale, key);
  const rows: [string, unknown][] = [
    ["jobs.jobType", report.jobType],
    ["jobs.source", `${report.sourceProvider} (${report.sourceEmail})`],
    ["jobs.destination", `${report.destinationProvider} (${report.destinationEmail})`],
    ["jobs.start", report.startTime],
    ["jobs.end", report.endTime],
    ["jobs.folders", report.foldersProcessed],
    ["jobs.messagesLabel", report.messagesCopied],
    ["jobs.estimatedSize", formatBytes(report.estimatedSizeBytes, locale)],
    ["jobs.warnings", list(report.warnings).length],
    ["jobs.errors", list(report.errors).length],
    ["jobs.incremental", t(report.isIncremental ? "jobs.yes" : "jobs.no")],
    ["jobs.packaging", report.packaging],
  ];
  const title = escapeHtml(t("jobs.fallbackReportTitle"));
  const table = rows.map(([key, value]) => `<tr><td class="k">${escapeHtml(t(key))}</td><td>${escapeHtml(value)}</td></tr>`).join("");
  return [
    "<!DOCTYPE html>",
    `<html lang="${escapeHtml(locale)}"><head><meta charset="utf-8"><title>${title}</title>`,
    "<style>body{font-family:system-ui,sans-serif;max-width:640px;margin:2rem auto;padding:0 1rem}td{padding:4px 12px 4px 0}.k{color:#6b7280}.foot{color:#9ca3af;font-size:small}</style>",
    `</head><body><h1>${title}</h1><table>${table}</table>`,
    listSection(t("jobs.warnings"), list(report.warnings)),
    listSection(t("jobs.errors"), list(report.errors)),
    `<p class="foot">korvanta ${escapeHtml(report.appVersion)}</p></body></html>`,
  ].join("\n");
}

/** The report page: the back end's rendering, else the built-in page. */
export async function reportPage(report: JobReport, locale: string): Promise<string> {
  try {
    return await exportReport(report, "html", locale);
  } catch {
    return fallbackReportPage(report, locale);
  }
}

export const debugLogDownload = (entry: HistoryEntry, report: JobReport, locale: string) =>
  BYTE_ORDER_MARK + historyDebugLog(entry, report, locale);
