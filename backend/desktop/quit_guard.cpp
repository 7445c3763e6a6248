/*
 * Holds back the closing of the main window while quitting needs confirming, and falls back to a
 * native dialog when its page cannot ask. The close is refused at once; a later yes in the dialog
 * goes through confirm_quit.
 */
#include "desktop/quit_guard.hpp"

#include "app/app.hpp"
#include "app/quit.hpp"
#include "desktop/app_window.hpp"
#include "desktop/gtk_desktop.hpp"
#include "desktop/native_dialogs.hpp"

namespace korvanta {
namespace {

// Keeps repeated close requests from stacking dialogs; cleared on either answer.
bool native_question_open = false;

void ask_natively(GtkDesktop& desktop) {
  if (native_question_open) return;
  native_question_open = true;
  MessageRequest request;
  request.owner = "main";
  request.kind = MessageKind::Confirm;
  request.level = "warning";
  request.message = "A job is still running or your work is not saved. Quit Korvanta anyway?";
  request.ok_label = "_Quit";
  show_message_dialog(desktop, request, [&desktop](bool quit) {
    native_question_open = false;
    if (!quit) return;
    confirm_quit(desktop.app().quit(), desktop);
  });
}

}  // namespace

bool window_may_close(GtkDesktop& desktop, AppWindow& window) {
  if (window.label() != "main") return true;
  // Read before should_confirm_quit is called, so it describes the earlier request, not this one.
  bool page_cannot_answer = window.web_process_gone || window.quit_request == QuitRequest::Waiting ||
                            window.quit_request == QuitRequest::Undelivered;
  if (!should_confirm_quit(desktop.app())) return true;
  if (page_cannot_answer) ask_natively(desktop);
  return false;
}

void page_stopped_answering(GtkDesktop& desktop, AppWindow& window) {
  if (window.label() == "main" && window.quit_request == QuitRequest::Waiting) ask_natively(desktop);
}

}  // namespace korvanta
