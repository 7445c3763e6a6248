#pragma once

namespace korvanta {

class GtkDesktop;

// Lets WebKitWebDriver drive the program (a harness's --automation): a new driver session gets
// the "main" window's web view as its browsing context.
void allow_automation(GtkDesktop& desktop);

}  // namespace korvanta
