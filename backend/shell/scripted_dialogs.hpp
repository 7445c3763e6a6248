#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "shell/desktop_requests.hpp"

namespace korvanta {

// Dialog answers written by a test harness, used in place of the user when a harness asks for
// them at start. The answers file holds a JSON array; each dialog takes its first element out of
// the file (null: cancelled; a path text or a list of them for file dialogs; a boolean for
// questions), so a harness may write the answers just before the dialogs it causes. Every request
// is appended as one JSON line to "<answers file>.log".
class ScriptedDialogs {
 public:
  explicit ScriptedDialogs(std::filesystem::path answers) : answers_(std::move(answers)) {}

  // Records the request and returns the next answer; null when the file holds none for it.
  Json answer(const Json& request);

 private:
  std::mutex mutex_;
  std::filesystem::path answers_;
};

// The records a harness sees in the log, and the scripted answers read as dialog results.
Json dialog_record(const OpenDialogRequest& request);
Json dialog_record(const SaveDialogRequest& request);
std::optional<std::vector<std::string>> open_dialog_answer(const Json& answer);
std::optional<std::string> save_dialog_answer(const Json& answer);

}  // namespace korvanta
