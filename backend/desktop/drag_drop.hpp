#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace korvanta {

class AppWindow;

// Files dragged onto a window are the program's, not the page's: the window reports the drag to
// its page as the event "korvanta://drag-drop" with {type: "enter" | "over" | "leave" | "drop",
// paths, position: {x, y}}; on a drop the paths first join the explorer's allowed roots (on
// "main" and "explorer"). Drags of anything but files go to the page as usual.
void install_drop_handling(AppWindow& window);

// The local paths of a "text/uri-list" text, in order; comments and non-file addresses are left out.
std::vector<std::filesystem::path> paths_from_uri_list(const std::string& text);

}  // namespace korvanta
