#include "testkit/courier.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <stdexcept>

#include "testkit/dovecot.hpp"
#include "testkit/kept_package.hpp"
#include "testkit/run_process.hpp"

namespace korvanta::testkit {

namespace fs = std::filesystem;

namespace {

const fs::path kEtc = "/etc/courier";
const fs::path kRun = "/run/courier";
constexpr int kMailUid = 65534;

void must(const std::vector<std::string>& argv) {
  auto r = run_process(argv);
  if (r.exit_code != 0) throw std::runtime_error(argv[0] + " failed: " + r.err + r.out);
}

// A folder of the instance with the owner and mode of the machine's folder it stands in for.
void make_like(const fs::path& folder, const fs::path& original) {
  fs::create_directories(folder);
  struct stat st {};
  if (stat(original.c_str(), &st) != 0) throw std::runtime_error("cannot read " + original.string());
  if (chown(folder.c_str(), st.st_uid, st.st_gid) != 0 || chmod(folder.c_str(), st.st_mode & 07777) != 0)
    throw std::runtime_error("cannot set up " + folder.string());
}

// The words as one shell word.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

Courier::Courier(const std::vector<ServerUser>& users) : users_(users) {
  chmod(dir_.path().c_str(), 0755);  // the sessions run as the mail user
  unpack_kept_package("courier-imap", dir_.path() / "pkg");
  must({"cp", "-a", kEtc.string(), (dir_.path() / "etc").string()});
  // The package's run folder, where a machine that never started authdaemond may lack it: the
  // instance's own is mounted over it.
  if (!fs::exists(kRun)) fs::create_directories(kRun);
  make_like(dir_.path() / "run", kRun);
  make_like(dir_.path() / "run/authdaemon", fs::exists(kRun / "authdaemon") ? kRun / "authdaemon" : kRun);
  write_users();
  start();
}

Courier::~Courier() { tcpd_.reset(); }

// The users' userdb in the instance's /etc/courier, their Maildirs in its folder, and authdaemond
// asking that userdb alone.
void Courier::write_users() {
  const fs::path etc = dir_.path() / "etc";
  std::string userdb;
  for (const auto& u : users_) {
    fs::path home = dir_.path() / "home" / u.name;
    fs::create_directories(home);
    must({"/usr/bin/maildirmake.courier", (home / "Maildir").string()});
    auto hash = run_process({"openssl", "passwd", "-6", "-stdin"}, u.password + "\n");
    if (hash.exit_code != 0) throw std::runtime_error("openssl passwd failed: " + hash.err);
    while (!hash.out.empty() && hash.out.back() == '\n') hash.out.pop_back();
    userdb += u.name + "\tuid=" + std::to_string(kMailUid) + "|gid=" + std::to_string(kMailUid) +
              "|home=" + home.string() + "|mail=" + (home / "Maildir").string() + "|systempw=" + hash.out + "\n";
  }
  must({"chown", "-R", std::to_string(kMailUid) + ":" + std::to_string(kMailUid), (dir_.path() / "home").string()});
  std::ofstream(etc / "userdb") << userdb;
  chmod((etc / "userdb").c_str(), 0600);
  std::ifstream in(etc / "authdaemonrc");
  std::string rc(std::istreambuf_iterator<char>(in), {});
  rc = std::regex_replace(rc, std::regex("(^|\n)authmodulelist=[^\n]*"), "$1authmodulelist=\"authuserdb\"");
  std::ofstream(etc / "authdaemonrc") << rc;
}

// In a mount namespace of the instance's own, with its /etc/courier and run folder mounted over
// the machine's: makeuserdb, authdaemond, and couriertcpd with the package's own environment file
// as its start script runs it. The shell ends both daemons when it is ended, and they end with it
// (the parent-death signal) when it is killed.
void Courier::start() {
  const fs::path& d = dir_.path();
  fs::path environment = d / "pkg/etc/courier/imapd";
  for (int attempt = 0;; ++attempt) {
    port_ = free_port();
    std::string script =
        "set -e; mount --bind " + quoted((d / "etc").string()) + " " + kEtc.string() + "; mount --bind " +
        quoted((d / "run").string()) + " " + kRun.string() + "; /usr/sbin/makeuserdb; "
        "setpriv --pdeathsig TERM /usr/lib/courier/courier-authlib/authdaemond & auth=$!; "
        "trap 'kill $auth $tcpd 2>/dev/null; wait; exit 0' TERM INT; "
        "n=0; until [ -S " + (kRun / "authdaemon/socket").string() + " ]; do "
        "n=$((n + 1)); [ $n -lt 1000 ] || { echo authdaemond did not start; kill $auth; exit 1; }; sleep 0.02; done; "
        "set -a; . " + quoted(environment.string()) + "; set +a; "
        "setpriv --pdeathsig TERM /usr/sbin/couriertcpd -address=127.0.0.1 -nodnslookup -noidentlookup " +
        std::to_string(port_) + " " + quoted((d / "pkg/usr/lib/courier/courier/imaplogin").string()) + " " +
        quoted((d / "pkg/usr/bin/imapd").string()) + " Maildir & tcpd=$!; wait $tcpd";
    try {
      tcpd_.emplace(std::vector<std::string>{"/usr/bin/env", "-i", "PATH=/usr/bin:/bin:/usr/sbin", "/usr/bin/unshare",
                                             "--mount", "--propagation", "private", "/bin/sh", "-c", script},
                    d / "imapd.log", port_);
      return;
    } catch (const std::runtime_error&) {
      if (attempt == 2) throw;  // a port taken between the choice and the start: choose again
    }
  }
}

}  // namespace korvanta::testkit
