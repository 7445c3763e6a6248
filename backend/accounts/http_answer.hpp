#pragma once
// Reading an HTTP/1.1 answer as the HTTPS client receives it whole.
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace korvanta {

// The body of a whole HTTP answer: after the head, chunked decoding when the head names it, as
// UTF-8 with invalid sequences replaced; "Invalid HTTP response" without the end of the head.
Expected<std::string> http_answer_body(std::string_view answer);

}  // namespace korvanta
