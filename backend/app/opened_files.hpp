#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace korvanta {

class App;

// Archive paths waiting for the main window's page, oldest first, exactly as they were given.
struct OpenedFiles {
  std::mutex mutex;
  std::vector<std::string> paths;
};

// Whether an argument names an encrypted archive: it is UTF-8 text whose full lower-case form
// ends with ".kovault", and it names an existing regular file (links followed; a relative path
// against the current folder).
bool is_archive_argument(const std::string& argument);

// The archive arguments of a command line without the program path, in order.
std::vector<std::string> vault_paths_from_args(const std::vector<std::string>& args);

// Appends archive paths for the page and tells every window ("open-file"); an empty list does
// nothing.
void queue_opened_files(App& app, const std::vector<std::string>& paths);

// Takes every waiting path out, oldest first.
std::vector<std::string> take_opened_files(App& app);

// A second start of the program handed over its whole command line (program path included) and
// its working folder: brings "main" forward and queues the archives it named. A relative path is
// taken against that working folder and queued as the absolute path; without an absolute working
// folder relative paths are passed over.
void handle_second_instance(App& app, const std::vector<std::string>& args,
                            const std::filesystem::path& working_folder);

}  // namespace korvanta
