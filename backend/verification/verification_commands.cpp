// The commands of verification: checking a local export against its manifest, opening a
// verification report with the desktop's default application, and rendering a job report.
#include "verification/verification_commands.hpp"

#include <filesystem>

#include "common/default_handler.hpp"
#include "shell/command.hpp"
#include "verification/export_verification.hpp"
#include "verification/job_report.hpp"
#include "verification/report_page.hpp"
#include "verification/report_file.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

std::string serialized(const ExportCheckResult& result) {
  try {
    return export_check_json(result);
  } catch (const Json::exception& e) {
    throw CommandError(std::string("Serialize: ") + e.what());
  }
}

// Answers with the check's result as JSON text, which the page parses.
Json verify_export(CommandContext& ctx) {
  fs::path dir = ctx.path_arg("exportDir");
  fs::path manifest = dir / backup::kManifestFile;
  std::error_code ec;
  if (!fs::exists(fs::status(manifest, ec))) throw CommandError(kNoManifestFound);
  try {
    Expected<ExportCheckResult> result = verify_export_manifest(manifest, dir);
    if (!result) throw CommandError(result.error());
    return serialized(*result);
  } catch (const CommandError&) {
    throw;
  } catch (const std::exception& e) {
    throw CommandError(std::string("Task join error: ") + e.what());
  }
}

Json open_verification_report(CommandContext& ctx) {
  std::string path = ctx.path_arg("path");
  std::string name = fs::path(path).filename().string();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || !is_verification_report_name(name))
    throw CommandError("Report not found: " + path);
  try {
    open_with_default_handler(file_uri(path));
  } catch (const std::runtime_error& e) {
    throw CommandError(std::string("Could not open report: ") + e.what());
  }
  return nullptr;
}

// The finished job's record, with its folder names decoded, as indented JSON or as an HTML page;
// nothing is written.
Json export_report(CommandContext& ctx) {
  JobReport report = readable_job_report(ctx.record_arg("report", read_job_report));
  std::string format = ctx.string_arg("format");
  std::string locale = ctx.optional_string_arg("locale").value_or("de");
  if (format == "html") return render_report_page(report, locale);
  if (format != "json") throw CommandError("Unsupported format. Use 'json' or 'html'.");
  try {
    return job_report_json(report);
  } catch (const Json::exception& e) {
    throw CommandError(std::string("Failed to serialize report: ") + e.what());
  }
}

}  // namespace

CommandList verification_commands() {
  return {
      {"verify_export", Runs::Task, verify_export},
      {"open_verification_report", Runs::Task, open_verification_report},
      {"export_report", Runs::Task, export_report},
  };
}

}  // namespace korvanta
