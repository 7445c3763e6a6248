#include "shell/app.hpp"
#include "shell/command_lists.hpp"
#include "shell/dispatch.hpp"

namespace korvanta {
namespace {

// Only the window "explorer" may take the pending request; afterwards none is pending.
Json explorer_take_request(CommandContext& ctx) {
  require_caller(ctx, "explorer");
  auto& state = ctx.app().explorer();
  std::lock_guard lock(state.request_mutex);
  auto request = std::exchange(state.pending_request, std::nullopt);
  return request ? std::move(*request) : Json(nullptr);
}

// Only the window "print" may take the pending document, as {html, title}.
Json print_take_document(CommandContext& ctx) {
  require_caller(ctx, "print");
  auto& state = ctx.app().explorer();
  std::lock_guard lock(state.print_mutex);
  auto document = std::exchange(state.pending_print, std::nullopt);
  if (!document) return nullptr;
  return Json{{"html", std::move(document->html)}, {"title", std::move(document->title)}};
}

}  // namespace

CommandList explorer_commands() {
  return {
      {"explorer_take_request", Runs::Sync, explorer_take_request},
      {"print_take_document", Runs::Sync, print_take_document},
  };
}

}  // namespace korvanta
