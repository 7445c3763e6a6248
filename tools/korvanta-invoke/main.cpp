// Runs back-end commands through the real window gate without a window.
// Reads one JSON line per call from standard input:
//   {"label":"main","cmd":"db_load_profiles","args":{}}
// and prints one line per call, in order: {"ok":<result>} or {"error":"<text>"}.
// Events the back end sends are printed to standard error as JSON lines. The driver ends, with the
// exit clean-up, at the end of its input or after the answer of a call that asked to exit.
//
// Start options, taken out before the rest reach the program's start-up, each repeatable:
//   --written PATH      registers PATH as a folder written in this run
//   --allow-root PATH   lets the explorer's file commands work under PATH
//
// A call line with "outFile":"<path>" writes a raw byte answer to that file and prints
// {"ok":{"bytes":<n>}} in its place. "bodyFile":"<path>" sends the file's bytes as the raw body
// of the call, as a page's byte call does, with the request headers of "headers":{name: text}.
//
// A wait line repeats one call until a key of its result is true (or a number above zero), for
// polling a running job:
//   {"wait":{"cmd":"get_live_progress","until":"finished","timeoutMs":30000}}
// ("label" and "args" as in a call line; timeoutMs defaults to 60000). It prints the first answer
// whose key is true, or {"error":"wait timed out after N ms; last answer: …"}.
#include <chrono>
#include <clocale>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/app.hpp"
#include "app/quit.hpp"
#include "app/startup.hpp"
#include "archives/written_paths.hpp"
#include "common/ascii.hpp"
#include "common/descriptor_limit.hpp"
#include "common/malloc_settings.hpp"
#include "common/json_call.hpp"
#include "shell/awaited_call.hpp"
#include "shell/headless_desktop.hpp"

using korvanta::Json;

namespace {

// Writes a raw byte answer to the file and answers its length in its place; other answers pass.
Json write_raw_answer(const Json& answer, const std::string& path) {
  auto ok = answer.find("ok");
  if (ok == answer.end() || !ok->is_binary()) return answer;
  const auto& bytes = ok->get_binary();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return Json{{"error", "cannot write " + path}};
  return Json{{"ok", {{"bytes", bytes.size()}}}};
}

// Takes "bodyFile" and "headers" of a call line into the call; answers what is wrong with them.
std::optional<std::string> add_raw_body(korvanta::Invocation& call, const Json& request) {
  auto file = request.find("bodyFile");
  if (file == request.end()) return std::nullopt;
  if (!file->is_string()) return "bodyFile must be a path";
  std::ifstream in(file->get<std::string>(), std::ios::binary);
  if (!in) return "cannot read " + file->get<std::string>();
  call.body = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto headers = request.find("headers");
  if (headers == request.end()) return std::nullopt;
  if (!headers->is_object()) return "headers must be an object of texts";
  for (auto header = headers->begin(); header != headers->end(); ++header) {
    if (!header->is_string()) return "headers must be an object of texts";
    call.headers[korvanta::ascii_lowercase(header.key())] = header->get<std::string>();
  }
  return std::nullopt;
}

Json run_call(korvanta::App& app, const Json& request) {
  bool valid = request.is_object() && request.contains("cmd") && request["cmd"].is_string() &&
               (!request.contains("label") || request["label"].is_string());
  if (!valid) return Json{{"error", "invalid request line: expected {\"label\",\"cmd\",\"args\"}"}};
  korvanta::Invocation call;
  call.label = request.value("label", "main");
  call.command = request["cmd"].get<std::string>();
  call.args = request.value("args", Json::object());
  if (auto problem = add_raw_body(call, request)) return Json{{"error", "invalid request line: " + *problem}};
  Json answer = korvanta::call_and_wait(app.gate(), std::move(call));
  auto out_file = request.find("outFile");
  if (out_file == request.end()) return answer;
  if (!out_file->is_string()) return Json{{"error", "invalid request line: outFile must be a path"}};
  return write_raw_answer(answer, out_file->get<std::string>());
}

bool key_is_true(const Json& answer, const std::string& key) {
  auto ok = answer.find("ok");
  if (ok == answer.end() || !ok->is_object()) return false;
  auto value = ok->find(key);
  if (value == ok->end()) return false;
  return *value == true || (value->is_number() && value->get<double>() > 0);
}

// A wait for the end of the current job.
bool is_finish_wait(const Json& wait, const std::string& key) {
  return key == "finished" && wait.value("cmd", "") == "get_live_progress";
}

Json run_wait(korvanta::App& app, const Json& wait) {
  bool valid = wait.is_object() && wait.contains("until") && wait["until"].is_string() &&
               (!wait.contains("timeoutMs") || wait["timeoutMs"].is_number_unsigned());
  if (!valid)
    return Json{{"error", "invalid wait line: expected {\"cmd\",\"until\",\"timeoutMs\"}"}};
  auto key = wait["until"].get<std::string>();
  auto timeout = std::chrono::milliseconds(wait.value("timeoutMs", std::uint64_t{60000}));
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    Json answer = run_call(app, wait);
    if (key_is_true(answer, key)) return answer;
    if (std::chrono::steady_clock::now() >= deadline)
      return Json{{"error", "wait timed out after " + std::to_string(timeout.count()) + " ms; last answer: " +
                                korvanta::json_text(answer)}};
    // The end of a job is waited for on its progress record; other keys are asked again.
    if (is_finish_wait(wait, key))
      app.jobs().job()->progress->wait_finished(deadline);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

Json run_line(korvanta::App& app, const std::string& line) {
  if (korvanta::nests_deeper_than(line, korvanta::kCallNestingLimit))
    return Json{{"error", "invalid request line: " + korvanta::call_nesting_text()}};
  Json request;
  try {
    request = Json::parse(line);
  } catch (const std::exception& e) {
    return Json{{"error", std::string("invalid request line: ") + e.what()}};
  }
  if (request.is_object() && request.contains("wait")) return run_wait(app, request["wait"]);
  return run_call(app, request);
}

// Applies the driver's own start options and answers the arguments left for the start-up.
// Throws when an option lacks its path.
std::vector<std::string> apply_start_options(korvanta::App& app, const std::vector<std::string>& args) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    bool written = args[i] == "--written";
    if (!written && args[i] != "--allow-root") {
      rest.push_back(args[i]);
      continue;
    }
    if (i + 1 == args.size()) throw std::invalid_argument(args[i] + " needs a path");
    const std::string& path = args[++i];
    if (written)
      korvanta::remember_written_path(*app.written_paths(), path);
    else
      korvanta::allow_explorer_root(app.explorer(), path);
  }
  return rest;
}

}  // namespace

int main(int argc, char** argv) {
  korvanta::set_malloc_settings();
  std::setlocale(LC_ALL, "C.UTF-8");
  korvanta::raise_descriptor_limit();
  korvanta::HeadlessDesktop desktop(std::cerr);
  korvanta::App app(desktop);
  try {
    korvanta::setup_core(app, apply_start_options(app, std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const std::exception& e) {
    std::cerr << e.what() << std::endl;
    return 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::cout << korvanta::json_text(run_line(app, line)) << std::endl;
    if (auto code = desktop.requested_exit()) {
      korvanta::run_exit_cleanup(app);
      return *code;
    }
  }
  korvanta::run_exit_cleanup(app);
  return 0;
}
