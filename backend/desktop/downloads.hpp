#pragma once

namespace korvanta {

class GtkDesktop;

// Downloads a page starts (an anchor with a download name) are saved into the user's Downloads folder
// under their suggested name, numbered when the name is taken.
void save_downloads_in_downloads_folder(GtkDesktop& desktop);

}  // namespace korvanta
