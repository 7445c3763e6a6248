#include "migration/diag.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "common/app_paths.hpp"
#include "common/default_handler.hpp"
#include "common/file_io.hpp"
#include "common/local_time.hpp"
#include "common/utf8.hpp"
#include "migration/log_parser.hpp"
#include "migration/pattern.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBodyKept = 20'000;
constexpr std::size_t kBodyHalf = kBodyKept / 2;

Expected<void> create_folder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Failure(FailureKind::Other, "Create log folder: " + ec.message());
  return {};
}

void append_line(std::string& out, std::string_view line) {
  out += redact_secrets(line);
  out += '\n';
}

std::string run_log_text(const std::vector<std::string>& header, const std::vector<std::string>& body) {
  std::string out;
  for (const auto& line : header) append_line(out, line);
  out += std::string(40, '-') + '\n';
  if (body.size() <= kBodyKept) {
    for (const auto& line : body) append_line(out, line);
    return out;
  }
  for (std::size_t i = 0; i < kBodyHalf; ++i) append_line(out, body[i]);
  out += fmt::format("… {} lines left out …\n", body.size() - kBodyKept);
  for (std::size_t i = body.size() - kBodyHalf; i < body.size(); ++i) append_line(out, body[i]);
  return out;
}

void prune_run_logs(const fs::path& folder) {
  auto logs = list_run_logs(folder);
  for (std::size_t i = 0; i + kRunLogsKept < logs.size(); ++i) {
    std::error_code ec;
    fs::remove(logs[i], ec);
  }
}

}  // namespace

fs::path logs_dir() { return app_data_dir() / "logs"; }

fs::path migration_reports_dir(const fs::path& logs) {
  fs::path parent = logs.parent_path();
  return parent.empty() ? fs::path("reports") : parent / "reports";
}

std::string redact_secrets(std::string_view text) {
  static const Pattern jwt(R"(\beyJ[A-Za-z0-9_-]{10,}\.[A-Za-z0-9_-]{10,}\.[A-Za-z0-9_-]{10,}\b)");
  static const Pattern secret_pair(
      R"((?i)\b(password|passwd|pass|token|access_token|refresh_token|secret|authorization|bearer)\b(["']?\s*[:=]\s*|\s+)("[^"]*"|'[^']*'|\S+))");
  std::string masked = jwt.replace_all(redact_log_line(text), "[REDACTED]");
  return secret_pair.replace_all(masked, "$1$2[REDACTED]", Pattern::Replacement::WithGroups);
}

std::vector<fs::path> list_run_logs(const fs::path& folder) {
  std::vector<fs::path> logs;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (is_valid_utf8(name) && name.starts_with("run-") && name.ends_with(".log")) logs.push_back(it->path());
  }
  std::stable_sort(logs.begin(), logs.end(),
                   [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  return logs;
}

std::string run_log_name(std::chrono::system_clock::time_point time, std::string_view mode) {
  std::string word;
  for (char c : mode) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (alnum && word.size() < 12) word += c;
  }
  if (word.empty()) word = "job";
  return "run-" + local_time_text(time, "%Y%m%d-%H%M%S") + "-" + word + ".log";
}

Expected<fs::path> save_run_log(const fs::path& folder, const std::vector<std::string>& header, std::string_view mode,
                                const std::vector<std::string>& body, std::chrono::system_clock::time_point time) {
  if (auto created = create_folder(folder); !created) return created.failure();
  fs::path path = folder / run_log_name(time, mode);
  if (auto ec = write_file(path, run_log_text(header, body)))
    return Failure(FailureKind::Other, "Write log: " + ec.message());
  prune_run_logs(folder);
  return path;
}

std::optional<std::string> newest_run_log(const fs::path& folder) {
  auto logs = list_run_logs(folder);
  if (logs.empty()) return std::nullopt;
  auto text = read_file(logs.back());
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  return text;
}

Expected<void> open_logs_folder(const fs::path& folder) {
  if (auto created = create_folder(folder); !created) return created;
  try {
    open_with_default_handler(file_uri(folder));
  } catch (const std::runtime_error& e) {
    return Failure(FailureKind::Other, std::string("Could not open folder: ") + e.what());
  }
  return {};
}

}  // namespace korvanta
