#pragma once
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/desktop_requests.hpp"

namespace korvanta {

class AppWindow;
class GtkDesktop;

using OpenAnswer = std::optional<std::vector<std::string>>;
using SaveAnswer = std::optional<std::string>;

enum class MessageKind {
  Message,  // one button
  Ask,      // Yes / No
  Confirm,  // OK / Cancel
};

struct MessageRequest {
  std::string owner;  // window label
  MessageKind kind = MessageKind::Message;
  std::string level = "info";  // "info", "warning" or "error"
  std::string title;
  std::string message;
  std::string ok_label;      // empty: the kind's own label
  std::string cancel_label;  // empty: the kind's own label
};

// Native dialogs, modal to their owner window, answered on the event-loop thread through
// `done`. With scripted answers (a harness at start) the script answers instead of the user.
void show_open_dialog(GtkDesktop& desktop, const OpenDialogRequest& request, std::function<void(OpenAnswer)> done);
void show_save_dialog(GtkDesktop& desktop, const SaveDialogRequest& request, std::function<void(SaveAnswer)> done);
void show_message_dialog(GtkDesktop& desktop, const MessageRequest& request, std::function<void(bool)> done);

// The page's alert and confirm become the native message and confirmation dialogs when the
// window may use them; otherwise an alert shows nothing and a confirm answers false.
void handle_script_dialog(GtkDesktop& desktop, AppWindow& window, WebKitScriptDialog* dialog);

}  // namespace korvanta
