#pragma once
// Opening the explorer and print windows and handing them what they show: the explorer's request
// and the print document wait in ExplorerState until the window's page takes them.
#include <optional>
#include <string>
#include <vector>

#include "common/expected.hpp"
#include "common/json.hpp"
#include "explorer/explorer_state.hpp"
#include "shell/desktop_port.hpp"

namespace korvanta {

// The labels of the two windows.
inline constexpr std::string_view kExplorerWindow = "explorer";
inline constexpr std::string_view kPrintWindow = "print";

// The title unchanged when it holds more than white space, else "Korvanta".
std::string window_title(const std::string& title);

// The windows as they are built: "explorer" 1200 × 800 (at least 900 × 600), built hidden;
// "print" 900 × 700. Both centred.
WindowSpec explorer_window_spec(const std::string& title);
WindowSpec print_window_spec(const std::string& title);

// Puts the request in the slot in place of the one held; none empties it.
void store_pending_request(ExplorerState& state, std::optional<Json> request);

// Opens the explorer window, or brings the open one forward, and leaves the request for its page
// (an open window is told with "explorer-request"; without a request an open window's pending
// one stays). Fails with "WINDOW_FAILED" when the window cannot be built; the slot is empty then.
Expected<void> open_explorer(ExplorerState& state, DesktopPort& desktop, const std::string& title,
                             std::optional<Json> request);

// Takes the pending request out (null when there is none). A request queued behind it moves into
// the slot, and the page is told with "explorer-request".
Json take_pending_request(ExplorerState& state, DesktopPort& desktop);

// Queues requests behind the pending one and opens the explorer for the first of them.
void open_explorer_queued(ExplorerState& state, DesktopPort& desktop, std::vector<Json> requests);

// Leaves the document for the print page, opens the print window or brings it forward, then
// tells the calling window "print-ready". Fails with "PRINT_FAILED" when the window cannot be
// built; this call's document is dropped then and no "print-ready" is sent.
Expected<void> print_to_window(ExplorerState& state, DesktopPort& desktop, const std::string& caller,
                               PrintDocument document);

// Takes the pending print document out, if any.
std::optional<PrintDocument> take_print_document(ExplorerState& state);

}  // namespace korvanta
