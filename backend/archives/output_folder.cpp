#include "archives/output_folder.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "common/failure_codes.hpp"
#include "common/utf8.hpp"

namespace korvanta {

namespace {
std::string output_stem(const std::filesystem::path& archive) {
  std::string stem = archive.filename().empty() ? "" : archive.stem().native();
  if (stem.empty() || !is_valid_utf8(stem)) return "korvanta-archive";
  return stem;
}

Failure output_folder_failure(std::string detail) {
  return with_sentence(kCreateOutputFolderText, Failure(FailureKind::WriteFailed, std::move(detail)));
}
}  // namespace

Expected<std::filesystem::path> create_output_folder(const std::filesystem::path& parent,
                                                     const std::filesystem::path& archive) {
  std::string stem = output_stem(archive);
  for (int n = 1; n <= 999; ++n) {
    auto candidate = parent / (n == 1 ? stem : stem + " (" + std::to_string(n) + ")");
    if (::mkdir(candidate.c_str(), 0700) == 0) return candidate;
    if (errno != EEXIST)
      return output_folder_failure(std::system_category().message(errno));
  }
  return output_folder_failure("too many folders with this name");
}

}  // namespace korvanta
