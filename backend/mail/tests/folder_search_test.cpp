// Folder search: the exact attachment test against Dovecot, and batches, fallbacks and broken
// connections on a scripted server.
#include "mail/folder_search.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "mail/search_criteria.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/mail_server.hpp"

namespace korvanta {
namespace {

using mailtest::alice;
using mailtest::dovecot;
using mailtest::inbox_corpus;
using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

// With the default criteria the search that goes out is UID SEARCH ALL, as the command check in
// the first test shows; the scripted folder matches that text literally.
SearchPlan plan(AttachmentMode mode, std::string criteria = "") { return SearchPlan{std::move(criteria), mode}; }

// The server assigns the UIDs, so each expected message is looked up by its Message-ID rather than
// by its place in the corpus.
std::vector<std::uint32_t> corpus_uids(bool with_attachment) {
  std::vector<std::uint32_t> uids;
  for (const auto& m : inbox_corpus())
    if (m.has_attachment == with_attachment) uids.push_back(dovecot().uid_of("alice", "INBOX", m.message_id));
  // The tests compare the vectors element by element, so the expected UIDs must be ascending
  // whatever order the corpus lists them in.
  std::sort(uids.begin(), uids.end());
  return uids;
}

TEST(FolderSearchDovecot, ExactAttachmentTestSelectsTheRealAttachments) {
  ImapSession session = open_imap_session(alice());
  FolderSearchResult with = search_folder_uids(session, "INBOX", plan(AttachmentMode::With), {});
  EXPECT_EQ(with.uids, corpus_uids(true));
  EXPECT_TRUE(with.uid_validity.has_value());
  // Messages without an attachment get a decision too, which is what lets this map be handed back
  // below as complete knowledge of the folder.
  EXPECT_EQ(with.decisions.size(), inbox_corpus().size());
  FolderSearchResult without = search_folder_uids(session, "INBOX", plan(AttachmentMode::Without), {});
  EXPECT_EQ(without.uids, corpus_uids(false));

  // with every decision known, only EXAMINE and the plan's SEARCH go out; a known "false" wins
  auto before = dovecot().mark_commands();
  AttachmentDecisions known = with.decisions;
  // Contradicts what the server's structure says about this message, so its absence from the next
  // result can only come from the known map. front() needs at least one attachment in the corpus.
  known[with.uids.front()] = false;
  FolderSearchResult again = search_folder_uids(session, "INBOX", plan(AttachmentMode::With), known);
  EXPECT_EQ(again.uids, std::vector<std::uint32_t>(with.uids.begin() + 1, with.uids.end()));
  EXPECT_EQ(dovecot().commands_since(before), (std::vector<std::string>{"EXAMINE \"INBOX\"", "UID SEARCH ALL"}));
  mailtest::expect_only_read_commands(dovecot().commands_received());
}

// Mode All looks at no structure: neither a prefilter search nor a FETCH follows, and the
// decisions stay empty.
TEST(FolderSearchDovecot, ModeAllSendsExamineAndOneSearch) {
  ImapSession session = open_imap_session(alice());
  auto before = dovecot().mark_commands();
  FolderSearchResult all = search_folder_uids(session, "Sent", plan(AttachmentMode::All, "SENTSINCE 1-Jan-2024"), {});
  EXPECT_EQ(all.uids.size(), 2u);
  EXPECT_TRUE(all.decisions.empty());
  EXPECT_EQ(dovecot().commands_since(before), (std::vector<std::string>{"EXAMINE \"Sent\"", "UID SEARCH SENTSINCE 1-Jan-2024"}));

  try {
    search_folder_uids(session, "No such folder", plan(AttachmentMode::With), {});
    ADD_FAILURE();
  } catch (const MailError& e) {
    // Just the prefix is compared, because the rest of the message is the server's own wording.
    EXPECT_TRUE(std::string_view(e.what()).starts_with("Failed to examine folder 'No such folder': No Response: "))
        << e.what();
  }
  try {
    // The tab sits inside a quoted string and is refused all the same; the message names it by its
    // code point, U+0009.
    search_folder_uids(session, "INBOX", plan(AttachmentMode::With, "SUBJECT \"a\tb\""), {});
    ADD_FAILURE();
  } catch (const MailError& e) {
    EXPECT_STREQ(e.what(), "Refused a search query with a control character (U+0009).");
  }
}

// The UIDs of an IMAP sequence set such as "1:500,502".
std::vector<std::uint32_t> expand(const std::string& set) {
  // Splits at commas and takes both ends of a range as included: "1:500,502" gives 1 to 500 and
  // then 502, 501 values in all. An item without a colon is a range of one. Items must be numeric,
  // since std::stoul throws on something like "*".
  std::vector<std::uint32_t> out;
  std::stringstream items(set);
  std::string item;
  while (std::getline(items, item, ',')) {
    auto colon = item.find(':');
    std::uint32_t first = std::stoul(item.substr(0, colon));
    std::uint32_t last = colon == std::string::npos ? first : std::stoul(item.substr(colon + 1));
    for (std::uint32_t u = first; u <= last; ++u) out.push_back(u);
  }
  return out;
}

// An empty list gives a bare "* SEARCH" line, which is how IMAP reports that nothing matched.
std::string search_reply(const ImapCommand& c, const std::vector<std::uint32_t>& uids) {
  std::string line = "* SEARCH";
  for (auto u : uids) line += " " + std::to_string(u);
  return line + "\r\n" + tagged(c, "OK Search completed");
}

// A multipart whose second part is a PDF with an "attachment" disposition; kAlternative below has
// two text parts and no disposition, so the exact test must tell the two apart by their parts, not
// by both being multipart.
const std::string kPdfMixed =
    R"((("text" "plain" NIL NIL NIL "7bit" 1 1)("application" "pdf" NIL NIL NIL "base64" 9 NIL ("attachment" NIL)) "mixed"))";
const std::string kAlternative = R"((("text" "plain" NIL NIL NIL "7bit" 1 1)("text" "html" NIL NIL NIL "7bit" 1 1) "alternative"))";

// A folder of `count` messages; odd UIDs carry an attachment. `on_fetch` may change the answer to
// the n-th structure request (counting from 0).
struct ScriptedFolder {
  explicit ScriptedFolder(std::uint32_t n) : count(n) {}
  std::uint32_t count;
  // Empty stands for "all", so a prefilter that matches nothing cannot be scripted here; that
  // takes on_prefilter.
  std::vector<std::uint32_t> prefilter;  // default: all
  // Returning nullopt leaves the request to the default answer, so a script can disturb one batch
  // and let the others through.
  std::function<std::optional<FakeReply>(const ImapCommand&, int)> on_fetch;
  std::function<std::optional<FakeReply>(const ImapCommand&)> on_prefilter;
  // Advances only while on_fetch is set, and the hook gets the value before the increment: the
  // first request is 0, the second 1.
  int fetches = 0;

  std::vector<std::uint32_t> all() const {
    std::vector<std::uint32_t> u(count);
    for (std::uint32_t i = 0; i < count; ++i) u[i] = i + 1;
    return u;
  }

  // Answers each command by its verb and, for searches, by the text of the criteria. Commands
  // without a case of their own, such as LOGIN, get a plain OK.
  FakeReply operator()(const ImapCommand& c) {
    std::string verb = c.verb();
    if (verb == "EXAMINE")
      return {fmt::format("* {} EXISTS\r\n* OK [UIDVALIDITY 77] ok\r\n", count) + tagged(c, "OK [READ-ONLY] done")};
    if (verb == "UID SEARCH") {
      if (c.text == "UID SEARCH ALL") return {search_reply(c, all())};
      if (c.text.find("OR HEADER Content-Type multipart") != std::string::npos) {
        if (on_prefilter)
          if (auto r = on_prefilter(c)) return *r;
        return {search_reply(c, prefilter.empty() ? all() : prefilter)};
      }
      // The same UIDs are returned whether or not a NOT stands before the test. Results in mode
      // "without" therefore show that the client itself takes the matches out of the folder's
      // messages.
      if (c.text.find("HEADER Content-Disposition attachment HEADER Content-Type multipart/mixed") != std::string::npos) {
        std::vector<std::uint32_t> headers;  // the header test sees attachments on UIDs divisible by 3
        for (auto u : all())
          if (u % 3 == 0) headers.push_back(u);
        return {search_reply(c, headers)};
      }
      // Criteria of another form are refused instead of answered with no matches, so a changed
      // query does not pass for an empty result.
      return {tagged(c, "BAD unknown search")};
    }
    if (verb == "UID FETCH") {
      if (on_fetch)
        if (auto r = on_fetch(c, fetches++)) return *r;
      // "UID FETCH " is 10 characters long, so the set runs from offset 10 to the next space: "UID
      // FETCH 1:500 (UID BODYSTRUCTURE)" gives "1:500".
      std::string set = c.text.substr(10, c.text.find(' ', 10) - 10);
      std::string out;
      for (auto u : expand(set)) out += fmt::format("* {} FETCH (UID {} BODYSTRUCTURE {})\r\n", u, u, u % 2 ? kPdfMixed : kAlternative);
      return {out + tagged(c, "OK Fetch completed")};
    }
    return {tagged(c, "OK")};
  }
};

// Runs a ScriptedFolder behind a fake server. The server's handler captures this and calls script,
// so script is declared first: it is then built before the server and destroyed after it. The
// object must stay where it was constructed, as the handler keeps its address.
struct FakeFolderServer {
  explicit FakeFolderServer(ScriptedFolder folder)
      : script(std::move(folder)), server(FakeImapServer::kGreeting, [this](const ImapCommand& c) { return script(c); }) {}
  // Runs while both members are still alive, so each test using this struct ends with a check that
  // nothing but reading commands was sent.
  ~FakeFolderServer() { mailtest::expect_only_read_commands(server.commands_received()); }
  ScriptedFolder script;
  FakeImapServer server;

  // Every call opens a new session on the same server; the command log and the script's fetch
  // counter carry on from one call to the next.
  FolderSearchResult search(AttachmentMode mode, const AttachmentDecisions& known = {}) {
    ImapSession session = open_imap_session(mailtest::local_account(server.port()));
    return search_folder_uids(session, "INBOX", plan(mode), known);
  }
  std::vector<std::string> fetches() const {
    std::vector<std::string> out;
    for (const auto& c : server.commands_received())
      if (c.starts_with("UID FETCH")) out.push_back(c);
    return out;
  }
};

std::vector<std::uint32_t> odd_up_to(std::uint32_t n) {
  std::vector<std::uint32_t> u;
  for (std::uint32_t i = 1; i <= n; i += 2) u.push_back(i);
  return u;
}

// 1200 does not divide evenly by 500, so the last batch is a partial one of 200 messages, 1001 to
// 1200.
TEST(FolderSearchFake, StructuresGoInBatchesOfFiveHundred) {
  FakeFolderServer fake(ScriptedFolder(1200));
  FolderSearchResult with = fake.search(AttachmentMode::With);
  EXPECT_EQ(with.uids, odd_up_to(1200));
  EXPECT_EQ(with.uid_validity, 77u);
  EXPECT_EQ(fake.fetches(), (std::vector<std::string>{"UID FETCH 1:500 (UID BODYSTRUCTURE)",
                                                       "UID FETCH 501:1000 (UID BODYSTRUCTURE)",
                                                       "UID FETCH 1001:1200 (UID BODYSTRUCTURE)"}));
}

TEST(FolderSearchFake, PrefilterDecidesWithoutFetchAndKnownDecisionsAreSkipped) {
  ScriptedFolder folder(6);
  folder.prefilter = {1, 2, 3};  // 4, 5 and 6 are plain texts: no attachment, no FETCH
  FakeFolderServer fake(folder);
  // Of the candidates 1, 2 and 3, UID 1 is already known, so the FETCH covers 2:3 and only the odd
  // UID 3 has an attachment.
  EXPECT_EQ(fake.search(AttachmentMode::With, {{1, false}}).uids, (std::vector<std::uint32_t>{3}));
  // No decisions are passed in, so 1:3 is fetched whole and leaves 2. UID 5 is odd but counts as
  // having no attachment, because the prefilter ruled it out and its structure is not requested.
  EXPECT_EQ(fake.search(AttachmentMode::Without).uids, (std::vector<std::uint32_t>{2, 4, 5, 6}));
  EXPECT_EQ(fake.fetches(), (std::vector<std::string>{"UID FETCH 2:3 (UID BODYSTRUCTURE)",
                                                       "UID FETCH 1:3 (UID BODYSTRUCTURE)"}));
}

TEST(FolderSearchFake, RefusalsFallBackToTheHeaderTest) {
  // the header test marks 3, 6, 9: those are kept in mode "with", the rest in "without"
  ScriptedFolder bad_prefilter(10);
  bad_prefilter.on_prefilter = [](const ImapCommand& c) { return FakeReply{tagged(c, "BAD [CANNOT] no")}; };
  FakeFolderServer a(bad_prefilter);
  EXPECT_EQ(a.search(AttachmentMode::With).uids, (std::vector<std::uint32_t>{3, 6, 9}));
  // Once the prefilter is refused, no structures are requested at all.
  EXPECT_TRUE(a.fetches().empty());

  ScriptedFolder no_second_batch(1200);
  // n counts from 0, so this refuses the second batch, 501:1000, after the first has been answered
  // normally.
  no_second_batch.on_fetch = [](const ImapCommand& c, int n) -> std::optional<FakeReply> {
    if (n == 1) return FakeReply{tagged(c, "NO [LIMIT] too much")};
    return std::nullopt;
  };
  FakeFolderServer b(no_second_batch);
  FolderSearchResult r = b.search(AttachmentMode::Without);
  // Keeping the first batch's decisions would give 716 instead: 250 even UIDs up to 500, plus 466
  // of the remaining 700 that are not multiples of 3.
  EXPECT_EQ(r.uids.size(), 800u);  // 1200 minus the 400 multiples of 3, the first batch discarded
  // The third batch is not requested after the refusal.
  EXPECT_EQ(b.fetches().size(), 2u);
}

TEST(FolderSearchFake, DropDuringFetchBreaksTheConnection) {
  ScriptedFolder folder(10);
  folder.on_fetch = [](const ImapCommand&, int) -> std::optional<FakeReply> {
    // The reply stops in the middle of a quoted string and the connection is then dropped, so
    // there is neither a complete item nor a tagged completion.
    return FakeReply{"* 1 FETCH (UID 1 BODYSTRUCTURE (\"text\" \"pla", true};
  };
  FakeFolderServer fake(folder);
  try {
    fake.search(AttachmentMode::With);
    ADD_FAILURE();
  } catch (const MailError& e) {
    EXPECT_STREQ(e.what(), "connection broken: BODYSTRUCTURE in folder 'INBOX': Connection Lost");
    // Unlike a refusal, a lost connection does not lead to the header test within the call. It
    // surfaces as an error whose flag lets the caller tell it from a refusal.
    EXPECT_TRUE(e.connection_broken());
  }
}

TEST(FolderSearchFake, OddStructureAnswers) {
  ScriptedFolder folder(5);
  // UID 5's answer carries 4294967301, which is 2^32 + 5. Cut to 32 bits it would read as 5 and
  // wrongly record that message as having no attachment.
  folder.on_fetch = [](const ImapCommand& c, int) -> std::optional<FakeReply> {
    return FakeReply{
        // 1: literals inside the structure; 2: vanished (no line); 3: unreadable item;
        // 4: lower-case keys with EXISTS in between; 5: UID above 32 bits (stays undetermined)
        "* 1 FETCH (UID 1 BODYSTRUCTURE ({11}\r\napplication {3}\r\npdf NIL NIL NIL {6}\r\nbase64 9 NIL (\"attachment\" NIL)))\r\n"
        "* 3 FETCH (UID 3 BODYSTRUCTURE (\"text\" \"plain\" {x} NIL))\r\n"
        "* 6 EXISTS\r\n"
        "* 4 FETCH (uid 4 BodyStructure (\"text\" \"plain\" NIL NIL NIL \"7bit\" 1 1))\r\n"
        "* 5 FETCH (UID 4294967301 BODYSTRUCTURE (\"text\" \"plain\" NIL NIL NIL \"7bit\" 1 1))\r\n" +
        tagged(c, "OK")};
  };
  FakeFolderServer fake(folder);
  FolderSearchResult with = fake.search(AttachmentMode::With);
  // Undetermined messages (2, 3 and 5) are kept in both modes rather than lost from both. Only UID
  // 1, decided true, and UID 4, decided false, appear in just one of the two results.
  EXPECT_EQ(with.uids, (std::vector<std::uint32_t>{1, 2, 3, 5}));
  EXPECT_EQ(with.decisions.at(4), false);
  EXPECT_EQ(fake.search(AttachmentMode::Without).uids, (std::vector<std::uint32_t>{2, 3, 4, 5}));
}

TEST(FolderSearchFake, GmailSearchTermDecidesOnTheServer) {
  FakeImapServer server(FakeImapServer::kGreeting, [](const ImapCommand& c) {
    if (c.verb() == "EXAMINE") return FakeReply{"* 3 EXISTS\r\n" + tagged(c, "OK")};
    // Every other search or FETCH is answered BAD, so the expected result can only come from this
    // one query, without a prefilter or structure requests.
    if (c.text == "UID SEARCH X-GM-RAW \"has:attachment\"") return FakeReply{search_reply(c, {2})};
    return FakeReply{tagged(c, c.verb() == "LOGIN" ? "OK" : "BAD unexpected")};
  });
  SearchPlan gmail =
      build_count_plan(std::nullopt, std::nullopt, "with", std::nullopt, std::nullopt, SearchDialect::Gmail);
  ImapSession session = open_imap_session(mailtest::local_account(server.port()));
  EXPECT_EQ(search_folder_uids(session, "INBOX", gmail, {}).uids, (std::vector<std::uint32_t>{2}));
  mailtest::expect_only_read_commands(server.commands_received());
}

// EXAMINE and its search go out together; each answer reaches its own reader, also when the
// server completes them out of order, and a refusal is the one of its own command.
TEST(FolderSearchFake, ExamineAndSearchArePipelined) {
  struct Case {
    const char* name;
    const char* examine;  // the completion of EXAMINE, or "" to send it after the search's
    const char* search;
    const char* error;  // none: UIDs 1 2 3 under UIDVALIDITY 7
  } cases[] = {
      {"both answered", "OK done", "OK done", nullptr},
      {"completed out of order", "", "OK done", nullptr},
      {"EXAMINE refused", "NO [NONEXISTENT] gone", "BAD No mailbox selected",
       "Failed to examine folder 'F': No Response: [NONEXISTENT] gone"},
      {"the search refused", "OK done", "BAD bad criteria", "Failed to search folder 'F': Bad Response: bad criteria"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled when EXAMINE arrives and read when the search does, so that the second answer can
    // complete the first command. Declared before the server, it outlives the handler that refers
    // to it.
    std::string examine_tag;
    FakeImapServer server(FakeImapServer::kGreeting, [&](const ImapCommand& cmd) {
      if (cmd.verb() == "LOGIN") return FakeReply{tagged(cmd, "OK")};
      if (cmd.verb() == "EXAMINE") {
        examine_tag = cmd.tag;
        std::string status = "* 3 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n";
        // In the out-of-order case only the untagged lines go out here; the tagged completion is
        // held back until the search has arrived.
        return FakeReply{*c.examine ? status + tagged(cmd, c.examine) : status};
      }
      std::string reply = "* SEARCH 3 1 2\r\n" + tagged(cmd, c.search);
      // The search is completed first and EXAMINE after it, under the saved tag. The UIDs are sent
      // as 3 1 2, so the in-order case also shows that the result is sorted.
      return FakeReply{*c.examine ? reply : "* SEARCH 3 1 2\r\n" + tagged(cmd, c.search) + examine_tag + " OK late\r\n"};
    });
    // A client that waited for EXAMINE's completion before sending the search would wait in vain.
    SessionControls controls;
    // Keeps such a wait short, so that it ends as a failed case instead of a hanging test.
    controls.response_deadline = std::chrono::seconds(2);
    ImapSession session = open_imap_session(mailtest::local_account(server.port()), controls);
    try {
      ExamineSearchResult found = examine_and_search(session, "F", "ALL");
      EXPECT_EQ(c.error, nullptr);
      EXPECT_EQ(found.uid_validity, 7u);
      // Out of order, the search's untagged answer went to the first command still unanswered.
      EXPECT_EQ(found.uids, *c.examine ? (std::vector<std::uint32_t>{1, 2, 3}) : std::vector<std::uint32_t>{});
    } catch (const MailError& e) {
      // Must be an ASSERT: an unexpected error ends the test here with its text, before the
      // comparison with a null expectation.
      ASSERT_NE(c.error, nullptr) << e.what();
      EXPECT_STREQ(e.what(), c.error);
    }
    // Holds for the refused EXAMINE as well: the search had already been sent by the time the
    // refusal was read.
    EXPECT_EQ(server.commands_received(),
              (std::vector<std::string>{"LOGIN \"user\" \"pw\"", "EXAMINE \"F\"", "UID SEARCH ALL"}));
  }
}

// A server that refuses the folder's search: the folder is listed by UID FETCH, the plan's
// dates tested on the arrival dates and its sizes on the sizes fetched (what cannot be read
// passes), and the result says it was listed.
TEST(FolderSearchFake, ARefusedSearchListsTheFolderByUidFetch) {
  // Arrival date and size per message. The first two dates are the same instant, yet only the
  // second is kept, so the day counts as written with its own zone and not in UTC. The size limits
  // of 10 and 20 KB are 10240 and 20480 bytes, which puts 20479 just inside.
  const std::vector<std::pair<const char*, std::uint64_t>> messages = {
      {" 4-Jan-2024 23:00:00 +0000", 15000},  // before the first day
      {"05-Jan-2024 00:00:00 +0100", 15000},  // kept
      {"29-Feb-2024 10:00:00 +0000", 10240},  // not larger than 10 KB
      {"01-Mar-2024 00:00:00 +0000", 15000},  // on the day before which it must be
      {"sometime", 15000},                    // a date that cannot be read: kept
      {"10-feb-2024 10:00:00 +0000", 20479},  // kept
  };
  FakeImapServer server(FakeImapServer::kGreeting, [&](const ImapCommand& c) {
    if (c.verb() == "EXAMINE") return FakeReply{"* 6 EXISTS\r\n* OK [UIDVALIDITY 9] ok\r\n" + tagged(c, "OK done")};
    if (c.verb() == "UID SEARCH") return FakeReply{tagged(c, "BAD [PARSE] cannot parse a message")};
    // Another form of FETCH gets a bare OK without data, so the expected UIDs also prove the exact
    // text of the listing command.
    if (c.text != "UID FETCH 1:* (UID INTERNALDATE RFC822.SIZE)") return FakeReply{tagged(c, "OK")};
    std::string out;
    // The last message gets sequence number 6 but UID 7, so a client that took the sequence number
    // for the UID would report 6.
    for (std::size_t i = 0; i < messages.size(); ++i)
      out += fmt::format("* {} FETCH (UID {} INTERNALDATE \"{}\" RFC822.SIZE {})\r\n", i + 1, i + 1 + (i == 5), messages[i].first,
                         messages[i].second);
    return FakeReply{out + tagged(c, "OK done")};
  });
  ImapSession session = open_imap_session(mailtest::local_account(server.port()));
  SearchPlan asked =
      build_count_plan(std::string("2024-01-05"), std::string("2024-03-01"), "all", 10, 20, SearchDialect::Standard);
  FolderSearchResult found = search_folder_uids(session, "INBOX", asked, {});
  EXPECT_EQ(found.uids, (std::vector<std::uint32_t>{2, 5, 7}));
  EXPECT_EQ(found.uid_validity, 9u);
  EXPECT_TRUE(found.listed);
  asked.listed = true;  // a listed plan goes to the listing at once
  EXPECT_EQ(search_folder_uids(session, "INBOX", asked, {}).uids, (std::vector<std::uint32_t>{2, 5, 7}));
  // Copied before the header search below, whose own UID SEARCH would otherwise raise the count.
  // The single search belongs to the first call; the plan marked as listed sent none.
  auto commands = server.commands_received();
  EXPECT_EQ(std::count_if(commands.begin(), commands.end(), [](const std::string& c) { return c.starts_with("UID SEARCH"); }), 1);
  // Criteria the filter cannot test (a header test) are no plan to list by: the refusal stands.
  EXPECT_THROW(search_folder_uids(session, "INBOX", server_only_plan(std::string(kHeaderAttachmentTest)), {}), MailError);
  // In the Gmail dialect the attachment condition is part of the server's query, which dates and
  // sizes from a listing cannot test.
  EXPECT_FALSE(can_be_listed(
      build_count_plan(std::nullopt, std::nullopt, "with", std::nullopt, std::nullopt, SearchDialect::Gmail)));
  // Here the attachment condition stays in attachment_mode and the criteria hold just a size,
  // which a listing can test.
  EXPECT_TRUE(
      can_be_listed(build_count_plan(std::nullopt, std::nullopt, "with", 5, std::nullopt, SearchDialect::Standard)));
  // The fallback moves the attachment condition into the criteria as a header test, so the same
  // filters can no longer be listed.
  EXPECT_FALSE(can_be_listed(header_fallback_plan(
      build_count_plan(std::nullopt, std::nullopt, "with", 5, std::nullopt, SearchDialect::Standard))));
  mailtest::expect_only_read_commands(commands);
}

TEST(SearchPlans, CountAndFallbackPlans) {
  SearchPlan other =
      build_count_plan(std::string("2024-01-05"), std::nullopt, "without", 10, std::nullopt, SearchDialect::Standard);
  // Sizes are given in KB and sent in bytes, 10 becoming 10240, and the day loses its leading
  // zero.
  EXPECT_EQ(other.criteria, "SENTSINCE 5-Jan-2024 LARGER 10240");
  EXPECT_EQ(other.attachment_mode, AttachmentMode::Without);
  EXPECT_EQ(header_fallback_plan(other).criteria, "SENTSINCE 5-Jan-2024 LARGER 10240 NOT " + std::string(kHeaderAttachmentTest));
  // Without other criteria the header test stands alone, with nothing put before it.
  EXPECT_EQ(header_fallback_plan(plan(AttachmentMode::With)).criteria, std::string(kHeaderAttachmentTest));
  EXPECT_EQ(header_fallback_plan(plan(AttachmentMode::All, "ALL")).criteria, "ALL");
  // The filter words are case-sensitive: "WITH" is not taken as "with" and leaves the attachments
  // unfiltered.
  EXPECT_EQ(build_count_plan({}, {}, "WITH", {}, {}, SearchDialect::Standard).attachment_mode, AttachmentMode::All);
}

}  // namespace
}  // namespace korvanta
