#include "desktop/window_state.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

namespace korvanta {
namespace {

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

WindowStateStore::WindowStateStore(std::filesystem::path file, std::set<std::string> denied)
    : file_(std::move(file)), denied_(std::move(denied)) {
  std::ifstream in(file_);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  Json all = Json::parse(text.str(), nullptr, false);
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
