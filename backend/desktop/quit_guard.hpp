#pragma once

namespace korvanta {

class AppWindow;
class GtkDesktop;

// A close request of a window (its frame's close button, or its page closing it). Windows other
// than "main" always close. "main" stays open while quitting must be confirmed: the page is sent
// "quit-requested" and asks the user. When the page cannot answer (its web process ended, or it
// has not taken the previous request), a native confirmation dialog asks instead.
bool window_may_close(GtkDesktop& desktop, AppWindow& window);

// The page of a window stopped answering (its web process ended). When it was asked to confirm
// quitting and had not answered, the native dialog asks now.
void page_stopped_answering(GtkDesktop& desktop, AppWindow& window);

}  // namespace korvanta
