#include "migration/sidecar_environment.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

extern char** environ;

namespace korvanta {
namespace {

// Variables that would make the bundled interpreter load modules or options from elsewhere.
constexpr std::array<std::string_view, 6> kPerlVariables = {"PERL5LIB",            "PERLLIB",     "PERL5OPT",
                                                            "PERL_LOCAL_LIB_ROOT", "PERL_MB_OPT", "PERL_MM_OPT"};

std::string_view name_of(std::string_view entry) { return entry.substr(0, entry.find('=')); }

bool set_by(const PasswordEnv& env, std::string_view name) {
  return std::any_of(env.begin(), env.end(), [&](const auto& pair) { return pair.first == name; });
}

bool removed(std::string_view name, const PasswordEnv& env) {
  return std::find(kPerlVariables.begin(), kPerlVariables.end(), name) != kPerlVariables.end() || set_by(env, name);
}

// The PATH that puts the program's folder first; none for a bare program name.
std::optional<std::string> path_for(std::string_view program, const std::optional<std::string_view>& inherited) {
  std::string folder = std::filesystem::path(program).parent_path().string();
  if (folder.empty()) return std::nullopt;
  if (inherited && !inherited->empty()) folder.append(":").append(*inherited);
  return folder;
}

}  // namespace

std::vector<std::string> sidecar_environment(const std::vector<std::string>& inherited, std::string_view program,
                                             const PasswordEnv& env) {
  std::optional<std::string_view> inherited_path;
  for (std::string_view entry : inherited)
    if (name_of(entry) == "PATH") inherited_path = entry.substr(5);
  auto path = path_for(program, inherited_path);
  std::vector<std::string> result;
  for (const auto& entry : inherited) {
    std::string_view name = name_of(entry);
    if (removed(name, env)) continue;
    result.push_back(path && name == "PATH" ? "PATH=" + *path : entry);
  }
  if (path && !inherited_path) result.push_back("PATH=" + *path);
  for (const auto& [name, value] : env) result.push_back(name + "=" + value);
  return result;
}

std::vector<std::string> own_environment() {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) entries.emplace_back(*e);
  return entries;
}

}  // namespace korvanta
