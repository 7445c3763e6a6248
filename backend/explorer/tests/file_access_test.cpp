// The explorer's path check, folder listing and ranged reads, called through the real window gate.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <new>

#include "common/little_endian.hpp"

#include "app/app.hpp"
#include "app/quit.hpp"
#include "archives/written_paths.hpp"
#include "explorer/explorer_paths.hpp"
#include "explorer/file_batch.hpp"
#include "explorer/folder_listing.hpp"
#include "testkit/app_calls.hpp"
#include "testkit/must_run.hpp"
#include "testkit/recording_desktop.hpp"
#include "testkit/small_volume.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::call_command;

void write_file(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string text_of(const Json& answer) {
  const auto& bytes = answer.at("ok").get_binary();
  return std::string(bytes.begin(), bytes.end());
}

struct FileAccess : testing::Test {
  testkit::RecordingDesktop desktop;
  App app{desktop};
  testkit::TempDir tmp;
  fs::path mail = tmp.path() / "Mail";

  void SetUp() override { fs::create_directories(mail); }
  Json call(const std::string& cmd, Json args, const std::string& label = "explorer") {
    return call_command(app, cmd, std::move(args), label);
  }
  Json list(const fs::path& path) { return call("explorer_list", {{"path", path.string()}}); }
  Json read(const fs::path& path, std::uint64_t offset, std::uint64_t len) {
    return call("explorer_read", {{"path", path.string()}, {"offset", offset}, {"len", len}});
  }
  Json read_files(Json files) { return call("explorer_read_files", {{"files", std::move(files)}}); }
};

// An answer of explorer_read_files as a list of, per file, its bytes as text or its failure as
// {"error": text}; the answer's own refusal as it came.
Json files_of(const Json& answer) {
  if (!answer.contains("ok")) return answer;
  const auto& bytes = answer.at("ok").get_binary();
  std::string all(bytes.begin(), bytes.end());
  EXPECT_GE(all.size(), 4u);
  std::size_t head = read_little_endian(std::string_view(all).substr(0, 4));
  Json header = Json::parse(all.substr(4, head));
  std::size_t at = 4 + head;
  Json files = Json::array();
  for (const auto& entry : header) {
    if (entry.is_string()) {
      files.push_back({{"error", entry}});
      continue;
    }
    files.push_back(all.substr(at, entry.get<std::size_t>()));
    at += entry.get<std::size_t>();
  }
  EXPECT_EQ(at, all.size());
  return files;
}

Json ask(const fs::path& path, std::uint64_t len) { return {{"path", path.string()}, {"len", len}}; }

TEST_F(FileAccess, PathCheckComparesComponentsAndRefusesDotNamesBelowTheRoot) {
  write_file(mail / "Inbox/a.eml", "a");
  write_file(mail / ".cache/d.eml", "d");
  write_file(tmp.path() / "Mail2/a.eml", "x");
  write_file(tmp.path() / "picked.eml", "p");
  write_file(tmp.path() / "sibling.eml", "s");
  write_file(tmp.path() / ".mail/in.eml", "i");
  allow_explorer_root(app.explorer(), mail);
  allow_explorer_root(app.explorer(), tmp.path() / "picked.eml");
  allow_explorer_root(app.explorer(), tmp.path() / ".mail");
  auto roots = explorer_roots(app.explorer());
  auto real = fs::canonical(tmp.path());
  struct Case {
    fs::path path;
    std::string code;  // empty: allowed
  } cases[] = {
      {mail, ""},
      {mail / "Inbox/a.eml", ""},
      {tmp.path() / "picked.eml", ""},
      {tmp.path() / ".mail/in.eml", ""},
      {mail / "Inbox/../Inbox/a.eml", ""},
      {mail / ".cache/d.eml", "NOT_ALLOWED"},
      {tmp.path() / "Mail2/a.eml", "NOT_ALLOWED"},
      {tmp.path() / "sibling.eml", "NOT_ALLOWED"},
      {"Mail/Inbox/a.eml", "NOT_ALLOWED"},
      {mail / "Inbox/missing.eml", "NOT_FOUND"},
      {mail / "gone/deeper/missing.eml", "NOT_FOUND"},
      {mail / "gone/../../Mail2/a.eml", "NOT_ALLOWED"},
      {mail / ".cache/missing.eml", "NOT_ALLOWED"},
      {tmp.path() / "elsewhere/missing.eml", "NOT_ALLOWED"},
      {mail / "Inbox/a.eml/x", "NOT_FOUND"},
  };
  for (const auto& c : cases) {
    auto resolved = validate_explorer_path(c.path, roots);
    EXPECT_EQ(resolved ? "" : resolved.error(), c.code) << c.path;
  }
  EXPECT_EQ(*validate_explorer_path(mail / "Inbox/../Inbox/a.eml", roots), real / "Mail/Inbox/a.eml");
  EXPECT_EQ(display_path(mail / "Inbox/../Inbox/a.eml", real / "Mail/Inbox/a.eml"), real / "Mail/Inbox/a.eml");
  EXPECT_EQ(display_path(tmp.path() / "./Mail//Inbox/", real / "Mail/Inbox"), tmp.path() / "./Mail//Inbox/");

  // The same folder picked again in another spelling stays one root.
  allow_explorer_root(app.explorer(), tmp.path() / "./Mail//");
  EXPECT_EQ(explorer_roots(app.explorer()).size(), 3u);
}

TEST_F(FileAccess, WrittenFoldersAllowOnlyWhileTheyExist) {
  fs::path backup = tmp.path() / "backup";
  write_file(backup / "INBOX/1.eml", "12345");
  remember_written_path(*app.written_paths(), backup);
  EXPECT_EQ(list(backup)["ok"][0]["size"], 5);
  EXPECT_EQ(text_of(read(backup / "INBOX/1.eml", 1, 2)), "23");
  fs::remove_all(backup);
  fs::create_directories(tmp.path() / "backup2");
  EXPECT_EQ(list(backup), (Json{{"error", "NOT_ALLOWED"}}));
  EXPECT_EQ(list(tmp.path() / "backup2"), (Json{{"error", "NOT_ALLOWED"}}));

  // A register that can no longer be read, since a holder of it failed, allows nothing.
  remember_written_path(*app.written_paths(), tmp.path() / "backup2");
  EXPECT_EQ(list(tmp.path() / "backup2"), (Json{{"ok", Json::array()}}));
  EXPECT_THROW(change_path_list(*app.written_paths(), [](auto&) { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_EQ(list(tmp.path() / "backup2"), (Json{{"error", "NOT_ALLOWED"}}));
}

TEST_F(FileAccess, ListingKeepsMailFilesSortedByFolderThenName) {
  for (const char* name : {"b.eml", "a.EML", "x.Pst", "c.KOVAULT", "notes.txt", ".hidden.eml", "a.eml.bak", "noext",
                           ".cache/d.eml", "Inbox/a.eml", "Inbox/2024/c.eml", "Inbox/B.msg"})
    write_file(mail / name, std::string(std::strlen(name), 'x'));
  fs::create_symlink("/etc/passwd", mail / "passwd.eml");
  fs::create_symlink(mail / "b.eml", mail / "x.pst");
  fs::create_symlink(mail / "Inbox", mail / "folder.zip");
  write_file(tmp.path() / "outside.eml", "o");
  fs::create_symlink(tmp.path() / "outside.eml", mail / "out.eml");
  fs::create_symlink(mail / "missing.eml", mail / "dead.eml");
  std::string prefix = (tmp.path() / "./Mail/").string();
  allow_explorer_root(app.explorer(), mail);

  Json files = list(prefix).at("ok");
  Json expected = Json::array();
  auto add = [&](const std::string& relative, const std::string& name, std::uint64_t size, const char* folder) {
    Json record{{"path", prefix + relative}, {"name", name}, {"size", size}};
    if (folder) record["folder"] = folder;
    expected.push_back(record);
  };
  add("a.EML", "a.EML", 5, nullptr);
  add("b.eml", "b.eml", 5, nullptr);
  add("c.KOVAULT", "c.KOVAULT", 9, nullptr);
  add("x.Pst", "x.Pst", 5, nullptr);
  add("x.pst", "x.pst", 5, nullptr);
  add("Inbox/a.eml", "a.eml", 11, "Inbox");
  add("Inbox/B.msg", "B.msg", 11, "Inbox");
  add("Inbox/2024/c.eml", "c.eml", 16, "Inbox/2024");
  EXPECT_EQ(files, expected);
  for (const auto& file : files) EXPECT_EQ(file.begin().key(), "path");

  // A single allowed file is listed whatever its extension; a link out of the roots is refused.
  allow_explorer_root(app.explorer(), mail / "noext");
  EXPECT_EQ(list(mail / "noext")["ok"], (Json::array({{{"path", (mail / "noext").string()}, {"name", "noext"}, {"size", 5}}})));
  EXPECT_EQ(list(mail / "passwd.eml"), (Json{{"error", "NOT_ALLOWED"}}));
  EXPECT_EQ(read(mail / "passwd.eml", 0, 10), (Json{{"error", "NOT_ALLOWED"}}));
  EXPECT_EQ(list(mail / "nothing"), (Json{{"error", "NOT_FOUND"}}));
  fs::create_directories(mail / "empty");
  EXPECT_EQ(list(mail / "empty"), (Json{{"ok", Json::array()}}));
}

TEST_F(FileAccess, ListingLimitsFailAtTheirBoundaries) {
  write_file(mail / "a.eml", "");
  write_file(mail / "b.eml", "");
  write_file(mail / "skip.jpg", "");
  fs::create_directories(mail / "Sub");
  PathList roots{fs::canonical(mail)};
  auto outcome = [&](ListingLimits limits) {
    auto files = list_mail_files_task({}, roots, mail, limits);
    return files ? std::to_string(files->size()) : files.error();
  };
  EXPECT_EQ(outcome({4, 2, 2}), "2");  // 4 entries, 2 folders, 2 files
  EXPECT_EQ(outcome({3, 2, 2}), "TOO_MANY_FILES");
  EXPECT_EQ(outcome({4, 1, 2}), "TOO_MANY_FILES");
  EXPECT_EQ(outcome({4, 2, 1}), "TOO_MANY_FILES");
}

TEST(FileAccessVolume, TwoHundredThousandMailFilesAreListedOneMoreIsTooMany) {
  testkit::SmallVolume volume(testkit::SmallVolume::Kind::Tmpfs, 256);
  if (!volume.available()) KORVANTA_SKIP(volume.why_not());
  testkit::RecordingDesktop desktop;
  App app{desktop};
  fs::path mail = volume.path() / "Mail";
  for (int folder = 0; folder < 200; ++folder) {
    fs::create_directories(mail / std::to_string(folder));
    for (int file = 0; file < 1000; ++file)
      ::close(::creat((mail / std::to_string(folder) / (std::to_string(file) + ".eml")).c_str(), 0644));
  }
  allow_explorer_root(app.explorer(), mail);
  Json listed = call_command(app, "explorer_list", {{"path", mail.string()}}, "explorer");
  ASSERT_TRUE(listed.contains("ok")) << listed;
  EXPECT_EQ(listed["ok"].size(), 200'000u);
  ::close(::creat((mail / "one-more.msg").c_str(), 0644));
  EXPECT_EQ(call_command(app, "explorer_list", {{"path", mail.string()}}, "explorer"), (Json{{"error", "TOO_MANY_FILES"}}));
}

TEST_F(FileAccess, RangedReadsAreBoundedAndCutAtTheEnd) {
  std::string bytes;
  for (int i = 0; i < 50; ++i) bytes += static_cast<char>('A' + i % 26);
  write_file(mail / "fifty.eml", bytes);
  write_file(mail / "empty.eml", "");
  allow_explorer_root(app.explorer(), mail);
  EXPECT_EQ(text_of(read(mail / "fifty.eml", 10, 100)), bytes.substr(10));
  EXPECT_EQ(text_of(read(mail / "fifty.eml", 50, 1)), "");
  EXPECT_EQ(text_of(read(mail / "fifty.eml", UINT64_MAX, 1)), "");
  EXPECT_EQ(text_of(read(mail / "empty.eml", 3, 1)), "");
  EXPECT_EQ(text_of(read(mail / "fifty.eml", 0, 16'777'216)), bytes);
  EXPECT_EQ(read(tmp.path() / "elsewhere", 0, 16'777'217), (Json{{"error", "TOO_LARGE"}}));
  EXPECT_EQ(read(mail, 0, 10), (Json{{"error", "READ_FAILED"}}));
  fs::remove(mail / "fifty.eml");
  EXPECT_EQ(read(mail / "fifty.eml", 0, 10), (Json{{"error", "NOT_FOUND"}}));
  EXPECT_TRUE(read(mail / "empty.eml", 0, 4'294'967'296).at("error").get<std::string>().find("len") != std::string::npos);
}

TEST_F(FileAccess, FileBatchesReadEachFileOnItsOwn) {
  write_file(mail / "a.eml", "alpha");
  write_file(mail / "b.eml", "bravo!");
  write_file(mail / ".hidden/c.eml", "c");
  write_file(mail / "big.eml", std::string(kMaxBatchFileLength + 1, 'x'));
  write_file(tmp.path() / "outside.eml", "secret");
  fs::create_symlink(tmp.path() / "outside.eml", mail / "link-out.eml");
  fs::create_symlink(mail / "a.eml", mail / "link-in.eml");
  fs::create_directories(mail / "folder.eml");
  allow_explorer_root(app.explorer(), mail);
  auto failed = [](const char* code) { return Json{{"error", code}}; };
  struct Case {
    Json ask;
    Json answer;
  } cases[] = {
      {ask(mail / "a.eml", 5), "alpha"},
      {ask(mail / "b.eml", 3), "bra"},              // a file grown since it was listed is cut at its length
      {ask(mail / "b.eml", 100), "bravo!"},         // one shrunk since answers what it holds
      {ask(mail / "b.eml", 0), ""},
      {ask(mail / "missing.eml", 5), failed("NOT_FOUND")},
      {ask(tmp.path() / "outside.eml", 6), failed("NOT_ALLOWED")},
      {ask(mail / ".hidden/c.eml", 1), failed("NOT_ALLOWED")},
      {ask(mail / "link-out.eml", 6), failed("NOT_ALLOWED")},
      {ask(mail / "link-in.eml", 5), "alpha"},
      {ask(mail / "folder.eml", 5), failed("READ_FAILED")},
      {ask("Mail/a.eml", 5), failed("NOT_ALLOWED")},
      {ask(mail / "big.eml", kMaxBatchFileLength + 1), failed("TOO_LARGE")},
      {ask(mail / "big.eml", kMaxBatchFileLength), std::string(kMaxBatchFileLength, 'x')},
  };
  Json asks = Json::array(), expected = Json::array();
  for (const auto& c : cases) {
    asks.push_back(c.ask);
    expected.push_back(c.answer);
  }
  EXPECT_EQ(files_of(read_files(asks)), expected);
  EXPECT_EQ(files_of(read_files(Json::array())), Json::array());
}

TEST_F(FileAccess, FileBatchesKeepTheirBoundsBeforeAnyRead) {
  write_file(mail / "a.eml", "a");
  allow_explorer_root(app.explorer(), mail);
  Json most = Json::array(), one_more = Json::array();
  for (std::size_t i = 0; i < kMaxBatchFiles; ++i) most.push_back(ask(mail / "a.eml", 1));
  one_more = most;
  one_more.push_back(ask(mail / "a.eml", 1));
  EXPECT_EQ(files_of(read_files(most)).size(), kMaxBatchFiles);
  EXPECT_EQ(read_files(one_more), (Json{{"error", "TOO_MANY_FILES"}}));

  // Lengths of 16 MiB in all are read; a byte more refuses the request.
  Json full = Json::array();
  for (std::uint64_t i = 0; i < kMaxBatchLength / kMaxBatchFileLength; ++i) full.push_back(ask(mail / "a.eml", kMaxBatchFileLength));
  EXPECT_EQ(files_of(read_files(full)).size(), full.size());
  full.push_back(ask(mail / "a.eml", 1));
  EXPECT_EQ(read_files(full), (Json{{"error", "TOO_LARGE"}}));

  for (const Json& bad : {Json("a.eml"), Json::array({Json{{"path", "/a"}}}), Json::array({Json{{"path", 1}, {"len", 1}}}),
                          Json::array({ask(mail / "a.eml", 4'294'967'296)}), Json::array({Json{{"path", std::string("/a\0b", 4)}, {"len", 1}}})}) {
    Json answer = read_files(bad);
    EXPECT_TRUE(answer.contains("error") && answer["error"].get<std::string>().find("files") != std::string::npos) << answer;
  }
  EXPECT_EQ(call("explorer_read_files", {{"files", Json::array({ask(mail / "a.eml", 1)})}}, "print"), (Json{{"error", "NOT_ALLOWED"}}));
}

TEST_F(FileAccess, OnlyMainAndExplorerMayUseTheFileCommands) {
  write_file(mail / "a.eml", "a");
  allow_explorer_root(app.explorer(), mail);
  for (const char* label : {"print", "Main", "other"}) {
    EXPECT_EQ(call("explorer_list", {{"path", mail.string()}}, label), (Json{{"error", "NOT_ALLOWED"}}));
    EXPECT_EQ(call("explorer_read", {{"path", (mail / "a.eml").string()}, {"offset", 0u}, {"len", 1u}}, label),
              (Json{{"error", "NOT_ALLOWED"}}));
    EXPECT_EQ(call("explorer_unpack_zip", {{"path", (mail / "a.zip").string()}}, label), (Json{{"error", "NOT_ALLOWED"}}));
  }
  EXPECT_EQ(call("explorer_list", {{"path", mail.string()}}, "main")["ok"].size(), 1u);
}

TEST_F(FileAccess, DropsOnTheWindowsAllowTheDroppedFiles) {
  write_file(mail / "a.eml", "abc");
  handle_file_drop(app, "print", {mail / "a.eml"});
  EXPECT_EQ(read(mail / "a.eml", 0, 3), (Json{{"error", "NOT_ALLOWED"}}));
  handle_file_drop(app, "explorer", {mail / "a.eml"});
  EXPECT_EQ(text_of(read(mail / "a.eml", 0, 3)), "abc");
}

}  // namespace
}  // namespace korvanta
