#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// One file of the built pages, stored Brotli-compressed in the program.
struct EmbeddedFile {
  std::string_view path;  // absolute, exactly as pages request it: "/index.html"
  std::span<const std::uint8_t> compressed;
  std::size_t size = 0;  // bytes after decompression
};

// The built pages: the file table and the content-security-policy hashes ("'sha256-…'") of the
// inline scripts of each HTML document, computed when the program was built.
struct EmbeddedAssets {
  std::vector<EmbeddedFile> files;
  std::map<std::string, std::vector<std::string>, std::less<>> inline_script_hashes;
  // Hashes of the shell's own inline scripts. The shell injects its scripts as user scripts,
  // which the policy does not govern, so it needs none.
  std::vector<std::string> shell_script_hashes;

  const EmbeddedFile* find(std::string_view path) const;
};

// The file's bytes. Throws std::runtime_error when the stored data is damaged.
std::string decompress(const EmbeddedFile& file);

// The media type served for a path, by its extension ("application/octet-stream" when unknown).
std::string_view content_type_for(std::string_view path);

// The page set compiled into this program (linked from the generated table).
const EmbeddedAssets& compiled_pages();

}  // namespace korvanta
