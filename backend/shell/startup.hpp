#pragma once
#include <string>
#include <vector>

namespace korvanta {

class App;

// The start-up steps that need no window, in order: queue the archives named on the command line
// (`args` without the program path), open the database, remove stale token files and start the
// background preparation. Throws with the start-up failure text.
void setup_core(App& app, const std::vector<std::string>& args);

}  // namespace korvanta
