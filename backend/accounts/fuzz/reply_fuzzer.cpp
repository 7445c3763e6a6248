// libFuzzer target: an HTTP answer's body and the readers of the token endpoint's and the
// user-information endpoints' answers. Any body gives a record or a failure text; nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "accounts/http_answer.hpp"
#include "accounts/token_reply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  (void)korvanta::http_answer_body(body);
  (void)korvanta::read_token_response(body);
  (void)korvanta::parse_token_reply("Token parse error", body);
  (void)korvanta::read_google_email(body);
  (void)korvanta::read_ms_user_info(body);
  return 0;
}
