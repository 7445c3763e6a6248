#pragma once
#include <webkit2/webkit2.h>

namespace korvanta {

// Installs the two guards on a web view. Navigation: the page may go only where
// decide_navigation lets it stay; a web or mail address is handed to the default handler, but
// only when the user started the navigation of the page itself (a link the user clicked): a
// page or its content never opens the browser on its own. New windows: never created; the
// address of a request the user started goes to the default handler under the same rule.
void install_navigation_guards(WebKitWebView* view);

// Hands an address to the default handler when external_target_of accepts it; failures pass.
void open_with_shell(const char* uri);

}  // namespace korvanta
