/*
 * Renders a job report record as an HTML page, held in one string. render_report_page collects the
 * page as a list of lines, taking fragments from the small helpers, and joins them with line
 * feeds. The helpers share no state and depend only on their arguments. Text from the record is
 * escaped on its way into the markup, in some places by the helper and in others by its caller, so
 * a new field needs a look at which of the two does it.
 */
#include "verification/report_page.hpp"

#include <fmt/format.h>

#include <vector>

#include "common/site_address.hpp"
#include "texts/job_report_labels.hpp"
#include "texts/text_forms.hpp"
#include "verification/job_type_name.hpp"
#include "verification/report_values.hpp"

namespace korvanta {
namespace {

// Each array element becomes one line of the page. Literals with no comma between them are joined
// into a single element, so adding or dropping a comma changes the number of lines.
constexpr const char* kStyle[] = {
    "*{margin:0;padding:0;box-sizing:border-box}",
    "body{font-family:-apple-system,BlinkMacSystemFont,'Segoe UI',Roboto,sans-serif;max-width:720px;margin:0 "
    "auto;padding:48px 24px;color:#1f2937;background:#fafafa}",
    ".header{text-align:center;margin-bottom:40px}",
    ".header h1{font-size:14px;letter-spacing:.15em;text-transform:uppercase;color:#6366f1;font-weight:500;margin-"
    "bottom:8px}",
    ".header h2{font-size:22px;font-weight:600;margin-bottom:4px}",
    ".header .status{font-size:14px;margin-top:8px}",
    ".ok{color:#059669}.warn{color:#d97706}.err{color:#dc2626}",
    ".badge{display:inline-block;padding:2px 8px;border-radius:99px;font-size:11px;font-weight:500;background:#eff6ff;"
    "color:#3b82f6;margin-left:8px}",
    ".grid{display:grid;grid-template-columns:1fr 1fr;gap:1px;background:#e5e7eb;border-radius:12px;overflow:hidden;"
    "margin-bottom:24px}",
    ".grid .cell{background:#fff;padding:16px 20px}",
    ".grid .cell .label{font-size:12px;color:#6b7280;margin-bottom:4px}",
    ".grid .cell .value{font-size:15px;font-weight:500}",
    ".section{background:#fff;border-radius:12px;padding:20px;margin-bottom:16px}",
    ".section h3{font-size:14px;font-weight:600;margin-bottom:10px}",
    ".section ul{font-size:13px;padding-left:18px;color:#4b5563}",
    ".section li{margin-bottom:4px}",
    ".footer{text-align:center;margin-top:40px;padding-top:20px;border-top:1px solid "
    "#e5e7eb;font-size:12px;color:#9ca3af}",
    ".footer a{color:#6366f1;text-decoration:none}",
};


// An empty provider and "generic" name no host; the callers then take the server from the mail
// address.
bool names_a_server(std::string_view provider) { return !provider.empty() && provider != "generic"; }

std::string source_server(const JobReport& r) {
  return names_a_server(r.source_provider) ? r.source_provider : address_server(r.source_email);
}

// A migration's destination host; a backup or archive lies on this computer, not on a server.
std::string destination_server(const JobReport& r, const JobReportLabels& l) {
  // The job type is tested first, so a backup's or archive's provider field is not shown as a
  // server; the grid uses that field as the place saved to.
  if (r.job_type != JobType::Migration) return std::string(l.this_computer);
  return names_a_server(r.destination_provider) ? r.destination_provider : address_server(r.destination_email);
}

// Inserts both arguments as they are, so the caller must escape a value that comes from the
// record.
std::string cell(std::string_view label, std::string_view value) {
  return fmt::format(R"(<div class="cell"><div class="label">{}</div><div class="value">{}</div></div>)", label, value);
}

// A list's section line, or an empty line for an empty list; `css` is " class=\"…\"" or empty.
std::string section(const TextForms& forms, std::string_view heading, std::string_view css,
                    const std::vector<std::string>& items) {
  // The empty string still takes up a line of the page, so the line count does not depend on which
  // lists are filled.
  if (items.empty()) return "";
  std::string list;
  // The items are escaped here, unlike the values passed to cell, so callers hand them over raw.
  for (const std::string& item : items) list += "<li>" + html_escape(item) + "</li>";
  return fmt::format(R"(<div class="section"><h3{}>{}</h3><ul{}>{}</ul></div>)", css,
                     bracketed(forms, heading, std::to_string(items.size())), css, list);
}

std::string status_line(const JobReport& r, const JobReportLabels& l) {
  // Errors outrank warnings: a record with one error and two warnings gets the "err" line.
  auto [css, text] = !r.errors.empty()     ? std::pair{"err", l.status_errors}
                     : !r.warnings.empty() ? std::pair{"warn", l.status_warnings}
                                           : std::pair{"ok", l.status_ok};
  return fmt::format(R"(<p class="status {}">{}</p>)", css, text);
}

std::string heading_line(const JobReport& r, const JobReportLabels& l, std::string_view locale) {
  // The blank before the span separates the badge from the address; a job that is not incremental
  // adds nothing.
  std::string badge = r.is_incremental ? fmt::format(R"( <span class="badge">{}</span>)", l.incremental) : "";
  return fmt::format("<h2>{} \u2014 {}{}</h2>", job_type_name(r.job_type, locale), html_escape(r.source_email), badge);
}

// The style sheet lays the grid out in two columns, so the order of the cells makes the pairs:
// source with its server, destination with its server, messages with size, folders with duration,
// start with end. A single cell inserted in the middle would shift the pairs after it.
std::vector<std::string> grid_lines(const JobReport& r, const JobReportLabels& l) {
  bool migration = r.job_type == JobType::Migration;
  return {cell(l.source, html_escape(r.source_email)),
          cell(l.server, html_escape(source_server(r))),
          cell(migration ? l.destination : l.saved_to,
               html_escape(migration ? r.destination_email : r.destination_provider)),
          cell(l.server, html_escape(destination_server(r, l))),
          cell(l.messages, number_text(r.messages_copied, l.number_form)),
          cell(l.transferred, size_text(r.estimated_size_bytes)),
          cell(l.folders, number_text(r.folders_processed, l.number_form)),
          cell(l.duration, duration_text(r.start_time, r.end_time, l.duration_form)),
          cell(l.start, html_escape(format_report_time(r.start_time, l.time_form))),
          cell(l.end, html_escape(format_report_time(r.end_time, l.time_form)))};
}

}  // namespace

std::string render_report_page(const JobReport& r, std::string_view locale) {
  const JobReportLabels& l = job_report_labels(locale);
  const TextForms& forms = text_forms(locale);
  std::vector<std::string> lines = {
      "<!DOCTYPE html>",
      fmt::format(R"(<html lang="{}"><head><meta charset="utf-8"><title>Korvanta — {}</title>)", html_escape(locale),
                  l.title),
      "<style>"};
  // The style lines go in without passing through fmt::format, which is why their braces are not
  // doubled.
  lines.insert(lines.end(), std::begin(kStyle), std::end(kStyle));
  // The header block is opened and closed here, but the grid block stays open until the first line
  // of the last insertion, after the cells.
  lines.insert(lines.end(), {"</style></head><body>", R"(<div class="header">)", "<h1>KORVANTA</h1>",
                             heading_line(r, l, locale), status_line(r, l), "</div>", R"(<div class="grid">)"});
  for (std::string& line : grid_lines(r, l)) lines.push_back(std::move(line));
  // The folder section lists and counts the selected folders, while the grid cell shows the
  // processed ones, so the two numbers can differ. The "warn" and "err" classes passed here are
  // the same ones the status line uses.
  lines.insert(lines.end(),
               {"</div>", section(forms, l.folders, "", r.folders_selected),
                section(forms, l.warnings, R"( class="warn")", r.warnings),
                section(forms, l.errors, R"( class="err")", r.errors),
                R"(<div class="section" style="background:#f0fdf4">)",
                fmt::format(R"(<p style="font-size:14px;color:#166534">&#x2714; {}</p>)", l.read_only), "</div>",
                R"(<div class="footer">)",
                fmt::format(R"(<p>{} <a href="https://{}{}">Korvanta</a> v{}</p>)", l.generated_with, kSiteHost,
                            l.site_path, html_escape(r.app_version)),
                fmt::format(R"(<p style="margin-top:4px">{}</p>)", l.credentials), "</div>", "</body></html>"});
  std::string page;
  // The line feed goes before each line but the first, so the page does not end with one.
  for (std::size_t i = 0; i < lines.size(); ++i) page += (i ? "\n" : "") + lines[i];
  return page;
}

}  // namespace korvanta
