#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/json.hpp"

namespace korvanta {

// What is remembered of a window between runs. Sizes and positions are logical pixels.
struct WindowState {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool maximized = false;
  bool visible = true;  // kept in the file only: a window opens shown or hidden as its configuration says
  bool decorated = true;
  bool fullscreen = false;
};

// A screen's rectangle in the same pixels.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Whether enough of the window lies on one screen to be seen and dragged back: at least 64 by 32
// pixels of it (all of a smaller window). A saved state that fails this is not applied.
bool lies_on_a_screen(const WindowState& state, const std::vector<ScreenArea>& screens);

// The states a window-state file's text holds, by label, without those on the deny list; a text or
// record of another shape gives nothing for it.
std::map<std::string, WindowState> window_states_from_text(std::string_view text, const std::set<std::string>& denied);

// The window-state service's file (only a regular file of at most 64 KiB is read): the last state of every window by label, except the labels
// on the deny list, whose state is neither kept nor restored.
class WindowStateStore {
 public:
  WindowStateStore(std::filesystem::path file, std::set<std::string> denied);

  std::optional<WindowState> restore(const std::string& label) const;
  void remember(const std::string& label, const WindowState& state);
  // Writes the file under a temporary name, then moves it into place; failures are passed over.
  void save() const;

 private:
  std::filesystem::path file_;
  std::set<std::string> denied_;
  std::map<std::string, WindowState> states_;
};

}  // namespace korvanta
