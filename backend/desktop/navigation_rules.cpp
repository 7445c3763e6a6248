#include "desktop/navigation_rules.hpp"

#include <glib.h>

#include <memory>

#include "common/hex.hpp"

namespace korvanta {
namespace {

struct UriDeleter {
  void operator()(GUri* uri) const { g_uri_unref(uri); }
};
using UriHandle = std::unique_ptr<GUri, UriDeleter>;

UriHandle parse(std::string_view text) {
  std::string copy(text);
  return UriHandle(g_uri_parse(copy.c_str(), G_URI_FLAGS_ENCODED, nullptr));
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Percent escapes decoded; a "%" without two hexadecimal digits, or bytes that are not UTF-8,
// give nothing. A plus sign stays a plus sign.
std::optional<std::string> percent_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    int high = i + 1 < text.size() ? hex_digit_value(text[i + 1]) : -1;
    int low = i + 2 < text.size() ? hex_digit_value(text[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (!g_utf8_validate(out.data(), static_cast<gssize>(out.size()), nullptr)) return std::nullopt;
  return out;
}

std::string_view component(const char* value) { return value ? std::string_view(value) : std::string_view(); }

// The scheme in lower case; empty when the text has none.
std::string scheme_of(std::string_view uri) {
  std::string copy(uri);
  const char* scheme = g_uri_peek_scheme(copy.c_str());  // interned, in lower case
  return scheme ? scheme : "";
}

// A mail address rebuilt from its recipients and the fields that may be handed on; the query
// and the recipients are taken as written.
std::string mail_target(std::string_view uri) {
  std::string_view rest = uri.substr(uri.find(':') + 1);
  rest = rest.substr(0, rest.find('#'));
  auto question = rest.find('?');
  std::string target = "mailto:" + std::string(rest.substr(0, question));
  std::string_view query = question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
  char separator = '?';
  std::size_t start = 0;
  while (true) {
    auto end = query.find('&', start);
    auto piece = query.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (is_kept_mailto_field(piece)) {
      target += separator;
      target += piece;
      separator = '&';
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return target;
}
}  // namespace

bool is_kept_mailto_field(std::string_view piece) {
  auto key = percent_decoded(piece.substr(0, piece.find('=')));
  if (!key) return false;
  auto name = lower(*key);
  return name == "subject" || name == "body" || name == "cc" || name == "bcc";
}

std::optional<std::string> external_target_of(std::string_view uri) {
  auto scheme = scheme_of(uri);
  if (scheme == "mailto") return mail_target(uri);
  if (scheme != "http" && scheme != "https") return std::nullopt;
  auto parsed = parse(uri);
  if (!parsed || component(g_uri_get_host(parsed.get())).empty()) return std::nullopt;
  return std::string(uri);
}

bool is_own_page(std::string_view uri) {
  auto parsed = parse(uri);
  if (!parsed) return false;
  return scheme_of(uri) == kPageScheme &&
         component(g_uri_get_host(parsed.get())) == kPageHost && g_uri_get_port(parsed.get()) == -1;
}

NavigationDecision decide_navigation(std::string_view uri) {
  auto scheme = scheme_of(uri);
  if (scheme == "blob" || scheme == "about" || is_own_page(uri)) return NavigationDecision::Stay;
  return external_target_of(uri) ? NavigationDecision::HandToShell : NavigationDecision::Refuse;
}

}  // namespace korvanta
