#pragma once
// Unpacking an encrypted archive's mail files into a fresh folder.
#include <filesystem>
#include <string>
#include <string_view>

#include "archives/extract_context.hpp"
#include "archives/formats/vault_header.hpp"
#include "common/expected.hpp"
#include "common/json.hpp"

namespace korvanta {

struct DecryptResult {
  VaultHeader header;
  SkippedEntries skipped;
  std::filesystem::path output_folder;
};

// The result as the pages read it: the header's members, then `skipped` and `outputDir`.
Json decrypt_result_json(const DecryptResult& result);

// Opens the archive (either layout) with the password, creates the output folder inside `parent`
// and writes the archive's mail files into it, reporting progress to the sink. Any failure after
// the folder was created removes it again.
Expected<DecryptResult> extract_encrypted_archive(const std::filesystem::path& archive, std::string_view password,
                                                  const std::filesystem::path& parent, const ProgressSink& sink);

// The same for an archive of the older own layout.
Expected<DecryptResult> extract_own_vault(const std::filesystem::path& archive, std::string_view password,
                                          const std::filesystem::path& parent, const ProgressSink& sink);

// A ZIP entry's stored name as a path of plain parts: cut at the first NUL, slash and backslash
// separating parts, root, drive, "." and ".." parts dropped.
std::string sanitized_zip_name(std::string_view stored);

}  // namespace korvanta
