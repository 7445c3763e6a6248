#pragma once
// The envelope (ENVELOPE) of one message at a time, read over a signed-in session without
// changing anything: its sender and date for the MBOX separator line, its subject and date for
// the report of a message missing from a copy. Failures are MailErrors (ConnectionBroken when the
// session can no longer be used).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/imap_session.hpp"
#include "mail/response_data.hpp"

namespace korvanta {

// Stands for a sender that an envelope does not name (here and in MBOX separator lines).
inline constexpr std::string_view kPlaceholderSender = "MAILER-DAEMON@localhost";

struct SenderDate {
  std::string sender;
  std::string date;
};

struct SubjectDate {
  std::string subject;
  std::string date;
};

// Sender and date of one message ("UID FETCH {uid} ENVELOPE").
SenderDate fetch_sender_and_date(ImapSession& session, std::uint32_t uid);

// Sender and date from a fetched message's ENVELOPE; nothing without one.
std::optional<SenderDate> extract_envelope_sender(const FetchedMessage& message);

// Decoded subject and date of one message.
SubjectDate fetch_subject_and_date(ImapSession& session, std::uint32_t uid);

// How a message is known when two folders are matched message by message: "id " and its
// Message-ID, or for one without a Message-ID digest_identity of its envelope's date, first
// sender's address and subject. Nothing without an envelope.
std::optional<std::string> envelope_identity(const FetchedMessage& message);

// What fetch_identities asks of each message.
inline constexpr std::string_view kIdentityItems = "(UID ENVELOPE)";

// The identities of the messages of the folder open on the session whose UIDs are in the set
// ("1:*" for all), in the order the server sends them. Throws MailError.
std::vector<std::string> fetch_identities(ImapSession& session, std::string_view uid_set);

}  // namespace korvanta
