#include "testkit/cyrus.hpp"

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

#include "testkit/dovecot.hpp"
#include "testkit/imap_connection.hpp"
#include "testkit/kept_package.hpp"
#include "testkit/run_process.hpp"

namespace korvanta::testkit {

namespace fs = std::filesystem;

namespace {

const char* kAdmin = "korvanta-admin";
const char* kAdminPassword = "admin-pw";

}  // namespace

Cyrus::Cyrus(const std::vector<ServerUser>& users) : users_(users) {
  const fs::path& d = dir_.path();
  chmod(d.c_str(), 0755);  // the servers run as the cyrus user
  // conf/socket: where each imapd binds its socket for IDLE's notices. partition/stage.: where an
  // APPEND stages its message; made here, as a server in use has it, since imapd makes it at its first
  // APPEND and one of two sessions making it at once fails that APPEND ("NO System I/O error").
  for (const char* sub : {"conf/socket", "partition/stage.", "run", "socket"}) fs::create_directories(d / sub);
  unpack_kept_package("cyrus-imapd", d / "pkg");
  add_sasl_user(kAdmin, kAdminPassword);
  for (const auto& u : users_) add_sasl_user(u.name, u.password);
  for (int attempt = 0;; ++attempt) {
    port_ = free_port();
    write_config();
    if (run_process({"chown", "-R", "cyrus:mail", d.string()}).exit_code != 0)
      throw std::runtime_error("cannot give the Cyrus folder to the cyrus user");
    try {
      master_ = ServerProcess({"/usr/sbin/cyrmaster", "-D", "-C", (d / "imapd.conf").string(), "-M",
                               (d / "cyrus.conf").string(), "-p", (d / "run/master.pid").string()},
                              d / "master.log", port_);
      break;
    } catch (const std::runtime_error&) {
      if (attempt == 2) throw;  // a port taken between the choice and the start: choose again
    }
  }
  make_inboxes();
}

void Cyrus::write_config() {
  const fs::path& d = dir_.path();
  std::ofstream(d / "imapd.conf") << "configdirectory: " << (d / "conf").string() << "\n"
                                  << "defaultpartition: default\npartition-default: " << (d / "partition").string()
                                  << "\nadmins: " << kAdmin << "\n"
                                  << "sasl_pwcheck_method: auxprop\nsasl_auxprop_plugin: sasldb\n"
                                  << "sasl_sasldb_path: " << (d / "sasldb2").string() << "\n"
                                  << "sasl_mech_list: PLAIN LOGIN\nallowplaintext: yes\n"
                                  << "unixhierarchysep: no\naltnamespace: no\n"
                                  << "idlesocket: " << (d / "socket/idle").string() << "\n"
                                  << "lmtpsocket: " << (d / "socket/lmtp").string() << "\n"
                                  << "notifysocket: " << (d / "socket/notify").string() << "\n"
                                  << "syslog_prefix: korvanta-cyrus\n";
  std::string conf = "-C " + (d / "imapd.conf").string();
  std::ofstream(d / "cyrus.conf") << "START {\n  recover cmd=\"/usr/lib/cyrus/bin/ctl_cyrusdb " << conf << " -r\"\n}\n"
                                  << "SERVICES {\n  imap cmd=\"" << (d / "pkg/usr/lib/cyrus/bin/imapd").string()
                                  << " " << conf << "\" listen=\"127.0.0.1:" << port_ << "\" prefork=0\n}\n"
                                  << "EVENTS {\n}\n";
}

void Cyrus::add_sasl_user(const std::string& name, const std::string& password) const {
  auto added = run_process({"/usr/sbin/saslpasswd2", "-p", "-c", "-f", (dir_.path() / "sasldb2").string(), name}, password);
  if (added.exit_code != 0) throw std::runtime_error("saslpasswd2 failed: " + added.err);
}

// Cyrus makes no mailbox at sign-in: the admin makes each user's, as "user.<name>".
void Cyrus::make_inboxes() const {
  ImapConnection admin(port_);
  auto signed_in = admin.command("LOGIN " + imap_quoted(kAdmin) + " " + imap_quoted(kAdminPassword));
  if (!answered_ok(signed_in.back())) throw std::runtime_error("the Cyrus admin cannot sign in: " + signed_in.back());
  for (const auto& u : users_) {
    auto made = admin.command("CREATE " + imap_quoted("user." + u.name));
    if (!answered_ok(made.back())) throw std::runtime_error("Cyrus cannot make the mailbox of " + u.name + ": " + made.back());
  }
  admin.command("LOGOUT");
}

std::string Cyrus::password(const std::string& user) const { return password_of(users_, user); }

}  // namespace korvanta::testkit
