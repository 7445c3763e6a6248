// The explorer's worker code (tools/worker-cli.mjs over the Node library build) reading what the
// back end gives it: an MBOX file written by the backup engine, and ranges through explorer_read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "common/json.hpp"
#include "common/sha256.hpp"
#include "testkit/dovecot.hpp"
#include "testkit/driver_home.hpp"
#include "testkit/run_process.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::driver_call;

// Compares what the worker tool prints as JSON with data the tests made themselves. One test puts
// messages on an IMAP server, has the backup engine write them to an MBOX file and reads that file
// back; the other hashes a byte range of a random file. Both reach the tool through worker_cli. In
// the mail test the index ties everything together: raws, subjects and loads are compared place by
// place, which holds because the dates rise with the index and the tool sorts by date.
const std::string kCli = std::string(KORVANTA_SOURCE_DIR) + "/tools/worker-cli.mjs";

// Runs the tool over a library build of its own (made by the tool), so that parallel runs never
// share one and none uses an older build of the sources.
Json worker_cli(const std::vector<std::string>& args) {
  testkit::TempDir library;
  std::vector<std::string> argv = {"node", kCli, "--invoke", testkit::built_program("korvanta-invoke"), "--library",
                                   (library.path() / "worker-library.mjs").string()};
  argv.insert(argv.end(), args.begin(), args.end());
  auto run = testkit::run_process(argv);
  // EXPECT, since ASSERT returns no value and cannot stand in a function that returns Json. After
  // a failed exit the output is still parsed.
  EXPECT_EQ(run.exit_code, 0) << run.err;
  return Json::parse(run.out);
}

struct Seeded {
  std::string subject;
  std::string body;  // with LF line ends
};

// Builds the message with CRLF line ends, as mail needs. The index must stay within 0 to 8,
// because the day is a fixed "0" and one digit: 0 gives 01, 3 gives 04. The subject goes in
// unchanged, so one beyond ASCII has to come already encoded.
std::string raw_message(int i, const Seeded& m) {
  std::string body;
  // Each LF becomes CRLF, so a body must not hold CRLF already: its CR would be doubled.
  for (char c : m.body) body += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return "From: Sender " + std::to_string(i) + " <sender" + std::to_string(i) +
         "@example.org>\r\nTo: \"Berg, Anna\" <anna@example.org>, bob@example.org\r\nSubject: " + m.subject +
         "\r\nDate: Tue, 0" + std::to_string(i + 1) + " Dec 2026 10:00:00 +0100\r\nMessage-ID: <m" +
         std::to_string(i) + "@example.org>\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n"
         "Content-Transfer-Encoding: 8bit\r\n\r\n" + body;
}

// Walks the whole tree, so the test need not know where the engine puts the file. Finding none
// gives an empty path instead of calling front() on an empty vector.
fs::path only_mbox_under(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".mbox") found.push_back(entry.path());
  EXPECT_EQ(found.size(), 1u);
  return found.empty() ? fs::path() : found.front();
}

TEST(WorkerCli, ReadsTheBackupEnginesMboxMessageForMessage) {
  // MBOX separates messages by lines beginning with "From ", so such body lines need quoting. The
  // lines already quoted show that reading takes off no more than writing put on: ">>From y" must
  // come back with both marks.
  const std::vector<Seeded> seeded = {
      {"Plain", "Hello there.\n"},
      {"Quoted lines", "From the start of a line\nmiddle\nFrom 1999 on\n"},
      {"=?utf-8?q?Gr=C3=BC=C3=9Fe?=", "Grüße aus Köln ✓\n\nFrom here on, more.\n"},
      {"Quoted already", ">From x\n>>From y\n> From z\n"},
  };
  testkit::DovecotOptions options;
  options.users = {{"dana", "dana-pw", ""}};
  testkit::Dovecot dovecot(options);
  std::vector<std::string> raws;
  for (std::size_t i = 0; i < seeded.size(); ++i) raws.push_back(raw_message(static_cast<int>(i), seeded[i]));
  dovecot.add_messages("dana", "INBOX", raws);

  testkit::TempDir destination;
  Json account = {{"email", "dana@example.org"}, {"imapHost", "127.0.0.1"}, {"imapPort", dovecot.plain_port()},
                  {"encryption", "None"}, {"username", "dana"}, {"password", "dana-pw"}};
  Json local = {{"folderPath", destination.path().string()}, {"format", "mbox"}};
  // INBOX alone is included because only_mbox_under expects a single file.
  Json job_options = {{"fullMailboxCopy", false},     {"preserveFolderStructure", true},
                      {"automapCommonFolders", true}, {"includeFolders", Json::array({"INBOX"})},
                      {"excludeFolders", Json::array()}, {"dryRun", false}, {"justFolderSizes", false},
                      {"justCreateFolders", false},   {"skipSpamJunkTrash", false}};
  testkit::DriverHome home;
  // Gives one answer for each step, read by index below: 0 the preflight, 1 the start, 2 the
  // progress once the job has finished.
  auto run = home.run(
      {driver_call("run_preflight", {{"source", account}, {"destination", nullptr}, {"localDestination", local},
                                     {"jobType", "backup"}}),
       driver_call("start_job", {{"source", account}, {"localDestination", local}, {"jobType", "backup"},
                                 {"options", job_options}}),
       Json{{"wait", {{"cmd", "get_live_progress"}, {"until", "finished"}, {"timeoutMs", 30000}}}}},
      {}, {{"SSL_CERT_FILE", dovecot.ca_file().string()}});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(run.answers.size(), 3u) << run.err;
  ASSERT_TRUE(run.answers[1].contains("ok")) << run.answers[1].dump();
  ASSERT_EQ(run.answers[2]["ok"]["processedMessages"], seeded.size()) << run.answers[2].dump();

  fs::path mbox = only_mbox_under(destination.path());
  Json out = worker_cli({"--via", "korvanta-invoke", "--list", "--load", "--raw", "--sort", "date-asc", mbox.string()});
  ASSERT_EQ(out["adds"][0]["format"], "mbox") << out.dump();
  const Json& loads = out["loads"];
  // ASSERT here and on the next line, because the loop indexes both arrays up to the seeded count.
  ASSERT_EQ(loads.size(), seeded.size()) << out.dump();
  ASSERT_EQ(out["raws"].size(), seeded.size()) << out.dump();
  const std::vector<std::string> subjects = {"Plain", "Quoted lines", "Grüße", "Quoted already"};
  for (std::size_t i = 0; i < seeded.size(); ++i) {
    const Json& header = loads[i]["header"];
    EXPECT_EQ(header["subject"], subjects[i]);
    EXPECT_EQ(header["from"], "Sender " + std::to_string(i));
    // The comma in the quoted name does not separate addresses: there are two, shown as the first
    // one's name and "+1".
    EXPECT_EQ(header["to"], "Berg, Anna +1");
    std::string text = loads[i]["text"].get<std::string>();
    // The seeded bodies have LF only, while the messages were sent with CRLF.
    std::erase(text, '\r');
    EXPECT_EQ(text, seeded[i].body) << subjects[i];
    // The message's bytes as the server holds them, whatever its lines begin with.
    EXPECT_EQ(out["raws"][i]["text"], raws[i]) << subjects[i];
  }
}

TEST(WorkerCli, ReadsRangesThroughExplorerReadAsTheFileHoldsThem) {
  testkit::TempDir dir;
  fs::path file = dir.path() / "big.bin";
  // The range ends at 123 + 5,000,000 = 5,000,123, well inside the file, so neither edge falls on
  // an edge of the file.
  std::string bytes(6'000'000, '\0');
  // A fixed seed gives the same bytes on each run.
  std::mt19937 random(7);
  for (char& c : bytes) c = static_cast<char>(random());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // tool reads it.
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Json out = worker_cli({"--via", "korvanta-invoke", "--read", "123:5000000", file.string()});
  // The path arrives as $0 and needs no quoting inside the script. The two iflag values make skip
  // and count mean bytes instead of 1 MiB blocks.
  auto dd = testkit::run_process({"sh", "-c", "dd if=\"$0\" iflag=skip_bytes,count_bytes skip=123 count=5000000 bs=1M "
                                              "2>/dev/null | sha256sum", file.string()});
  EXPECT_EQ(out["read"]["length"], 5'000'000);
  // sha256sum prints 64 hex digits and then a file name, which is cut off.
  EXPECT_EQ(out["read"]["sha256"], dd.out.substr(0, 64));
  EXPECT_EQ(out["read"]["sha256"], sha256_hex(std::string_view(bytes).substr(123, 5'000'000)));
}

}  // namespace
}  // namespace korvanta
