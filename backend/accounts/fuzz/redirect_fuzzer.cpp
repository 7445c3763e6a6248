// libFuzzer target: the loopback redirect's request head, gathered from pieces of the sizes the
// first byte picks, and its request line. The head never holds more than its bound; nothing may
// crash or hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "accounts/redirect_request.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t piece = 1 + data[0] % 97;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  korvanta::RequestHead head;
  for (std::size_t at = 0; at < bytes.size(); at += piece) head.add(bytes.substr(at, piece));
  if (head.text().size() > korvanta::kRedirectHeadLimit + 1) __builtin_trap();
  if (head.status() == korvanta::RequestHead::Status::Complete && !head.text().ends_with('\n')) __builtin_trap();
  (void)korvanta::read_redirect_request(head.text());
  (void)korvanta::read_redirect_request(bytes);
  return 0;
}
