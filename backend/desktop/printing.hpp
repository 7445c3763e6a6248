#pragma once
#include <functional>
#include <string>

namespace korvanta {

class AppWindow;
class GtkDesktop;

// Prints the window's page through the print dialog. With scripted answers, the answer names the
// PDF file to print to (or null to cancel) and no dialog appears. `done` receives whether a
// print was made.
void print_page(GtkDesktop& desktop, AppWindow& window, std::function<void(bool)> done);

}  // namespace korvanta
