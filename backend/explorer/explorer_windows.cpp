#include "explorer/explorer_windows.hpp"

#include "common/unicode_text.hpp"

namespace korvanta {
namespace {

// Sets the title of an open window and brings it forward.
void bring_forward(DesktopPort& desktop, const std::string& label, const std::string& title) {
  desktop.set_window_title(label, title);
  desktop.unminimize_window(label);
  desktop.show_window(label);
  desktop.focus_window(label);
}

void emit_to_window(DesktopPort& desktop, const std::string& label, const std::string& event) {
  desktop.emit_to(label, event, nullptr);
}

}  // namespace

std::string window_title(const std::string& title) {
  return trim_unicode_white_space(title).empty() ? "Korvanta" : title;
}

namespace {

WindowSpec page_window_spec(const char* label, const char* page, const std::string& title, double width, double height) {
  WindowSpec spec;
  spec.label = label;
  spec.page = page;
  spec.title = window_title(title);
  spec.size = {width, height};
  return spec;
}

}  // namespace

WindowSpec explorer_window_spec(const std::string& title) {
  WindowSpec spec = page_window_spec("explorer", "explorer.html", title, 1200, 800);
  spec.min_size = WindowSpec::Size{900, 600};
  spec.visible = false;
  return spec;
}

WindowSpec print_window_spec(const std::string& title) { return page_window_spec("print", "print.html", title, 900, 700); }

void store_pending_request(ExplorerState& state, std::optional<Json> request) {
  std::lock_guard lock(state.request_mutex);
  state.pending_request = std::move(request);
}

namespace {

// With the window lock held: brings the window forward, announcing the slot's request, or builds it.
bool show_explorer_window(DesktopPort& desktop, const WindowSpec& spec, bool announce) {
  if (desktop.has_window(spec.label)) {
    bring_forward(desktop, spec.label, spec.title);
    if (announce) emit_to_window(desktop, spec.label, "explorer-request");
    return true;
  }
  if (!desktop.build_window(spec)) return false;
  desktop.run_on_main([&desktop, label = spec.label] {
    desktop.show_window(label);
    desktop.focus_window(label);
  });
  return true;
}

}  // namespace

Expected<void> open_explorer(ExplorerState& state, DesktopPort& desktop, const std::string& title,
                             std::optional<Json> request) {
  std::lock_guard window_lock(state.explorer_window_lock);
  WindowSpec spec = explorer_window_spec(title);
  const bool existing = desktop.has_window(spec.label);
  const bool announce = request.has_value();
  if (request || !existing) store_pending_request(state, std::move(request));
  if (!show_explorer_window(desktop, spec, announce)) {
    store_pending_request(state, std::nullopt);
    return Failure(FailureKind::WindowFailed);
  }
  return {};
}

Json take_pending_request(ExplorerState& state, DesktopPort& desktop) {
  std::optional<Json> request;
  bool next_waits = false;
  {
    std::lock_guard lock(state.request_mutex);
    request = std::exchange(state.pending_request, std::nullopt);
    if (!state.queued_requests.empty()) {
      state.pending_request = std::move(state.queued_requests.front());
      state.queued_requests.pop_front();
      next_waits = true;
    }
  }
  if (next_waits) emit_to_window(desktop, "explorer", "explorer-request");
  return request ? std::move(*request) : Json(nullptr);
}

void open_explorer_queued(ExplorerState& state, DesktopPort& desktop, std::vector<Json> requests) {
  if (requests.empty()) return;
  // The slot is filled under the window lock, so that two starts handing files over at the same time
  // queue them one after the other instead of one replacing the other in the slot.
  std::lock_guard window_lock(state.explorer_window_lock);
  bool announce = false;
  {
    std::lock_guard lock(state.request_mutex);
    auto& queue = state.queued_requests;
    for (auto& request : requests) queue.push_back(std::move(request));
    if (!state.pending_request) {
      state.pending_request = std::move(queue.front());
      queue.pop_front();
      announce = true;
    }
  }
  (void)show_explorer_window(desktop, explorer_window_spec(""), announce);
}

Expected<void> print_to_window(ExplorerState& state, DesktopPort& desktop, const std::string& caller,
                               PrintDocument document) {
  std::lock_guard window_lock(state.print_window_lock);
  WindowSpec spec = print_window_spec(document.title);
  std::uint64_t number = state.print_counter.fetch_add(1);
  {
    std::lock_guard lock(state.print_mutex);
    state.pending_print_number = number;
    state.pending_print = std::move(document);
  }
  if (desktop.has_window(spec.label)) {
    bring_forward(desktop, spec.label, spec.title);
    emit_to_window(desktop, spec.label, "print-document");
  } else if (!desktop.build_window(spec)) {
    std::lock_guard lock(state.print_mutex);
    if (state.pending_print && state.pending_print_number == number) state.pending_print.reset();
    return Failure(FailureKind::PrintFailed);
  }
  emit_to_window(desktop, caller, "print-ready");
  return {};
}

std::optional<PrintDocument> take_print_document(ExplorerState& state) {
  std::lock_guard lock(state.print_mutex);
  return std::exchange(state.pending_print, std::nullopt);
}

}  // namespace korvanta
