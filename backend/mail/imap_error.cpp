/*
 * Maps session-layer failures to the Failure of a mail operation and builds MailError around one.
 */
#include "mail/imap_error.hpp"

#include <fmt/format.h>

#include "common/failure_text.hpp"

namespace korvanta {

Failure client_failure(const ImapFailure& failure, std::string_view context) {
  FailureKind kind = failure.is_refusal() ? FailureKind::ServerRefused : FailureKind::ConnectionBroken;
  return {kind, fmt::format("{}: {}", context, failure.what())};
}

// The base is initialised first, so failure_text reads the failure before it is moved into the
// member.
MailError::MailError(Failure failure) : std::runtime_error(failure_text(failure)), failure_(std::move(failure)) {}

}  // namespace korvanta
