/*
 * Sorts addresses into those a window may visit, those for the default handler and those refused.
 * decide_navigation tests for pages that may stay first and asks external_target_of about the
 * rest, so an address is handed over only when a target for it exists.
 */
#include "desktop/navigation_rules.hpp"

#include <glib.h>

#include <memory>

#include "config/shell_open_rule.hpp"
#include "desktop/mail_link.hpp"

namespace korvanta {
namespace {

struct UriDeleter {
  void operator()(GUri* uri) const { g_uri_unref(uri); }
};
using UriHandle = std::unique_ptr<GUri, UriDeleter>;

// GLib needs a terminated string, which a view does not promise. Escapes stay encoded; text that
// does not parse gives a null handle.
UriHandle parse(std::string_view text) {
  std::string copy(text);
  return UriHandle(g_uri_parse(copy.c_str(), G_URI_FLAGS_ENCODED, nullptr));
}

std::string_view component(const char* value) { return value ? std::string_view(value) : std::string_view(); }

// The scheme in lower case; empty when the text has none.
std::string scheme_of(std::string_view uri) {
  std::string copy(uri);
  const char* scheme = g_uri_peek_scheme(copy.c_str());  // interned, in lower case
  return scheme ? scheme : "";
}

}  // namespace

std::optional<std::string> external_target_of(std::string_view uri) {
  if (uri.size() > kShellAddressLimit) return std::nullopt;
  auto scheme = scheme_of(uri);
  if (scheme == "mailto") return mail_link_target(uri);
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
