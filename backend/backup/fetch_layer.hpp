#pragma once
// Brings message contents from the server to the folder pass: in bundles of up to 50 messages and
// 16 MiB of announced size, one at a time after failures, across broken connections within the
// reconnect limit; for MBOX runs also the envelopes (sender and date).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backup/progress.hpp"
#include "backup/reconnect.hpp"
#include "common/expected.hpp"
#include "mail/message_fetch.hpp"

namespace korvanta::backup {

inline constexpr std::size_t kBundleMessages = 50;
inline constexpr std::uint64_t kBundleBytes = 16'777'216;
inline constexpr std::size_t kSizeBatch = 500;

struct FetchState {
  // Per folder.
  std::optional<std::uint32_t> sizes_upto;
  std::optional<std::uint32_t> bundled_upto;
  std::unordered_map<std::uint32_t, std::uint64_t> sizes;
  std::unordered_map<std::uint32_t, std::string> bodies;
  std::unordered_map<std::uint32_t, SenderDate> envelopes;
  bool folder_single = false;
  // Per run.
  std::uint64_t bundled_messages = 0;
  std::uint64_t single_fetches = 0;
  std::uint32_t failures_in_a_row = 0;
  std::uint32_t bundles = 0;
  bool envelope_batches = false;
  bool bundles_off = false;
  bool fallback_warned = false;
};

FetchState new_fetch_state(bool mbox_run);
void reset_fetch_state_for_folder(FetchState& state);

// Whether the backup already holds a UID (the folder pass's own test).
using AlreadySavedTest = std::function<bool(std::uint32_t)>;

// The folder being fetched: its name on the server, its UID list and the test for saved UIDs.
struct FetchFolder {
  std::string_view name;
  const std::vector<std::uint32_t>& uids;
  const AlreadySavedTest& already_saved;
};

// The content of the UID at `index` of the folder's list; empty when the message is empty on the
// server. A failure that broke the connection means the run cannot go on.
Expected<std::string> obtain_message_body(FetchState& state, BackupJobLink& link, RunConnection& connection,
                                          const FetchFolder& folder, std::size_t index);

// Sender and date of a message (placeholder sender and empty date when they cannot be read).
Expected<SenderDate> obtain_message_envelope(FetchState& state, RunConnection& connection, std::string_view folder,
                                             std::uint32_t uid);

// How many of the candidates go into one bundle (at least 1).
std::size_t bundle_length(const std::vector<std::uint32_t>& candidates,
                          const std::unordered_map<std::uint32_t, std::uint64_t>& sizes);

}  // namespace korvanta::backup
