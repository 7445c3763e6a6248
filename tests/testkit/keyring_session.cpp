/*
 * Runs a private session bus with an unlocked keyring for as long as the object lives. The
 * constructor starts a shell on the new bus and waits for the one line it prints, the bus address.
 * env() passes that address on, and secret_tool() uses it to reach this keyring and not the user's
 * own.
 */
#include "testkit/keyring_session.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace korvanta::testkit {
namespace {

// The bus address the session's shell prints first.
std::string read_line(int fd) {
  std::string line;
  char c = 0;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// dbus-run-session with gnome-keyring unlocked on its bus; its shell prints the bus address,
// then waits to be ended.
std::optional<ChildProcess> start_session(const std::filesystem::path& dir) {
  auto data = dir / "data";
  auto runtime = dir / "runtime";
  std::filesystem::create_directories(data);
  std::filesystem::create_directories(runtime);
  ::chmod(runtime.c_str(), 0700);
  // The address is printed only after the unlock command has returned, and eval's own output is
  // thrown away so that the address is the first line. The sleep then keeps the session alive.
  const std::string script =
      "eval \"$(printf %s test-keyring | gnome-keyring-daemon --unlock --components=secrets)\" >/dev/null; "
      "echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec sleep 86400";
  return ChildProcess::start({"env", "HOME=" + dir.string(), "XDG_DATA_HOME=" + data.string(),
                              "XDG_RUNTIME_DIR=" + runtime.string(), "dbus-run-session", "--", "sh", "-c", script});
}

}  // namespace

KeyringSession::KeyringSession() : session_(start_session(dir_.path())) {
  if (!session_) throw std::runtime_error("dbus-run-session could not be started");
  bus_ = read_line(session_->stdout_fd());
  if (bus_.empty()) throw std::runtime_error("the keyring session printed no bus address");
}

KeyringSession::~KeyringSession() {
  if (!session_) return;
  // Signals the group rather than the one process, since the shell and the bus run below
  // dbus-run-session.
  session_->signal_group(SIGTERM);
  session_->wait();
}

std::map<std::string, std::optional<std::string>> KeyringSession::env() const {
  return {{"DBUS_SESSION_BUS_ADDRESS", bus_}};
}

ProcessResult KeyringSession::secret_tool(const std::vector<std::string>& args, const std::string& input) const {
  std::vector<std::string> argv = {"secret-tool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_process(argv, input, env());
}

}  // namespace korvanta::testkit
