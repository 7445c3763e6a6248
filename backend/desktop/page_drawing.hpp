#pragma once
// How WebKit draws the program's pages: on the GPU where there is one, else on the CPU.

#include <filesystem>
#include <string_view>

namespace korvanta {

/// Whether `dri`, the folder of the system's DRM devices, holds a render node ("renderD…").
bool has_render_node(const std::filesystem::path& dri);

/// Chooses WebKit's drawing before its first web process starts. Without a render node no GPU can
/// draw: WebKit's GPU drawing then runs on a software GL, which compiles its shaders on the page's
/// own thread and draws every frame on the CPU the slow way; its CPU drawing is the faster one there.
/// A choice of the user's own in the environment is kept.
void choose_page_drawing(const std::filesystem::path& dri = "/dev/dri");

/// Whether the window `label` draws without WebKit's compositor: the explorer's, where no render node
/// exists. On a software GL the compositor composes every frame of the whole window on a dozen
/// threads, and while the explorer's list fills (its rows, its status line, its spinner) those take
/// the cores its workers read and index on. The other windows' pages change little and keep it.
bool draws_without_compositor(std::string_view label, const std::filesystem::path& dri = "/dev/dri");

}  // namespace korvanta
