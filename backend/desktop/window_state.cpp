#include "desktop/window_state.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "common/file_io.hpp"

namespace korvanta {
namespace {

constexpr std::uintmax_t kMaxStateFile = 64 * 1024;
constexpr int kVisibleWidth = 64;
constexpr int kVisibleHeight = 32;

// The length two ranges [a, a + a_length) and [b, b + b_length) share, in 64 bits against overflow.
long long overlap(long long a, long long a_length, long long b, long long b_length) {
  return std::max(0LL, std::min(a + a_length, b + b_length) - std::max(a, b));
}

// The file's text when it is a regular file of a sane size: a pipe or a device in its place must
// not hold the start up.
std::optional<std::string> state_file_text(const std::filesystem::path& file) {
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (ec || status.type() != std::filesystem::file_type::regular) return std::nullopt;
  if (std::filesystem::file_size(file, ec) > kMaxStateFile || ec) return std::nullopt;
  return read_file(file);
}

std::optional<WindowState> state_from(const Json& record) {
  if (!record.is_object()) return std::nullopt;
  try {
    WindowState s;
    s.x = record.at("x").get<int>();
    s.y = record.at("y").get<int>();
    s.width = record.at("width").get<int>();
    s.height = record.at("height").get<int>();
    s.maximized = record.at("maximized").get<bool>();
    s.visible = record.at("visible").get<bool>();
    s.decorated = record.at("decorated").get<bool>();
    s.fullscreen = record.at("fullscreen").get<bool>();
    if (s.width <= 0 || s.height <= 0) return std::nullopt;
    return s;
  } catch (const Json::exception&) {
    return std::nullopt;  // a record of another shape is not restored
  }
}

Json record_of(const WindowState& s) {
  return {{"x", s.x},           {"y", s.y},           {"width", s.width},         {"height", s.height},
          {"maximized", s.maximized}, {"visible", s.visible}, {"decorated", s.decorated}, {"fullscreen", s.fullscreen}};
}

}  // namespace

bool lies_on_a_screen(const WindowState& state, const std::vector<ScreenArea>& screens) {
  return std::any_of(screens.begin(), screens.end(), [&](const ScreenArea& screen) {
    return overlap(state.x, state.width, screen.x, screen.width) >= std::min(state.width, kVisibleWidth) &&
           overlap(state.y, state.height, screen.y, screen.height) >= std::min(state.height, kVisibleHeight);
  });
}

WindowStateStore::WindowStateStore(std::filesystem::path file, std::set<std::string> denied)
    : file_(std::move(file)), denied_(std::move(denied)) {
  auto text = state_file_text(file_);
  if (!text) return;
  Json all = Json::parse(*text, nullptr, false);
  if (!all.is_object()) return;
  for (const auto& [label, record] : all.items())
    if (auto state = state_from(record); state && !denied_.contains(label)) states_[label] = *state;
}

std::optional<WindowState> WindowStateStore::restore(const std::string& label) const {
  auto it = states_.find(label);
  if (it == states_.end()) return std::nullopt;
  return it->second;
}

void WindowStateStore::remember(const std::string& label, const WindowState& state) {
  if (!denied_.contains(label)) states_[label] = state;
}

void WindowStateStore::save() const {
  Json all = Json::object();
  for (const auto& [label, state] : states_) all[label] = record_of(state);
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  auto temporary = file_;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << all.dump(2) << '\n';
    if (!out) return;
  }
  std::filesystem::rename(temporary, file_, ec);
}

}  // namespace korvanta
