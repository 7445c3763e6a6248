#include "common/password_length.hpp"

#include "common/failure_codes.hpp"
#include "common/unicode_text.hpp"

namespace korvanta {

Expected<void> check_password_length(std::string_view password) {
  if (code_points(password).size() < 8)
    return with_sentence(kPasswordTooShortText, Failure(FailureKind::InvalidInput));
  return {};
}

}  // namespace korvanta
