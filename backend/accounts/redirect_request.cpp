#include "accounts/redirect_request.hpp"

#include <algorithm>

#include "common/utf8.hpp"

namespace korvanta {
namespace {

// The end of the head within `bytes`, searching from `from`; npos while there is none.
std::size_t head_end(std::string_view bytes, std::size_t from) {
  for (std::size_t i = bytes.find('\n', from); i != std::string_view::npos; i = bytes.find('\n', i + 1)) {
    if (i >= 1 && bytes[i - 1] == '\n') return i + 1;
    if (i >= 2 && bytes[i - 1] == '\r' && bytes[i - 2] == '\n') return i + 1;
  }
  return std::string_view::npos;
}

// The request line's three words, split at single spaces; false when it has another shape.
bool split_request_line(std::string_view line, std::string_view& method, std::string_view& target) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  auto first = line.find(' ');
  if (first == std::string_view::npos) return false;
  auto second = line.find(' ', first + 1);
  if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) return false;
  method = line.substr(0, first);
  target = line.substr(first + 1, second - first - 1);
  return line.substr(second + 1).starts_with("HTTP/");
}

void read_query(std::string_view query, RedirectRequest& request) {
  for (std::size_t start = 0; start <= query.size();) {
    std::size_t end = std::min(query.find('&', start), query.size());
    std::string_view piece = query.substr(start, end - start);
    auto eq = piece.find('=');
    std::string_view key = piece.substr(0, eq);
    std::string value = utf8_lossy(eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1));
    if (key == "code") request.code = value;
    if (key == "state") request.state = value;
    if (key == "error") request.error = value;
    start = end + 1;
  }
}

}  // namespace

RequestHead::Status RequestHead::add(std::string_view piece) {
  if (status_ != Status::Incomplete) return status_;
  std::size_t searched = bytes_.size() >= 2 ? bytes_.size() - 2 : 0;
  bytes_.append(piece.substr(0, kRedirectHeadLimit + 1 - bytes_.size()));
  std::size_t end = head_end(bytes_, searched);
  if (end != std::string::npos) {
    bytes_.resize(end);
    status_ = Status::Complete;
  } else if (bytes_.size() > kRedirectHeadLimit) {
    status_ = Status::TooLarge;
  }
  return status_;
}

RedirectRequest read_redirect_request(std::string_view head) {
  RedirectRequest request;
  std::string_view method, target;
  if (!split_request_line(head.substr(0, head.find('\n')), method, target) || method != "GET") return request;
  auto mark = target.find('?');
  if (target.substr(0, mark) != "/") return request;
  request.redirect = true;
  if (mark == std::string_view::npos) return request;
  target.remove_prefix(mark + 1);
  read_query(target.substr(0, target.find('?')), request);
  return request;
}

}  // namespace korvanta
