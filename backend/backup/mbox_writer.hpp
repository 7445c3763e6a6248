#pragma once
// The MBOX file of one folder and its UID list, held open while a run appends to them. Records are
// written as their messages come and made durable in groups: the records forced to the disk, then
// the group's UIDs listed in one write, forced as well; a UID is never listed before its record
// is on the disk. Before a group's first record, the group mark ".mbox_group" in the folder's
// directory says where the MBOX file and the UID list ended; a run killed before the group's UIDs
// were listed leaves records there that no UID names, and the next run cuts them off
// (cut_unlisted_records) before it reads the list, so that it saves their messages once more
// without holding them twice.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "backup/folder_names.hpp"
#include "backup/mbox_group_mark.hpp"
#include "backup/mbox_files.hpp"
#include "common/expected.hpp"
#include "common/folder_handle.hpp"
#include "common/owned_fd.hpp"

namespace korvanta::backup {

class MboxWriter {
 public:
  // The MBOX file `mbox_path` and the UID list of the folder's directory `folder_dir`, each made
  // with its directory when missing. Failure: "Failed to create MBOX directory", "Failed to open
  // MBOX file", "Failed to create UID tracking dir", "Failed to open UID tracking file".
  static Expected<MboxWriter> open(const std::filesystem::path& backup_root, const std::filesystem::path& mbox_path,
                                   const DirPath& folder_dir);
  MboxWriter(MboxWriter&&) = default;
  MboxWriter& operator=(MboxWriter&&) = delete;
  // The records of a group not committed are taken out again; the mark goes once nothing waits.
  ~MboxWriter();

  // Writes the message's record at the end of the file, its UID waiting for commit(); a failed
  // write is cut off again ("Failed to write message to MBOX").
  Expected<MboxAppendInfo> append(std::string_view from_text, std::string_view bytes, std::uint64_t uid);
  // Makes the waiting records durable and lists their UIDs. On failure ("Failed to write message
  // to MBOX", "Failed to write UID") the group's records and lines are taken out again.
  Expected<void> commit();
  bool waiting() const { return !uids_.empty(); }

 private:
  MboxWriter(std::filesystem::path root, FolderHandle tracking)
      : root_(std::move(root)), tracking_(std::move(tracking)) {}
  std::error_code mark_group();
  Failure take_group_out(Failure failure);

  std::filesystem::path root_;
  FolderHandle tracking_;  // the folder's directory, holding the UID list and the mark
  OwnedFd mbox_, list_, mark_;
  std::uint64_t committed_end_ = 0;  // the MBOX file's length before the waiting records
  std::uint64_t end_ = 0;            // and after them
  std::uint64_t list_end_ = 0;
  std::string uids_;  // the waiting records' lines
  bool marked_ = false;  // a mark was written and is still there
};

// Where one folder's messages are saved: its MBOX file and its directory, holding the UID list.
struct MboxFolderFiles {
  const std::filesystem::path& backup_root;
  const std::filesystem::path& mbox_path;
  const DirPath& folder_dir;
};

// Saves one message of the folder: its record written at the end of the MBOX file now, its UID
// listed by the writer's next commit(), once the record is on the disk. The writer is opened at
// the folder's first save, and again after an opening failed.
Expected<MboxAppendInfo> save_message_and_record_uid(std::optional<MboxWriter>& writer, const MboxFolderFiles& place,
                                                     std::string_view from_text, std::string_view bytes,
                                                     std::uint64_t uid);

// Cuts off the records a run killed in a group left behind the mark's MBOX length when the UID list
// still ends at the mark's length, then removes the mark. Nothing happens without a mark, or where
// the list grew (the group's UIDs were listed).
void cut_unlisted_records(const std::filesystem::path& backup_root, const std::filesystem::path& mbox_path,
                          const DirPath& folder_dir);

}  // namespace korvanta::backup
