#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvanta {

// Where a file operation of the shell may work: path patterns that begin with a known-folder
// placeholder ("$DOCUMENT/korvanta/**"). A pattern ending in "/**" admits its folder and
// everything below it at any depth; any other pattern admits exactly its path.
struct FileScope {
  std::vector<std::string> allow;
  std::vector<std::string> deny;

  // Whether an absolute path lies in the scope. Paths are compared after resolving links in
  // their existing part, so a link inside the scope cannot lead out of it.
  bool admits(const std::filesystem::path& path) const;
};

// One operation of the shell's services ("dialog:open") and the windows whose pages may call it.
// Only the program's own pages are ever admitted; the desktop layer checks the origin.
struct Permission {
  std::string operation;
  std::vector<std::string> windows;
  const FileScope* scope = nullptr;  // the file scope of a file operation
};

class PermissionTable {
 public:
  explicit PermissionTable(std::vector<Permission> entries) : entries_(std::move(entries)) {}

  // The entry that lets the window call the operation, or null.
  const Permission* find(std::string_view operation, std::string_view label) const;
  const std::vector<Permission>& entries() const { return entries_; }

 private:
  std::vector<Permission> entries_;
};

// Whether `path` is `folder` or lies below it, compared name by name (no links are resolved).
bool is_within_folder(const std::filesystem::path& path, const std::filesystem::path& folder);

// The permissions of the three windows, fixed at build time.
const PermissionTable& built_in_permissions();

// The refusal of a call that no entry allows, and of a path outside its scope.
std::string acl_refusal_text(std::string_view operation);
std::string forbidden_path_text(const std::filesystem::path& path);

}  // namespace korvanta
