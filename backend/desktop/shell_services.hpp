#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "common/json.hpp"
#include "shell/command.hpp"

namespace korvanta {

class AppWindow;
class GtkDesktop;

// Runs an operation of the shell's own services for a page (dialogs, files, clipboard, default
// handler, events, the window and its web view). The calling window must be allowed the
// operation by the permission table ("Command … not allowed by ACL" otherwise); file operations
// must stay inside their scope or a path the user picked in a dialog ("forbidden path: …").
void run_shell_operation(GtkDesktop& desktop, AppWindow& window, const std::string& operation, Json args,
                         std::shared_ptr<Responder> responder);

// Event names are made of letters, digits, "-", "/", ":" and "_".
bool is_valid_event_name(std::string_view name);

}  // namespace korvanta
