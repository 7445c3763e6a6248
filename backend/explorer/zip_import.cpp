#include "explorer/zip_import.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include "common/disk_space.hpp"
#include "common/folder_handle.hpp"
#include "common/owned_fd.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

constexpr std::uint64_t kSpaceMargin = 50ull * 1024 * 1024;
constexpr std::uint64_t kUnknownSpaceBudget = 16ull * 1024 * 1024 * 1024;
constexpr std::size_t kCopyBuffer = 64 * 1024;
constexpr int kMaxFolderNumber = 999;
constexpr std::uint64_t kLocalHeaderBytes = 30;

struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileClose {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ZipDiscard>;
using EntryReader = std::unique_ptr<zip_file_t, ZipFileClose>;

std::error_code last_error() { return {errno, std::generic_category()}; }

bool has_unsafe_character(const std::string& part) {
  for (char32_t c : code_points(part))
    if (c < 0x20 || c == U':' || (c >= 0x7F && c <= 0x9F)) return true;
  return false;
}

// The entry's place below the output folder, or nothing when it must be passed over: absolute
// names, ".." parts and parts with control characters or a colon; "." and empty parts drop out.
std::optional<std::filesystem::path> entry_relative_path(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  if (name.starts_with('/')) return std::nullopt;
  std::filesystem::path relative;
  std::size_t begin = 0;
  while (begin <= name.size()) {
    std::size_t end = std::min(name.find('/', begin), name.size());
    std::string part = name.substr(begin, end - begin);
    begin = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == ".." || has_unsafe_character(part)) return std::nullopt;
    relative /= part;
  }
  if (relative.empty()) return std::nullopt;
  return relative;
}

bool is_symbolic_link(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0xA000) == 0xA000;
}

bool is_encrypted(const zip_stat_t& st) {
  return (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
}

// Whether every entry's record (a local header and its compressed data) can have bytes of its own in
// a file of this size. Records that share bytes let a small file unpack to far more than it holds:
// thousands of entries naming one record write that record thousands of times.
bool records_fit(zip_t* archive, zip_uint64_t count, std::uint64_t file_size) {
  std::uint64_t needed = 0;
  for (zip_uint64_t index = 0; index < count; ++index) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_COMP_SIZE)) return false;
    needed += kLocalHeaderBytes + std::min<std::uint64_t>(st.comp_size, file_size);
    if (needed > file_size) return false;
  }
  return true;
}

// A name the file system refuses for the file or a folder of an entry (too long, or of characters
// it does not take): the entry is passed over and named, the others are unpacked.
bool is_refused_name(const std::error_code& error) {
  return error.value() == ENAMETOOLONG || error.value() == EILSEQ || error.value() == EINVAL;
}

struct Outcome {
  std::uint64_t written = 0;
  std::uint64_t unsupported = 0;
  SkippedEntries refused;
};

// Writes one entry's bytes into a file created for it; a failed copy deletes the file again, so
// that no cut-off message is left under its final name.
class EntryCopy {
 public:
  enum class Result { Written, Exists, NameRefused };

  EntryCopy(const std::filesystem::path& folder, const std::filesystem::path& target)
      : folder_(folder), target_(target) {}

  Expected<Result> run(zip_file_t* reader, std::uint64_t size) {
    OwnedFd fd(::open(target_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.get() < 0 && errno == EEXIST) return Result::Exists;
    if (fd.get() < 0 && is_refused_name(last_error())) return Result::NameRefused;
    if (fd.get() < 0) return write_failure(last_error());
    Expected<void> copied = copy(fd.get(), reader, size);
    if (std::error_code closed = fd.close(); closed && copied) copied = write_failure(closed);
    if (!copied) {
      ::unlink(target_.c_str());
      return copied.failure();
    }
    return Result::Written;
  }

 private:
  Failure write_failure(const std::error_code& error) const { return write_error_code(folder_, error); }

  Expected<void> copy(int fd, zip_file_t* reader, std::uint64_t size) const {
    std::vector<char> buffer(kCopyBuffer);
    std::uint64_t left = size;
    for (;;) {
      zip_int64_t n = zip_fread(reader, buffer.data(), buffer.size());
      if (n < 0) return Failure(FailureKind::ReadFailed);
      if (n == 0) return {};
      if (static_cast<std::uint64_t>(n) > left) return Failure(FailureKind::ReadFailed);
      left -= static_cast<std::uint64_t>(n);
      for (zip_int64_t done = 0; done < n;) {
        ssize_t w = ::write(fd, buffer.data() + done, static_cast<std::size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return write_failure(last_error());
        done += w;
      }
    }
  }

  const std::filesystem::path& folder_;
  const std::filesystem::path& target_;
};

class Extraction {
 public:
  Extraction(zip_t* archive, const std::filesystem::path& folder, SpaceBudget budget)
      : archive_(archive), folder_(folder), budget_(budget) {}

  Expected<Outcome> run(zip_uint64_t count) {
    for (zip_uint64_t index = 0; index < count; ++index)
      if (auto step = entry(index); !step) return step.failure();
    return outcome_;
  }

 private:
  Failure write_failure(const std::error_code& error) const { return write_error_code(folder_, error); }

  // The folder with its missing parents below the output folder, each owner-only (0700), none
  // reached through a link.
  std::error_code make_folder(const std::filesystem::path& target) const {
    std::error_code error;
    (void)FolderHandle::open(folder_, target.lexically_relative(folder_), IfMissing::Create, &error);
    return error;
  }

  // A folder or file the entry needs could not be made: a refused name passes the entry over and
  // names it, any other error ends the import.

  Expected<void> refused_or_failed(const std::string& name, const std::error_code& error) {
    if (!is_refused_name(error)) return write_failure(error);
    keep_skipped(outcome_.refused, name);
    return {};
  }

  Expected<void> entry(zip_uint64_t index) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, index, 0, &st) != 0) return Failure(FailureKind::ReadFailed);
    // Opening the entry raw reads and checks its local header; the reader opens encrypted
    // entries only with a password, and those are never read.
    if (!is_encrypted(st)) {
      EntryReader raw(zip_fopen_index(archive_, index, ZIP_FL_COMPRESSED));
      if (!raw) return Failure(FailureKind::ReadFailed);
    }
    const char* raw_name = zip_get_name(archive_, index, ZIP_FL_ENC_STRICT);
    if (!raw_name) return Failure(FailureKind::ReadFailed);
    std::string name = raw_name;
    auto relative = entry_relative_path(name);
    if (!relative || is_symbolic_link(archive_, index)) return {};
    std::filesystem::path target = folder_ / *relative;
    if (name.ends_with('/') || name.ends_with('\\')) {
      if (std::error_code error = make_folder(target)) return refused_or_failed(name, error);
      return {};
    }
    if (!is_mail_file_name(relative->filename().native())) return {};
    return mail_entry(index, st, name, target);
  }

  Expected<void> mail_entry(zip_uint64_t index, const zip_stat_t& st, const std::string& name,
                            const std::filesystem::path& target) {
    bool encrypted = is_encrypted(st);
    bool known_method = (st.valid & ZIP_STAT_COMP_METHOD) &&
                        (st.comp_method == ZIP_CM_STORE || st.comp_method == ZIP_CM_DEFLATE);
    if (encrypted || !known_method) {
      ++outcome_.unsupported;
      return {};
    }
    EntryReader reader(zip_fopen_index(archive_, index, 0));
    if (!reader || !(st.valid & ZIP_STAT_SIZE)) return Failure(FailureKind::ReadFailed);
    if (budget_.bytes < st.size) {
      if (budget_.unknown) return Failure(FailureKind::TooLarge);
      return disk_full_failure(folder_);
    }
    budget_.bytes -= st.size;
    if (std::error_code error = make_folder(target.parent_path())) return refused_or_failed(name, error);
    auto copied = EntryCopy(folder_, target).run(reader.get(), st.size);
    if (!copied) return copied.failure();
    if (*copied == EntryCopy::Result::NameRefused) keep_skipped(outcome_.refused, name);
    if (*copied == EntryCopy::Result::Written) ++outcome_.written;
    return {};
  }

  zip_t* archive_;
  const std::filesystem::path& folder_;
  SpaceBudget budget_;
  Outcome outcome_;
};

bool lies_in_any(const std::filesystem::path& path, const PathList& folders) {
  return std::any_of(folders.begin(), folders.end(),
                     [&](const auto& folder) { return is_within(path, folder); });
}

// The archive, and the size of its file.
Expected<std::pair<Archive, std::uint64_t>> open_archive(const std::filesystem::path& resolved) {
  struct stat st {};
  if (::lstat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Failure(FailureKind::ReadFailed);
  OwnedFd fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (fd.get() < 0) return Failure(FailureKind::ReadFailed);
  int error = 0;
  Archive archive(zip_fdopen(fd.get(), 0, &error));
  if (!archive) return Failure(FailureKind::ReadFailed);
  fd.release();  // the archive's now, closed with it
  return std::pair{std::move(archive), static_cast<std::uint64_t>(st.st_size)};
}

Expected<UnpackedZip> unpack_mail_zip(const std::filesystem::path& resolved, const std::filesystem::path& shown,
                                      const PathList& written_folders) {
  if (lies_in_any(resolved, canonical_roots(written_folders))) return Failure(FailureKind::NotAllowed);
  auto opened = open_archive(resolved);
  if (!opened) return opened.failure();
  zip_t* archive = opened->first.get();
  zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) return Failure(FailureKind::ReadFailed);
  if (static_cast<std::uint64_t>(count) > kMaxZipEntries) return Failure(FailureKind::TooManyFiles);
  if (!records_fit(archive, static_cast<zip_uint64_t>(count), opened->second)) return Failure(FailureKind::ReadFailed);
  std::filesystem::path parent = shown.parent_path();
  if (parent.empty()) return Failure(FailureKind::WriteFailed);
  auto folder = create_unpack_folder(parent, shown);
  if (!folder) return folder.failure();
  if (!is_valid_utf8(folder->native())) return Failure(FailureKind::ReadFailed);
  auto outcome = Extraction(archive, *folder, unpack_space_budget(*folder)).run(static_cast<zip_uint64_t>(count));
  if (!outcome) return outcome.failure();
  if (outcome->written > 0) return UnpackedZip{*folder, std::move(outcome->refused)};
  return Failure(outcome->unsupported > 0 ? FailureKind::UnsupportedZip : FailureKind::NoMailFiles);
}

}  // namespace

SpaceBudget unpack_space_budget(const std::filesystem::path& folder) {
  auto free = available_space(folder);
  if (!free) return {true, kUnknownSpaceBudget};
  return {false, *free > kSpaceMargin ? *free - kSpaceMargin : 0};
}

Expected<std::filesystem::path> create_unpack_folder(const std::filesystem::path& parent,
                                                     const std::filesystem::path& zip_path) {
  std::string stem = zip_path.stem().native();
  if (stem.empty() || !is_valid_utf8(stem)) stem = "korvanta-archive";
  for (int i = 1; i <= kMaxFolderNumber; ++i) {
    std::filesystem::path folder = parent / (i == 1 ? stem : stem + " (" + std::to_string(i) + ")");
    if (::mkdir(folder.c_str(), 0700) == 0) return folder;
    if (errno != EEXIST) return Failure(FailureKind::WriteFailed);
  }
  return Failure(FailureKind::WriteFailed);
}

Expected<UnpackedZip> unpack_zip_task(const std::filesystem::path& path, const PathList& written_folders,
                                      const PathList& explorer_roots) {
  auto resolved = validate_explorer_path(path, allowed_roots(written_folders, explorer_roots));
  if (!resolved) return resolved.failure();
  return unpack_mail_zip(*resolved, display_path(path, *resolved), written_folders);
}

}  // namespace korvanta
