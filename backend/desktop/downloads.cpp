#include "desktop/downloads.hpp"

#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>

#include "desktop/download_names.hpp"
#include "desktop/gtk_desktop.hpp"

namespace korvanta {
namespace {

std::filesystem::path downloads_folder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (folder != nullptr && *folder != '\0') return folder;
  return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

constexpr const char* kClaimedFile = "korvanta-claimed-file";

// A download that fails leaves no empty placeholder behind; a file it already filled stays.
void on_failed(WebKitDownload* download, GError*, gpointer) {
  auto* claimed = static_cast<const char*>(g_object_get_data(G_OBJECT(download), kClaimedFile));
  std::error_code ignored;
  if (claimed != nullptr && std::filesystem::file_size(claimed, ignored) == 0) std::filesystem::remove(claimed, ignored);
}

gboolean on_decide_destination(WebKitDownload* download, gchar* suggested, gpointer) {
  std::filesystem::path target;
  try {
    target = claim_download_file(downloads_folder(), suggested != nullptr ? suggested : "");
  } catch (const std::filesystem::filesystem_error& error) {
    g_warning("A download has no place: %s", error.what());
    webkit_download_cancel(download);
    return TRUE;
  }
  gchar* uri = g_filename_to_uri(target.c_str(), nullptr, nullptr);
  // The claimed file is the empty placeholder made for this download, so replacing it replaces nothing.
  webkit_download_set_allow_overwrite(download, TRUE);
  webkit_download_set_destination(download, uri);
  g_free(uri);
  g_object_set_data_full(G_OBJECT(download), kClaimedFile, g_strdup(target.c_str()), g_free);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
  return TRUE;
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
}

}  // namespace

void save_downloads_in_downloads_folder(GtkDesktop& desktop) {
  g_signal_connect(desktop.web_context(), "download-started", G_CALLBACK(on_download_started), nullptr);
}

}  // namespace korvanta
