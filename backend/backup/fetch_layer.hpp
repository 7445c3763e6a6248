#pragma once
// Brings message contents from the server to the folder pass: in bundles of up to 50 messages and
// 16 MiB of announced size, one at a time after failures, across broken connections within the
// reconnect limit; for MBOX runs also the envelopes (sender and date). While the pass saves one
// bundle, the requests for the next one are already on their way (see ReadAhead).
#include <cstdint>
#include <functional>
#include <future>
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

using SizeMap = std::unordered_map<std::uint32_t, std::uint64_t>;
using BodyMap = std::unordered_map<std::uint32_t, std::string>;
using EnvelopeMap = std::unordered_map<std::uint32_t, SenderDate>;

// The requests the next bundle needs, sent on the run's connection by a thread of their own while
// the pass saves the bundle before them: the sizes not known yet, then the bundle, then (MBOX) its
// envelopes. Each stops the ones after it when it fails; the pass takes the answers in that order,
// as if it had sent the requests itself then.
struct ReadAhead {
  std::vector<std::uint32_t> size_uids;  // empty: the sizes were known
  std::optional<Expected<SizeMap>> sizes;
  std::vector<std::uint32_t> bundle;  // empty: not asked for (fewer than two fit, or the sizes failed)
  std::optional<Expected<BodyMap>> bodies;
  std::optional<Expected<EnvelopeMap>> envelopes;
};

struct FetchState {
  // Per folder.
  std::optional<std::uint32_t> sizes_upto;
  std::optional<std::uint32_t> bundled_upto;
  SizeMap sizes;
  BodyMap bodies;
  EnvelopeMap envelopes;
  bool folder_single = false;
  // Requests on their way; while there are, nothing else may use the connection.
  std::optional<std::future<ReadAhead>> ahead;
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
// Also waits for requests still on their way and drops their answers.
void reset_fetch_state_for_folder(FetchState& state);

// Waits for requests still on their way and drops their answers: the connection is the caller's
// alone again. The pass calls it before it leaves the message loop.
void finish_read_ahead(FetchState& state);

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
std::size_t bundle_length(const std::vector<std::uint32_t>& candidates, const SizeMap& sizes);

}  // namespace korvanta::backup
