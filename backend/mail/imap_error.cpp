#include "mail/imap_error.hpp"

#include <fmt/format.h>

namespace korvanta {

bool MailError::connection_broken() const { return std::string_view(what()).starts_with(kConnectionBroken); }

std::string imap_error_text(const ImapFailure& failure, std::string_view context) {
  std::string text = fmt::format("{}: {}", context, failure.what());
  return failure.is_refusal() ? text : std::string(kConnectionBroken) + text;
}

}  // namespace korvanta
