#pragma once
#include <string_view>

#include "common/expected.hpp"

namespace korvanta {

// Passwords that protect files need at least 8 characters, counted as Unicode code points.
Expected<void> check_password_length(std::string_view password);

}  // namespace korvanta
