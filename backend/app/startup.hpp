#pragma once
#include <string>
#include <vector>

namespace korvanta {

class App;

// The start-up steps that need no window, run by setup after the main window exists, in order:
// queue the archives named on the command line (`args` without the program path), open the
// database and register it (or, when it cannot be used, keep the problem for the page and write its
// reason to standard error), remove stale token files and start the background preparation.
void setup_core(App& app, const std::vector<std::string>& args);

// Deletes the access-token files an earlier run left in the token folder: the files whose names
// begin with "korvanta-token-". A missing or unreadable folder and failed deletions are passed over.
void cleanup_stale_token_files();

// The body of setup's background thread: deletes the old "imapsync-logs" folder beside the bundle
// folder, then installs the imapsync bundle; the outcome is dropped.
void prepare_sidecar_in_background();

}  // namespace korvanta
