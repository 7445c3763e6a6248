#pragma once
// Saving content a page produced to a file the user chose in the save dialog.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"
#include "common/json.hpp"
#include "explorer/explorer_paths.hpp"

namespace korvanta {

// The largest content one save writes: 1 GiB.
inline constexpr std::uint64_t kMaxSaveSize = 1ull << 30;

// The suggested name of the request header "name": percent escapes decoded ("+" stays); none for
// a broken escape or a result that is not UTF-8.
std::optional<std::string> decode_name_header(std::string_view text);

// The name the save dialog proposes: separators and control characters become blanks, white
// space runs one blank, pieces of full stops only and full stops at both ends dropped, at most
// 200 bytes with a short extension kept; "Korvanta" when nothing is left.
std::string clean_save_name(std::string_view name);

// The proposed name of a request's "name" header (absent, not visible ASCII or not decodable:
// the name of nothing).
std::string proposed_save_name(const std::optional<std::string>& header);

// The content of a JSON body: a string's UTF-8 bytes, or an array of byte values (each a whole
// number from 0 to 255). Fails with "WRITE_FAILED" for anything else.
Expected<std::string> content_of_json_body(const Json& body);

// Writes the content to the chosen file through a temporary ".<name>.<pid>-<n>.part" beside it,
// flushed and then renamed over it. Fails with "NOT_ALLOWED" (not an absolute file path; a
// folder or link there; a place inside a folder written in this run) or "WRITE_FAILED".
Expected<void> save_explorer_file(const std::filesystem::path& path, const PathList& written_folders,
                                  std::string_view content);

}  // namespace korvanta
