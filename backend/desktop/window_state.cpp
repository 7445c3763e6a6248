#include "desktop/window_state.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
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
// not hold the start up, and the shared reader refuses both without opening them blocking.
std::optional<std::string> state_file_text(const std::filesystem::path& file) {
  return read_file(file, {.max_bytes = kMaxStateFile});
}

// A member that is a whole number within int's range; none for anything else (a fraction, 1e20).
std::optional<int> int_member(const Json& record, const char* key) {
  auto it = record.find(key);
  if (it == record.end() || !it->is_number_integer()) return std::nullopt;
  if (it->is_number_unsigned()) {
    auto n = it->get<std::uint64_t>();
    return n <= INT_MAX ? std::optional<int>(static_cast<int>(n)) : std::nullopt;
  }
  auto n = it->get<std::int64_t>();
  return n >= INT_MIN && n <= INT_MAX ? std::optional<int>(static_cast<int>(n)) : std::nullopt;
}

std::optional<WindowState> state_from(const Json& record) {
  if (!record.is_object()) return std::nullopt;
  auto x = int_member(record, "x"), y = int_member(record, "y");
  auto width = int_member(record, "width"), height = int_member(record, "height");
  if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  try {
    WindowState s{*x, *y, *width, *height};
    s.maximized = record.at("maximized").get<bool>();
    s.visible = record.at("visible").get<bool>();
    s.decorated = record.at("decorated").get<bool>();
    s.fullscreen = record.at("fullscreen").get<bool>();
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

std::map<std::string, WindowState> window_states_from_text(std::string_view text, const std::set<std::string>& denied) {
  std::map<std::string, WindowState> states;
  Json all = Json::parse(text, nullptr, false);
  if (!all.is_object()) return states;
  for (const auto& [label, record] : all.items())
    if (auto state = state_from(record); state && !denied.contains(label)) states[label] = *state;
  return states;
}

WindowStateStore::WindowStateStore(std::filesystem::path file, std::set<std::string> denied)
    : file_(std::move(file)), denied_(std::move(denied)) {
  if (auto text = state_file_text(file_)) states_ = window_states_from_text(*text, denied_);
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
