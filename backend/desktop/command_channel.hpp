#pragma once
#include <webkit2/webkit2.h>

#include <memory>

#include "shell/command.hpp"

namespace korvanta {

class AppWindow;
class GtkDesktop;

// The isolated script world in which the page channel's handler lives. Only the shell's bridge
// script, injected into the top frame of the program's own pages, runs there; page scripts and
// frames cannot reach the handler.
inline constexpr const char* kShellWorld = "korvanta-shell";
inline constexpr const char* kChannelName = "korvanta";

// Connects the channel of one window: every call carries that window's label, whatever the page
// sends. A call is answered only while the window shows one of the program's own pages.
void connect_command_channel(WebKitUserContentManager* manager, AppWindow& window);

// Runs a program command called by a page: the harness's commands when they are enabled, else
// the command gate; a name that is no command gets the shell's not-found answer.
void run_command_call(GtkDesktop& desktop, AppWindow& window, Invocation call);

// A responder that answers through the page scheme request (event-loop thread on settle).
std::shared_ptr<Responder> scheme_responder(WebKitURISchemeRequest* request);

}  // namespace korvanta
