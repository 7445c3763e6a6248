// imapsync's argument lists, the Gmail pass, the certificate file and the program to run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "common/file_io.hpp"
#include "mail/provider_rules.hpp"
#include "migration/bundle_install.hpp"
#include "migration/bundle_paths.hpp"
#include "migration/ca_file.hpp"
#include "migration/imapsync_args.hpp"
#include "migration/imapsync_program.hpp"
#include "migration/tests/env_scope.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Compares the argument lists built for the copy tool, their variant for the Gmail archive pass,
// the certificate file they point at and the choice of program. The fixture steers the data
// directory and the trust store into a temporary directory through the environment, so building a
// list writes its certificate file there. Tests start from one worked pair of accounts with
// options, change what they need and compare whole lists or runs of neighbouring arguments. The
// store text has CRLF line ends and a blank last line, so a copy that normalised either would not
// compare equal.
constexpr std::string_view kTrustStore = "-----BEGIN CERTIFICATE-----\r\nMIIB\r\n-----END CERTIFICATE-----\r\n\r\n";

// True if run stands in args as direct neighbours in the same order. This ties a value to its
// flag, which a search for single arguments could not do.
bool has_run(const Args& args, const Args& run) {
  return std::search(args.begin(), args.end(), run.begin(), run.end()) != args.end();
}

long count(const Args& args, const std::string& arg) { return std::count(args.begin(), args.end(), arg); }

// The brackets keep the borders of the arguments visible in a failure message: a host with blanks
// prints as [  h  ].
std::string joined(const Args& args) {
  std::string text;
  for (const auto& a : args) text += "[" + a + "]";
  return text;
}

class ImapsyncArgs : public testing::Test {
 protected:
  void SetUp() override {
    // Both variables have to be in place before a list is built, because the builder finds the
    // trust store and the directory for its copy through them.
    env.set("XDG_DATA_HOME", dir.path().string());
    env.set("SSL_CERT_FILE", (dir.path() / "store.pem").string());
    ASSERT_FALSE(write_file(dir.path() / "store.pem", kTrustStore));
    source.imap_host = "imap.src.example";
    source.imap_port = 993;
    source.username = "alice";
    source.encryption = Encryption::Tls;
    destination.imap_host = "imap.dst.example";
    destination.imap_port = 143;
    destination.username = "bob";
    destination.encryption = Encryption::StartTls;
    // With the check skipped the destination gets --tls2 but no --sslargs2, while the source shows
    // the checked form, so one list covers both.
    destination.skip_cert_check = true;
    destination.auth_method = "oauth2";
    destination.oauth_access_token = "/tokens/korvanta-token-2";
    options.full_mailbox_copy = false;
    options.include_folders = {"INBOX", "Sent"};
    options.destination_folder_prefix = "Import";
    // Becomes 500 * 1024 = 512000 in --maxbytespersecond.
    options.max_transfer_rate_kbps = 500;
    options.avoid_duplicates = true;
    options.automap_common_folders = false;
  }
  fs::path ca_file() const { return dir.path() / "com.korvanta.app" / "cacert.pem"; }

  testkit::TempDir dir;
  // Declared after dir and therefore destroyed before it: the variables are put back while the
  // directory object still exists.
  migrationtest::EnvScope env;
  AccountConfig source, destination;
  JobOptions options;
};

// The order is part of the check: the source's arguments, the destination's, then folders, rate,
// duplicate handling and the fixed tail. The token path is passed on as given, although no such
// file is created here.
TEST_F(ImapsyncArgs, TheWorkedExampleGivesItsExactList) {
  Args expected = {"--host1", "imap.src.example", "--port1", "993", "--user1", "alice", "--ssl1",
                   "--sslargs1", "SSL_verify_mode=1", "--sslargs1", "SSL_verifycn_name=imap.src.example",
                   "--sslargs1", "SSL_hostname=imap.src.example", "--sslargs1", "SSL_ca_file=" + ca_file().string(),
                   "--host2", "imap.dst.example", "--port2", "143", "--user2", "bob",
                   "--oauthaccesstoken2", "/tokens/korvanta-token-2", "--authmech2", "XOAUTH2", "--tls2",
                   "--subfolder2", "Import", "--folder", "INBOX", "--folder", "Sent", "--maxbytespersecond", "512000",
                   "--nofoldersizes", "--nofoldersizesatend", "--useheader", "Message-Id", "--skipsize",
                   "--addheader", "--syncduplicates", "--timeout1", "120", "--timeout2", "120", "--nolog",
                   "--tmpdir", "../imapsync-tmp"};
  EXPECT_EQ(build_imapsync_args(source, destination, options), expected);
  // Building the list has a side effect: the file named in SSL_ca_file now exists and holds the
  // trust store byte for byte.
  EXPECT_EQ(read_file(ca_file()), kTrustStore);
}

TEST_F(ImapsyncArgs, EdgeCasesOfTheBuilder) {
  struct Case {
    const char* name;
    // Changes the case's own copies of the accounts and options. The largest rate, 4294967295,
    // must give 4294967295 * 1024 = 4398046510080, so the product needs more than 32 bits. A
    // prefix of " /Import./ " is trimmed to Import and rules out --automap, while "./." trims to
    // nothing and lets --automap through.
    std::function<void(AccountConfig&, AccountConfig&, JobOptions&)> change;
    // Each inner list is one run of neighbours, so it also shows what does not stand in between:
    // --ssl1 followed directly by --host2 leaves no room for certificate arguments.
    std::vector<Args> present;
    // Flags that may not occur anywhere in the list, whatever their value would be.
    Args absent;
  } cases[] = {
      {"None: no TLS, no certificate arguments", [](auto& s, auto&, auto&) { s.encryption = Encryption::None; },
       {}, {"--ssl1", "--tls1", "--sslargs1"}},
      {"SSL/TLS without the certificate check", [](auto& s, auto&, auto&) { s.skip_cert_check = true; },
       {{"--user1", "alice", "--ssl1", "--host2"}}, {"--sslargs1"}},
      {"host with blanks", [](auto& s, auto&, auto&) { s.imap_host = "  h  "; },
       {{"--host1", "  h  "}, {"--sslargs1", "SSL_verifycn_name=h"}, {"--sslargs1", "SSL_hostname=h"}}, {}},
      {"oauth2 without a token", [](auto&, auto& d, auto&) { d.oauth_access_token.reset(); },
       {{"--user2", "bob", "--tls2"}}, {"--oauthaccesstoken2", "--authmech2"}},
      {"oauth2 on the source", [](auto& s, auto&, auto&) { s.auth_method = "oauth2"; s.oauth_access_token = "/t1"; },
       {{"--user1", "alice", "--oauthaccesstoken1", "/t1", "--authmech1", "XOAUTH2", "--ssl1"}}, {}},
      {"prefix with automap", [](auto&, auto&, auto& o) { o.destination_folder_prefix = " /Import./ "; o.automap_common_folders = true; },
       {{"--subfolder2", "Import"}}, {"--automap"}},
      {"a prefix beyond ASCII goes in modified UTF-7", [](auto&, auto&, auto& o) { o.destination_folder_prefix = "\xc3\x9c" "ber & Co"; },
       {{"--subfolder2", "&ANw-ber &- Co"}}, {"--automap"}},
      {"prefix of dots and slashes", [](auto&, auto&, auto& o) { o.destination_folder_prefix = "./."; o.automap_common_folders = true; },
       {{"--tls2", "--automap", "--folder"}}, {"--subfolder2"}},
      {"full mailbox copy", [](auto&, auto&, auto& o) { o.full_mailbox_copy = true; }, {}, {"--folder"}},
      {"no folders chosen", [](auto&, auto&, auto& o) { o.include_folders.clear(); }, {}, {"--folder"}},
      {"largest rate", [](auto&, auto&, auto& o) { o.max_transfer_rate_kbps = 4294967295u; },
       {{"--maxbytespersecond", "4398046510080"}}, {}},
      {"rate 0 and 0 messages a second", [](auto&, auto&, auto& o) { o.max_transfer_rate_kbps = 0; o.max_messages_per_second = 0; },
       {{"--maxbytespersecond", "0", "--maxmessagespersecond", "0"}}, {}},
      {"exclusions in order, then the spam pattern",
       [](auto&, auto&, auto& o) { o.exclude_folders = {"^A$", "B"}; o.skip_spam_junk_trash = true; },
       {{"--folder", "Sent", "--exclude", "^A$", "--exclude", "B", "--exclude", "Spam|Junk|Trash|Deleted", "--maxbytespersecond"}}, {}},
      {"modes in their order",
       [](auto&, auto&, auto& o) { o.dry_run = o.just_folder_sizes = o.just_create_folders = o.check_destination_duplicates = true; },
       {{"512000", "--dry", "--justfoldersizes", "--justfolders", "--skipcrossduplicates", "--nofoldersizes"}}, {}},
      {"no duplicate handling", [](auto&, auto&, auto& o) { o.avoid_duplicates = false; },
       {{"--nofoldersizesatend", "--useuid", "--timeout1"}}, {"--useheader", "--syncduplicates"}},
      {"a filter", [](auto&, auto&, auto& o) { o.date_filter_after = "2024-03-05"; },
       {{"512000", "--search", "SENTSINCE 5-Mar-2024", "--nofoldersizes"}}, {}},
      {"no filter", [](auto&, auto&, auto&) {}, {}, {"--search", "--automap"}},
  };
  for (const auto& c : cases) {
    // Fresh copies for each case, so that no change reaches the next one.
    AccountConfig s = source, d = destination;
    JobOptions o = options;
    c.change(s, d, o);
    Args args = build_imapsync_args(s, d, o);
    for (const auto& run : c.present) EXPECT_TRUE(has_run(args, run)) << c.name << ": " << joined(args);
    for (const auto& arg : c.absent) EXPECT_EQ(count(args, arg), 0) << c.name << ": " << arg;
  }
}

// Turns on the options the archive pass has to drop, namely exclusions, automap and folder sizes,
// next to some it has to keep, such as the dry run. With the full mailbox copy the main list holds
// no --folder, so the single one found later comes from the pass itself.
class GmailPass : public ImapsyncArgs {
 protected:
  void SetUp() override {
    // Goes first: it fills the accounts and options which the lines below then change.
    ImapsyncArgs::SetUp();
    source.imap_host = "imap.gmail.com";
    options.full_mailbox_copy = true;
    options.exclude_folders = {"X"};
    options.automap_common_folders = options.just_folder_sizes = options.skip_spam_junk_trash = true;
    options.destination_folder_prefix.reset();
    options.dry_run = true;
  }
  // EXPECT_TRUE notes a missing command but lets the test go on, so the empty list stands in and
  // the empty optional is not dereferenced.
  Args pass() {
    auto args = build_gmail_archive_command(kAllMail, source, destination, options);
    EXPECT_TRUE(args);
    return args ? *args : Args{};
  }
  static constexpr const char* kAllMail = "[Gmail]/All Mail";
};

// Without a date filter there is no --search to extend, so the label test comes as a new pair near
// the end, followed by the folder mapping as the last two arguments.
TEST_F(GmailPass, WithoutAFilterEndsWithTheLabelLessSearchAndTheMapping) {
  Args args = pass();
  EXPECT_EQ(count(args, "--folder"), 1);
  EXPECT_TRUE(has_run(args, {"--folder", kAllMail}));
  for (const char* gone : {"--exclude", "--subfolder2", "--automap", "--justfoldersizes"}) EXPECT_EQ(count(args, gone), 0) << gone;
  for (const char* kept : {"--dry", "--useheader", "--maxbytespersecond", "--nolog"}) EXPECT_EQ(count(args, kept), 1) << kept;
  Args tail(args.end() - 4, args.end());
  EXPECT_EQ(tail, (Args{"--search", std::string(kGmailUnlabeledTest), "--f1f2", std::string(kAllMail) + "=Gmail Archive"}));
  // Spelled out here because the other checks are built from the constant and would follow a
  // change of it unnoticed.
  EXPECT_EQ(std::string(kGmailUnlabeledTest),
            "X-GM-RAW \"has:nouserlabels -in:inbox -in:sent -in:drafts -in:chats -in:spam -in:trash\"");
}

// The filter and the label test have to share one --search value at the filter's old place, before
// --dry. The prefix, trimmed from "/Work./" to Work, moves into the --f1f2 mapping instead of
// --subfolder2.
TEST_F(GmailPass, AFilterIsReplacedInPlaceAndThePrefixCarriesTheArchiveFolder) {
  options.date_filter_before = "2024-03-05";
  options.destination_folder_prefix = "/Work./";
  Args main = build_imapsync_args(source, destination, options);
  // Makes sure the main list really holds the plain filter; otherwise the check of its replacement
  // would prove nothing.
  ASSERT_TRUE(has_run(main, {"--search", "SENTBEFORE 5-Mar-2024"}));
  Args args = pass();
  EXPECT_EQ(count(args, "--search"), 1);
  EXPECT_TRUE(has_run(args, {"--maxbytespersecond", "512000", "--search",
                             "SENTBEFORE 5-Mar-2024 " + std::string(kGmailUnlabeledTest), "--dry"}))
      << joined(args);
  EXPECT_EQ(args.back(), std::string(kAllMail) + "=Work/Gmail Archive");
  EXPECT_EQ(args[args.size() - 2], "--f1f2");
  EXPECT_EQ(gmail_archive_folder(options), "Work/Gmail Archive");
  options.destination_folder_prefix = "\xc3\x9c" "ber & Co";
  // In the mapping the prefix is in modified UTF-7: U+00DC becomes &ANw- and a plain ampersand
  // becomes &-, while the slash before the archive folder stays.
  EXPECT_EQ(pass().back(), std::string(kAllMail) + "=&ANw-ber &- Co/Gmail Archive");
}

// Without an all-mail folder there is neither a command nor a plan, even if a filter is given. An
// empty filter leaves the label test alone with no blank in front; otherwise one blank joins the
// two.
TEST_F(GmailPass, NoFolderNoPassAndThePlanHoldsTheFolderWithItsSearch) {
  EXPECT_FALSE(build_gmail_archive_command(std::nullopt, source, destination, options));
  EXPECT_TRUE(gmail_archive_plan("SENTSINCE 1-Jan-2024", std::nullopt).empty());
  EXPECT_EQ(gmail_archive_plan("", kAllMail), (GmailArchivePlan{{kAllMail, std::string(kGmailUnlabeledTest)}}));
  EXPECT_EQ(gmail_archive_plan("SENTSINCE 1-Jan-2024", kAllMail),
            (GmailArchivePlan{{kAllMail, "SENTSINCE 1-Jan-2024 " + std::string(kGmailUnlabeledTest)}}));
}

TEST_F(ImapsyncArgs, TheCertificateFileFollowsTheTrustStoreAndIsLeftAloneWhenEqual) {
  fs::create_directories(ca_file().parent_path());
  ASSERT_FALSE(write_file(ca_file(), "other"));
  ASSERT_EQ(current_ca_file(), ca_file());
  EXPECT_EQ(read_file(ca_file()), kTrustStore);

  // The first call replaced the differing content, so from here the file equals the store and the
  // next call may not touch it.
  struct stat before{}, after{};
  ASSERT_EQ(stat(ca_file().c_str(), &before), 0);
  sleep(1);  // a rewrite would show in the modification time
  ASSERT_EQ(current_ca_file(), ca_file());
  ASSERT_EQ(stat(ca_file().c_str(), &after), 0);
  // The inode shows a file swapped for a new one, the times below show one rewritten in place;
  // together they cover both ways of writing.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  // One byte longer with the same beginning: a comparison over only the store's length would take
  // the two for equal.
  std::string longer(kTrustStore);
  longer += "x";
  ASSERT_FALSE(write_file(ca_file(), longer));
  ASSERT_EQ(current_ca_file(), ca_file());
  EXPECT_EQ(read_file(ca_file()), kTrustStore);
}

// SSL_verify_mode and the two host name arguments remain when the store cannot be read; only
// SSL_ca_file is dropped, as there is no file to name.
TEST_F(ImapsyncArgs, AnUnreadableTrustStoreLeavesOnlyTheCaFileOut) {
  env.set("SSL_CERT_FILE", (dir.path() / "missing.pem").string());
  Args args;
  push_ssl_args(args, source, "1");
  EXPECT_EQ(args, (Args{"--sslargs1", "SSL_verify_mode=1", "--sslargs1", "SSL_verifycn_name=imap.src.example",
                        "--sslargs1", "SSL_hostname=imap.src.example"}));
  // The failed read may not leave an empty or partial file behind.
  EXPECT_FALSE(fs::exists(ca_file()));
}

TEST_F(ImapsyncArgs, TheProgramIsTheBundledInterpreterElseImapsyncOnThePath) {
  ASSERT_TRUE(install_bundle(fs::path(testkit::built_bundle_archive()), imapsync_bundle_dir()));
  auto bundled = imapsync_program();
  fs::path d = dir.path() / "com.korvanta.app" / "imapsync-bundle";
  EXPECT_EQ(bundled.program, (d / "perl" / "bin" / "perl").string());
  EXPECT_EQ(bundled.args, (Args{"imapsync"}));
  // The script is passed as the bare name imapsync, which the interpreter resolves against this
  // directory. The relative ../imapsync-tmp of the argument list depends on it in the same way.
  EXPECT_EQ(bundled.working_dir, d.string());

  // The second call must see the changed directory, so the choice cannot be remembered from the
  // first one.
  env.set("XDG_DATA_HOME", (dir.path() / "elsewhere").string());  // no bundle there, no archive beside the tests
  auto fallback = imapsync_program();
  EXPECT_EQ(fallback.program, "imapsync");
  EXPECT_TRUE(fallback.args.empty());
  EXPECT_FALSE(fallback.working_dir);
}

}  // namespace
}  // namespace korvanta
