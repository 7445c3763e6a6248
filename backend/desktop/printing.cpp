/*
 * Runs one print operation for a window and reports its outcome through a callback. A
 * heap-allocated PrintRun carries the callback through the operation's signals; either the
 * finished signal or a cancellation frees it and drops the operation's reference.
 */
#include "desktop/printing.hpp"

#include <webkit2/webkit2.h>

#include <memory>

#include "desktop/app_window.hpp"
#include "desktop/gtk_desktop.hpp"

namespace korvanta {
namespace {

struct PrintRun {
  std::function<void(bool)> done;
  bool failed = false;
};

// Only notes the failure: the finished signal follows a failed one too, and the run is reported
// and freed there.
void on_failed(WebKitPrintOperation*, GError*, gpointer data) { static_cast<PrintRun*>(data)->failed = true; }

void on_finished(WebKitPrintOperation* operation, gpointer data) {
  std::unique_ptr<PrintRun> run(static_cast<PrintRun*>(data));
  g_object_unref(operation);
  run->done(!run->failed);
}

// Nothing is printed: the operation is dropped and the caller told.
void cancel(WebKitPrintOperation* operation, PrintRun* run) {
  // Disconnected first, so that no later signal reaches the run freed below.
  g_signal_handlers_disconnect_by_data(operation, run);
  g_object_unref(operation);
  std::unique_ptr<PrintRun> owned(run);
  owned->done(false);
}

// Settings that print to a PDF file without a dialog.
GtkPrintSettings* pdf_settings(const std::string& path) {
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, "Print to File");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  GFile* file = g_file_new_for_path(path.c_str());
  char* uri = g_file_get_uri(file);
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  g_object_unref(file);
  return settings;
}

}  // namespace

void print_page(GtkDesktop& desktop, AppWindow& window, std::function<void(bool)> done) {
  WebKitPrintOperation* operation = webkit_print_operation_new(window.view());
  auto* run = new PrintRun{std::move(done)};
  g_signal_connect(operation, "failed", G_CALLBACK(on_failed), run);
  g_signal_connect(operation, "finished", G_CALLBACK(on_finished), run);

  if (ScriptedDialogs* script = desktop.scripted_dialogs()) {
    Json answer = script->answer({{"kind", "print"}, {"owner", window.label()}});
    if (!answer.is_string()) {
      cancel(operation, run);
      return;
    }
    GtkPrintSettings* settings = pdf_settings(answer.get<std::string>());
    GtkPageSetup* page = gtk_page_setup_new();
    webkit_print_operation_set_print_settings(operation, settings);
    webkit_print_operation_set_page_setup(operation, page);
    // The operation holds its own references to both.
    g_object_unref(settings);
    g_object_unref(page);
    webkit_print_operation_print(operation);
    return;
  }
  // After any other response the run stays alive until the finished signal.
  if (webkit_print_operation_run_dialog(operation, window.window()) == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL)
    cancel(operation, run);
}

}  // namespace korvanta
