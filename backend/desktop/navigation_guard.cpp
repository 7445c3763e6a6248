#include "desktop/navigation_guard.hpp"

#include <stdexcept>

#include "common/default_handler.hpp"
#include "common/tasks.hpp"
#include "desktop/navigation_rules.hpp"

namespace korvanta {
namespace {

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  bool by_user = webkit_navigation_action_is_user_gesture(action);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    if (by_user) open_with_shell(uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Frames cannot be navigated to outside addresses at all (the policy's frame-src admits only
  // the program's pages and blob:), so an outside address here is the page's own navigation.
  switch (decide_navigation(uri ? uri : "")) {
    case NavigationDecision::Stay:
      webkit_policy_decision_use(decision);
      break;
    case NavigationDecision::HandToShell:
      if (by_user) open_with_shell(uri);
      webkit_policy_decision_ignore(decision);
      break;
    case NavigationDecision::Refuse:
      webkit_policy_decision_ignore(decision);
      break;
  }
  return TRUE;
}

GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

}  // namespace

void open_with_shell(const char* uri) {
  auto target = external_target_of(uri ? uri : "");
  if (!target) return;
  // The handler is started off the event loop, which is not held up by it; the task holds its
  // own copy of the address and ends with the handler's start.
  start_detached([target = *target] {
    try {
      open_with_default_handler(target);
    } catch (const std::runtime_error&) {
      // No handler could take the address: nothing opens, as a refused navigation does.
    }
  });
}

void install_navigation_guards(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(on_create), nullptr);
}

}  // namespace korvanta
