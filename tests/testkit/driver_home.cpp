#include "testkit/driver_home.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "testkit/run_process.hpp"

namespace korvanta::testkit {

Json driver_call(const std::string& cmd, Json args, const std::string& label) {
  return Json{{"label", label}, {"cmd", cmd}, {"args", std::move(args)}};
}

DriverHome::DriverHome() : DriverHome(built_program("korvanta-invoke")) {}

DriverHome::DriverHome(std::filesystem::path program) : program_(std::move(program)) {
  std::filesystem::create_directories(data_home());
  std::filesystem::create_directories(config_home());
}

DriverRun DriverHome::run(const std::vector<Json>& calls, const std::vector<std::string>& args,
                          const std::map<std::string, std::optional<std::string>>& env) const {
  std::vector<std::string> lines;
  for (const auto& call : calls) lines.push_back(call.dump());
  return run_lines(lines, args, env);
}

DriverRun DriverHome::run_lines(const std::vector<std::string>& lines, const std::vector<std::string>& args,
                                const std::map<std::string, std::optional<std::string>>& env) const {
  std::string input;
  for (const auto& line : lines) input += line + "\n";
  auto vars = variables();
  for (const auto& [k, v] : env) vars[k] = v;
  std::vector<std::string> argv = as_user_;
  argv.push_back(program_.string());
  argv.insert(argv.end(), args.begin(), args.end());
  auto result = run_process(argv, input, vars);
  DriverRun out;
  out.exit_code = result.exit_code;
  out.err = result.err;
  std::istringstream output(result.out);
  for (std::string line; std::getline(output, line);) out.answers.push_back(Json::parse(line));
  return out;
}

void DriverHome::run_as(uid_t uid, gid_t gid) {
  namespace fs = std::filesystem;
  EXPECT_EQ(::lchown(root().c_str(), uid, gid), 0);
  for (const auto& entry : fs::recursive_directory_iterator(root())) EXPECT_EQ(::lchown(entry.path().c_str(), uid, gid), 0);
  as_user_ = {"setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid), "--clear-groups", "--"};
}

std::map<std::string, std::optional<std::string>> DriverHome::variables() const {
  return {{"HOME", root().string()}, {"XDG_DATA_HOME", data_home().string()}, {"XDG_CONFIG_HOME", config_home().string()}};
}

Json DriverHome::run_one(const Json& call) const {
  auto result = run({call});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.answers.size(), 1u) << result.err;
  return result.answers.empty() ? Json() : result.answers.front();
}

}  // namespace korvanta::testkit
