#pragma once
// The envelope (ENVELOPE) of one message at a time, read over a signed-in session without
// changing anything: its sender and date for the MBOX separator line, its subject and date for
// the report of a message missing from a copy. Failures are MailErrors (ConnectionBroken when the
// session can no longer be used).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace korvanta
