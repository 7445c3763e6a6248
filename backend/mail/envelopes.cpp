/*
 * Reads envelope items by position, in the order IMAP gives them: 0 date, 1 subject, 2 senders, 9
 * Message-ID. An item that is absent or has no text reads as an empty string, so an incomplete
 * envelope yields empty fields rather than an error. The fetch functions work on the folder
 * already open on the session, pass the parsed messages to the extracting functions and rethrow an
 * ImapFailure as a MailError.
 */
#include "mail/envelopes.hpp"

#include <fmt/format.h>

#include "mail/encoded_words.hpp"
#include "mail/mailbox_commands.hpp"
#include "mail/message_identity.hpp"

namespace korvanta {

namespace {

std::string text_or_empty(const BodyNode* node) { return node ? node_text(*node).value_or("") : std::string(); }

const BodyNode* item(const BodyNode& node, std::size_t i) { return i < node.items.size() ? &node.items[i] : nullptr; }

std::vector<FetchedMessage> fetch_envelope(ImapSession& session, std::uint32_t uid) {
  try {
    return fetch_uid_items(session, std::to_string(uid), "ENVELOPE");
  } catch (const ImapFailure& e) {
    throw MailError(e, fmt::format("Failed to fetch envelope UID {}", uid));
  }
}

// The address of the envelope's first sender; nothing when it names none.
std::optional<std::string> first_sender(const BodyNode& envelope) {
  const BodyNode* from = item(envelope, 2);
  if (!from || !from->is_list() || from->items.empty() || !from->items[0].is_list()) return std::nullopt;
  // An address is itself a list of name, route, mailbox and host, hence items 2 and 3. Without a
  // host the mailbox stands alone, with no "@".
  std::string mailbox = text_or_empty(item(from->items[0], 2));
  std::string host = text_or_empty(item(from->items[0], 3));
  return host.empty() ? mailbox : mailbox + "@" + host;
}

}  // namespace

std::optional<std::string> envelope_identity(const FetchedMessage& message) {
  if (!message.envelope) return std::nullopt;
  const BodyNode& env = *message.envelope;
  std::string id = blanks_made_one(text_or_empty(item(env, 9)));
  if (!id.empty()) return "id " + id;
  // The subject goes in as the server sent it, not decoded, so both folders being matched must get
  // their identities from this function.
  return digest_identity(text_or_empty(item(env, 0)), first_sender(env).value_or(""), text_or_empty(item(env, 1)));
}

std::vector<std::string> fetch_identities(ImapSession& session, std::string_view uid_set) {
  std::vector<std::string> identities;
  try {
    std::string tag = send_uid_fetch(session, uid_set, kIdentityItems);
    await_uid_fetch(session, tag, [&](FetchedMessage& m) {
      // A message without an envelope adds nothing, so the result can be shorter than the UID set
      // and its positions cannot be paired with UIDs.
      if (auto identity = envelope_identity(m)) identities.push_back(std::move(*identity));
    });
  } catch (const ImapFailure& e) {
    throw MailError(e, "Failed to fetch envelopes");
  }
  return identities;
}

std::optional<SenderDate> extract_envelope_sender(const FetchedMessage& message) {
  if (!message.envelope) return std::nullopt;
  const BodyNode& env = *message.envelope;
  SenderDate result{std::string(kPlaceholderSender), text_or_empty(item(env, 0))};
  // The placeholder stays only when the envelope has no usable sender list; the date is kept
  // either way.
  if (auto sender = first_sender(env)) result.sender = std::move(*sender);
  return result;
}

SenderDate fetch_sender_and_date(ImapSession& session, std::uint32_t uid) {
  for (const auto& message : fetch_envelope(session, uid))
    if (auto sd = extract_envelope_sender(message)) return *sd;
  return {std::string(kPlaceholderSender), ""};
}

SubjectDate fetch_subject_and_date(ImapSession& session, std::uint32_t uid) {
  for (const auto& message : fetch_envelope(session, uid)) {
    // Passes over a FETCH answer that carries no envelope; the first one that has an envelope
    // decides.
    if (!message.envelope) continue;
    const BodyNode& env = *message.envelope;
    return {decode_encoded_words(text_or_empty(item(env, 1))), text_or_empty(item(env, 0))};
  }
  return {"", ""};
}

}  // namespace korvanta
