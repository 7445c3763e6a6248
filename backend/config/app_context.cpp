#include "config/app_context.hpp"

#include <charconv>
#include <regex>
#include <stdexcept>

#include "common/app_paths.hpp"
#include "common/app_version.hpp"
#include "config/window_icon.hpp"

namespace korvanta {
namespace {

std::uint64_t version_number(const std::string& text, const std::string& whole) {
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || (text.size() > 1 && text[0] == '0'))
    throw std::invalid_argument("not a semantic version: " + whole);
  return value;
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
  static const std::regex kForm(
      R"(^(0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)(?:-([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?(?:\+([0-9A-Za-z-]+(?:\.[0-9A-Za-z-]+)*))?$)");
  std::smatch m;
  if (!std::regex_match(text, m, kForm)) throw std::invalid_argument("not a semantic version: " + text);
  return {version_number(m[1], text), version_number(m[2], text), version_number(m[3], text), m[4], m[5]};
}

const WindowConfig* AppContext::window(const std::string& label) const {
  for (const auto& w : windows)
    if (w.label == label) return &w;
  return nullptr;
}

bool AppContext::may_open_with_shell(const std::string& address) const {
  return std::regex_match(address, std::regex(shell_open_pattern));
}

AppContext build_app_context(EmbeddedAssets assets) {
  AppContext context;
  context.product_name = "Korvanta";
  context.version_text = std::string(kAppVersion);
  context.version = parse_semantic_version(context.version_text);
  context.identifier = kAppIdentifier;
  context.description = "Back up, archive, or migrate email safely";
  context.windows = {main_window()};
  context.security_policy = built_in_content_security_policy();
  context.shell_open_pattern = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";
  context.default_icon = default_window_icon();
  context.permissions = &built_in_permissions();
  context.assets = std::move(assets);
  return context;
}

}  // namespace korvanta
