#pragma once
// Where a backup keeps its messages. One store per format: the EML store (a file per message) and
// the MBOX store (a file per folder with the list of its UIDs). The folder pass, the keeping of
// unreached manifest entries and the check at the end of a run ask the store; only the choice of
// the store looks at the format.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backup/folder_names.hpp"
#include "backup/folder_run_record.hpp"
#include "backup/manifest.hpp"
#include "common/expected.hpp"
#include "mail/envelopes.hpp"
#include "model/local_destination.hpp"

namespace korvanta::backup {

// A folder by the name its messages are saved under, and where it lies.
struct NamedPlace {
  std::string name;
  FolderPlace place;
};

// A fetched message handed to a store.
struct MessageToSave {
  std::uint32_t uid = 0;
  std::size_t position = 0;  // the caller's number for it, handed back with its outcome
  std::string_view bytes;
  const SenderDate* envelope = nullptr;  // given when the store needs envelopes
};

// What became of a message handed to a store: its manifest entry once it is on the disk under
// its final name, or the failure text.
struct SaveOutcome {
  std::uint32_t uid = 0;
  std::size_t position = 0;
  Expected<ManifestEntry> entry;
};

// Told of each outcome in turn; false leaves the messages that still wait unsaved.
using OnSaved = std::function<bool(const SaveOutcome&)>;

// A message the backup holds already: the entry the manifest keeps for it (none when its copy
// cannot be read). A copy that no longer matches the checksum recorded when it was saved is
// moved aside (`set_aside`, under the name `aside_name`), and the message is to be fetched
// again; where it cannot be moved, it is kept as it is with its recorded entry and
// `not_set_aside` says why.
struct HeldMessage {
  std::optional<ManifestEntry> entry;
  bool set_aside = false;
  std::string aside_name{};
  std::optional<std::string> not_set_aside{};
};

// One folder of a store, under the name its messages are saved under; it lives no longer than its
// store. Dropping it drops what it still keeps waiting.
class StoreFolder {
 public:
  virtual ~StoreFolder() = default;
  // Whether the backup holds a copy of the UID.
  virtual bool holds(std::uint64_t uid) const = 0;
  // The held copy of the UID as the manifest keeps it, `earlier` being its entry in the last
  // manifest; none when the backup holds no copy of it.
  virtual std::optional<HeldMessage> held(std::uint64_t uid, const ManifestEntry* earlier) = 0;
  // Moves the held copy of the UID aside as damaged (it differs from the server's message), for its
  // message to be saved again: `set_aside` and `aside_name`, or `not_set_aside` with the reason.
  virtual HeldMessage set_aside_held(std::uint64_t) {
    return HeldMessage{std::nullopt, false, {}, "the store keeps no copy of its own per message"};
  }
  // Whether the held copy of the UID still matches `recorded`, touching nothing.
  virtual bool matches(std::uint64_t, const ManifestEntry&) const { return true; }
  // The entry the manifest keeps for a held copy that the last manifest recorded as `recorded`:
  // the same, unless a repair moved the copy.
  virtual ManifestEntry kept_entry(const ManifestEntry& recorded) const { return recorded; }
  // The file set aside that holds the damaged copy of the UID, when a repair took it out of the
  // backup's own files; none otherwise.
  virtual std::optional<std::string> set_aside_copy(std::uint64_t) const { return std::nullopt; }
  // Looks at what the backup holds of the folder now, which holds() and held() otherwise do at
  // their first call; it touches nothing but the folder itself.
  virtual void look_at_held() {}
  // The UIDs whose copies the backup holds of the folder, ascending, as the first look found them;
  // none where the store keeps no copy of its own per message.
  virtual std::vector<std::uint64_t> held_uids() const { return {}; }
  // Saves the message and hands each message that is saved or failed to `on_saved`; the store may
  // keep messages waiting to make several durable at once.
  virtual void save(const MessageToSave& message, const OnSaved& on_saved) = 0;
  // Makes durable what save() left waiting, handing each message to `on_saved`. Called before a
  // manifest is written, and before the folder is dropped.
  virtual void settle(const OnSaved& on_saved) = 0;
  // Starts making durable what save() left waiting, without waiting for it; settle() hands it out.
  virtual void begin_settle() {}
  // Whether settle() would hand out without waiting now.
  virtual bool settles_at_once() const { return true; }
  // What opening the folder found wrong with its copy and did about it, for the run's warnings;
  // handed out once.
  virtual std::optional<std::string> take_notice() { return std::nullopt; }
};

// The problems of a folder whose texts a check lists; the ones past them are counted and told in
// one text of the folder.
inline constexpr std::uint64_t kListedProblemsPerFolder = 50;

// What a check of saved copies against the manifest found.
struct CopiesTally {
  std::uint64_t verified = 0;  // copies read and whose checksum matches
  std::uint64_t failed = 0;    // copies that could not be read or whose checksum differs
  std::uint64_t missing = 0;   // entries counted as missing
  std::vector<std::string> issues;
  // Folder name (as in the manifest) -> its copies that failed; ordered by the names' bytes.
  std::map<std::string, std::uint64_t> problems_by_folder;

  // Counts a problem of the folder; its text (made by `text`) is listed among the folder's first
  // kListedProblemsPerFolder.
  template <class Text>
  void add_problem(const std::string& folder, Text&& text) {
    if (++problems_by_folder[folder] <= kListedProblemsPerFolder) issues.push_back(std::forward<Text>(text)());
  }
  // Once the problems are all counted: per folder with more than it lists, in the order of the
  // folders' names, "{folder}: {n} more problems not listed".
  void tell_unlisted();
};

// The re-read of the copies at the end of a run.
struct StoreRecheck {
  std::uint64_t checked = 0;  // copies read back and hashed
  std::uint64_t verified = 0;
  std::uint64_t failed = 0;
  std::vector<std::string> issues;
  std::vector<std::uint64_t> failed_by_record;  // one per record of the run, in their order
};

class MessageStore {
 public:
  virtual ~MessageStore() = default;
  // The folder under the name its messages are saved under, lying at `place`, with what the store
  // keeps of it.
  virtual std::unique_ptr<StoreFolder> open_folder(std::string_view name, FolderPlace place) = 0;
  // The folders opened, each having looked at what the backup holds of it (look_at_held()), all
  // at once; none where a folder is better looked at when it is opened.
  virtual std::vector<std::unique_ptr<StoreFolder>> open_looked_at(const std::vector<NamedPlace>& folders);
  // Whether every run fetches and saves each message again, also those the backup holds.
  virtual bool rewrites_held() const { return false; }
  // Whether each message is handed over with its envelope.
  virtual bool needs_envelopes() const { return false; }
  // "eml" or "mbox", as the manifest and the report name the files.
  virtual std::string format_word() const = 0;
  // Checks the copies of one folder of a manifest, lying at `place`, without the server.
  virtual void check_saved(const FolderManifest& folder, const FolderPlace& place, CopiesTally& tally) const = 0;
  // Reads the copies again at the end of a run, the manifest being what the run gathered.
  virtual StoreRecheck recheck(const ExportManifest& manifest, const std::vector<FolderRunRecord>& records) const = 0;
  // The messages kept from earlier runs whose copies recheck() does not read.
  virtual std::uint64_t kept_unread() const { return 0; }
};

class EarlyReadings;

// The store of a run in the format. `manifest_written`: when the last manifest was written.
// `early`: the EML files the backup folder held when the run began, read ahead; the folder pass
// and the check at the end of the run take their checksums for files unchanged since.
// `previous`: the manifest the last run left, against which an MBOX file is looked at before its
// messages count as held; `previous_unreadable`: whether that manifest was there but could not be
// read. Both are settled before the first folder is opened.
std::unique_ptr<MessageStore> open_message_store(ExportFormat format, const std::filesystem::path& backup_root,
                                                 std::optional<std::chrono::nanoseconds> manifest_written,
                                                 std::shared_ptr<const EarlyReadings> early = nullptr,
                                                 const ExportManifest* previous = nullptr,
                                                 const bool* previous_unreadable = nullptr);

// The store that a manifest's format word names ("eml", "mbox"); none for another word.
std::unique_ptr<MessageStore> store_named_by(std::string_view format_word, const std::filesystem::path& backup_root);

}  // namespace korvanta::backup
