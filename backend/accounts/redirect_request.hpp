#pragma once
// The request a browser sends to the sign-in's loopback redirect: its head, gathered from the
// pieces in which it arrives up to a bound, and what its request line says.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

// A browser with many cookies for 127.0.0.1 sends them all in the head.
inline constexpr std::size_t kRedirectHeadLimit = 65536;

// One connection's bytes up to the empty line that ends the request head.
class RequestHead {
 public:
  enum class Status { Incomplete, Complete, TooLarge };

  // Takes the next piece; once the head is complete or too large, further pieces are ignored.
  Status add(std::string_view piece);
  Status status() const { return status_; }
  // The bytes up to the end of the head (all gathered so far while it is incomplete).
  const std::string& text() const { return bytes_; }

 private:
  std::string bytes_;
  Status status_ = Status::Incomplete;
};

// The request line of a head. `redirect` is true only for "GET / HTTP/…" with an optional query;
// code, state and error are the last of their keys in that query (after the target's first "?" up
// to the next one), taken as they arrived: no percent decoding, a plus sign stays a plus sign.
struct RedirectRequest {
  bool redirect = false;
  std::optional<std::string> code, state, error;
};
RedirectRequest read_redirect_request(std::string_view head);

}  // namespace korvanta
