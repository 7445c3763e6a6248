#include "archives/archive_extract.hpp"

#include <cctype>
#include <memory>
#include <system_error>

#include "archives/formats/age_archive_reader.hpp"
#include "archives/formats/memory_zip.hpp"
#include "archives/formats/own_vault.hpp"
#include "archives/formats/vault_header_reader.hpp"
#include "archives/output_folder.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

std::uint64_t zip_bytes_total(zip_t* archive, zip_int64_t entries) {
  std::uint64_t total = 0;
  for (zip_int64_t i = 0; i < entries; ++i) total += zip_entry_size(archive, static_cast<zip_uint64_t>(i)).value_or(0);
  return total;
}

Expected<void> extract_zip_entry(ExtractContext& ctx, zip_t* archive, zip_uint64_t index) {
  auto file = open_zip_entry(archive, index);
  if (!file) return file.failure();
  std::string_view raw = stored_zip_name(archive, index);
  std::string path = sanitized_zip_name(raw);
  if (is_zip_folder_name(raw)) {
    auto target = safe_entry_path(ctx, path);
    if (!target) {
      push_skipped(ctx, path);
      return {};
    }
    return create_folder_path(ctx, *target);
  }
  std::uint64_t size = zip_entry_size(archive, index).value_or(0);
  auto read = [&](char* out, std::size_t want) { return read_zip_entry(file->get(), out, want); };
  return write_entry_file(ctx, path, size, std::nullopt, read);
}

Expected<void> extract_tar_entry(ExtractContext& ctx, TarReader& tar, const TarEntry& entry) {
  bool file = entry.is_regular_file();
  bool valid = is_valid_utf8(entry.name);
  if (!file && entry.typeflag != '5') {
    push_skipped(ctx, valid ? entry.name : "?");
    return {};
  }
  if (!valid) return Failure(FailureKind::ArchiveDamaged, "an entry's path is not valid UTF-8");
  if (file) {
    auto read = [&](char* out, std::size_t size) { return tar.read(out, size); };
    return write_entry_file(ctx, entry.name, entry.size, entry.mtime, read);
  }
  auto target = safe_entry_path(ctx, entry.name);
  if (!target) {
    push_skipped(ctx, entry.name);
    return {};
  }
  return create_folder_path(ctx, *target);
}

// Every entry of the opened archive, then the rest of its stream checked.
Expected<void> extract_tar_entries(ExtractContext& ctx, std::unique_ptr<AgeArchive> reader) {
  for (;;) {
    auto next = reader->tar().next();
    if (!next) {
      close_age_archive(std::move(reader));
      return as_kind(FailureKind::ArchiveDamaged, next.failure());
    }
    if (!*next) break;
    if (auto done = extract_tar_entry(ctx, reader->tar(), **next); !done) {
      close_age_archive(std::move(reader));
      return done;
    }
  }
  emit_progress_now(ctx);
  return finish_age_stream(std::move(reader));
}

// Runs `fill` on a fresh context of the new folder; a failure removes the folder.
template <class Fill>
Expected<DecryptResult> fill_output_folder(const fs::path& folder, Fill&& fill) {
  ExtractContext ctx = new_extract_context(folder);
  Expected<VaultHeader> header = fill(ctx);
  if (!header) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    return header.failure();
  }
  return DecryptResult{std::move(*header), std::move(ctx.skipped), folder};
}

}  // namespace

std::string sanitized_zip_name(std::string_view stored) {
  stored = stored.substr(0, stored.find('\0'));
  std::string path;
  std::size_t begin = 0;
  bool first = true;
  while (begin <= stored.size()) {
    std::size_t end = stored.find_first_of("/\\", begin);
    if (end == std::string_view::npos) end = stored.size();
    std::string_view part = stored.substr(begin, end - begin);
    if (first && part.size() >= 2 && part[1] == ':' && std::isalpha(static_cast<unsigned char>(part[0])))
      part.remove_prefix(2);
    first = false;
    if (!part.empty() && part != "." && part != "..") path += (path.empty() ? "" : "/") + std::string(part);
    begin = end + 1;
  }
  return path;
}

Json decrypt_result_json(const DecryptResult& result) {
  Json json = vault_header_json(result.header);
  json["skipped"] = skipped_entries_json(result.skipped);
  json["outputDir"] = result.output_folder.string();
  return json;
}

namespace {

Expected<DecryptResult> extract_age_archive(const fs::path& archive, std::string_view password, const fs::path& parent,
                                            const ProgressSink& sink) {
  ByteCounter counter = new_byte_counter();
  auto opened = open_age_archive(archive, password, counter);
  if (!opened) return opened.failure();
  auto folder = create_output_folder(parent, archive);
  if (!folder) {
    close_age_archive(std::move(*opened));
    return folder.failure();
  }
  std::error_code ec;
  std::uint64_t size = fs::file_size(archive, ec);
  return fill_output_folder(*folder, [&](ExtractContext& ctx) -> Expected<VaultHeader> {
    start_progress(ctx, sink, ec ? 0 : size, counter);
    if (auto done = extract_tar_entries(ctx, std::move(*opened)); !done) return done.failure();
    return age_vault_info(archive);
  });
}

}  // namespace

Expected<DecryptResult> extract_encrypted_archive(const fs::path& archive, std::string_view password,
                                                  const fs::path& parent, const ProgressSink& sink) {
  auto age = is_age_file(archive);
  if (!age) return age.failure();
  return *age ? extract_age_archive(archive, password, parent, sink) : extract_own_vault(archive, password, parent, sink);
}

Expected<DecryptResult> extract_own_vault(const fs::path& archive, std::string_view password, const fs::path& parent,
                                          const ProgressSink& sink) {
  auto vault = open_own_vault(archive, password);
  if (!vault) return vault.failure();
  auto folder = create_output_folder(parent, archive);
  if (!folder) return folder.failure();
  return fill_output_folder(*folder, [&](ExtractContext& ctx) -> Expected<VaultHeader> {
    std::error_code ec;
    fs::create_directories(*folder, ec);
    if (ec) return Failure(FailureKind::Other, "Create output dir: " + ec.message());
    auto zip = open_zip_in_memory(vault->payload);
    if (!zip) return zip.failure();
    zip_int64_t entries = zip_get_num_entries(zip->get(), 0);
    start_progress(ctx, sink, zip_bytes_total(zip->get(), entries), nullptr);
    for (zip_int64_t i = 0; i < entries; ++i)
      if (auto done = extract_zip_entry(ctx, zip->get(), static_cast<zip_uint64_t>(i)); !done) return done.failure();
    emit_progress_now(ctx);
    return vault->header;
  });
}

}  // namespace korvanta
