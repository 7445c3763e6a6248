// The explorer and print windows, their hand-over, the pickers and saving, against a recording
// desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "app/app.hpp"
#include "app/opened_files.hpp"
#include "archives/written_paths.hpp"
#include "config/known_folders.hpp"
#include "explorer/explorer_windows.hpp"
#include "explorer/file_save.hpp"
#include "testkit/app_calls.hpp"
#include "testkit/recording_desktop.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::call_command;
using testkit::call_with_body;
using Events = std::vector<std::pair<std::string, std::string>>;

const Json kNotAllowed = {{"error", "NOT_ALLOWED"}};

void write_file(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string file_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void expect_window(const WindowSpec& spec, const char* label, const char* page, const char* title, double width,
                   double height) {
  EXPECT_EQ(spec.label, label);
  EXPECT_EQ(spec.page, page);
  EXPECT_EQ(spec.title, title);
  EXPECT_EQ(spec.size.width, width);
  EXPECT_EQ(spec.size.height, height);
}

struct Windows : testing::Test {
  testkit::RecordingDesktop desktop;
  App app{desktop};
  testkit::TempDir tmp;

  Json call(const std::string& cmd, Json args = Json::object(), const std::string& label = "main") {
    return call_command(app, cmd, std::move(args), label);
  }
  Json take() { return call("explorer_take_request", {}, "explorer"); }
  Events events() {
    Events named;
    for (const auto& e : desktop.events()) named.emplace_back(e.label, e.name);
    return named;
  }
  Json read(const fs::path& path) {
    return call("explorer_read", {{"path", path.string()}, {"offset", 0u}, {"len", 100u}}, "explorer");
  }
};

TEST_F(Windows, OneExplorerWindowTakesEachRequestOnce) {
  EXPECT_EQ(call("open_explorer_window", {{"title", "   "}}, "explorer"), kNotAllowed);
  EXPECT_EQ(call("open_explorer_window", {{"title", "   "}, {"request", {{"kind", "folder"}, {"path", "/a"}}}}),
            (Json{{"ok", nullptr}}));
  EXPECT_EQ(call("open_explorer_window", {{"title", "  Mail  "}}), (Json{{"ok", nullptr}}));
  auto built = desktop.built_windows();
  ASSERT_EQ(built.size(), 1u);
  expect_window(built[0], "explorer", "explorer.html", "Korvanta", 1200, 800);
  ASSERT_TRUE(built[0].min_size);
  EXPECT_EQ(built[0].min_size->width, 900);
  EXPECT_EQ(built[0].min_size->height, 600);
  EXPECT_FALSE(built[0].visible);
  EXPECT_EQ(desktop.window_requests(), (std::vector<std::string>{"show explorer", "focus explorer", "title explorer   Mail  ",
                                                                  "unminimize explorer", "show explorer", "focus explorer"}));
  // Without a request the open window keeps its pending one and is told nothing.
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(call("explorer_take_request", {}, "main"), kNotAllowed);
  EXPECT_EQ(take(), (Json{{"ok", {{"kind", "folder"}, {"path", "/a"}}}}));
  EXPECT_EQ(take(), (Json{{"ok", nullptr}}));

  // Two quick requests while it is open: the second replaces the first.
  call("open_explorer_window", {{"title", "x"}, {"request", {{"kind", "folder"}, {"path", "/1"}}}});
  call("open_explorer_window", {{"title", "x"}, {"request", {{"kind", "folder"}, {"path", "/2"}}}});
  EXPECT_EQ(events(), (Events{{"explorer", "explorer-request"}, {"explorer", "explorer-request"}}));
  EXPECT_EQ(take()["ok"]["path"], "/2");
}

TEST_F(Windows, AFailedBuildLeavesNoRequest) {
  desktop.fail_builds(true);
  EXPECT_EQ(call("open_explorer_window", {{"title", "t"}, {"request", {{"kind", "folder"}, {"path", "/a"}}}}),
            (Json{{"error", "WINDOW_FAILED"}}));
  EXPECT_EQ(take(), (Json{{"ok", nullptr}}));
  desktop.fail_builds(false);
  EXPECT_EQ(call("open_explorer_window", {{"title", "t"}}), (Json{{"ok", nullptr}}));
}

TEST_F(Windows, AHandedOverArchiveBecomesReadable) {
  write_file(tmp.path() / "out/backup.kovault", "age-encryption.org/v1");
  EXPECT_EQ(read(tmp.path() / "out/backup.kovault"), kNotAllowed);
  call("open_explorer_window", {{"title", "t"}, {"request", {{"kind", "archive"}, {"path", (tmp.path() / "out/backup.kovault").string()}}}});
  EXPECT_TRUE(read(tmp.path() / "out/backup.kovault").contains("ok"));
  EXPECT_EQ(read(tmp.path() / "out/other.eml"), kNotAllowed);
}

TEST_F(Windows, MailFilesOfASecondStartReachTheExplorerOneAfterTheOther) {
  write_file(tmp.path() / "a.eml", "a");
  write_file(tmp.path() / "B.PST", "b");
  write_file(tmp.path() / "x.kovault", "x");
  handle_second_instance(app, {"korvanta", "a.eml", "missing.eml", "x.kovault", tmp.path() / "B.PST", "notes.txt"}, tmp.path());
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (desktop.built_windows().empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(desktop.built_windows().size(), 1u);
  EXPECT_EQ(take(), (Json{{"ok", {{"kind", "folder"}, {"path", (tmp.path() / "a.eml").string()}}}}));
  EXPECT_EQ(take(), (Json{{"ok", {{"kind", "folder"}, {"path", (tmp.path() / "B.PST").string()}}}}));
  EXPECT_EQ(take(), (Json{{"ok", nullptr}}));
  EXPECT_EQ(events(), (Events{{"", "open-file"}, {"explorer", "explorer-request"}}));
  EXPECT_EQ(read(tmp.path() / "B.PST")["ok"].get_binary().size(), 1u);
  EXPECT_EQ(take_opened_files(app), (std::vector<std::string>{(tmp.path() / "x.kovault").string()}));
}

TEST_F(Windows, FilesHandedOverByStartsAtTheSameTimeAllReachTheExplorer) {
  ASSERT_EQ(call("open_explorer_window", {{"title", "x"}, {"request", nullptr}}), (Json{{"ok", nullptr}}));
  EXPECT_EQ(take(), (Json{{"ok", nullptr}}));
  std::vector<std::string> paths;
  for (int i = 0; i < 8; ++i) paths.push_back((tmp.path() / ("m" + std::to_string(i) + ".eml")).string());
  std::vector<std::thread> starts;
  for (const std::string& path : paths)
    starts.emplace_back([&, path] { open_explorer_queued(app.explorer(), desktop, {Json{{"kind", "folder"}, {"path", path}}}); });
  for (auto& start : starts) start.join();
  std::vector<std::string> taken;
  for (Json answer = take(); !answer["ok"].is_null(); answer = take()) taken.push_back(answer["ok"]["path"]);
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, paths);
}

TEST_F(Windows, PickedFilesAndFoldersBecomeRoots) {
  for (const char* name : {"a.eml", "b.pst", "c.eml", "\xC3\xA4.eml", "box/in.eml"}) write_file(tmp.path() / name, name);
  desktop.answer_dialogs({Json::array({(tmp.path() / "a.eml").string(), (tmp.path() / "b.pst").string()}), nullptr,
                          "file://" + (tmp.path() / "%C3%A4.eml").string(), "https://example.com/x.eml"});
  EXPECT_EQ(call("explorer_pick_files", {{"label", "   "}}, "explorer"),
            (Json{{"ok", {(tmp.path() / "a.eml").string(), (tmp.path() / "b.pst").string()}}}));
  EXPECT_EQ(call("explorer_pick_files", {}, "explorer"), (Json{{"ok", Json::array()}}));
  EXPECT_EQ(call("explorer_pick_files", {{"label", "Mail files"}}), (Json{{"ok", {(tmp.path() / "\xC3\xA4.eml").string()}}}));
  EXPECT_EQ(call("explorer_pick_files", {{"label", nullptr}}), (Json{{"ok", Json::array()}}));
  EXPECT_EQ(call("explorer_pick_files", {}, "print"), kNotAllowed);
  auto dialogs = desktop.dialogs();
  ASSERT_EQ(dialogs.size(), 4u);
  Json mail_filter = {{{"name", "E-Mail"}, {"extensions", {"eml", "mbox", "msg", "pst", "ost", "olm", "zip", "kovault"}}}};
  EXPECT_EQ(dialogs[0]["filters"], mail_filter);
  EXPECT_EQ(dialogs[0]["owner"], "explorer");
  EXPECT_EQ(dialogs[0]["multiple"], true);
  EXPECT_EQ(dialogs[2]["filters"][0]["name"], "Mail files");
  EXPECT_EQ(dialogs[3]["filters"], mail_filter);
  EXPECT_TRUE(read(tmp.path() / "b.pst").contains("ok"));
  EXPECT_TRUE(read(tmp.path() / "\xC3\xA4.eml").contains("ok"));
  EXPECT_EQ(read(tmp.path() / "c.eml"), kNotAllowed);

  desktop.answer_dialogs({(tmp.path() / "box").string(), nullptr, (tmp.path() / "\xFF").string()});
  EXPECT_EQ(call("explorer_pick_folder", {}, "explorer"), (Json{{"ok", (tmp.path() / "box").string()}}));
  EXPECT_EQ(call("explorer_pick_folder", {}, "explorer"), (Json{{"ok", nullptr}}));
  EXPECT_EQ(call("explorer_pick_folder", {}, "explorer"), (Json{{"error", "READ_FAILED"}}));
  EXPECT_EQ(desktop.dialogs()[4]["kind"], "folder");
  EXPECT_TRUE(read(tmp.path() / "box/in.eml").contains("ok"));
}

TEST(SaveName, CleaningTheProposedName) {
  std::string long_stem(300, 'a');
  std::string long_extension = "." + std::string(16, 'e');
  struct Case {
    std::string name, proposed;
  } cases[] = {
      {"", "Korvanta"},
      {" . .. ... ", "Korvanta"},
      {"Re: a/b\\c\nd.eml", "Re a b c d.eml"},
      {"  ..Letter..  ", "Letter"},
      {".notes", "notes"},
      {"a\tb\xC2\xA0\xC2\x85" "c", "a b c"},
      {long_stem.substr(0, 296) + ".eml", std::string(196, 'a') + ".eml"},
      {"x" + long_stem + long_extension, "x" + long_stem.substr(0, 199)},
      {std::string(199, 'a') + "\xC3\xBC" ".eml", std::string(196, 'a') + ".eml"},
      {std::string(197, 'a') + "\xC3\xBC\xC3\xBC", std::string(197, 'a') + "\xC3\xBC"},
      {"a*b?.eml", "a*b?.eml"},
  };
  for (const auto& c : cases) EXPECT_EQ(clean_save_name(c.name), c.proposed) << c.name;
  EXPECT_EQ(proposed_save_name(std::nullopt), "Korvanta");
  EXPECT_EQ(proposed_save_name("Re%3A%20a%2Fb.eml"), "Re a b.eml");
  EXPECT_EQ(proposed_save_name("a%2"), "Korvanta");
  EXPECT_EQ(proposed_save_name("a%zz.eml"), "Korvanta");
  EXPECT_EQ(proposed_save_name("%FF.eml"), "Korvanta");
  EXPECT_EQ(proposed_save_name("\xC3\xA4.eml"), "Korvanta");
  EXPECT_EQ(proposed_save_name("a+b.eml"), "a+b.eml");
}

TEST_F(Windows, SavesGoThroughATemporaryFileIntoTheChosenPlace) {
  fs::path out = tmp.path() / "out";
  fs::path backup = tmp.path() / "backup";
  fs::create_directories(out / "folder");
  fs::create_directories(backup);
  fs::create_symlink(out / "Letter.eml", out / "link.eml");
  remember_written_path(*app.written_paths(), backup);
  desktop.answer_dialogs({(out / "Letter.eml").string(), nullptr, (backup / "x.eml").string(), (out / "folder").string(),
                          (out / "link.eml").string(), (out / "hi.txt").string(), (tmp.path() / "gone/x.eml").string()});
  auto save = [&](const std::string& body) { return call_with_body(app, "explorer_save_file", body, {{"name", "Re%3A%20a%2Fb.eml"}}, "explorer"); };
  EXPECT_EQ(save("From: a\r\n\r\nbody"), (Json{{"ok", (out / "Letter.eml").string()}}));
  EXPECT_EQ(file_text(out / "Letter.eml"), "From: a\r\n\r\nbody");
  EXPECT_EQ(save("x"), (Json{{"ok", nullptr}}));
  EXPECT_EQ(save("x"), kNotAllowed);
  EXPECT_EQ(save("x"), kNotAllowed);
  EXPECT_EQ(save("x"), kNotAllowed);
  EXPECT_EQ(call("explorer_save_file", Json::array({104u, 105u}), "explorer"), (Json{{"ok", (out / "hi.txt").string()}}));
  EXPECT_EQ(file_text(out / "hi.txt"), "hi");
  EXPECT_EQ(save("x"), (Json{{"error", "WRITE_FAILED"}}));
  auto dialogs = desktop.dialogs();
  ASSERT_EQ(dialogs.size(), 7u);
  EXPECT_EQ(dialogs[0]["kind"], "save");
  EXPECT_EQ(dialogs[0]["proposedName"], "Re a b.eml");
  EXPECT_EQ(dialogs[0]["startFolder"], downloads_folder()->string());
  EXPECT_EQ(fs::directory_iterator(out) == fs::directory_iterator(), false);
  for (const auto& entry : fs::directory_iterator(out)) EXPECT_FALSE(entry.path().string().ends_with(".part")) << entry.path();
  EXPECT_TRUE(fs::is_empty(backup));

  // Bodies that are no content are refused before any dialog.
  for (Json body : {Json::array({256u}), Json(nullptr), Json::array({-1}), Json::array({1.5}), Json::object()})
    EXPECT_EQ(call("explorer_save_file", body, "explorer"), (Json{{"error", "WRITE_FAILED"}})) << body;
  EXPECT_EQ(call("explorer_save_file", "text", "print"), kNotAllowed);
  EXPECT_EQ(desktop.dialogs().size(), 7u);
}

TEST_F(Windows, OnePrintWindowShowsTheLatestDocument) {
  EXPECT_EQ(call("print_document", {{"html", "<p>x</p>"}, {"title", ""}}, "print"), kNotAllowed);
  EXPECT_EQ(call("print_document", {{"html", "<h1>Hi</h1><p>Body</p>"}, {"title", ""}}, "explorer"), (Json{{"ok", nullptr}}));
  auto built = desktop.built_windows();
  ASSERT_EQ(built.size(), 1u);
  expect_window(built[0], "print", "print.html", "Korvanta", 900, 700);
  EXPECT_EQ(events(), (Events{{"explorer", "print-ready"}}));
  EXPECT_EQ(call("print_take_document", {}, "explorer"), kNotAllowed);
  EXPECT_EQ(call("print_take_document", {}, "print"), (Json{{"ok", {{"html", "<h1>Hi</h1><p>Body</p>"}, {"title", ""}}}}));
  EXPECT_EQ(call("print_take_document", {}, "print"), (Json{{"ok", nullptr}}));

  call("print_document", {{"html", "<p>2</p>"}, {"title", " Two "}}, "main");
  EXPECT_EQ(events(), (Events{{"explorer", "print-ready"}, {"print", "print-document"}, {"main", "print-ready"}}));
  EXPECT_EQ(desktop.window_requests().front(), "title print  Two ");
  EXPECT_EQ(call("print_take_document", {}, "print")["ok"]["title"], " Two ");
}

TEST(PrintWindow, AFailedBuildDropsItsDocumentAndTheNextCallWorks) {
  testkit::RecordingDesktop desktop;
  App app{desktop};
  desktop.fail_builds(true);
  EXPECT_EQ(call_command(app, "print_document", {{"html", "a"}, {"title", "t"}}, "explorer"), (Json{{"error", "PRINT_FAILED"}}));
  EXPECT_TRUE(desktop.events().empty());
  EXPECT_EQ(call_command(app, "print_take_document", {}, "print"), (Json{{"ok", nullptr}}));
  desktop.fail_builds(false);
  EXPECT_EQ(call_command(app, "print_document", {{"html", "b"}, {"title", "t"}}, "explorer"), (Json{{"ok", nullptr}}));
  EXPECT_EQ(app.explorer().pending_print_number, 1u);
  EXPECT_EQ(call_command(app, "print_take_document", {}, "print")["ok"]["html"], "b");
}

}  // namespace
}  // namespace korvanta
