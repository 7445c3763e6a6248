#include "backup/fetch_layer.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "backup/mail_request.hpp"
#include "common/modified_utf7.hpp"
#include "mail/mailbox_commands.hpp"
#include "mail/uid_sets.hpp"

namespace korvanta::backup {
namespace {

// One FETCH command; its failure named by the context and the UID set.
Expected<std::vector<FetchedMessage>> fetch_items(ImapSession& session, const std::string& set, std::string_view items,
                                                  std::string_view context) {
  return mail_request([&] { return fetch_uid_items(session, set, items); }, fmt::format("{} {}", context, set));
}

bool asked_for(const std::vector<std::uint32_t>& uids, std::uint32_t uid) {
  return std::binary_search(uids.begin(), uids.end(), uid);
}

constexpr std::string_view kSizeItems = "(UID RFC822.SIZE)";
constexpr std::string_view kBodyItems = "(UID BODY.PEEK[])";
constexpr std::string_view kEnvelopeItems = "(UID ENVELOPE)";  // shorter than kBodyItems: its bundle's set fits

// Sends one FETCH ahead: its tag, or the failure that kept it from going out.
Expected<std::string> send_items(ImapSession& session, const std::vector<std::uint32_t>& uids, std::string_view items) {
  return mail_request([&] { return send_uid_fetch(session, uid_set_string(uids), items); }, "Failed to send a request");
}

// Keeps what a fetched message brings for the requests on their way that asked for it.
void keep_arrival(FetchState& state, FetchedMessage& m) {
  if (!m.uid) return;
  std::uint32_t uid = *m.uid;
  bool first = true;
  for (const SentRequest& r : state.sent) {
    bool asked = uid >= r.uids.front() && uid <= r.uids.back() && asked_for(r.uids, uid);
    if (asked && r.kind == SentRequest::Kind::Sizes && m.rfc822_size) state.arrived_sizes[uid] = *m.rfc822_size;
    if (asked && r.kind == SentRequest::Kind::Bundle && m.content && !state.arrived_bodies.contains(uid) &&
        (first || state.arrived_bytes + m.content->size() <= kAheadBytes)) {
      state.arrived_bytes += m.content->size();
      state.arrived_bodies.emplace(uid, std::move(*m.content));
      m.content.reset();
    }
    if (asked && r.envelope_tag && m.envelope && !state.arrived_envelopes.contains(uid))
      if (auto sender = extract_envelope_sender(m)) state.arrived_envelopes.emplace(uid, std::move(*sender));
    first = false;
  }
}

// Which answer of a request is awaited: its own, or that of its envelopes' request.
enum class Awaited { Request, Envelopes };

// Reads the answer of the first request on its way, keeping what arrives; its failure named by the
// context and the UID set.
Expected<void> await_first(FetchState& state, ImapSession& session, Awaited awaited, std::string_view context) {
  const SentRequest& request = state.sent.front();
  if (request.unsent) return *request.unsent;
  const std::string& tag = awaited == Awaited::Envelopes ? *request.envelope_tag : request.tag;
  auto done = mail_request(
      [&] {
        await_uid_fetch(session, tag, [&](FetchedMessage& m) { keep_arrival(state, m); });
        return true;
      },
      fmt::format("{} {}", context, uid_set_string(request.uids)));
  if (!done) return done.failure();
  return {};
}

// Moves the entries of the UIDs out of what arrived.
template <class Map>
Map take_arrived(Map& arrived, const std::vector<std::uint32_t>& uids) {
  Map taken;
  for (std::uint32_t uid : uids)
    if (auto entry = arrived.extract(uid)) taken.insert(std::move(entry));
  return taken;
}

// Reads the answer of the first request on its way and takes its UIDs' entries out of `arrived`.
template <class Map>
Expected<Map> await_taken(FetchState& state, ImapSession& session, Map& arrived, Awaited awaited,
                          std::string_view context) {
  auto done = await_first(state, session, awaited, context);
  Map taken = take_arrived(arrived, state.sent.front().uids);
  if (!done) return done.failure();
  return taken;
}

Expected<SizeMap> await_sizes(FetchState& state, ImapSession& session) {
  return await_taken(state, session, state.arrived_sizes, Awaited::Request, "Failed to fetch the sizes of UID");
}

Expected<BodyMap> await_bodies(FetchState& state, ImapSession& session) {
  auto done = await_first(state, session, Awaited::Request, "Failed to fetch messages UID");
  BodyMap bodies = take_arrived(state.arrived_bodies, state.sent.front().uids);
  for (const auto& [uid, body] : bodies) state.arrived_bytes -= body.size();  // failed or not
  if (!done) return done.failure();
  return bodies;
}

Expected<EnvelopeMap> await_envelopes(FetchState& state, ImapSession& session) {
  return await_taken(state, session, state.arrived_envelopes, Awaited::Envelopes, "Failed to fetch envelopes UID");
}

// The content of the one UID asked for; an answer for another UID is never taken for it.
Expected<std::string> fetch_message(ImapSession& session, std::uint32_t uid) {
  auto items = fetch_items(session, std::to_string(uid), kBodyItems, "Failed to fetch message UID");
  if (!items) return items.failure();
  std::optional<std::uint32_t> other;
  for (FetchedMessage& m : *items) {
    if (m.uid == uid && m.content) return std::move(*m.content);
    if (m.uid && *m.uid != uid && m.content) other = *m.uid;
  }
  if (other)
    return Failure{FailureKind::Other,
                   fmt::format("The server answered the request for UID {} with UID {}", uid, *other)};
  return Failure{FailureKind::Other, fmt::format("Message UID {} has no body", uid)};
}

std::vector<std::uint32_t> arrived_of(const std::vector<std::uint32_t>& bundle, const BodyMap& bodies) {
  std::vector<std::uint32_t> arrived;
  for (std::uint32_t uid : bundle)
    if (bodies.contains(uid)) arrived.push_back(uid);
  return arrived;
}

// One folder's fetching: the state, where progress goes and the connection.
struct Fetcher {
  FetchState& state;
  BackupJobLink& link;
  RunConnection& connection;
  const FetchFolder& folder;

  std::string shown_folder() const { return decode_modified_utf7(folder.name); }

  void warn_bundle_fallback(const std::string& reason) {
    if (state.fallback_warned) return;
    state.fallback_warned = true;
    link.update(debug_line(fmt::format("WARN: Fetching in bundles {} in {}; the messages concerned are fetched one at a time",
                                       reason, shown_folder())));
  }

  void note_bundle_failure() {
    state.failures_in_a_row += 1;
    if (state.failures_in_a_row >= 3 && !state.bundles_off) {
      state.bundles_off = true;
      link.update(debug_line(fmt::format("WARN: Fetching several messages at once failed {} times in a row; the rest "
                                         "of this run fetches one message at a time",
                                         state.failures_in_a_row)));
    }
  }

  Expected<void> fetch_with_reconnect(const char* what, const Failure& failure) {
    warn_bundle_fallback(fmt::format("failed for {} ({})", what, failure.text));
    if (!is_connection_broken(failure)) return {};
    drop_sent_requests(state);  // they went with the connection
    return reconnect_and_reopen_folder(connection, folder.name, failure);
  }

  // u followed by the unsaved UIDs after it, at most `limit` and as many as one command line
  // asking for `items` holds.
  std::vector<std::uint32_t> unsaved_from(std::size_t index, std::size_t limit, std::string_view items) const {
    std::vector<std::uint32_t> out{folder.uids[index]};
    for (std::size_t i = index + 1; i < folder.uids.size() && out.size() < limit; ++i)
      if (!folder.already_saved(folder.uids[i])) out.push_back(folder.uids[i]);
    out.resize(uids_in_one_line(out, uid_fetch_around(items)));
    return out;
  }

  // The index of the first unsaved UID from `index` on that is above `upto`.
  std::size_t next_unsaved(std::size_t index, std::optional<std::uint32_t> upto) const {
    if (upto) {
      auto above = std::upper_bound(folder.uids.begin(), folder.uids.end(), *upto);
      index = std::max(index, static_cast<std::size_t>(above - folder.uids.begin()));
    }
    while (index < folder.uids.size() && folder.already_saved(folder.uids[index])) ++index;
    return index;
  }

  void send(SentRequest request, std::string_view items) {
    auto tag = send_items(*connection.session, request.uids, items);
    if (tag) request.tag = std::move(*tag);
    else request.unsent = tag.failure();
    state.sent.push_back(std::move(request));
  }

  // Keeps the sizes of the next kSizesAhead UIDs from the planning's place asked for.
  void ask_sizes_ahead() {
    std::size_t from = next_unsaved(state.plan_index, state.sizes_asked_upto);
    while (from < folder.uids.size() && from - state.plan_index < kSizesAhead) {
      std::vector<std::uint32_t> batch = unsaved_from(from, kSizeBatch, kSizeItems);
      state.sizes_asked_upto = batch.back();
      send({.uids = std::move(batch)}, kSizeItems);
      from = next_unsaved(from, state.sizes_asked_upto);
    }
  }

  void send_bundle(std::vector<std::uint32_t> bundle, std::uint64_t announced) {
    state.planned_upto = bundle.back();
    state.bundles_sent += 1;
    state.bytes_sent += announced;
    bool envelopes = state.envelope_batches;
    send({.kind = SentRequest::Kind::Bundle, .uids = std::move(bundle), .announced = announced}, kBodyItems);
    if (!envelopes) return;
    SentRequest& sent = state.sent.back();
    auto tag = send_items(*connection.session, sent.uids, kEnvelopeItems);
    if (tag) sent.envelope_tag = std::move(*tag);
    else if (!sent.unsent) sent.unsent = tag.failure();
  }

  // Sends the requests of the bundles after the ones sent, from the message at `index` on, as far
  // as the bounds allow and their sizes are known; and the sizes ahead of them. What is asked for
  // stays within what the answers that come mixed may keep (kAheadBytes), so none is dropped and
  // fetched again alone.
  void top_up(std::size_t index) {
    if (state.bundles_off || state.folder_single) return;
    state.plan_index = next_unsaved(std::max(state.plan_index, index), state.planned_upto);
    while (state.plan_index < folder.uids.size()) {
      ask_sizes_ahead();
      if (state.bundles_sent >= kAheadBundles) return;
      std::vector<std::uint32_t> bundle = unsaved_from(state.plan_index, kBundleMessages, kBodyItems);
      if (!state.sizes_upto || bundle.back() > *state.sizes_upto) return;  // their sizes are on their way
      std::size_t n = bundle_length(bundle, state.sizes);
      if (n < 2) return;  // fetched alone when its turn comes
      bundle.resize(n);
      std::uint64_t announced = 0;
      for (std::uint32_t uid : bundle) announced += state.sizes[uid];
      if (state.bundles_sent > 0 && state.bytes_sent + announced > kAheadBytes) return;
      send_bundle(std::move(bundle), announced);
      state.plan_index = next_unsaved(state.plan_index, state.planned_upto);
    }
  }

  Expected<void> take_sizes(const std::vector<std::uint32_t>& asked, Expected<SizeMap> sizes) {
    state.sizes_upto = asked.back();
    if (sizes) {
      for (auto& [uid, size] : *sizes) state.sizes[uid] = size;
      return {};
    }
    note_bundle_failure();
    return fetch_with_reconnect("the sizes of messages", sizes.failure());
  }

  // The envelopes of the bundle's arrived messages, asked for with it.
  Expected<void> take_envelopes(const std::vector<std::uint32_t>& bundle, std::optional<Expected<EnvelopeMap>> sent) {
    if (!state.envelope_batches || !sent || arrived_of(bundle, state.bodies).empty()) return {};
    if (*sent) {
      for (auto& [uid, envelope] : **sent) state.envelopes[uid] = std::move(envelope);
      return {};
    }
    state.envelope_batches = false;
    return fetch_with_reconnect("the envelopes of messages", sent->failure());
  }

  Expected<void> take_bundle(const std::vector<std::uint32_t>& bundle, Expected<BodyMap> bodies,
                             std::optional<Expected<EnvelopeMap>> envelopes) {
    state.bundled_upto = bundle.back();
    if (!bodies) {
      note_bundle_failure();
      return fetch_with_reconnect("several messages", bodies.failure());
    }
    if (bodies->empty()) {
      note_bundle_failure();
      warn_bundle_fallback("returned no messages for a request of several");
      return {};
    }
    state.failures_in_a_row = 0;
    state.bundles += 1;
    state.bundled_messages += bodies->size();
    link.update(debug_line(fmt::format("  {}: {} messages fetched in one request (UID {} to {})", shown_folder(),
                                       bodies->size(), bundle.front(), bundle.back())));
    std::uint64_t announced = 0, received = 0;
    for (std::uint32_t uid : bundle)
      if (auto it = state.sizes.find(uid); it != state.sizes.end()) announced += it->second;
    for (const auto& [uid, body] : *bodies) received += body.size();
    if (received > 2 * announced) {
      state.folder_single = true;
      drop_sent_requests(state);
      link.update(debug_line(fmt::format("WARN: Fetching in bundles: the messages in {} are bigger than the server "
                                         "announced ({} bytes instead of {}); the rest of this folder is fetched one "
                                         "message at a time",
                                         shown_folder(), received, announced)));
    }
    for (auto& [uid, body] : *bodies) state.bodies[uid] = std::move(body);
    return take_envelopes(bundle, std::move(envelopes));
  }

  // Takes the answers of the first request on its way, as if it had been sent now.
  Expected<void> take_first_sent() {
    ImapSession& session = *connection.session;
    if (state.sent.front().kind == SentRequest::Kind::Sizes) {
      Expected<SizeMap> sizes = await_sizes(state, session);
      std::vector<std::uint32_t> asked = std::move(state.sent.front().uids);
      state.sent.pop_front();
      return take_sizes(asked, std::move(sizes));
    }
    Expected<BodyMap> bodies = await_bodies(state, session);
    std::optional<Expected<EnvelopeMap>> envelopes;
    // After a broken connection the envelopes' answer is not waited for.
    if (state.sent.front().envelope_tag && (bodies || !is_connection_broken(bodies.failure())))
      envelopes = await_envelopes(state, session);
    SentRequest request = std::move(state.sent.front());
    state.sent.pop_front();
    state.bundles_sent -= 1;
    state.bytes_sent -= request.announced;
    return take_bundle(request.uids, std::move(bodies), std::move(envelopes));
  }

  // Takes the requests on their way up to the one that brings the UID at `index`, sending the
  // next ones as each is taken.
  Expected<void> take_sent_up_to(std::size_t index) {
    std::uint32_t uid = folder.uids[index];
    while (!state.sent.empty() && !state.bodies.contains(uid)) {
      const SentRequest& first = state.sent.front();
      if (first.kind == SentRequest::Kind::Bundle && first.uids.front() > uid) break;
      if (auto taken = take_first_sent(); !taken) return taken;
      top_up(index);
    }
    return {};
  }

  Expected<std::string> fetch_alone(std::uint32_t uid, bool arrived_empty) {
    drop_sent_requests(state);  // the connection is this request's alone
    for (int attempt = 1;; ++attempt) {
      state.single_fetches += 1;
      auto body = with_retry<std::string>(connection, folder.name,
                                          [&](ImapSession& session) { return fetch_message(session, uid); });
      if (!body) return body;
      connection.reconnect_count = 0;
      if (!body->empty() || attempt > 1 || arrived_empty) return body;
    }
  }

  // Takes the UID's content out of the bundle store: the content, or whether it arrived empty.
  std::optional<std::string> take_stored(std::uint32_t uid, bool& arrived_empty) {
    auto it = state.bodies.find(uid);
    if (it == state.bodies.end()) return std::nullopt;
    std::string body = std::move(it->second);
    state.bodies.erase(it);
    if (body.empty()) {
      arrived_empty = true;
      return std::nullopt;
    }
    connection.reconnect_count = 0;
    return body;
  }

  Expected<std::string> obtain(std::size_t index) {
    std::uint32_t uid = folder.uids[index];
    bool arrived_empty = false;
    if (auto body = take_stored(uid, arrived_empty)) return std::move(*body);
    if (!arrived_empty) {
      if (!state.planned_upto || uid > *state.planned_upto) top_up(index);
      if (auto taken = take_sent_up_to(index); !taken) return taken.failure();
      if (auto body = take_stored(uid, arrived_empty)) return std::move(*body);
    }
    return fetch_alone(uid, arrived_empty);
  }
};

}  // namespace

FetchState new_fetch_state(bool mbox_run) {
  FetchState state;
  state.envelope_batches = mbox_run;
  return state;
}

void drop_sent_requests(FetchState& state) {
  state.sent.clear();
  state.arrived_sizes.clear();
  state.arrived_bodies.clear();
  state.arrived_envelopes.clear();
  state.arrived_bytes = 0;
  state.bundles_sent = 0;
  state.bytes_sent = 0;
  state.planned_upto = state.bundled_upto;
  state.sizes_asked_upto = state.sizes_upto;
  state.plan_index = 0;
}

void reset_fetch_state_for_folder(FetchState& state) {
  drop_sent_requests(state);
  state.folder_single = false;
  state.sizes_upto.reset();
  state.sizes_asked_upto.reset();
  state.bundled_upto.reset();
  state.planned_upto.reset();
  state.sizes.clear();
  state.bodies.clear();
  state.envelopes.clear();
}

std::size_t bundle_length(const std::vector<std::uint32_t>& candidates, const SizeMap& sizes) {
  std::size_t count = 0;
  std::uint64_t total = 0;
  for (std::uint32_t uid : candidates) {
    auto it = sizes.find(uid);
    if (it == sizes.end() || it->second == 0 || it->second > kBundleBytes || count == kBundleMessages ||
        total + it->second > kBundleBytes)
      break;
    total += it->second;
    ++count;
  }
  return std::max<std::size_t>(count, 1);
}

Expected<std::string> obtain_message_body(FetchState& state, BackupJobLink& link, RunConnection& connection,
                                          const FetchFolder& folder, std::size_t index) {
  return Fetcher{state, link, connection, folder}.obtain(index);
}

Expected<SenderDate> obtain_message_envelope(FetchState& state, RunConnection& connection, std::string_view folder,
                                             std::uint32_t uid) {
  if (auto taken = state.envelopes.extract(uid)) return std::move(taken.mapped());
  drop_sent_requests(state);  // rare: the bundle's envelope batch left this one out
  auto envelope = with_retry<SenderDate>(connection, folder, [&](ImapSession& session) {
    return mail_request([&] { return fetch_sender_and_date(session, uid); });
  });
  if (envelope || is_connection_broken(envelope.failure()) || envelope.failure().kind == FailureKind::FolderRenumbered)
    return envelope;
  return SenderDate{std::string(kPlaceholderSender), ""};
}

}  // namespace korvanta::backup
