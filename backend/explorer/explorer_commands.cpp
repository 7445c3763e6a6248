#include "explorer/explorer_commands.hpp"

#include "shell/dispatch.hpp"

namespace korvanta {
namespace {

// Only the window "explorer" may take the pending request; afterwards none is pending.
Json explorer_take_request(CommandContext& ctx, ExplorerState& state) {
  require_caller(ctx, "explorer");
  std::lock_guard lock(state.request_mutex);
  auto request = std::exchange(state.pending_request, std::nullopt);
  return request ? std::move(*request) : Json(nullptr);
}

// Only the window "print" may take the pending document, as {html, title}.
Json print_take_document(CommandContext& ctx, ExplorerState& state) {
  require_caller(ctx, "print");
  std::lock_guard lock(state.print_mutex);
  auto document = std::exchange(state.pending_print, std::nullopt);
  if (!document) return nullptr;
  return Json{{"html", std::move(document->html)}, {"title", std::move(document->title)}};
}

}  // namespace

CommandList explorer_commands(ExplorerState& state) {
  return {
      {"explorer_take_request", Runs::Sync, [&state](CommandContext& ctx) { return explorer_take_request(ctx, state); }},
      {"print_take_document", Runs::Sync, [&state](CommandContext& ctx) { return print_take_document(ctx, state); }},
  };
}

}  // namespace korvanta
