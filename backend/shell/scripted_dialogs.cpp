/*
 * Answers file dialogs from a JSON file and logs what was asked. A request becomes a JSON record,
 * ScriptedDialogs::answer logs it and takes the next element from the file, and the open or save
 * reader turns that element into paths or a cancel. The file is read again on each call, so the
 * queue lives on disk and not in memory.
 */
#include "shell/scripted_dialogs.hpp"

#include <fstream>
#include <sstream>

namespace korvanta {
namespace {

Json read_answers(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return Json::array();
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns parse exceptions off; broken text gives a discarded value, which is no
  // array and so counts as no answers.
  Json answers = Json::parse(text.str(), nullptr, false);
  return answers.is_array() ? answers : Json::array();
}

Json filters_record(const std::vector<FileFilter>& filters) {
  Json list = Json::array();
  for (const auto& f : filters) list.push_back({{"name", f.name}, {"extensions", f.extensions}});
  return list;
}

}  // namespace

Json dialog_record(const OpenDialogRequest& request) {
  return {{"kind", request.folders ? "folder" : "open"}, {"owner", request.owner},
          {"multiple", request.multiple}, {"title", request.title},
          {"filters", filters_record(request.filters)},
          {"startFolder", request.start_folder ? Json(*request.start_folder) : Json(nullptr)}};
}

Json dialog_record(const SaveDialogRequest& request) {
  return {{"kind", "save"}, {"owner", request.owner}, {"title", request.title},
          {"proposedName", request.proposed_name}, {"filters", filters_record(request.filters)},
          {"startFolder", request.start_folder ? Json(*request.start_folder) : Json(nullptr)}};
}

std::optional<std::vector<std::string>> open_dialog_answer(const Json& answer) {
  if (answer.is_string()) return std::vector<std::string>{answer.get<std::string>()};
  if (!answer.is_array()) return std::nullopt;
  std::vector<std::string> paths;
  // Entries that are not texts are skipped, so ["a", 5] gives one path; an empty list stays a list
  // and is not a cancel.
  for (const auto& entry : answer)
    if (entry.is_string()) paths.push_back(entry.get<std::string>());
  return paths;
}

std::optional<std::string> save_dialog_answer(const Json& answer) {
  if (!answer.is_string()) return std::nullopt;
  return answer.get<std::string>();
}

Json ScriptedDialogs::answer(const Json& request) {
  std::lock_guard lock(mutex_);
  // Logged before the answers are read, so a dialog without an answer still leaves its record.
  std::ofstream(answers_.string() + ".log", std::ios::app) << request.dump() << '\n';
  Json answers = read_answers(answers_);
  if (answers.empty()) return nullptr;
  // Copied before the erase destroys it: ["a", null] returns "a" and leaves [null] for the next
  // dialog.
  Json first = answers[0];
  answers.erase(answers.begin());
  std::ofstream(answers_, std::ios::trunc) << answers.dump() << '\n';
  return first;
}

}  // namespace korvanta
