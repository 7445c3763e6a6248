#include "common/password_length.hpp"

#include "common/unicode_text.hpp"

namespace korvanta {

Expected<void> check_password_length(std::string_view password) {
  if (code_points(password).size() < 8)
    return Failure(FailureKind::InvalidInput, "The password must have at least 8 characters.");
  return {};
}

}  // namespace korvanta
