#pragma once
#include <string>
#include <vector>

namespace korvanta {

class App;

// Appends archive paths for the page and tells every window; an empty list does nothing.
void queue_opened_files(App& app, const std::vector<std::string>& paths);

// Takes every waiting path out, oldest first.
std::vector<std::string> take_opened_files(App& app);

}  // namespace korvanta
