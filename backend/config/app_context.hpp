#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/content_security_policy.hpp"
#include "config/embedded_assets.hpp"
#include "config/permissions.hpp"

namespace korvanta {

// A semantic version: major.minor.patch, an optional pre-release after "-" and optional build
// metadata after "+".
struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre_release;
  std::string build;
};

// Throws std::invalid_argument when the text is no semantic version.
SemanticVersion parse_semantic_version(const std::string& text);

// A window configured ahead of time. Sizes are logical pixels; a setting that is not here keeps
// the desktop's default.
struct WindowConfig {
  struct Size {
    double width = 0;
    double height = 0;
  };

  std::string label;
  bool create_at_start = false;  // false: the setup step creates it
  std::string page;              // entry document of the embedded table
  std::string title;
  Size size;
  std::optional<Size> min_size;
  std::optional<Size> max_size;
  bool centered = true;
  bool drops_reported = true;  // files dropped on the window reach the program
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool fullscreen = false;
  bool focused = true;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool always_on_top = false;
  bool skip_taskbar = false;
  bool zoom_hotkeys = false;
  bool developer_tools = false;
  bool javascript = true;
  bool private_browsing = false;
};

// The built-in configuration: built once at start and read-only afterwards.
struct AppContext {
  std::string product_name;
  SemanticVersion version;
  std::string version_text;
  std::string identifier;
  std::string description;
  std::vector<WindowConfig> windows;
  ContentSecurityPolicy security_policy;
  bool freeze_prototype = false;
  // The default window icon: 32 × 32 pixels, RGBA, rows from the top.
  std::vector<std::uint8_t> default_icon;
  static constexpr int kIconSize = 32;
  const PermissionTable* permissions = nullptr;
  EmbeddedAssets assets;

  const WindowConfig* window(const std::string& label) const;
  // Whether the shell-open rule (config/shell_open_rule.hpp) lets this address go to the default handler.
  bool may_open_with_shell(const std::string& address) const;
};

// Builds the configuration around the embedded pages.
AppContext build_app_context(EmbeddedAssets assets);

}  // namespace korvanta
