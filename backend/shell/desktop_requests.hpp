#pragma once
#include <optional>
#include <string>
#include <vector>

namespace korvanta {

// A window that shows one of the embedded pages. Sizes are logical pixels.
struct WindowSpec {
  struct Size {
    double width = 0;
    double height = 0;
  };

  std::string label;
  std::string page;  // path in the embedded page table, such as "explorer.html"
  std::string title;
  Size size;
  std::optional<Size> min_size;
  std::optional<Size> max_size;
  bool resizable = true;
  bool visible = true;  // false: built hidden, shown later with show_window
  bool centered = true;
};

// One file-type choice of a file dialog; an extension "*" admits every file.
struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the leading dot
};

// A native open dialog owned by the window `owner`.
struct OpenDialogRequest {
  std::string owner;
  bool folders = false;   // choose folders instead of files
  bool multiple = false;  // several entries may be chosen
  std::string title{};    // empty: the dialog's own title
  std::vector<FileFilter> filters;
  std::optional<std::string> start_folder{};
};

// A native save dialog owned by the window `owner`.
struct SaveDialogRequest {
  std::string owner;
  std::string title;  // empty: the dialog's own title
  std::string proposed_name;
  std::vector<FileFilter> filters;
  std::optional<std::string> start_folder;
};

}  // namespace korvanta
