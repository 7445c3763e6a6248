/*
 * Keeps the state of a backed-up folder in small text files beside its messages: its UIDVALIDITY,
 * its downloaded UIDs and the copies begun after a renumbering. Reading treats a missing file and
 * an unreadable one alike, as nothing recorded, while writing reports its failure. A renumbered
 * folder is first looked up in its tracking file; only when the new number is not there is a name
 * chosen, given a directory in the folder map, and recorded for the next run.
 */
#include "backup/folder_state.hpp"

#include <sys/stat.h>

#include <ctime>

#include "backup/folder_map.hpp"
#include "backup/message_files.hpp"
#include "common/file_io.hpp"
#include "common/folder_handle.hpp"
#include "common/json_text.hpp"
#include "common/unicode_text.hpp"
#include "common/utf8.hpp"
#include "texts/report_texts.hpp"

namespace korvanta::backup {
namespace {

// The whole file at `file`, a path below `root`, read through the folders that hold it, none
// followed where it is a link; none when it cannot be read.
std::optional<std::string> read_file_below(const std::filesystem::path& root, const std::filesystem::path& file) {
  auto dir = FolderHandle::open_holding(root, file);
  std::string text;
  // read_file returns its error, so a true value here means that the read failed.
  if (!dir || dir->read_file(file.filename(), text)) return std::nullopt;
  return text;
}

// The lines of a text file below `root` split at LF, a CR before the LF dropped; empty when the file is
// missing, unreadable or not UTF-8.
template <class OnLine>
void for_each_line(const std::filesystem::path& root, const std::filesystem::path& file, OnLine on_line) {
  auto text = read_file_below(root, file);
  // The check covers the whole text: one invalid byte and no line is handed out, not even those
  // before it.
  if (!text || !valid_utf8_text(*text)) return;
  std::string_view rest = *text;
  while (!rest.empty()) {
    // On a last line without LF, `lf` is npos and substr takes all that is left. "a\r\n\nb" gives
    // "a", "" and "b"; an LF at the very end adds no empty line.
    std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    if (line.ends_with('\r')) line.remove_suffix(1);
    on_line(line);
    if (lf == std::string_view::npos) break;
    rest.remove_prefix(lf + 1);
  }
}

std::optional<std::string> recorded_copy(const std::filesystem::path& root, const std::filesystem::path& tracking,
                                         std::uint32_t uid_validity) {
  std::optional<std::string> found;
  for_each_line(root, tracking, [&](std::string_view line) {
    std::size_t tab = line.find('\t');
    // The first line that matches wins; the later ones are still walked through, as for_each_line
    // cannot be stopped.
    if (found || tab == std::string_view::npos) return;
    auto value = parse_unsigned(line.substr(0, tab), UINT32_MAX);
    std::string_view name = line.substr(tab + 1);
    // The name is copied because `line` points into text that is gone once for_each_line returns.
    if (value && *value == uid_validity && !name.empty()) found = std::string(name);
  });
  return found;
}

// A name is taken when the map holds it or when something already stands at its place on disk, so
// a new copy is not mixed with files the map does not know.
bool copy_name_taken(const std::filesystem::path& root, const FolderDirs& dirs, const std::string& name) {
  if (dirs.dirs.contains(name)) return true;
  std::filesystem::path place = folder_path(root, dirs, name);
  auto dir = FolderHandle::open_holding(root, place);
  struct stat st {};
  // A folder above it that cannot be reached: the name is not taken here, and making it says why.
  return dir && dir->status(place.filename(), st);
}

// The map is saved at once, before anything is written for the copy, so its directory can be found
// again in a later run. When saving fails, the entry in `dirs` stays.
Expected<void> give_copy_a_dir(const std::filesystem::path& root, FolderDirs& dirs, const std::string& name) {
  assign_renumbered_dir(dirs.dirs, name);
  return write_folder_map(dirs.dirs, root);
}

}  // namespace

// Takes digits with white space around them and at most one leading plus; anything else, or a
// value above `max`, gives none. `max` must be at least 9, or max - digit would wrap.
std::optional<std::uint64_t> parse_unsigned(std::string_view text, std::uint64_t max) {
  text = trim_unicode_white_space(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    unsigned digit = static_cast<unsigned>(c - '0');
    // Tested before multiplying, so nothing overflows. With max 255 and value 25, digit 5 passes,
    // as 250 / 10 is 25, but digit 6 fails, as 249 / 10 is 24.
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<std::uint32_t> read_uidvalidity(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                              std::string_view imap_name) {
  auto text = read_file_below(backup_root, folder_path(backup_root, dirs, imap_name) / kUidValidityFile);
  if (!text) return std::nullopt;
  // The LF that write_uidvalidity puts after the number is trimmed by parse_unsigned, whose bound
  // also makes the cast below lossless.
  auto value = parse_unsigned(*text, UINT32_MAX);
  if (!value) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

Expected<void> write_uidvalidity(const std::filesystem::path& backup_root, const FolderDirs& dirs,
                                 std::string_view imap_name, std::uint32_t uid_validity) {
  std::error_code ec;
  auto dir = FolderHandle::open(backup_root, to_path(folder_dir_for(dirs, imap_name)), IfMissing::Create, &ec);
  if (!dir) return io_failure("Failed to create folder directory", backup_root, ec, dir.failure());
  ec = dir->write_file(kUidValidityFile, std::to_string(uid_validity) + "\n", WriteMode::Replace);
  if (ec) return io_failure("Failed to write UIDVALIDITY", backup_root, dir->path_of(kUidValidityFile), ec);
  return {};
}

std::unordered_set<std::uint64_t> read_downloaded_uids(const std::filesystem::path& backup_root,
                                                       const FolderDirs& dirs, std::string_view imap_name) {
  return read_downloaded_uids(backup_root, folder_place(dirs, imap_name), imap_name);
}

std::unordered_set<std::uint64_t> read_downloaded_uids(const std::filesystem::path& backup_root,
                                                       const FolderPlace& place, std::string_view imap_name) {
  std::unordered_set<std::uint64_t> uids;
  std::filesystem::path dir = folder_dir_with_legacy_fallback(place, backup_root, imap_name);
  for_each_line(backup_root, dir / kDownloadedUidsFile, [&](std::string_view line) {
    // A line that is not a number is passed over without losing the others, and a UID listed twice
    // counts once.
    if (auto uid = parse_unsigned(line, UINT64_MAX)) uids.insert(*uid);
  });
  return uids;
}

std::string new_from_date_text(std::string_view language, std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm tm{};
  // The day is that of the machine's local time zone, so it can differ from the UTC date around
  // midnight.
  localtime_r(&t, &tm);
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &tm);
  std::string text(report_texts(language).new_from_date);
  // Each "{date}" is replaced, 6 being its length; the loop ends because the day put in holds no
  // such mark.
  for (std::size_t at; (at = text.find("{date}")) != std::string::npos;) text.replace(at, 6, day);
  return text;
}

// The flag returned with the name is true only when this call made the copy. The tracking file
// lies in the directory of the original folder, not of the copy, since the original name is all a
// later run has to look it up by.
Expected<RenumberedCopy> handle_renumbered_folder(const std::filesystem::path& backup_root, FolderDirs& dirs,
                                                  std::string_view imap_name, std::uint32_t uid_validity,
                                                  std::string_view new_from) {
  std::filesystem::path tracking = folder_path(backup_root, dirs, imap_name) / kRenumberedFile;
  if (auto copy = recorded_copy(backup_root, tracking, uid_validity)) {
    if (auto given = give_copy_a_dir(backup_root, dirs, *copy); !given) return given.failure();
    return RenumberedCopy{*copy, false};
  }
  // The closing parenthesis is left off so that a counter can go before it: "INBOX (new from
  // 2024-01-05)", and when that is taken, "INBOX (new from 2024-01-05, 2)".
  std::string base = std::string(imap_name) + " (" + std::string(new_from);
  std::string name = base + ")";
  for (std::uint64_t counter = 2; copy_name_taken(backup_root, dirs, name); ++counter)
    name = base + ", " + std::to_string(counter) + ")";
  if (auto given = give_copy_a_dir(backup_root, dirs, name); !given) return given.failure();
  // The copy gets its own UIDVALIDITY before the tracking line names it. With the order turned
  // round, a failure between the two would leave a recorded copy without its number.
  if (auto written = write_uidvalidity(backup_root, dirs, name, uid_validity); !written) return written.failure();
  std::error_code ec;
  auto dir = FolderHandle::open(backup_root, to_path(folder_dir_for(dirs, imap_name)), IfMissing::Create, &ec);
  // Appended, so the lines of earlier renumberings stay. Number, tab and name are the form
  // recorded_copy reads back.
  if (dir) ec = dir->write_file(kRenumberedFile, std::to_string(uid_validity) + "\t" + name + "\n", WriteMode::Append);
  if (!dir || ec)
    return dir ? io_failure("Failed to record the renumbered folder", backup_root, tracking, ec)
               : io_failure("Failed to record the renumbered folder", backup_root, ec, dir.failure());
  return RenumberedCopy{name, true};
}

}  // namespace korvanta::backup
