#pragma once
// Brings message contents from the server to the folder pass: in bundles of up to 50 messages and
// 16 MiB of announced size, one at a time after failures, across broken connections within the
// reconnect limit; for MBOX runs also the envelopes (sender and date). While the pass saves one
// bundle, the requests of the next ones are already on their way on the same connection: sizes
// kSizesAhead messages ahead, bundles up to kAheadBundles or kAheadBytes of announced size. Their
// answers wait in the connection until the pass takes them, one at a time and in order, so no
// more than one answer is held at once.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backup/progress.hpp"
#include "backup/reconnect.hpp"
#include "common/expected.hpp"
#include "mail/envelopes.hpp"

namespace korvanta::backup {

inline constexpr std::size_t kBundleMessages = 50;
inline constexpr std::uint64_t kBundleBytes = 16'777'216;
inline constexpr std::size_t kSizeBatch = 500;
inline constexpr std::size_t kSizesAhead = 4 * kSizeBatch;
inline constexpr std::size_t kAheadBundles = 32;
inline constexpr std::uint64_t kAheadBytes = 32 * 1'048'576;

using SizeMap = std::unordered_map<std::uint32_t, std::uint64_t>;
using BodyMap = std::unordered_map<std::uint32_t, std::string>;
using EnvelopeMap = std::unordered_map<std::uint32_t, SenderDate>;

// A request on its way: the sizes of `uids`, or the bundle `uids` with (MBOX) its envelopes.
struct SentRequest {
  enum class Kind { Sizes, Bundle } kind = Kind::Sizes;
  std::vector<std::uint32_t> uids;
  std::string tag{};
  std::optional<std::string> envelope_tag{};
  std::optional<Failure> unsent{};  // the failure that kept it from going out
  std::uint64_t announced = 0;      // of a bundle: its messages' sizes
};

struct FetchState {
  // Per folder: the UIDs whose sizes are taken or asked for, the bundles taken or sent.
  std::optional<std::uint32_t> sizes_upto;
  std::optional<std::uint32_t> sizes_asked_upto;
  std::optional<std::uint32_t> bundled_upto;
  std::optional<std::uint32_t> planned_upto;
  std::size_t plan_index = 0;  // where the planning of bundles looks next in the folder's list
  SizeMap sizes;
  BodyMap bodies;
  EnvelopeMap envelopes;
  bool folder_single = false;
  // The requests on their way, in the order sent, and the bundles' part of them.
  std::deque<SentRequest> sent;
  std::size_t bundles_sent = 0;
  std::uint64_t bytes_sent = 0;
  // What came for them, by UID, until the request that asked for it takes it: a server may mix
  // the answers of requests sent together. Contents for requests after the first are kept up to
  // kAheadBytes (arrived_bytes counts every content kept).
  SizeMap arrived_sizes;
  BodyMap arrived_bodies;
  EnvelopeMap arrived_envelopes;
  std::uint64_t arrived_bytes = 0;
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
// Also drops the requests still on their way.
void reset_fetch_state_for_folder(FetchState& state);

// Forgets the requests on their way (the messages they asked for are asked for again when
// needed); the client passes over their answers before its next command. The pass calls it before
// it leaves the message loop.
void drop_sent_requests(FetchState& state);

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

// Sender and date of a message (placeholder sender and empty date when they cannot be read). An
// envelope that came with the message's bundle is handed out once and let go: a folder's envelopes
// are not all kept until its end.
Expected<SenderDate> obtain_message_envelope(FetchState& state, RunConnection& connection, std::string_view folder,
                                             std::uint32_t uid);

// How many of the candidates go into one bundle (at least 1).
std::size_t bundle_length(const std::vector<std::uint32_t>& candidates, const SizeMap& sizes);

}  // namespace korvanta::backup
