#include "archives/extract_context.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/disk_space.hpp"
#include "common/folder_handle.hpp"
#include "common/utf8.hpp"
#include "common/owned_fd.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kCopyBuffer = 65536;

bool is_separator(char c) { return c == '/' || c == '\\'; }

std::vector<std::string_view> entry_parts(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  while (begin <= path.size()) {
    std::size_t end = begin;
    while (end < path.size() && !is_separator(path[end])) ++end;
    if (end > begin) parts.push_back(path.substr(begin, end - begin));
    begin = end + 1;
  }
  return parts;
}

bool is_drive(std::string_view part) {
  return part.size() >= 2 && part[1] == ':' && ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
}

Expected<void> write_all_bytes(const ExtractContext& ctx, int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return extract_error_text(ctx, "Extract archive", std::error_code(errno, std::generic_category()));
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

Expected<void> copy_entry(ExtractContext& ctx, int fd, std::uint64_t declared_size, const EntryRead& read) {
  std::vector<char> buffer(kCopyBuffer);
  std::uint64_t left = declared_size;
  while (left > 0) {
    auto got = read(buffer.data(), static_cast<std::size_t>(std::min<std::uint64_t>(kCopyBuffer, left)));
    if (!got) return as_kind(FailureKind::ArchiveDamaged, got.failure());
    if (*got == 0) return Failure(FailureKind::ArchiveDamaged, "an entry ends before its declared size");
    if (auto written = write_all_bytes(ctx, fd, buffer.data(), *got); !written) return written;
    left -= *got;
    if (ctx.last_emission) {
      ctx.bytes_written += *got;
      progress_tick(ctx);
    }
  }
  return {};
}

}  // namespace

Json decrypt_progress_json(const DecryptProgress& p) {
  return Json{{"bytesDone", p.bytes_done}, {"bytesTotal", p.bytes_total}, {"files", p.files}};
}

ExtractContext new_extract_context(const fs::path& output_folder) {
  ExtractContext ctx;
  ctx.output_folder = output_folder;
  if (auto free = available_space(output_folder)) {
    ctx.space_known = true;
    ctx.budget = *free > kKeptFreeBytes ? *free - kKeptFreeBytes : 0;
  }
  return ctx;
}

void start_progress(ExtractContext& ctx, ProgressSink sink, std::uint64_t bytes_total,
                    ByteCounter read_counter) {
  ctx.sink = std::move(sink);
  ctx.bytes_total = bytes_total;
  ctx.read_counter = std::move(read_counter);
  ctx.bytes_written = 0;
  ctx.files_written = 0;
  ctx.files_at_last_emission = 0;
  ctx.last_emission = Clock::now();
}

std::optional<fs::path> safe_entry_path(const ExtractContext& ctx, std::string_view entry_path) {
  if (!entry_path.empty() && is_separator(entry_path.front())) return std::nullopt;
  auto parts = entry_parts(entry_path);
  if (!parts.empty() && is_drive(parts.front())) return std::nullopt;
  fs::path target = ctx.output_folder;
  bool named = false;
  for (std::string_view part : parts) {
    if (part == ".") continue;
    if (part == "..") return std::nullopt;
    target /= std::string(part);
    named = true;
  }
  if (!named) return std::nullopt;
  return target;
}

void push_skipped(ExtractContext& ctx, std::string_view entry_name) { keep_skipped(ctx.skipped, entry_name); }

Expected<void> create_folder_path(const ExtractContext& ctx, const fs::path& folder) {
  std::error_code ec;
  auto made =
      FolderHandle::open(ctx.output_folder, folder.lexically_relative(ctx.output_folder), IfMissing::Create, &ec);
  if (!made && ec) return extract_error_text(ctx, "Create folder", ec);
  if (!made) return made.failure();
  return {};
}

Failure extract_error_text(const ExtractContext& ctx, std::string_view step, const std::error_code& error) {
  if (is_disk_full(error)) return disk_full_failure(ctx.output_folder, error.message());
  return step_failure(std::string(step), Failure(FailureKind::Other, error.message()));
}

void progress_tick(ExtractContext& ctx) {
  if (!ctx.last_emission) return;
  bool due = Clock::now() - *ctx.last_emission >= std::chrono::milliseconds(250) ||
             ctx.files_written - ctx.files_at_last_emission >= 50;
  if (due) emit_progress_now(ctx);
}

void emit_progress_now(ExtractContext& ctx) {
  ctx.last_emission = Clock::now();
  ctx.files_at_last_emission = ctx.files_written;
  std::uint64_t done = ctx.read_counter ? ctx.read_counter->load() : ctx.bytes_written;
  if (ctx.sink) ctx.sink({std::min(done, ctx.bytes_total), ctx.bytes_total, ctx.files_written});
}

Expected<void> write_entry_file(ExtractContext& ctx, std::string_view entry_path, std::uint64_t declared_size,
                                std::optional<std::int64_t> mtime, const EntryRead& read) {
  auto parts = entry_parts(entry_path);
  std::string file_name = parts.empty() ? "" : utf8_lossy(parts.back());
  auto target = safe_entry_path(ctx, entry_path);
  if (!target || !is_mail_file_name(file_name)) {
    push_skipped(ctx, entry_path);
    return {};
  }
  if (ctx.space_known) {
    if (declared_size > ctx.budget) return disk_full_failure(ctx.output_folder);
    ctx.budget -= declared_size;
  }
  if (auto made = create_folder_path(ctx, target->parent_path()); !made) return made;
  // Closed when the writing ends either way.
  OwnedFd file(::open(target->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (file.get() < 0 && errno == EEXIST) {
    push_skipped(ctx, entry_path);
    return {};
  }
  if (file.get() < 0) return extract_error_text(ctx, "Extract archive", std::error_code(errno, std::generic_category()));
  if (auto copied = copy_entry(ctx, file.get(), declared_size, read); !copied) return copied;
  if (ctx.last_emission) {
    ++ctx.files_written;
    progress_tick(ctx);
  }
  if (mtime && *mtime != 0) {
    struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(*mtime), 0}};
    (void)::futimens(file.get(), times);
  }
  return {};
}

}  // namespace korvanta
