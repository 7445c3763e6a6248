#include "config/app_context.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "common/app_paths.hpp"
#include "common/app_version.hpp"
#include "config/shell_open_rule.hpp"
#include "config/window_icon.hpp"

namespace korvanta {
namespace {

[[noreturn]] void not_a_version(const std::string& whole) {
  throw std::invalid_argument("not a semantic version: " + whole);
}

// A number of the version's core: digits without a leading zero.
std::uint64_t version_number(std::string_view text, const std::string& whole) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || (text.size() > 1 && text[0] == '0'))
    not_a_version(whole);
  return value;
}

// The pre-release or the build metadata: identifiers of ASCII letters, digits and "-", joined by ".".
std::string identifiers(std::string_view text, const std::string& whole) {
  bool empty_identifier = true;
  for (char c : text) {
    bool allowed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
    if (c == '.' && !empty_identifier)
      empty_identifier = true;
    else if (allowed)
      empty_identifier = false;
    else
      not_a_version(whole);
  }
  if (empty_identifier) not_a_version(whole);
  return std::string(text);
}

WindowConfig main_window() {
  WindowConfig w;
  w.label = "main";
  w.create_at_start = false;
  w.page = "index.html";
  w.title = "Korvanta";
  w.size = {900, 640};
  w.min_size = WindowConfig::Size{760, 540};
  w.max_size = WindowConfig::Size{1200, 900};
  return w;
}

}  // namespace

SemanticVersion parse_semantic_version(const std::string& text) {
  std::string_view rest(text);
  std::string_view core = rest.substr(0, rest.find_first_of("-+"));
  rest.remove_prefix(core.size());
  SemanticVersion version;
  std::uint64_t* numbers[] = {&version.major, &version.minor, &version.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    auto dot = i < 2 ? core.find('.') : core.size();
    if (dot == std::string_view::npos) not_a_version(text);
    *numbers[i] = version_number(core.substr(0, dot), text);
    core.remove_prefix(std::min(dot + 1, core.size()));
  }
  if (!core.empty()) not_a_version(text);
  if (rest.starts_with('-')) {
    auto plus = rest.find('+');
    version.pre_release = identifiers(rest.substr(1, plus == std::string_view::npos ? plus : plus - 1), text);
    rest.remove_prefix(plus == std::string_view::npos ? rest.size() : plus);
  }
  if (rest.starts_with('+')) version.build = identifiers(rest.substr(1), text);
  return version;
}

const WindowConfig* AppContext::window(const std::string& label) const {
  for (const auto& w : windows)
    if (w.label == label) return &w;
  return nullptr;
}

bool AppContext::may_open_with_shell(const std::string& address) const { return matches_shell_open_rule(address); }

AppContext build_app_context(EmbeddedAssets assets) {
  AppContext context;
  context.product_name = "Korvanta";
  context.version_text = std::string(kAppVersion);
  context.version = parse_semantic_version(context.version_text);
  context.identifier = kAppIdentifier;
  context.description = "Back up, archive, or migrate email safely";
  context.windows = {main_window()};
  context.security_policy = built_in_content_security_policy();
  context.default_icon = default_window_icon();
  context.permissions = &built_in_permissions();
  context.assets = std::move(assets);
  return context;
}

}  // namespace korvanta
