// The job reports through export_report: the JSON report and the HTML page as golden files, the
// record reader's refusals, and the page's computed values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <tuple>

#include "common/file_io.hpp"
#include "common/site_address.hpp"
#include "testkit/answer_shapes.hpp"
#include "testkit/driver_home.hpp"
#include "verification/report_values.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;
using testkit::driver_call;

// The path starts at the source directory compiled into the test, so the golden files are found
// whatever directory the test is started from.
fs::path golden_path(const std::string& name) {
  return fs::path(KORVANTA_SOURCE_DIR) / "backend/verification/tests/golden" / name;
}

// A golden file that can't be read adds a failure without ending the test. The caller goes on with
// an empty string.
std::string golden(const std::string& name) {
  auto text = read_file(golden_path(name));
  if (!text) ADD_FAILURE() << "no golden file " << name;
  return text ? *text : std::string();
}

// Every member set, texts that need escaping, one warning, no errors.
Json full_record() {
  // The end carries an offset: 14:12:30.5+01:00 is 13:12:30.5 UTC, five and a half minutes after
  // the start. `durationSeconds` says 42 on purpose of contrast, so a value taken from it can't be
  // mistaken for one computed from the two times.
  return {{"jobType", "migration"},
          {"startTime", "2025-03-05T13:07:00Z"},
          {"endTime", "2025-03-05T14:12:30.5+01:00"},
          {"sourceEmail", "j\u00fcrgen@m\u00fcller.example"},
          {"sourceProvider", "generic"},
          {"destinationEmail", "jm@new.example"},
          {"destinationProvider", "imap.new.example"},
          {"estimatedSizeBytes", 1073741824},
          {"foldersProcessed", 3},
          {"foldersSelected", {"INBOX", "Sent", "&AMQ-rger"}},  // as the server lists "Ärger"
          {"messagesCopied", 1234},
          {"warnings", {"Folder \"Spam\" skipped:\nC:\\Mail <b>&x</b>"}},
          {"errors", Json::array()},
          {"sourceMailboxUnmodified", true},
          {"logFilePath", "/home/j/logs/run.log"},
          {"appVersion", "0.3.4-beta11"},
          {"isIncremental", true},
          {"packaging", "none"},
          {"durationSeconds", 42}};
}

// The full record as the page shows it: one line per warning and error.
Json page_record() {
  Json r = full_record();
  // The line break in the warning of `full_record` becomes a space. Quotes, backslash and markup
  // stay, so the golden pages still cover escaping.
  r["warnings"] = {"Folder \"Spam\" skipped: C:\\Mail <b>&x</b>"};
  r["errors"] = {"O'Brien: quota exceeded"};
  return r;
}

// Only the members without a default.
Json minimal_record() {
  // An empty string, a zero or an empty list still counts as given. Erasing such a member is
  // different: without `startTime` the reader refuses the record.
  return {{"jobType", "backup"},
          {"startTime", "2025-03-05T13:07:00Z"},
          {"endTime", "2025-03-05T13:07:59Z"},
          {"sourceProvider", ""},
          {"destinationProvider", ""},
          {"estimatedSizeBytes", 0},
          {"foldersProcessed", 0},
          {"messagesCopied", 0},
          {"warnings", Json::array()},
          {"errors", Json::array()},
          {"sourceMailboxUnmodified", true},
          {"logFilePath", ""}};
}

// Without a locale the key is left out of the arguments altogether instead of being sent as null,
// so the command's own default applies.
Json export_call(const Json& report, const Json& format, const std::optional<std::string>& locale = std::nullopt) {
  Json args = {{"report", report}, {"format", format}};
  if (locale) args["locale"] = *locale;
  return driver_call("export_report", args);
}

// Sends the calls to one driver run, whose answers are matched to the calls by position. The time
// zone goes into the driver's environment because the pages show local times, which would
// otherwise change with the computer running the test. A wrong number of answers is reported with
// the driver's error output, but does not end the test here.
std::vector<Json> run_in_utc(const std::vector<Json>& calls) {
  testkit::DriverHome home;
  auto run = home.run(calls, {}, {{"TZ", "UTC"}});
  EXPECT_EQ(run.answers.size(), calls.size()) << run.err;
  return run.answers;
}

// An answer is an object with a single key, so comparing with these also fails if the command adds
// another member or answers with the other kind.
Json ok(const std::string& text) { return Json{{"ok", text}}; }
Json error(const std::string& text) { return Json{{"error", text}}; }

TEST(JobReportJson, TheRecordIsWrittenBackInItsOwnOrderAndForm) {
  // The second call differs only in its locale, which is no language at all. The JSON report has
  // to ignore it and give the same text as the first.
  auto answers = run_in_utc({export_call(full_record(), "json"), export_call(full_record(), "json", "not a language"),
                             export_call(minimal_record(), "json")});
  EXPECT_EQ(answers[0], ok(golden("job-report.json")));
  EXPECT_EQ(answers[1], answers[0]);
  ASSERT_TRUE(answers[2].contains("ok")) << answers[2];
  // The report arrives as text inside the answer and has to be parsed once more before its members
  // can be compared. The checks that follow show the values filled in for members the minimal
  // record leaves out.
  Json written = Json::parse(answers[2]["ok"].get<std::string>());
  EXPECT_EQ(written["sourceEmail"], "");
  EXPECT_EQ(written["destinationEmail"], "");
  EXPECT_EQ(written["foldersSelected"], Json::array());
  EXPECT_EQ(written["appVersion"], "");
  EXPECT_EQ(written["isIncremental"], false);
  EXPECT_EQ(written["packaging"], "");
  EXPECT_EQ(testkit::object_keys(written), testkit::answer_keys("JobReport"));
  EXPECT_EQ(testkit::answer_problems(written, "JobReport"), std::vector<std::string>{});
  // Tests the shape checker itself, since the empty problem list above would mean little if it
  // missed mistakes. Four are planted: a number among the folder names, a text for a count, a
  // missing member and an unknown one.
  Json wrong = written;
  wrong["foldersSelected"] = Json::array({"INBOX", 7});
  wrong["messagesCopied"] = "3";
  wrong.erase("appVersion");
  wrong["extra"] = 1;
  EXPECT_EQ(testkit::answer_problems(wrong, "JobReport"),
            (std::vector<std::string>{"foldersSelected[1]: 7 is not string", "messagesCopied: \"3\" is not number",
                                      "appVersion: missing", "extra: not in JobReport"}));
}

TEST(JobReportJson, RefusalsNameTheArgumentAndTheReadersMessage) {
  // Starts from a fresh full record each time, so a case differs from an accepted report only in
  // the member it sets.
  auto with = [](const char* key, Json value) {
    Json r = full_record();
    r[key] = std::move(value);
    return r;
  };
  // Leaving a member out is not the same as setting it to null: without `sourceEmail` the report
  // is accepted, with a null there it is refused.
  auto without = [](std::initializer_list<const char*> keys) {
    Json r = full_record();
    for (const char* key : keys) r.erase(key);
    return r;
  };
  const std::string report_error = "invalid args `report` for command `export_report`: ";
  struct Case {
    const char* what;
    Json call;
    std::optional<std::string> error;  // none: accepted
  };
  // The folder count 4294967296 is 2^32, one more than a u32 can hold. For the first missing
  // field, `warnings` is erased before `startTime`, yet the message names `startTime`: the
  // record's order decides, not the order of erasing. A job type may also come as an object with
  // one key and a null value. Keep the order of the cases in mind when adding one, because the end
  // of the test picks an answer by its index.
  std::vector<Case> cases = {
      {"null text", export_call(with("sourceEmail", nullptr), "json"),
       report_error + "invalid type: null, expected a string"},
      {"left-out text", export_call(without({"sourceEmail"}), "json"), std::nullopt},
      {"negative size", export_call(with("estimatedSizeBytes", -1), "json"),
       report_error + "invalid value: integer `-1`, expected u64"},
      {"fractional size", export_call(with("estimatedSizeBytes", 1.5), "json"),
       report_error + "invalid type: floating point `1.5`, expected u64"},
      {"too many folders", export_call(with("foldersProcessed", 4294967296), "json"),
       report_error + "invalid value: integer `4294967296`, expected u32"},
      {"job type in capitals", export_call(with("jobType", "Backup"), "json"),
       report_error + "unknown variant `Backup`, expected one of `migration`, `backup`, `archive`"},
      {"job type as an object", export_call(with("jobType", {{"backup", nullptr}}), "json"), std::nullopt},
      {"job type object with two keys", export_call(with("jobType", {{"backup", nullptr}, {"archive", nullptr}}), "json"),
       report_error + "invalid value: map, expected map with a single key"},
      {"job type object with a value", export_call(with("jobType", {{"backup", 1}}), "json"),
       report_error + "invalid type: integer `1`, expected unit variant"},
      {"job type as a number", export_call(with("jobType", 1), "json"),
       report_error + "invalid type: integer `1`, expected string or map"},
      {"first missing field", export_call(without({"warnings", "startTime"}), "json"),
       report_error + "missing field `startTime`"},
      {"format in capitals", export_call(full_record(), "JSON"), "Unsupported format. Use 'json' or 'html'."},
      {"empty format", export_call(full_record(), ""), "Unsupported format. Use 'json' or 'html'."},
      {"no format", driver_call("export_report", {{"report", full_record()}}),
       "invalid args `format` for command `export_report`: command export_report missing required key format"},
      {"no report", driver_call("export_report", {{"format", "json"}}),
       "invalid args `report` for command `export_report`: command export_report missing required key report"},
  };
  std::vector<Json> calls;
  for (const Case& c : cases) calls.push_back(c.call);
  auto answers = run_in_utc(calls);
  // Stops at the shorter of the two lists, so a run that broke off still shows which cases went
  // wrong. The size is asserted only afterwards, before an answer is read by a fixed index.
  for (std::size_t i = 0; i < cases.size() && i < answers.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    if (cases[i].error)
      EXPECT_EQ(answers[i], error(*cases[i].error));
    else
      EXPECT_TRUE(answers[i].contains("ok")) << answers[i];
  }
  ASSERT_EQ(answers.size(), cases.size());
  // Index 6 is the job type given as an object. It is written back in the plain form, as the text
  // "backup".
  EXPECT_EQ(Json::parse(answers[6]["ok"].get<std::string>())["jobType"], "backup");
}

// Counts the line breaks plus one, so the last line needs no break at its end: "a\nb" has 2 lines,
// and "a\nb\n" would give 3.
std::size_t line_count(const std::string& text) { return std::count(text.begin(), text.end(), '\n') + 1; }

TEST(JobReportHtml, EachLanguageMatchesItsGoldenPage) {
  struct Case {
    std::optional<std::string> locale;
    const char* golden;
  };
  // The first case sends no locale and expects the German page, which makes German the default.
  const std::vector<Case> cases = {
      {std::nullopt, "job-report-de.html"}, {"en-US", "job-report-en-US.html"},
      {"fr", "job-report-fr.html"},         {"zh", "job-report-zh.html"}};
  std::vector<Json> calls;
  for (const Case& c : cases) calls.push_back(export_call(page_record(), "html", c.locale));
  auto answers = run_in_utc(calls);
  ASSERT_EQ(answers.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].golden);
    std::string page = golden(cases[i].golden);
    EXPECT_EQ(answers[i], ok(page));
    // These two checks look at the golden file, not at the answer. They catch a file whose lines
    // were rewrapped or that an editor ended with a line break, which would raise the count to 51.
    EXPECT_EQ(line_count(page), 50u);
    EXPECT_NE(page.back(), '\n');
  }
}

TEST(JobReportHtml, TheSiteLinkTakesTheBuildsHost) {
  Json backup = minimal_record();
  // German links to the bare host and Spanish to its own path, while "ZH" in capitals gets the
  // English one. The last locale holds a quotation mark, which must not end the attribute it is
  // written into.
  auto answers = run_in_utc({export_call(backup, "html", "de"), export_call(backup, "html", "es"),
                             export_call(backup, "html", "ZH"), export_call(backup, "html", "a\"b")});
  ASSERT_EQ(answers.size(), 4u);
  std::string host = std::string(kSiteHost);
  EXPECT_NE(answers[0]["ok"].get<std::string>().find("<a href=\"https://" + host + "\">"), std::string::npos);
  EXPECT_NE(answers[1]["ok"].get<std::string>().find("<a href=\"https://" + host + "/es\">"), std::string::npos);
  // The minimal record has no app version, so nothing follows the "v" before the paragraph closes.
  EXPECT_NE(answers[2]["ok"].get<std::string>().find("<a href=\"https://" + host + "/en\">Korvanta</a> v</p>"),
            std::string::npos);
  // Searching backwards from position 0 can only match at the very start, so this asks whether the
  // page begins with the text.
  EXPECT_EQ(answers[3]["ok"].get<std::string>().rfind("<!DOCTYPE html>\n<html lang=\"a&quot;b\"><head>", 0), 0u);
}

// The values the page computes from the record, rendered through the command.
TEST(JobReportHtml, ComputedCellsFollowTheRecord) {
  // Label and value are joined in one piece, so a right value under another label doesn't count.
  // The value is inserted as it stands and has to be given in its escaped form.
  auto cell = [](const std::string& label, const std::string& value) {
    return "<div class=\"label\">" + label + "</div><div class=\"value\">" + value + "</div>";
  };
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, Json>> changes;
    std::vector<std::string> expected;  // each a piece of the English page
  };
  // The changes go onto the minimal record, which starts at 13:07:00. The unit is chosen from the
  // bytes before rounding: 1,073,741,823 bytes are still megabytes and round to 1024.0 MB, one
  // byte more gives 1.00 GB. With a generic or empty provider the server is taken from the
  // address, from the first at sign up to the next, so "a@b@c" gives "b"; without an at sign the
  // whole text is shown. When both lists are filled, errors decide the status line, although the
  // warnings section comes first on the page.
  const std::vector<Case> cases = {
      {"59 seconds", {{"endTime", "2025-03-05T13:07:59Z"}}, {cell("Duration", "59 s")}},
      {"an hour", {{"endTime", "2025-03-05T14:07:00Z"}}, {cell("Duration", "1 h 0 min")}},
      {"an end before the start", {{"endTime", "2025-03-05T13:06:55Z"}}, {cell("Duration", "-5 s")}},
      {"an unparsable start", {{"startTime", "yesterday <noon>"}},
       {cell("Duration", "\u2014"), cell("Start", "yesterday &lt;noon&gt;")}},
      {"a byte under a GB", {{"estimatedSizeBytes", 1'073'741'823}}, {cell("Transferred", "1024.0 MB")}},
      {"a GB", {{"estimatedSizeBytes", 1'073'741'824}}, {cell("Transferred", "1.00 GB")}},
      {"nothing", {{"estimatedSizeBytes", 0}}, {cell("Transferred", "0.0 MB")}},
      {"generic provider", {{"sourceProvider", "generic"}, {"sourceEmail", "a@b.c"}}, {cell("Server", "b.c")}},
      {"two at signs", {{"sourceProvider", ""}, {"sourceEmail", "a@b@c"}}, {cell("Server", "b")}},
      {"no at sign", {{"sourceProvider", ""}, {"sourceEmail", "nobody"}}, {cell("Server", "nobody")}},
      {"a backup's folder", {{"destinationProvider", "/home/j/Backup"}},
       {cell("Saved to", "/home/j/Backup") + "</div>\n<div class=\"cell\">" + cell("Server", "This computer")}},
      {"folder names as the server lists them",
       {{"foldersSelected", {"&ZeVnLIqeMG4w4TD8MOs-", "&ANw-berweisungen", "Tom &- Jerry"}}},
       {"<li>\u65e5\u672c\u8a9e\u306e\u30e1\u30fc\u30eb</li><li>\u00dcberweisungen</li><li>Tom &amp; Jerry</li>"}},
      {"a migration to a generic provider",
       {{"jobType", "migration"}, {"destinationProvider", "generic"}, {"destinationEmail", "x@dest.example"}},
       {cell("Destination", "x@dest.example"), cell("Server", "dest.example")}},
      {"escaped warning, apostrophe kept",
       {{"warnings", {"<b>&x"}}, {"foldersSelected", {"O'Brien"}}},
       {"<li>&lt;b&gt;&amp;x</li>", "<li>O'Brien</li>", "<p class=\"status warn\">Completed with warnings</p>"}},
      {"errors before warnings", {{"warnings", {"w"}}, {"errors", {"e"}}},
       {"<p class=\"status err\">Errors occurred</p>", "<h3 class=\"warn\">Warnings (1)</h3><ul class=\"warn\"><li>w"
                                                        "</li></ul></div>\n<div class=\"section\"><h3 class=\"err\">"}},
      {"nothing to list", {}, {"<p class=\"status ok\">Completed successfully</p>", "</div>\n\n\n\n<div class=\"section\""}},
  };
  std::vector<Json> calls;
  for (const Case& c : cases) {
    Json record = minimal_record();
    for (const auto& [key, value] : c.changes) record[key] = value;
    calls.push_back(export_call(record, "html", "en"));
  }
  auto answers = run_in_utc(calls);
  ASSERT_EQ(answers.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    // Ends the test on a refused report, because the next line reads the page out of the answer.
    ASSERT_TRUE(answers[i].contains("ok")) << answers[i];
    std::string page = answers[i]["ok"].get<std::string>();
    for (const std::string& piece : cases[i].expected) EXPECT_NE(page.find(piece), std::string::npos) << piece << "\n" << page;
  }
}

TEST(ReportValues, TimesFollowTheComputersTimeZone) {
  // The functions below are called in this process and not through the driver, so the zone has to
  // be set here. `tzset` makes the C library take it over.
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  // each language's own form; a 12-hour clock without a leading zero
  const std::tuple<const char*, const char*, const char*> times[] = {
      {"de", "2025-03-05T13:07:00Z", "05.03.2025 14:07"},
      {"de", "2025-07-05 13:07:00.25+02:00", "05.07.2025 13:07"},
      {"en", "2025-03-05T13:07:00Z", "03/05/2025 2:07 PM"},
      {"en", "2025-03-05T08:05:00Z", "03/05/2025 9:05 AM"},
      {"en", "2025-03-05T11:30:00Z", "03/05/2025 12:30 PM"},
      {"en", "2025-03-04T23:30:00Z", "03/05/2025 12:30 AM"},
      {"fr", "2025-03-05T13:07:00Z", "05/03/2025 14:07"},
      {"tr", "2025-03-05T13:07:00Z", "05.03.2025 14:07"},
      {"zh", "2025-03-05T13:07:00Z", "2025/03/05 14:07"},
      {"en", "5 March 2025", "5 March 2025"},
  };
  // Berlin is one hour ahead of UTC in March and two in July. So 13:07 UTC shows as 14:07 in
  // March, while 13:07+02:00 in July keeps its clock time. 23:30 UTC on 4 March becomes 12:30 AM
  // on the 5th, so the date moves too. A text that can't be read as a time is shown unchanged.
  for (const auto& [language, text, shown] : times)
    EXPECT_EQ(format_report_time(text, job_report_labels(language).time_form), shown) << language << " " << text;
  const DurationForm& en = job_report_labels("en").duration_form;
  // With its offset the end is 13:07:59.9 UTC, 59.9 seconds after the start. The fraction is cut
  // off, not rounded up to a minute.
  EXPECT_EQ(duration_text("2025-03-05T13:07:00Z", "2025-03-05T14:07:59.9+01:00", en), "59 s");
  // A day, an hour, a minute and a second: hours run on past 24 instead of turning into days, and
  // the seconds are dropped once hours are shown.
  EXPECT_EQ(duration_text("2025-03-01T00:00:00Z", "2025-03-02T01:01:01Z", en), "25 h 1 min");
  // in the window's own units
  EXPECT_EQ(duration_text("2025-03-05T13:07:00Z", "2025-03-05T13:07:06Z", job_report_labels("tr").duration_form), "6 sn");
  EXPECT_EQ(duration_text("2025-03-05T13:07:00Z", "2025-03-05T13:08:07Z", job_report_labels("zh").duration_form), "1分 7秒");
  EXPECT_EQ(duration_text("2025-03-01T00:00:00Z", "2025-03-01T00:59:59Z", en), "59 min 59 s");
  // Binary units, one form in every language: a point, no grouping, gigabytes from 1024.0 MB on.
  const std::pair<std::uint64_t, const char*> sizes[] = {
      {0, "0.0 MB"},
      {52'428, "0.0 MB"},
      {52'429, "0.1 MB"},
      {1'048'576, "1.0 MB"},
      {1'073'741'823, "1024.0 MB"},
      {1'073'741'824, "1.00 GB"},
      {1'234'567'890'123, "1149.78 GB"},
  };
  // 52,428 bytes are just under 0.05 MB and round down to 0.0, while 52,429 are just over and
  // round up to 0.1.
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(size_text(bytes), text) << bytes;
  const std::tuple<const char*, std::uint64_t, const char*> numbers[] = {
      {"de", 2000, "2.000"}, {"de", 999, "999"},     {"en", 1'234'567, "1,234,567"}, {"fr", 2000, "2\u202f000"},
      {"es", 2000, "2000"},  {"es", 20000, "20.000"}, {"tr", 2000, "2.000"},         {"zh", 2000, "2,000"},
  };
  // Spanish leaves four digits ungrouped and sets its point only from a longer number on: 2000,
  // but 20.000. French separates with a narrow no-break space, U+202F.
  for (const auto& [language, n, text] : numbers)
    EXPECT_EQ(number_text(n, job_report_labels(language).number_form), text) << language << " " << n;
  // An ampersand is escaped even where it already begins an entity, so text that was escaped
  // before shows up literally. The apostrophe stays as it is.
  EXPECT_EQ(html_escape("&lt; \"O'Brien\""), "&amp;lt; &quot;O'Brien&quot;");
  // Later tests in this process see UTC from here on, not the zone that was set before this test.
  setenv("TZ", "UTC", 1);
  tzset();
}

}  // namespace
}  // namespace korvanta
