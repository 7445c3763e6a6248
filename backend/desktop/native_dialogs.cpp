/*
 * Shows GTK file and message dialogs without blocking: a show function returns once the dialog is
 * up, and the answer comes later through `done`. A run record on the heap carries `done` to the
 * response handler, which takes ownership of it, lets go of the dialog and then calls `done`. When
 * the desktop has scripted answers, no dialog is built; the script is asked at once and its answer
 * is posted to the event loop. Alerts and confirms of a page become message requests and take the
 * same path.
 */
#include "desktop/native_dialogs.hpp"

#include <gtk/gtk.h>

#include <memory>

#include "desktop/app_window.hpp"
#include "desktop/gtk_desktop.hpp"
#include "desktop/main_thread.hpp"

namespace korvanta {
namespace {

// A label that names no window gives null, which GTK takes as a dialog without a parent.
GtkWindow* owner_of(GtkDesktop& desktop, const std::string& label) {
  AppWindow* window = desktop.find(label);
  return window ? window->window() : nullptr;
}

// A glob that matches the extension in any letter case: "eml" becomes "*.[eE][mM][lL]".
std::string extension_pattern(const std::string& extension) {
  // Without this case "*" would become "*.*", which misses names that have no dot.
  if (extension == "*") return "*";
  std::string pattern = "*.";
  for (char c : extension) {
    char lower = g_ascii_tolower(c), upper = g_ascii_toupper(c);
    // Digits and other characters without two ASCII cases stand as they are: "mp3" becomes
    // "*.[mM][pP]3".
    if (lower == upper) {
      pattern += c;
    } else {
      pattern += '[';
      pattern += lower;
      pattern += upper;
      pattern += ']';
    }
  }
  return pattern;
}

// The chooser takes ownership of a filter added to it, so none is released here.
void add_filters(GtkFileChooser* chooser, const std::vector<FileFilter>& filters) {
  for (const auto& f : filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const auto& extension : f.extensions) gtk_file_filter_add_pattern(filter, extension_pattern(extension).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
}

// A chosen entry as a path, or as its address when it is no local file.
std::string entry_text(GFile* file) {
  // GIO returns null for a file without a local path. Both calls return a newly allocated string,
  // so the one g_free below serves either.
  char* path = g_file_get_path(file);
  if (!path) path = g_file_get_uri(file);
  std::string text = path ? path : "";
  g_free(path);
  return text;
}

// Made by a show function and deleted by the response handler. `dialog` is the creator's own
// reference: a native chooser is no widget and lives until that reference is dropped.
template <class Answer>
struct FileDialogRun {
  GtkFileChooserNative* dialog;
  std::function<void(Answer)> done;
};

// An empty title and the two null button labels leave the choice of text to GTK. The caller
// receives the reference and must release it.
GtkFileChooserNative* new_file_dialog(GtkDesktop& desktop, const std::string& owner, const std::string& title,
                                      GtkFileChooserAction action) {
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(title.empty() ? nullptr : title.c_str(), owner_of(desktop, owner), action, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  return dialog;
}

// The unique_ptr deletes the record on return, so this handler may run only once for a dialog. Any
// response but ACCEPT leaves the answer empty, which means cancelled.
void on_open_response(GtkNativeDialog*, gint response, gpointer data) {
  std::unique_ptr<FileDialogRun<OpenAnswer>> run(static_cast<FileDialogRun<OpenAnswer>*>(data));
  OpenAnswer answer;
  if (response == GTK_RESPONSE_ACCEPT) {
    // Makes the answer a list, even before an entry is added, so that an accepted dialog differs
    // from a cancelled one.
    answer.emplace();
    GSList* files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(run->dialog));
    for (GSList* f = files; f; f = f->next) answer->push_back(entry_text(G_FILE(f->data)));
    // The caller owns both the list and the files in it.
    g_slist_free_full(files, g_object_unref);
  }
  // The files are read before this, since the chooser goes away with its last reference. The
  // record itself lives on until `done` has returned.
  g_object_unref(run->dialog);
  run->done(std::move(answer));
}

// Works as on_open_response does, but for one file: an accepted dialog that yields no file also
// counts as no answer.
void on_save_response(GtkNativeDialog*, gint response, gpointer data) {
  std::unique_ptr<FileDialogRun<SaveAnswer>> run(static_cast<FileDialogRun<SaveAnswer>*>(data));
  SaveAnswer answer;
  if (response == GTK_RESPONSE_ACCEPT) {
    GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(run->dialog));
    if (file) {
      answer = entry_text(file);
      g_object_unref(file);
    }
  }
  g_object_unref(run->dialog);
  run->done(std::move(answer));
}

// Holds no dialog, because the response signal passes the widget and the handler destroys it.
struct MessageRun {
  std::function<void(bool)> done;
};

// Message and Confirm answer with OK, Ask with YES; anything else is false, including the delete
// event GTK sends when the dialog's window is closed.
void on_message_response(GtkDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<MessageRun> run(static_cast<MessageRun*>(data));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  run->done(response == GTK_RESPONSE_YES || response == GTK_RESPONSE_OK || response == GTK_RESPONSE_ACCEPT);
}

// The names are indexed by the value of MessageKind, so they must keep its order: Ask is 1 and
// gives "ask". A new kind needs its name at the same place.
Json message_record(const MessageRequest& request) {
  static constexpr const char* kKinds[] = {"message", "ask", "confirm"};
  return {{"kind", kKinds[static_cast<int>(request.kind)]}, {"owner", request.owner}, {"level", request.level},
          {"title", request.title}, {"message", request.message}};
}

// A level other than "warning" and "error" shows as information.
GtkMessageType message_type(const std::string& level) {
  if (level == "warning") return GTK_MESSAGE_WARNING;
  if (level == "error") return GTK_MESSAGE_ERROR;
  return GTK_MESSAGE_INFO;
}

// The response codes must match those on_message_response counts as yes. The underscore in a label
// marks the key that follows it as the mnemonic. Message ignores the cancel label.
void add_message_buttons(GtkDialog* dialog, const MessageRequest& request) {
  // The pointer returned points into the request, which outlives the calls below.
  auto label = [](const std::string& chosen, const char* fallback) { return chosen.empty() ? fallback : chosen.c_str(); };
  switch (request.kind) {
    case MessageKind::Message:
      gtk_dialog_add_button(dialog, label(request.ok_label, "_OK"), GTK_RESPONSE_OK);
      break;
    case MessageKind::Ask:
      gtk_dialog_add_button(dialog, label(request.cancel_label, "_No"), GTK_RESPONSE_NO);
      gtk_dialog_add_button(dialog, label(request.ok_label, "_Yes"), GTK_RESPONSE_YES);
      break;
    case MessageKind::Confirm:
      gtk_dialog_add_button(dialog, label(request.cancel_label, "_Cancel"), GTK_RESPONSE_CANCEL);
      gtk_dialog_add_button(dialog, label(request.ok_label, "_OK"), GTK_RESPONSE_OK);
      break;
  }
}


}  // namespace

// `request` is read only before this returns, also in the scripted case, where the answer is
// worked out while the lambda is made. Only `done` and the answer have to live longer.
void show_open_dialog(GtkDesktop& desktop, const OpenDialogRequest& request, std::function<void(OpenAnswer)> done) {
  if (ScriptedDialogs* script = desktop.scripted_dialogs()) {
    post_to_main([done, answer = open_dialog_answer(script->answer(dialog_record(request)))] { done(answer); });
    return;
  }
  auto* dialog = new_file_dialog(desktop, request.owner, request.title,
                                 request.folders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, request.multiple);
  add_filters(chooser, request.filters);
  if (request.start_folder) gtk_file_chooser_set_current_folder(chooser, request.start_folder->c_str());
  auto* run = new FileDialogRun<OpenAnswer>{dialog, std::move(done)};
  // Connected before the dialog is shown, so no response can come before its handler.
  g_signal_connect(dialog, "response", G_CALLBACK(on_open_response), run);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void show_save_dialog(GtkDesktop& desktop, const SaveDialogRequest& request, std::function<void(SaveAnswer)> done) {
  if (ScriptedDialogs* script = desktop.scripted_dialogs()) {
    post_to_main([done, answer = save_dialog_answer(script->answer(dialog_record(request)))] { done(answer); });
    return;
  }
  auto* dialog = new_file_dialog(desktop, request.owner, request.title, GTK_FILE_CHOOSER_ACTION_SAVE);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  // The dialog asks the user before it accepts the name of an existing file.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  add_filters(chooser, request.filters);
  if (request.start_folder) gtk_file_chooser_set_current_folder(chooser, request.start_folder->c_str());
  // The proposed name need not belong to an existing file.
  if (!request.proposed_name.empty()) gtk_file_chooser_set_current_name(chooser, request.proposed_name.c_str());
  auto* run = new FileDialogRun<SaveAnswer>{dialog, std::move(done)};
  g_signal_connect(dialog, "response", G_CALLBACK(on_save_response), run);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void show_message_dialog(GtkDesktop& desktop, const MessageRequest& request, std::function<void(bool)> done) {
  if (ScriptedDialogs* script = desktop.scripted_dialogs()) {
    Json answer = script->answer(message_record(request));
    // A scripted Message counts as acknowledged whatever the script says. Ask and Confirm need a
    // JSON true: false, null or the string "true" all give no.
    post_to_main([done, yes = request.kind == MessageKind::Message || (answer.is_boolean() && answer.get<bool>())] { done(yes); });
    return;
  }
  // The message goes in through "%s" because GTK reads this argument as a format; a "%" in a
  // page's text would otherwise be taken as a conversion. The buttons are added separately, so GTK
  // adds none.
  GtkWidget* dialog = gtk_message_dialog_new(owner_of(desktop, request.owner),
                                             GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                             message_type(request.level), GTK_BUTTONS_NONE, "%s", request.message.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), request.title.empty() ? desktop.context().product_name.c_str() : request.title.c_str());
  add_message_buttons(GTK_DIALOG(dialog), request);
  g_signal_connect(dialog, "response", G_CALLBACK(on_message_response), new MessageRun{std::move(done)});
  gtk_widget_show(dialog);
}

// Leaving a page is confirmed at once, without asking the user. A prompt is never shown, and an
// alert or confirm needs the window's permission for the matching dialog operation.
void handle_script_dialog(GtkDesktop& desktop, AppWindow& window, WebKitScriptDialog* dialog) {
  auto type = webkit_script_dialog_get_dialog_type(dialog);
  if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
    return;
  }
  bool confirm = type == WEBKIT_SCRIPT_DIALOG_CONFIRM;
  const char* operation = confirm ? "dialog:confirm" : "dialog:message";
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT || !desktop.context().permissions->find(operation, window.label())) {
    if (confirm) webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
    return;
  }
  MessageRequest request;
  request.owner = window.label();
  request.kind = confirm ? MessageKind::Confirm : MessageKind::Message;
  request.message = webkit_script_dialog_get_message(dialog);
  // WebKit would end the script dialog when its signal handler returns; this reference keeps it
  // open, and the page waiting, until the answer comes.
  webkit_script_dialog_ref(dialog);
  show_message_dialog(desktop, request, [dialog, confirm](bool yes) {
    // The answer must be set before the close, which lets the page's script go on. An alert has no
    // answer, so `yes` is not used for it.
    if (confirm) webkit_script_dialog_confirm_set_confirmed(dialog, yes);
    webkit_script_dialog_close(dialog);
    webkit_script_dialog_unref(dialog);
  });
}

}  // namespace korvanta
