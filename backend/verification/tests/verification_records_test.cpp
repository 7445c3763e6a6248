// The verification record (sums, status, JSON form) and the report texts of the six languages.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "texts/report_texts.hpp"
#include "verification/verification_result.hpp"

namespace korvanta {
namespace {

// The three counts are taken as given and not checked against each other, so a test can set up any
// combination. Counts not passed here stay 0.
FolderCheck folder(std::uint64_t expected, std::uint64_t present, std::uint64_t missing,
                   std::optional<std::string> unchecked = std::nullopt) {
  FolderCheck f;
  f.name = "INBOX";
  f.expected = expected;
  f.present = present;
  f.missing = missing;
  f.unchecked = std::move(unchecked);
  return f;
}

// Each row sets only the fields its rule depends on. The rows with two causes fix the precedence:
// one missing message outweighs both a tool error and an unchecked folder, and 0 from the tool
// counts the same as no number at all.
TEST(SummarizeVerification, DecidesTheStatusByItsRules) {
  struct Case {
    const char* what;
    std::vector<FolderCheck> folders;
    std::optional<std::string> note;
    std::optional<std::uint64_t> tool_missing, tool_errors;
    std::uint64_t hash_failed;
    const char* status;
  } cases[] = {
      {"empty", {}, {}, {}, {}, 0, "complete"},
      {"note without folders", {}, "not_verified", {}, {}, 0, "unchecked"},
      {"toolMissing 0", {folder(3, 3, 0)}, {}, 0, {}, 0, "complete"},
      {"toolMissing 3", {folder(3, 3, 0)}, {}, 3, {}, 0, "incomplete"},
      {"toolErrors 0", {folder(3, 3, 0)}, {}, {}, 0, 0, "complete"},
      {"toolErrors with every count matching", {folder(3, 3, 0)}, {}, {}, 9, 0, "unchecked"},
      {"toolErrors and missing", {folder(3, 2, 1)}, {}, {}, 1, 0, "incomplete"},
      {"unchecked folder", {folder(3, 3, 0), folder(0, 0, 0, "count_failed")}, {}, {}, {}, 0, "unchecked"},
      {"missing beats unchecked", {folder(3, 2, 1), folder(0, 0, 0, "count_failed")}, {}, {}, {}, 0, "incomplete"},
      {"hash failed", {folder(3, 3, 0)}, {}, {}, {}, 1, "incomplete"},
  };
  for (auto& c : cases) {
    VerificationResult r;
    r.folders = c.folders;
    r.note = c.note;
    r.tool_missing = c.tool_missing;
    r.tool_errors = c.tool_errors;
    r.hash_failed = c.hash_failed;
    summarize_verification(r);
    EXPECT_EQ(r.status, c.status) << c.what;
    // Summarizing a finished record again must change nothing. If the sums were added to the old
    // values, the row with folder(3, 2, 1) would go from 3 expected to 6.
    VerificationResult again = r;
    summarize_verification(again);
    EXPECT_EQ(to_json(again), to_json(r)) << c.what;
  }
}

TEST(SummarizeVerification, SumsTheFoldersAndLeavesTheHashCountsAlone) {
  VerificationResult r;
  r.expected = 99;  // replaced, also without folders
  summarize_verification(r);
  EXPECT_EQ(r.expected, 0u);

  // The sums come to 10 + 5 = 15 expected, 8 + 5 = 13 present and 1 + 0 = 1 missing. The other
  // four counts are set on one folder each, so a mix-up between fields shows.
  FolderCheck a = folder(10, 8, 1), b = folder(5, 5, 0);
  a.new_during_run = 2;
  a.gone_during_run = 1;
  b.elsewhere = 3;
  b.surplus = 4;
  // Failures noted on the folders must not reach the record's own hash_failed, which is expected
  // to stay 0 below.
  a.hash_failed = b.hash_failed = 7;
  r.folders = {a, b};
  r.hash_checked = 13;
  summarize_verification(r);
  EXPECT_EQ((std::vector<std::uint64_t>{r.expected, r.present, r.missing, r.new_during_run, r.gone_during_run,
                                        r.elsewhere, r.surplus, r.hash_failed, r.hash_checked}),
            (std::vector<std::uint64_t>{15, 13, 1, 2, 1, 3, 4, 0, 13}));
}

// Comparing the dumped text instead of parsed values also pins the order of the keys, so a key
// that is added, renamed or moved fails here.
TEST(VerificationJson, HasEveryKeyInOrderWithNullsAndArrays) {
  VerificationResult r;
  r.kind = "local";
  r.format = "eml";
  FolderCheck f = folder(2, 1, 1);
  // The empty date must come out as an empty string, not as null.
  f.missing_items.push_back({7, "Hi", ""});
  r.folders.push_back(f);
  r.renumbered.push_back({"Old", "Old (new from 2026-01-02)"});
  summarize_verification(r);
  EXPECT_EQ(to_json(r).dump(),
            R"j({"kind":"local","format":"eml","status":"incomplete","expected":2,"present":1,"missing":1,)j"
            R"j("newDuringRun":0,"goneDuringRun":0,"elsewhere":0,"surplus":0,"hashChecked":0,"hashVerified":0,)j"
            R"j("hashFailed":0,"hashIssues":[],"mboxCounted":0,"toolMissing":null,)j"
            R"j("toolErrors":null,"note":null,)j"
            R"j("noteDetail":"","folders":[{"name":"INBOX","destination":"","expected":2,"present":1,"missing":1,)j"
            R"j("newDuringRun":0,"goneDuringRun":0,"elsewhere":0,"surplus":0,"hashFailed":0,)j"
            R"j("missingItems":[{"uid":7,"subject":"Hi","date":""}],"unchecked":null}],)j"
            R"j("renumbered":[{"folder":"Old","savedTo":"Old (new from 2026-01-02)"}],"reportPath":"","reportText":""})j");
  // Only the JSON form is tested from here on. The record is not summarized again, so its status
  // still stems from the earlier values.
  r.tool_missing = 0;
  r.note = "not_verified";
  r.folders[0].unchecked = "list_failed";
  Json j = to_json(r);
  // A count of 0 has to stay distinguishable from null, which stands for no count.
  EXPECT_EQ(j["toolMissing"], 0);
  EXPECT_EQ(j["note"], "not_verified");
  EXPECT_EQ(j["folders"][0]["unchecked"], "list_failed");
}

TEST(ReportTexts, ChoosesTheLanguageByTheExactCode) {
  EXPECT_EQ(report_texts("de").file_word, "Pruefbericht");
  EXPECT_EQ(report_texts("de").missing_one, "In der Kopie fehlt 1 E-Mail.");
  EXPECT_EQ(report_texts("de").title, "Korvanta \u2013 Pr\u00fcfbericht");
  EXPECT_EQ(report_texts("fr").file_word, "Rapport-de-verification");
  EXPECT_EQ(report_texts("es").file_word, "Informe-de-verificacion");
  EXPECT_EQ(report_texts("tr").file_word, "Dogrulama-raporu");
  EXPECT_EQ(report_texts("tr").job, "\u0130\u015flem");
  EXPECT_EQ(report_texts("zh").file_word, "Verification-report");
  EXPECT_EQ(report_texts("zh").title, "Korvanta \u2013 \u6821\u9a8c\u62a5\u544a");
  for (const char* code : {"en", "", "de-DE", "DE", "xx"}) {
    // Comparing addresses shows that an unknown code gets the English object itself. Region
    // suffixes and capitals count as unknown, so "de-DE" and "DE" give English, not German.
    EXPECT_EQ(&report_texts(code), &report_texts("en")) << code;
    EXPECT_EQ(report_texts(code).title, "Korvanta \u2013 Verification report");
  }
}

TEST(ReportTexts, EveryLanguageHasItsPlaceholdersAndSingularForms) {
  for (const char* code : {"en", "de", "fr", "es", "tr", "zh"}) {
    const ReportTexts& t = report_texts(code);
    // Texts that are filled with a number; without the placeholder the count would silently vanish
    // from the report.
    for (std::string_view s : {t.all_checked, t.missing_many, t.hash_mismatch, t.arrived_many, t.gone_during_run,
                               t.elsewhere, t.surplus_many, t.mbox_not_hashed, t.tool_missing, t.and_more})
      EXPECT_NE(s.find("{n}"), std::string_view::npos) << code << ": " << s;
    // The singular forms spell out their number, so a placeholder here would be a leftover from
    // the plural.
    for (std::string_view s : {t.one_checked, t.missing_one, t.arrived_one, t.surplus_one})
      EXPECT_EQ(s.find("{n}"), std::string_view::npos) << code << ": " << s;
    EXPECT_NE(t.renumbered_saved.find("{folder}"), std::string_view::npos) << code;
    EXPECT_NE(t.renumbered_saved.find("{target}"), std::string_view::npos) << code;
    EXPECT_NE(t.new_from_date.find("{date}"), std::string_view::npos) << code;
    for (const char* p : {"{checked}", "{ok}", "{bad}"}) EXPECT_NE(t.checksums.find(p), std::string_view::npos) << code;
    // The cast matters where char is signed: a byte of a non-ASCII letter would be negative there
    // and pass the comparison.
    for (char c : t.file_word) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << code;
  }
}

TEST(ReportTexts, FillsCountsAndFindsReasons) {
  const ReportTexts& en = report_texts("en");
  // Zero takes the plural text.
  EXPECT_EQ(fill_count(en.missing_many, 0), "0 emails are missing from the copy.");
  EXPECT_EQ(fill_count(en.missing_many, std::numeric_limits<std::uint64_t>::max()),
            "18446744073709551615 emails are missing from the copy.");
  // A text without the placeholder comes back unchanged, whatever the count.
  EXPECT_EQ(fill_count(en.no_subject, 5), "(no subject)");
  // Each {n} is replaced, not just the first, and other placeholders stay for a later step.
  EXPECT_EQ(fill_count("{n}/{n} {ok}", 4), "4/4 {ok}");
  // This code begins with the whole of "uidvalidity_changed", so matching by prefix would pick the
  // wrong reason. Comparing the data pointers shows that the view refers to the stored text
  // itself.
  EXPECT_EQ(reason_text(en, "uidvalidity_changed_earlier").data(), en.reason_uidvalidity_changed_earlier.data());
  EXPECT_EQ(reason_text(en, "uidvalidity_changed"), en.reason_uidvalidity_changed);
  EXPECT_EQ(reason_text(en, "list_failed"), en.reason_list_failed);
  EXPECT_EQ(reason_text(en, "count_failed"), en.reason_count_failed);
  // The match is exact: capitals, a trailing blank and the empty code all fall back to the general
  // reason. So does "not_verified", which is a note on the record and not a folder's reason.
  for (const char* code : {"LIST_FAILED", "list_failed ", "other", "", "not_verified"})
    EXPECT_EQ(reason_text(en, code), en.reason_other) << code;
}

}  // namespace
}  // namespace korvanta
