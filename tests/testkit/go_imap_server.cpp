/*
 * Runs a go-imap server program as a child process, with its users and the requests it must refuse
 * passed as command-line arguments. The constructor does the work: it picks a free port, builds
 * the argument list around it and starts the process, in up to three tries.
 */
#include "testkit/go_imap_server.hpp"

#include <filesystem>
#include <stdexcept>

#include "testkit/dovecot.hpp"

namespace korvanta::testkit {

GoImapServer::GoImapServer(const std::vector<ServerUser>& users, GoImapOptions options)
    : users_(users), options_(options) {
  std::filesystem::path program = std::filesystem::path(KORVANTA_BUILD_DIR) / "tests/testkit/go-imap-server";
  if (!std::filesystem::exists(program)) throw std::runtime_error(program.string() + " is not built");
  // Attempts run 0, 1, 2, and the third failure goes on to the caller. The port is in the
  // arguments, so each attempt builds them anew.
  for (int attempt = 0;; ++attempt) {
    port_ = free_port();
    std::vector<std::string> argv = {program.string(), "-port", std::to_string(port_), "-separator",
                                     std::string(1, options_.separator)};
    if (options_.refuse_keywords) argv.push_back("-refuse-keywords");
    if (!options_.refuse_search.empty()) argv.insert(argv.end(), {"-refuse-search", options_.refuse_search});
    if (options_.max_message_size) argv.insert(argv.end(), {"-max-message-size", std::to_string(options_.max_message_size)});
    for (const auto& u : users_) argv.insert(argv.end(), {"-user", u.name + ":" + u.password});
    try {
      server_ = ServerProcess(argv, dir_.path() / "server.log", port_);
      return;
    } catch (const std::runtime_error&) {
      if (attempt == 2) throw;  // a port taken between the choice and the start: choose again
    }
  }
}

}  // namespace korvanta::testkit
