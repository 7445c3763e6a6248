// The job request records and their readers, the account key, and how a request is held against
// the last pre-flight check.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/app.hpp"
#include "common/errors.hpp"
#include "jobs/job_commands.hpp"
#include "jobs/job_start.hpp"
#include "jobs/preflight_match.hpp"
#include "shell/command.hpp"
#include "testkit/recording_desktop.hpp"

namespace korvanta {
namespace {

// Leaves out the size and date limits, the prefix and the attachment filter, so a test that adds
// none of them sees the defaults.
Json options() {
  return Json{{"fullMailboxCopy", true},  {"preserveFolderStructure", true}, {"automapCommonFolders", true},
              {"includeFolders", Json::array()}, {"excludeFolders", Json::array()}, {"dryRun", false},
              {"justFolderSizes", false}, {"justCreateFolders", false},    {"skipSpamJunkTrash", false}};
}

// Works on a copy, so calls can be nested and the fixture's own arguments stay as they are.
Json with(Json base, const std::string& key, Json value) {
  base[key] = std::move(value);
  return base;
}

Json without(Json base, const std::string& key) {
  base.erase(key);
  return base;
}

// An accepted value gives an empty text, which then fails the comparison with the expected
// message. Other exception types pass through and fail the test by themselves.
std::string options_error(const Json& value) {
  try {
    read_job_options_record(value);
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}

TEST(JobOptionsReader, DefaultsAndSkippedKeys) {
  // A key the reader does not know is skipped, whatever its value, and is no reason to refuse the
  // request.
  auto o = read_job_options_record(with(options(), "pageOnlyKey", Json{{"x", 1}}));
  EXPECT_FALSE(o.avoid_duplicates);
  EXPECT_FALSE(o.check_destination_duplicates);
  EXPECT_EQ(o.attachment_filter, "all");
  EXPECT_FALSE(o.min_size_kb);
  EXPECT_FALSE(o.date_filter_after);

  auto full = options();
  // 4294967295 is the largest value an unsigned 32-bit number holds, and the next one up is
  // refused below. A null limit reads like one that is absent.
  full.update(Json{{"maxSizeKB", 4294967295u}, {"minSizeKB", nullptr}, {"dateFilterAfter", "2024-01-31"},
                   {"destinationFolderPrefix", "Old"}, {"attachmentFilter", "with"}, {"includeFolders", {"INBOX"}}});
  o = read_job_options_record(full);
  EXPECT_EQ(o.max_size_kb, 4294967295u);
  EXPECT_FALSE(o.min_size_kb);
  EXPECT_EQ(o.date_filter_after, "2024-01-31");
  EXPECT_EQ(o.destination_folder_prefix, "Old");
  EXPECT_EQ(o.attachment_filter, "with");
  EXPECT_EQ(o.include_folders, std::vector<std::string>{"INBOX"});
}

TEST(JobOptionsReader, RefusalsNameTheField) {
  // A missing key is named in the text, a wrong value is described by its type and content. -1 and
  // 4294967296 each lie one step outside the range, 1.5 is refused and not rounded, and null, fine
  // for a limit, is refused for a boolean or the attachment filter.
  struct Case {
    Json value;
    const char* message;
  } cases[] = {
      {without(options(), "dryRun"), "missing field `dryRun`"},
      {without(options(), "includeFolders"), "missing field `includeFolders`"},
      {with(options(), "maxSizeKB", -1), "invalid value: integer `-1`, expected u32"},
      {with(options(), "maxSizeKB", 4294967296u), "invalid value: integer `4294967296`, expected u32"},
      {with(options(), "minSizeKB", 1.5), "invalid type: floating point `1.5`, expected u32"},
      {with(options(), "dryRun", "yes"), "invalid type: string \"yes\", expected a boolean"},
      {with(options(), "dryRun", nullptr), "invalid type: null, expected a boolean"},
      {with(options(), "excludeFolders", Json::array({1})), "invalid type: integer `1`, expected a string"},
      {with(options(), "attachmentFilter", nullptr), "invalid type: null, expected a string"},
      {Json::array(), "invalid type: sequence, expected struct JobOptions"},
  };
  for (const auto& c : cases) EXPECT_EQ(options_error(c.value), c.message) << c.value.dump();
}

TEST(LocalDestinationReader, FormatsAndTheFreshFolderFlag) {
  auto d = read_local_destination_config(Json{{"folderPath", "/b"}, {"format", "pst"}});
  EXPECT_EQ(d.format, ExportFormat::Pst);
  EXPECT_FALSE(d.wants_fresh_folder());
  // Null reads like a flag that was left out: no fresh folder.
  EXPECT_FALSE(read_local_destination_config(Json{{"folderPath", "/b"}, {"format", "eml"}, {"freshFolder", nullptr}})
                   .wants_fresh_folder());
  EXPECT_TRUE(read_local_destination_config(Json{{"folderPath", "/b"}, {"format", "mbox"}, {"freshFolder", true}})
                  .wants_fresh_folder());
  EXPECT_THROW(read_local_destination_config(Json{{"format", "eml"}}), std::invalid_argument);
  try {
    read_local_destination_config(Json{{"folderPath", "/b"}, {"format", "zip"}});
    // Reached when nothing was thrown. Without it the test would pass although "zip" had been
    // accepted.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "unknown variant `zip`, expected one of `eml`, `mbox`, `pst`");
  }
}

struct RequestReading : testing::Test {
  // A complete request without the optional parts: "destination" is null, while "localDestination"
  // and "locale" are absent.
  Json args = {{"source", {{"email", "a@example.org"}, {"imapHost", "h"}, {"imapPort", 993}, {"encryption", "SSL/TLS"},
                           {"username", "a"}, {"password", "p"}}},
               {"destination", nullptr},
               {"jobType", "backup"},
               {"options", options()}};

  std::string error(const Json& call_args) {
    testkit::RecordingDesktop desktop;
    App app(desktop);
    CommandContext ctx("main", call_args);
    // The name has to be set by hand, as no dispatcher runs here and the error text quotes it.
    ctx.set_command_name("start_job");
    try {
      read_job_request(ctx);
    } catch (const ArgumentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(RequestReading, ReadsOptionalPartsAsNone) {
  testkit::RecordingDesktop desktop;
  App app(desktop);
  CommandContext ctx("main", with(args, "locale", nullptr));
  ctx.set_command_name("start_job");
  auto r = read_job_request(ctx);
  // A null destination and an absent local one both read as none, and a null locale falls back to
  // "en".
  EXPECT_FALSE(r.destination);
  EXPECT_FALSE(r.local_destination);
  EXPECT_EQ(r.type, JobType::Backup);
  EXPECT_EQ(r.locale, "en");
}

TEST_F(RequestReading, ArgumentErrorsNameTheKeyAndTheCommand) {
  EXPECT_EQ(error(with(args, "jobType", "copy")),
            "invalid args `jobType` for command `start_job`: unknown variant `copy`, expected one of `migration`, "
            "`backup`, `archive`");
  EXPECT_EQ(error(with(args, "options", without(options(), "skipSpamJunkTrash"))),
            "invalid args `options` for command `start_job`: missing field `skipSpamJunkTrash`");
  EXPECT_EQ(error(with(args, "localDestination", Json{{"folderPath", 5}, {"format", "eml"}})),
            "invalid args `localDestination` for command `start_job`: invalid type: integer `5`, expected a string");
  EXPECT_EQ(error(with(args, "locale", 7)), "invalid args `locale` for command `start_job`: invalid type: number, expected a string");
  // An encryption word the account form does not offer is refused, never read as a plain connection.
  auto destination = args["source"];
  destination["encryption"] = "TLS";
  EXPECT_EQ(error(with(args, "destination", destination)),
            "invalid args `destination` for command `start_job`: invalid value: string \"TLS\", expected the "
            "encryption \"SSL/TLS\", \"STARTTLS\" or \"None\"");
  // Arguments are read in order: the first that fails is reported.
  EXPECT_EQ(error(with(with(args, "jobType", 1), "options", 2)).rfind("invalid args `jobType`", 0), 0u);
}

TEST(AccountKey, IgnoresCaseAndSurroundingSpaceButNotThePort) {
  AccountConfig a;
  a.email = "Dana@Example.ORG";
  a.username = "dana ";
  // Begins with a no-break space, so trimming has to know more than the ASCII blank.
  a.imap_host = "\u00a0IMAP.Example.org";
  a.imap_port = 993;
  a.password = "one";
  EXPECT_EQ(account_key(a), "dana@example.org|dana|imap.example.org|993");
  AccountConfig b = a;
  // Neither password nor encryption is part of the key, so correcting one of them after a check
  // does not make the check belong to another account.
  b.password = "two";
  b.encryption = Encryption::StartTls;
  EXPECT_EQ(account_key(a), account_key(b));
  b.imap_port = 143;
  EXPECT_NE(account_key(a), account_key(b));
  AccountConfig turkish = a;
  turkish.username = "\u0130LKER";  // full lower case: i with a combining dot
  // Lower-casing may lengthen the text: the one capital letter becomes an i followed by a
  // combining dot. A mapping of one character to one could not give this key.
  EXPECT_EQ(account_key(turkish), "dana@example.org|i\u0307lker|imap.example.org|993");
}

TEST(JobHelpers, ExclusionsForTheBackupEngineAndFolderLists) {
  // "^All$" has the form in which the check adds mirror folders to the exclusions. The backup's
  // own folder list already leaves those out, so the pattern is dropped here, while "Spam" and the
  // empty entry stay, in their order.
  EXPECT_EQ(local_export_excludes({"^All$", "Spam", ""}), (std::vector<std::string>{"Spam", ""}));
  // Names are compared with their case, so "all" stays although "All" is taken out.
  EXPECT_EQ(names_not_in({"INBOX", "All", "Sent", "all"}, {"All"}), (std::vector<std::string>{"INBOX", "Sent", "all"}));
  // Escaping makes the brackets stand for themselves. As a bare pattern, [Gmail] would match a
  // single one of its letters. The anchors keep longer folder names from matching.
  EXPECT_EQ(exact_folder_pattern("[Gmail]/All Mail"), "^\\[Gmail\\]/All Mail$");
  EXPECT_EQ(exact_folder_pattern("a.b(c)|d*e+f?g^h$i{j}\\k"), "^a\\.b\\(c\\)\\|d\\*e\\+f\\?g\\^h\\$i\\{j\\}\\\\k$");
  // Letters outside ASCII go through unchanged, as they have no special meaning in a pattern.
  EXPECT_EQ(exact_folder_pattern("Entw\u00fcrfe"), "^Entw\u00fcrfe$");
}

TEST(JobHelpers, SearchPlanUsesGmailFormForGmailSources) {
  JobOptions o;
  o.attachment_filter = "with";
  o.min_size_kb = 2;
  AccountConfig source;
  source.imap_host = "imap.example.org";
  auto plain = job_search_plan(o, source);
  // 2 KB becomes 2 * 1024 = 2048 bytes. Standard IMAP search has no key for attachments, so the
  // filter stays in the plan as a mode to be applied outside the search.
  EXPECT_EQ(plain.criteria, "LARGER 2048");
  EXPECT_EQ(plain.attachment_mode, AttachmentMode::With);
  // The host is recognised in spite of its capitals and the blanks around it.
  source.imap_host = " IMAP.GMAIL.COM ";
  auto gmail = job_search_plan(o, source);
  // Gmail's own search term finds the messages with attachments on the server, so the mode goes
  // back to All and the filter is not applied twice.
  EXPECT_EQ(gmail.criteria, "X-GM-RAW \"has:attachment\" LARGER 2048");
  EXPECT_EQ(gmail.attachment_mode, AttachmentMode::All);
}

// A check of an account whose listing has mirror folders of all three kinds.
struct PreflightMatch : testing::Test {
  AccountConfig source;
  PreflightSnapshot last;
  // The same text goes into the snapshot and the call, so a test that changes this member asks for
  // a destination that was not checked.
  std::string destination = "dst@example.org|dst|imap.example.org|993";
  JobOptions job;

  PreflightMatch() {
    source.email = "dana@example.org";
    source.username = "dana";
    source.imap_host = "imap.gmail.com";
    source.imap_port = 993;
    last.account_key = account_key(source);
    last.destination_key = destination;
    // "all", "flagged" and "important" mark folders that mirror messages kept elsewhere. "Sent
    // (old)" has a kind too but is no mirror, and "Second all" shows that the kind decides and not
    // a Gmail name.
    for (auto [name, kind] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"INBOX", std::nullopt},
             {"[Gmail]/All Mail", "all"},
             {"Sent (old)", "sent"},
             {"[Gmail]/Starred", "flagged"},
             {"[Gmail]/Important", "important"},
             {"Second all", "all"}}) {
      last.result.folders.push_back(name);
      FolderDetail d;
      d.name = name;
      d.special_use = kind;
      last.result.folder_details.push_back(d);
    }
    job.exclude_folders = {"Spam"};
  }

  std::string failure(const PreflightSnapshot* snapshot) {
    auto checked = check_against_preflight(snapshot, source, destination, job);
    // An empty text stands for an accepted request, so one comparison covers both outcomes.
    return checked ? "" : checked.error();
  }
};

TEST_F(PreflightMatch, RefusesAMissingCheckAnotherAccountAndUncheckedFolders) {
  EXPECT_EQ(failure(nullptr), kCheckMissingText);
  source.imap_port = 143;
  EXPECT_EQ(failure(&last), kCheckMissingText);
  source.imap_port = 993;
  // Case and the blanks around it do not matter: this gives the same account key as in the
  // recorded check.
  source.email = " DANA@example.org ";
  EXPECT_EQ(failure(&last), "");
  destination = "other@example.org|other|imap.example.org|993";
  EXPECT_EQ(failure(&last), kCheckMissingText);
  destination = "";  // a job without its destination is refused later, by the start
  EXPECT_EQ(failure(&last), "");
  destination = last.destination_key;
  // One name that is not listed, here by its case, makes the whole selection outdated, although
  // INBOX itself was checked.
  job.include_folders = {"INBOX", "inbox"};
  EXPECT_EQ(failure(&last), kCheckOutdatedText);
  job.include_folders = {"INBOX", "Sent (old)"};
  EXPECT_EQ(failure(&last), "");
  PreflightSnapshot without_details = last;
  // The names are still there, but without the details the kinds of the folders are unknown and
  // the mirrors could not be told apart. Such a check is taken as outdated.
  without_details.result.folder_details.clear();
  EXPECT_EQ(failure(&without_details), kCheckOutdatedText);
}

TEST_F(PreflightMatch, LeavesMirrorFoldersOutUnlessSelected) {
  auto all = check_against_preflight(&last, source, destination, job).value();
  // The job's own exclusion stays first, and the mirrors follow as exact patterns in the order of
  // the listing.
  EXPECT_EQ(all.exclude_folders,
            (std::vector<std::string>{"Spam", "^\\[Gmail\\]/All Mail$", "^\\[Gmail\\]/Starred$",
                                      "^\\[Gmail\\]/Important$", "^Second all$"}));
  EXPECT_EQ(all.backup_folders, (std::vector<std::string>{"INBOX", "Sent (old)"}));
  // Two folders are marked "all", and the first one listed is taken.
  EXPECT_EQ(all.all_mail_folder, "[Gmail]/All Mail");

  // A selected mirror loses its exclusion while the others keep theirs, and the folders to back up
  // follow the selection's order, with Starred before INBOX.
  job.include_folders = {"[Gmail]/Starred", "INBOX"};
  auto chosen = check_against_preflight(&last, source, destination, job).value();
  EXPECT_EQ(chosen.exclude_folders, (std::vector<std::string>{"Spam", "^\\[Gmail\\]/All Mail$",
                                                              "^\\[Gmail\\]/Important$", "^Second all$"}));
  EXPECT_EQ(chosen.backup_folders, job.include_folders);

  // Once the all-mail folder is itself selected, it is no longer named as a separate one.
  job.include_folders = {"[Gmail]/All Mail"};
  EXPECT_FALSE(check_against_preflight(&last, source, destination, job)->all_mail_folder);
}

TEST_F(PreflightMatch, OnlyAGmailSourceGetsAnAllMailFolder) {
  source.imap_host = "imap.example.org";
  // The host is part of the account key, so the check has to be recorded again for the new host or
  // it would be refused as missing.
  last.account_key = account_key(source);
  auto checked = check_against_preflight(&last, source, destination, job).value();
  EXPECT_FALSE(checked.all_mail_folder);
  // "Spam" and the four mirrors: leaving mirrors out goes by the kind of the folder and works the
  // same for servers other than Gmail.
  EXPECT_EQ(checked.exclude_folders.size(), 5u);
}

}  // namespace
}  // namespace korvanta
