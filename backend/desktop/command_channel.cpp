/*
 * Takes calls from page scripts, checks them and passes them to the shell operations or the
 * commands, each with a responder that carries the answer back. A responder can be settled from
 * any thread: an atomic flag lets the first answer through, and the answer itself is posted to the
 * event loop. If a responder is destroyed unanswered, its destructor sends a failure, so the
 * page's call does not stay open.
 */
#include "desktop/command_channel.hpp"

#include <atomic>
#include <functional>

#include "app/app.hpp"
#include "common/failure_codes.hpp"
#include "common/json_call.hpp"
#include "desktop/app_window.hpp"
#include "desktop/command_answer.hpp"
#include "desktop/gtk_desktop.hpp"
#include "desktop/harness_commands.hpp"
#include "desktop/main_thread.hpp"
#include "desktop/navigation_rules.hpp"
#include "desktop/scheme_response.hpp"
#include "desktop/shell_services.hpp"
#include "shell/dispatch.hpp"

namespace korvanta {
namespace {

// Raw bytes on the JSON route arrive as an array of byte values.
Json plain_json(const Json& value) {
  // JSON text has no form for raw bytes, so 0x01 0xff becomes [1,255]. Only a result that is
  // binary as a whole is converted, not binary values nested inside it.
  if (!value.is_binary()) return value;
  Json bytes = Json::array();
  for (auto byte : value.get_binary()) bytes.push_back(byte);
  return bytes;
}

// Settles a page's script call once, from any thread; the answer is given on the event loop.
class ScriptReplyResponder : public Responder {
 public:
  ScriptReplyResponder(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  // Does nothing after a resolve or reject, because settle has already been used up.
  ~ScriptReplyResponder() override { settle([](auto* reply, auto*) { webkit_script_message_reply_return_error_message(reply, "no answer"); }); }

  void resolve(Json result) override {
    // The text is made on the calling thread, the JSC value only inside the posted function. The
    // page receives a string holding JSON, not an object.
    settle([text = json_text(plain_json(result))](WebKitScriptMessageReply* reply, JSCContext* context) {
      JSCValue* value = jsc_value_new_string(context, text.c_str());
      webkit_script_message_reply_return_value(reply, value);
      g_object_unref(value);
    });
  }
  void reject(const std::string& error) override {
    settle([error](WebKitScriptMessageReply* reply, JSCContext*) {
      webkit_script_message_reply_return_error_message(reply, error.c_str());
    });
  }

 private:
  void settle(std::function<void(WebKitScriptMessageReply*, JSCContext*)> answer) {
    // exchange returns the old value, so of two threads answering at once only one sees false and
    // goes on.
    if (settled_.exchange(true)) return;
    // The pointers are captured by value and not through this: the responder may be gone when the
    // function runs, as it is when the destructor posts. The references taken in the constructor
    // are released here.
    post_to_main([reply = reply_, context = context_, answer = std::move(answer)] {
      answer(reply, context);
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  }

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  std::atomic<bool> settled_ = false;
};

class SchemeResponder : public Responder {
 public:
  explicit SchemeResponder(WebKitURISchemeRequest* request)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))) {}
  ~SchemeResponder() override { reject("no answer"); }

  void resolve(Json result) override { settle(answer_of(std::move(result))); }
  void reject(const std::string& error) override { settle(refusal_of(error)); }

 private:
  void settle(CommandAnswer answer) {
    // A late answer, including the destructor's "no answer", still brings a body of its own, which
    // has to be released here.
    if (settled_.exchange(true)) return g_bytes_unref(answer.body);
    post_to_main([request = request_, answer] {
      finish_scheme_request(request, answer.status, answer.type, answer.body);
      g_object_unref(request);
    });
  }

  WebKitURISchemeRequest* request_;
  std::atomic<bool> settled_ = false;
};

// Holds the label and not the window, which is looked up anew for each call; a call that arrives
// after the window has gone finds nothing instead of a stale pointer.
struct ChannelTarget {
  GtkDesktop* desktop;
  std::string label;
};

gboolean on_script_call(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* target = static_cast<ChannelTarget*>(data);
  // Made before the checks, so that each early return can refuse through it. TRUE means that the
  // reply is taken care of, even if it follows later.
  auto responder = std::make_shared<ScriptReplyResponder>(reply, jsc_value_get_context(value));
  AppWindow* window = target->desktop->find(target->label);
  // Checked on every call, because the window can have moved to another page since the channel was
  // connected.
  if (!window || !is_own_page(webkit_web_view_get_uri(window->view()))) {
    responder->reject(std::string(kNotAllowedCode));
    return TRUE;
  }
  Json message;
  if (jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    CallText call = parse_call_text(text);
    g_free(text);
    if (call.refusal) {
      responder->reject(*call.refusal);
      return TRUE;
    }
    message = std::move(call.value);
  }
  // A call that was not a string left the message null and is refused here as well.
  if (!message.is_object() || !message.contains("kind") || !message["kind"].is_string()) {
    responder->reject("invalid call");
    return TRUE;
  }
  // A call without "args" runs with an empty object.
  Json args = message.value("args", Json::object());
  if (message["kind"] == "shell" && message.contains("op") && message["op"].is_string()) {
    run_shell_operation(*target->desktop, *window, message["op"].get<std::string>(), std::move(args), responder);
  } else if (message["kind"] == "command" && message.contains("cmd") && message["cmd"].is_string()) {
    run_command_call(*target->desktop, *window,
                     Invocation{window->label(), message["cmd"].get<std::string>(), std::move(args), responder, nullptr, {}});
  } else {
    responder->reject("invalid call");
  }
  return TRUE;
}

}  // namespace

void connect_command_channel(WebKitUserContentManager* manager, AppWindow& window) {
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kChannelName, kShellWorld);
  // The part after "::" is the signal's detail; it must equal the registered name, or the handler
  // is not called.
  std::string signal = std::string("script-message-with-reply-received::") + kChannelName;
  // The connection owns the target: the destroy function deletes it when the handler is
  // disconnected or the manager ends.
  g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_script_call),
                        new ChannelTarget{&window.desktop(), window.label()},
                        [](gpointer data, GClosure*) { delete static_cast<ChannelTarget*>(data); },
                        GConnectFlags(0));
}

void run_command_call(GtkDesktop& desktop, AppWindow& window, Invocation call) {
  // A harness command that returns true has taken the call; otherwise the call goes on to the
  // gate.
  if (desktop.harness().commands && run_harness_command(desktop, window, call)) return;
  // Both are copied first, since the move below empties the call and a refusal still needs them.
  auto name = call.command;
  auto responder = call.responder;
  if (!desktop.app().gate().dispatch(std::move(call))) responder->reject(command_not_found_text(name));
}

std::shared_ptr<Responder> scheme_responder(WebKitURISchemeRequest* request) {
  return std::make_shared<SchemeResponder>(request);
}

}  // namespace korvanta
