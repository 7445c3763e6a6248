#pragma once
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::testkit {

// One call line for korvanta-invoke.
Json driver_call(const std::string& cmd, Json args = Json::object(), const std::string& label = "main");

struct DriverRun {
  int exit_code = -1;
  std::vector<Json> answers;  // one {"ok":…} or {"error":…} per call, in order
  std::string err;            // events and start-up failures
};

// A private home for runs of korvanta-invoke: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point into
// a fresh temporary folder, so the program's data lies in app_dir().
class DriverHome {
 public:
  DriverHome();
  // Runs `program` in place of the built korvanta-invoke (a copy of it placed elsewhere).
  explicit DriverHome(std::filesystem::path program);
  const std::filesystem::path& root() const { return dir_.path(); }
  std::filesystem::path data_home() const { return dir_.path() / "data"; }
  std::filesystem::path config_home() const { return dir_.path() / "config"; }
  std::filesystem::path app_dir() const { return data_home() / "com.korvanta.app"; }

  // Runs the driver once with the calls and the command-line arguments; `env` adds to or
  // removes from the environment of the run.
  DriverRun run(const std::vector<Json>& calls, const std::vector<std::string>& args = {},
                const std::map<std::string, std::optional<std::string>>& env = {}) const;
  // Runs the driver once with these input lines, sent byte for byte.
  DriverRun run_lines(const std::vector<std::string>& lines, const std::vector<std::string>& args = {},
                      const std::map<std::string, std::optional<std::string>>& env = {}) const;
  // Runs the single call and returns its answer.
  Json run_one(const Json& call) const;

  // Hands the home to `user` (uid and gid), whom every later run runs as, with no other groups.
  void run_as(uid_t uid, gid_t gid);

  const std::filesystem::path& program() const { return program_; }
  // The environment of a run: HOME and the XDG folders of this home.
  std::map<std::string, std::optional<std::string>> variables() const;

 private:
  TempDir dir_;
  std::filesystem::path program_;
  std::vector<std::string> as_user_;  // the command line that takes the user's ids first
};

}  // namespace korvanta::testkit
