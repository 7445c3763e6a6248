#pragma once
// The one way the backup engine turns what the mail layer throws into its own failures.
#include <string_view>
#include <type_traits>

#include "common/expected.hpp"
#include "mail/imap_error.hpp"

namespace korvanta::backup {

// The request's value, or its failure with the kind the mail layer gave it. A failure of the
// client itself is named by `context` ("{context}: {failure}").
template <class Request>
auto mail_request(Request&& request, std::string_view context = {}) -> Expected<std::invoke_result_t<Request&>> {
  try {
    return request();
  } catch (const MailError& e) {
    return e.failure();
  } catch (const ImapFailure& e) {
    return client_failure(e, context);
  }
}

}  // namespace korvanta::backup
