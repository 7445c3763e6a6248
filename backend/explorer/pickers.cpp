#include "explorer/pickers.hpp"

#include <glib.h>

#include "common/unicode_text.hpp"
#include "common/utf8.hpp"

namespace korvanta {

FileFilter mail_file_filter(const std::optional<std::string>& label) {
  bool named = label && !trim_unicode_white_space(*label).empty();
  return {named ? *label : "E-Mail", {"eml", "mbox", "msg", "pst", "ost", "olm", "zip", "kovault"}};
}

std::optional<std::string> local_path_of(const std::string& entry) {
  if (entry.starts_with('/')) return entry;
  char* local = g_filename_from_uri(entry.c_str(), nullptr, nullptr);
  if (!local) return std::nullopt;
  std::string path = local;
  g_free(local);
  return path;
}

std::optional<std::string> picked_path_text(const std::string& entry) {
  auto path = local_path_of(entry);
  if (!path || !is_valid_utf8(*path)) return std::nullopt;
  return path;
}

}  // namespace korvanta
