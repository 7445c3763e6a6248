#include "backup/fetch_layer.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "backup/mail_request.hpp"
#include "common/modified_utf7.hpp"
#include "mail/mailbox_commands.hpp"

namespace korvanta::backup {
namespace {

// One FETCH command; its failure named by the context and the UID set.
Expected<std::vector<FetchedMessage>> fetch_items(ImapSession& session, const std::string& set, std::string_view items,
                                                  std::string_view context) {
  return mail_request([&] { return fetch_uid_items(session, set, items); }, fmt::format("{} {}", context, set));
}

Expected<SizeMap> fetch_sizes(ImapSession& session, const std::vector<std::uint32_t>& uids) {
  SizeMap sizes;
  for (std::size_t start = 0; start < uids.size(); start += kSizeBatch) {
    std::vector<std::uint32_t> piece(uids.begin() + start, uids.begin() + std::min(uids.size(), start + kSizeBatch));
    auto items = fetch_items(session, uid_set_string(piece), "(UID RFC822.SIZE)",
                                   "Failed to fetch the sizes of UID");
    if (!items) return items.failure();
    for (const FetchedMessage& m : *items)
      if (m.uid && m.rfc822_size) sizes[*m.uid] = *m.rfc822_size;
  }
  return sizes;
}

bool asked_for(const std::vector<std::uint32_t>& uids, std::uint32_t uid) {
  return std::binary_search(uids.begin(), uids.end(), uid);
}

Expected<BodyMap> fetch_bodies(ImapSession& session, const std::vector<std::uint32_t>& uids) {
  auto items = fetch_items(session, uid_set_string(uids), "(UID BODY.PEEK[])", "Failed to fetch messages UID");
  if (!items) return items.failure();
  BodyMap bodies;
  for (FetchedMessage& m : *items)
    if (m.uid && m.content && asked_for(uids, *m.uid)) bodies.emplace(*m.uid, std::move(*m.content));
  return bodies;
}

Expected<EnvelopeMap> fetch_envelope_batch(ImapSession& session, const std::vector<std::uint32_t>& uids) {
  auto items = fetch_items(session, uid_set_string(uids), "(UID ENVELOPE)", "Failed to fetch envelopes UID");
  if (!items) return items.failure();
  EnvelopeMap envelopes;
  for (const FetchedMessage& m : *items) {
    if (!m.uid || !asked_for(uids, *m.uid)) continue;
    if (auto sender = extract_envelope_sender(m)) envelopes.emplace(*m.uid, std::move(*sender));
  }
  return envelopes;
}

// The content of the one UID asked for; an answer for another UID is never taken for it.
Expected<std::string> fetch_message(ImapSession& session, std::uint32_t uid) {
  auto items = fetch_items(session, std::to_string(uid), "(UID BODY.PEEK[])", "Failed to fetch message UID");
  if (!items) return items.failure();
  std::optional<std::uint32_t> other;
  for (FetchedMessage& m : *items) {
    if (m.uid == uid && m.content) return std::move(*m.content);
    if (m.uid && *m.uid != uid && m.content) other = *m.uid;
  }
  if (other) return Failure{fmt::format("The server answered the request for UID {} with UID {}", uid, *other)};
  return Failure{fmt::format("Message UID {} has no body", uid)};
}

std::vector<std::uint32_t> arrived_of(const std::vector<std::uint32_t>& bundle, const BodyMap& bodies) {
  std::vector<std::uint32_t> arrived;
  for (std::uint32_t uid : bundle)
    if (bodies.contains(uid)) arrived.push_back(uid);
  return arrived;
}

// The requests of a read-ahead, on the thread that sends them; `plan.bundle` holds the candidates
// until the sizes tell how many of them fit, `known` the sizes known of them before.
ReadAhead send_read_ahead(ImapSession& session, ReadAhead plan, SizeMap known, bool envelopes) {
  if (!plan.size_uids.empty()) {
    plan.sizes = fetch_sizes(session, plan.size_uids);
    if (!*plan.sizes) {
      plan.bundle.clear();
      return plan;
    }
    for (const auto& [uid, size] : **plan.sizes) known[uid] = size;
  }
  std::size_t n = bundle_length(plan.bundle, known);
  plan.bundle.resize(n >= 2 ? n : 0);
  if (plan.bundle.empty()) return plan;
  plan.bodies = fetch_bodies(session, plan.bundle);
  if (!envelopes || !*plan.bodies) return plan;
  std::vector<std::uint32_t> arrived = arrived_of(plan.bundle, **plan.bodies);
  if (!arrived.empty()) plan.envelopes = fetch_envelope_batch(session, arrived);
  return plan;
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
    return reconnect_and_reopen_folder(connection, folder.name, failure);
  }

  // u followed by the unsaved UIDs after it, at most `limit`.
  std::vector<std::uint32_t> unsaved_from(std::size_t index, std::size_t limit) const {
    std::vector<std::uint32_t> out{folder.uids[index]};
    for (std::size_t i = index + 1; i < folder.uids.size() && out.size() < limit; ++i)
      if (!folder.already_saved(folder.uids[i])) out.push_back(folder.uids[i]);
    return out;
  }

  // The UIDs from `index` on whose sizes the bundle starting there needs first (none: known).
  std::vector<std::uint32_t> sizes_wanted(std::size_t index, const std::vector<std::uint32_t>& candidates) const {
    std::vector<std::uint32_t> kept;
    if (state.sizes_upto && candidates.back() <= *state.sizes_upto) return kept;
    for (std::uint32_t uid : unsaved_from(index, kSizeBatch))
      if (!state.sizes_upto || uid > *state.sizes_upto) kept.push_back(uid);
    return kept;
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

  // The envelopes of the bundle's arrived messages: those fetched ahead, else asked for now.
  Expected<void> take_envelopes(const std::vector<std::uint32_t>& bundle, std::optional<Expected<EnvelopeMap>> ahead) {
    std::vector<std::uint32_t> arrived = arrived_of(bundle, state.bodies);
    if (!state.envelope_batches || arrived.empty()) return {};
    Expected<EnvelopeMap> envelopes = ahead ? std::move(*ahead) : fetch_envelope_batch(*connection.session, arrived);
    if (envelopes) {
      for (auto& [uid, envelope] : *envelopes) state.envelopes[uid] = std::move(envelope);
      return {};
    }
    state.envelope_batches = false;
    return fetch_with_reconnect("the envelopes of messages", envelopes.failure());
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
      link.update(debug_line(fmt::format("WARN: Fetching in bundles: the messages in {} are bigger than the server "
                                         "announced ({} bytes instead of {}); the rest of this folder is fetched one "
                                         "message at a time",
                                         shown_folder(), received, announced)));
    }
    for (auto& [uid, body] : *bodies) state.bodies[uid] = std::move(body);
    return take_envelopes(bundle, std::move(envelopes));
  }

  // Sends the requests of the bundle that the message after the stored ones will need.
  void read_ahead(std::size_t index) {
    if (state.bundles_off || state.folder_single || !state.bundled_upto) return;
    std::size_t next = index + 1;
    while (next < folder.uids.size() &&
           (folder.uids[next] <= *state.bundled_upto || folder.already_saved(folder.uids[next])))
      ++next;
    if (next == folder.uids.size()) return;
    ReadAhead plan;
    plan.bundle = unsaved_from(next, kBundleMessages);
    plan.size_uids = sizes_wanted(next, plan.bundle);
    SizeMap known;
    for (std::uint32_t uid : plan.bundle)
      if (auto it = state.sizes.find(uid); it != state.sizes.end()) known.emplace(uid, it->second);
    state.ahead = std::async(std::launch::async, [session = connection.session.get(), plan = std::move(plan),
                                                  known = std::move(known), envelopes = state.envelope_batches]() mutable {
      return send_read_ahead(*session, std::move(plan), std::move(known), envelopes);
    });
  }

  // Takes the answers of the requests sent ahead, as the requests would have been taken here.
  Expected<void> take_read_ahead() {
    if (!state.ahead) return {};
    ReadAhead r = state.ahead->get();
    state.ahead.reset();
    if (r.sizes)
      if (auto taken = take_sizes(r.size_uids, std::move(*r.sizes)); !taken || r.bundle.empty()) return taken;
    if (r.bundle.empty()) return {};
    return take_bundle(r.bundle, std::move(*r.bodies), std::move(r.envelopes));
  }

  Expected<void> request_bundle(const std::vector<std::uint32_t>& bundle) {
    return take_bundle(bundle, fetch_bodies(*connection.session, bundle), std::nullopt);
  }

  Expected<std::string> with_body_read_ahead(std::size_t index, std::string body) {
    read_ahead(index);
    return body;
  }

  Expected<std::string> fetch_alone(std::uint32_t uid, bool arrived_empty) {
    if (auto taken = take_read_ahead(); !taken) return taken.failure();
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
    if (!arrived_empty && state.ahead) {
      if (auto taken = take_read_ahead(); !taken) return taken.failure();
      if (auto body = take_stored(uid, arrived_empty)) return with_body_read_ahead(index, std::move(*body));
    }
    if (arrived_empty || state.bundles_off || state.folder_single || (state.bundled_upto && uid <= *state.bundled_upto))
      return fetch_alone(uid, arrived_empty);
    std::vector<std::uint32_t> candidates = unsaved_from(index, kBundleMessages);
    if (auto wanted = sizes_wanted(index, candidates); !wanted.empty())
      if (auto sized = take_sizes(wanted, fetch_sizes(*connection.session, wanted)); !sized) return sized.failure();
    std::size_t n = bundle_length(candidates, state.sizes);
    if (n >= 2 && !state.bundles_off && !state.folder_single) {
      candidates.resize(n);
      if (auto requested = request_bundle(candidates); !requested) return requested.failure();
    }
    if (auto body = take_stored(uid, arrived_empty)) return with_body_read_ahead(index, std::move(*body));
    return fetch_alone(uid, arrived_empty);
  }
};

}  // namespace

FetchState new_fetch_state(bool mbox_run) {
  FetchState state;
  state.envelope_batches = mbox_run;
  return state;
}

void finish_read_ahead(FetchState& state) {
  if (state.ahead) state.ahead->wait();
  state.ahead.reset();
}

void reset_fetch_state_for_folder(FetchState& state) {
  finish_read_ahead(state);
  state.folder_single = false;
  state.sizes_upto.reset();
  state.bundled_upto.reset();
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
  if (auto it = state.envelopes.find(uid); it != state.envelopes.end()) return it->second;
  finish_read_ahead(state);  // rare: the bundle's envelope batch left this one out
  auto envelope = with_retry<SenderDate>(connection, folder, [&](ImapSession& session) {
    return mail_request([&] { return fetch_envelopes_for_uids(session, uid); });
  });
  if (envelope || is_connection_broken(envelope.failure()) || envelope.failure().kind == FailureKind::FolderRenumbered)
    return envelope;
  return SenderDate{std::string(kPlaceholderSender), ""};
}

}  // namespace korvanta::backup
