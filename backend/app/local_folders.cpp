#include "app/local_folders.hpp"

#include <array>
#include <string_view>
#include <system_error>

#include "common/default_handler.hpp"
#include "common/expected.hpp"
#include "common/path_parts.hpp"
#include "common/unicode_text.hpp"

namespace korvanta {
namespace {

constexpr std::array<std::string_view, 4> kProgramSuffixes = {".app", ".pkg", ".command", ".exe"};

bool has_program_ending(std::string_view name) {
  for (auto suffix : kProgramSuffixes)
    if (name.ends_with(suffix)) return true;
  return false;
}

}  // namespace

bool is_program_or_installer(const std::filesystem::path& path) {
  std::string name = full_lowercase(last_path_name(path));
  bool program = has_program_ending(name);
  if (name.starts_with("backup-") || name.starts_with("archive-")) {
    std::error_code ec;
    return program && std::filesystem::exists(path / "Contents", ec);
  }
  return program;
}

Expected<void> open_folder(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(path, ec))
    return Failure(FailureKind::InvalidInput, "Folder not found: " + path.string());
  Failure refused(FailureKind::InvalidInput, "This folder is a program or an installer and is not opened.");
  if (is_program_or_installer(path)) return refused;
  auto resolved = std::filesystem::canonical(path, ec);
  if (!ec && is_program_or_installer(resolved)) return refused;
  try {
    open_with_default_handler(file_uri(path));
  } catch (const std::runtime_error& e) {
    return Failure(FailureKind::Other, std::string("Could not open folder: ") + e.what());
  }
  return {};
}

bool path_exists(const std::filesystem::path& path) {
  std::error_code ec;
  return path.is_absolute() && std::filesystem::exists(path, ec);
}

}  // namespace korvanta
