/*
 * Appends message records to a folder's MBOX file and makes them durable in groups together with
 * the list of their UIDs. append() marks the start of a group, writes each record and collects its
 * UID line; commit() forces the records to the disk, then writes and forces the lines. The lengths
 * in committed_end_, end_ and list_end_ say where a failed write or group is cut off again.
 * cut_unlisted_records() uses the mark on the disk for the same cut in a later run, and has to
 * come before the UID list is read.
 */
#include "backup/mbox_writer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "backup/folder_state.hpp"
#include "backup/message_files.hpp"
#include "common/file_io.hpp"

namespace korvanta::backup {
namespace {

// Reads errno, so it has to come straight after the call that failed, before another call can
// change it.
std::error_code last_error() { return {errno, std::generic_category()}; }

// The write position moves back with the length because append() writes where the descriptor
// stands: left beyond the cut, the next record would start after a gap of zero bytes.
std::error_code cut_to(int fd, std::uint64_t length) {
  if (::ftruncate(fd, static_cast<off_t>(length)) != 0 || ::fdatasync(fd) != 0 ||
      ::lseek(fd, static_cast<off_t>(length), SEEK_SET) < 0)
    return last_error();
  return {};
}

std::error_code length_of(int fd, std::uint64_t& length) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return last_error();
  length = static_cast<std::uint64_t>(st.st_size);
  return {};
}

}  // namespace

// The MBOX descriptor stays in a local until all else has succeeded. A writer dropped on an
// earlier return thus has no MBOX file, and its destructor leaves the files and a mark from
// another run alone.
Expected<MboxWriter> MboxWriter::open(const std::filesystem::path& backup_root, const std::filesystem::path& mbox_path,
                                      const DirPath& folder_dir) {
  std::error_code ec;
  std::filesystem::path below = mbox_path.lexically_relative(backup_root).parent_path();
  auto dir = FolderHandle::open(backup_root, below, IfMissing::Create, &ec);
  if (!dir) return io_failure("Failed to create MBOX directory", backup_root, ec, dir.failure());
  OwnedFd mbox;
  if ((ec = dir->open_to_change(mbox_path.filename(), O_RDWR, IfMissing::Create, mbox)))
    return io_failure("Failed to open MBOX file", backup_root, mbox_path, ec);
  // Seeking to the end both measures the file and places the first record behind what is there.
  off_t end = ::lseek(mbox.get(), 0, SEEK_END);
  if (end < 0) return io_failure("Failed to open MBOX file", backup_root, last_error());
  auto tracking = FolderHandle::open(backup_root, to_path(folder_dir), IfMissing::Create, &ec);
  if (!tracking) return io_failure("Failed to create UID tracking dir", backup_root, ec, tracking.failure());
  MboxWriter writer(backup_root, std::move(*tracking));
  const FolderHandle& held = writer.tracking_;
  if ((ec = held.open_to_change(kDownloadedUidsFile, O_WRONLY | O_APPEND, IfMissing::Create, writer.list_)) ||
      (ec = length_of(writer.list_.get(), writer.list_end_)))
    return io_failure("Failed to open UID tracking file", backup_root, held.path_of(kDownloadedUidsFile), ec);
  writer.mbox_ = std::move(mbox);
  writer.committed_end_ = writer.end_ = static_cast<std::uint64_t>(end);
  return writer;
}

MboxWriter::~MboxWriter() {
  if (mbox_.get() < 0) return;
  if (waiting() && cut_to(mbox_.get(), committed_end_)) return;  // the mark stays for the next run's cut
  if (marked_) tracking_.remove(kMboxGroupFile);
}

// The mark is on the disk before the group's first record is written.
std::error_code MboxWriter::mark_group() {
  std::error_code ec;
  if (mark_.get() < 0 && (ec = tracking_.open_to_change(kMboxGroupFile, O_WRONLY | O_TRUNC, IfMissing::Create, mark_))) return ec;
  std::string text = group_mark_text({committed_end_, list_end_});
  // The mark's descriptor stays open between groups, so each new mark overwrites the last one from
  // offset 0.
  ssize_t written = ::pwrite(mark_.get(), text.data(), text.size(), 0);
  if (written < 0) return last_error();
  if (written != static_cast<ssize_t>(text.size())) return std::make_error_code(std::errc::no_space_on_device);
  if (::fdatasync(mark_.get()) != 0) return last_error();
  marked_ = true;
  return {};
}

Expected<MboxAppendInfo> MboxWriter::append(std::string_view from_text, std::string_view bytes, std::uint64_t uid) {
  // Nothing waits before a group's first record, so the mark is written once per group, or again
  // if that first record failed.
  if (!waiting())
    if (std::error_code ec = mark_group()) return io_failure("Failed to write message to MBOX", root_, ec);
  MboxRecord record = mbox_record(from_text, bytes);
  // With end_ at 1000, a record of 300 bytes gets offset 1000 and moves end_ to 1300, the next
  // record's offset.
  record.info.record_offset = end_;
  if (std::error_code ec = write_all(mbox_.get(), record.bytes)) {
    Failure failure = io_failure("Failed to write message to MBOX", root_, ec);
    if (std::error_code cut = cut_to(mbox_.get(), end_))
      failure.text += " (and the part of the message already written could not be taken out again: " +
                      cut.message() + ")";
    return failure;
  }
  end_ += record.bytes.size();
  uids_ += std::to_string(uid) + "\n";
  return std::move(record.info);
}

Expected<void> MboxWriter::commit() {
  if (!waiting()) return {};
  // The records are forced first: a UID listed without its record on the disk would make the next
  // run count a lost message as held.
  if (::fdatasync(mbox_.get()) != 0)
    return take_group_out(io_failure("Failed to write message to MBOX", root_, last_error()));
  std::error_code ec = write_all(list_.get(), uids_);
  if (!ec && ::fdatasync(list_.get()) != 0) ec = last_error();
  if (ec) {
    Failure failure = io_failure("Failed to write UID", root_, ec);
    // The list is cut before the records, so that no listed UID is left naming a record that is
    // gone.
    if (::ftruncate(list_.get(), static_cast<off_t>(list_end_)) == 0) return take_group_out(std::move(failure));
    // Lines already written name their records, which stay with them.
    failure.text += " (and the UIDs already written could not be taken out again: " + last_error().message() + ")";
    // An unknown part of the lines was written, so the list's length is measured anew; the next
    // mark needs the true one.
    length_of(list_.get(), list_end_);
    committed_end_ = end_;
    uids_.clear();
    return failure;
  }
  list_end_ += uids_.size();
  committed_end_ = end_;
  uids_.clear();
  return {};
}

// Clearing the UIDs ends the group, so the next append() starts another with its own mark.
Failure MboxWriter::take_group_out(Failure failure) {
  if (std::error_code ec = cut_to(mbox_.get(), committed_end_))
    failure.text += " (and the messages could not be taken out of the MBOX file again: " + ec.message() + ")";
  else
    end_ = committed_end_;
  uids_.clear();
  return failure;
}

Expected<MboxAppendInfo> save_message_and_record_uid(std::optional<MboxWriter>& writer, const MboxFolderFiles& place,
                                                     std::string_view from_text, std::string_view bytes,
                                                     std::uint64_t uid) {
  if (!writer) {
    auto opened = MboxWriter::open(place.backup_root, place.mbox_path, place.folder_dir);
    if (!opened) return opened.failure();
    // The writer is set only after a successful opening; while it is empty, the folder has nothing
    // to commit.
    writer.emplace(std::move(*opened));
  }
  return writer->append(from_text, bytes, uid);
}

void cut_unlisted_records(const std::filesystem::path& backup_root, const std::filesystem::path& mbox_path,
                          const DirPath& folder_dir) {
  auto tracking = FolderHandle::open(backup_root, to_path(folder_dir));
  std::string text;
  if (!tracking || tracking->read_file(kMboxGroupFile, text, nullptr, ReadLimits{kGroupMarkBytes})) return;
  auto mark = parse_group_mark(text);
  struct stat list {};
  std::uint64_t listed = tracking->status(kDownloadedUidsFile, list) ? static_cast<std::uint64_t>(list.st_size) : 0;
  // With a mark of MBOX length 1000 and list length 40, a list still at 40 means a file of 1500
  // bytes is cut to 1000. A list of 52 means the UIDs were written, and the records stay.
  if (mark && listed == mark->list_end) {
    auto dir = FolderHandle::open_holding(backup_root, mbox_path);
    OwnedFd mbox;
    std::uint64_t length = 0;
    // Returning here keeps the mark, so a later run can try the cut again.
    if (!dir || dir->open_to_change(mbox_path.filename(), O_WRONLY, IfMissing::Fail, mbox) || length_of(mbox.get(), length))
      return;
    // Only a longer file is cut, since ftruncate would fill a shorter one up with zero bytes.
    if (length > mark->mbox_end && cut_to(mbox.get(), mark->mbox_end)) return;
  }
  tracking->remove(kMboxGroupFile);
}

}  // namespace korvanta::backup
