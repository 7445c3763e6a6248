// Counts, sizes and envelopes of folders and messages; encoded words.
#include "mail/envelopes.hpp"
#include "mail/folder_counts.hpp"
#include "mail/folder_snapshot.hpp"
#include "mail/rfc822_size.hpp"

#include <fmt/format.h>
#include <cstdio>
#include <gtest/gtest.h>

#include "mail/encoded_words.hpp"
#include "mail/mailbox_commands.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/mail_server.hpp"

namespace korvanta {
namespace {

using mailtest::alice;
using mailtest::dovecot;
using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

TEST(EncodedWords, DecodeTable) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"=?UTF-8?B?SGVsbG8=?= =?UTF-8?Q?W=C3=B6rld?=", "HelloW\xC3\xB6rld"},
      {"Re: =?iso-8859-1?q?caf=E9?= ok", "Re: caf\xC3\xA9 ok"},
      {"=?UTF-8*en?Q?a_b?=", "a b"},
      {"=?iso-8859-15?Q?=A4?=", "\xC2\xA4"},
      {"=?windows-1252?Q?=80?=", "\xC2\x80"},
      {"=?us-ascii?B?IGEg?=", " a "},
      {"=?koi8-r?B?8NLJ18XU?=", "=?koi8-r?B?8NLJ18XU?="},
      {"=?utf-8?X?abc?=", "=?utf-8?X?abc?="},
      {"=?utf-8?B?SGVsbG8?=", "=?utf-8?B?SGVsbG8?="},  // missing padding
      {"=?utf-8?Q?abc=?=", "=?utf-8?Q?abc=?="},
      {"a =? b", "a =? b"},
      {"=?utf-8?B?SGk=?=x=?utf-8?B?SGk=?=", "HixHi"},
      {"=?utf-8?B?/w==?=", "\xEF\xBF\xBD"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_encoded_words(c.in), c.out) << c.in;
}

TEST(FetchHelpers, Rfc822SizesAreFoundAsFlatText) {
  auto sum = parse_rfc822_size("* 1 FETCH (RFC822.SIZE 100)\r\n* 2 FETCH (rfc822.size 1200 UID 4)\r\n"
                               "* 3 FETCH (RFC822.SIZE NIL)\r\n* 4 FETCH (RFC822.SIZE 99999999999999999999)\r\n");
  EXPECT_EQ(sum.bytes, 1300u);
  EXPECT_EQ(sum.found, 2u);
}

TEST(FetchHelpersDovecot, CountsSizesAndEnvelopes) {
  ImapSession session = open_imap_session(alice());
  EXPECT_EQ(count_folder_messages(session, "Sent", ""), 2u);
  EXPECT_EQ(count_folder_messages(session, "Sent", "   "), 2u);
  EXPECT_EQ(count_folder_messages(session, "Sent", "HEADER Message-ID sent2"), 1u);
  EXPECT_EQ(count_folder_messages(session, "Trash", "ALL"), 0u);
  EXPECT_EQ(count_folder_messages(session, "Missing", ""), std::nullopt);
  EXPECT_EQ(count_folder_messages(session, mailtest::kNonAsciiFolderImap, ""), 1u);
  EXPECT_THROW(count_folder_messages(session, "Sent", "ALL\t"), MailError);

  SizeEstimate sent = examine_folder(session, "Sent");
  EXPECT_EQ(sent.messages, 2u);
  EXPECT_TRUE(sent.exact);
  EXPECT_EQ(sent.bytes, mailtest::message("<sent1@korvanta.test>", "Content-Type: text/plain\r\n\r\nSent.\r\n").size() +
                            mailtest::message("<sent2@korvanta.test>", "Content-Type: text/plain\r\n\r\nSent too.\r\n").size());
  SizeEstimate trash = examine_folder(session, "Trash");
  EXPECT_EQ(trash.messages, 0u);
  EXPECT_TRUE(trash.exact);
  SizeEstimate missing = examine_folder(session, "Missing");
  EXPECT_EQ(missing.messages, 0u);
  EXPECT_FALSE(missing.exact);

  SizeEstimate with = fetch_folder_sizes(session, "INBOX", SearchPlan{"", AttachmentMode::With});
  EXPECT_EQ(with.messages, 3u);
  EXPECT_TRUE(with.exact);
  EXPECT_GT(with.bytes, 100000u);

  std::uint32_t uid = dovecot().uid_of("alice", "INBOX", "<plain@korvanta.test>");
  SenderDate sd = fetch_sender_and_date(session, uid);
  EXPECT_EQ(sd.sender, "anna@example.test");
  EXPECT_EQ(sd.date, "Tue, 05 Mar 2024 10:00:00 +0100");
  SubjectDate subject = fetch_subject_and_date(session, uid);
  EXPECT_EQ(subject.subject, "Test message");
  EXPECT_EQ(subject.date, sd.date);
  mailtest::expect_only_read_commands(dovecot().commands_received());
}

// A folder of `exists` messages of 1000 bytes whose size commands are answered by `sizes`.
struct SizeServer {
  std::uint32_t exists;
  std::function<FakeReply(const ImapCommand&, int)> sizes;
  int size_commands = 0;
  FakeImapServer server{FakeImapServer::kGreeting, [this](const ImapCommand& c) {
                          if (c.verb() == "EXAMINE") return FakeReply{fmt::format("* {} EXISTS\r\n", exists) + tagged(c, "OK")};
                          if (c.verb() == "FETCH" || c.verb() == "UID FETCH") return sizes(c, size_commands++);
                          if (c.verb() == "UID SEARCH") {
                            std::string line = "* SEARCH";
                            for (std::uint32_t u = 1; u <= exists; ++u) line += fmt::format(" {}", u);
                            return FakeReply{line + "\r\n" + tagged(c, "OK")};
                          }
                          return FakeReply{tagged(c, "OK")};
                        }};
  std::vector<std::string> size_lines() const {
    std::vector<std::string> out;
    for (const auto& c : server.commands_received())
      if (c.find("RFC822.SIZE") != std::string::npos) out.push_back(c);
    return out;
  }
};

FakeReply two_sizes(const ImapCommand& c, int) {
  return {"* 1 FETCH (RFC822.SIZE 1000)\r\n* 2 FETCH (RFC822.SIZE 1000)\r\n" + tagged(c, "OK")};
}

TEST(FetchHelpersFake, SizesInRangesAndChunksWithEstimates) {
  SizeServer big{12000, two_sizes};
  ImapSession s1 = open_imap_session(mailtest::local_account(big.server.port()));
  SizeEstimate e = examine_folder(s1, "INBOX");
  EXPECT_EQ(big.size_lines(), (std::vector<std::string>{"FETCH 1:5000 (RFC822.SIZE)", "FETCH 5001:10000 (RFC822.SIZE)",
                                                         "FETCH 10001:12000 (RFC822.SIZE)"}));
  EXPECT_EQ(e.messages, 12000u);
  EXPECT_EQ(e.bytes, 12000u * 1000u);  // six sizes read, the rest estimated from their average
  EXPECT_FALSE(e.exact);

  SizeServer refused{10000, [](const ImapCommand& c, int n) {
                       return n == 0 ? two_sizes(c, n) : FakeReply{tagged(c, "NO [LIMIT] later")};
                     }};
  ImapSession s2 = open_imap_session(mailtest::local_account(refused.server.port()));
  e = examine_folder(s2, "INBOX");
  EXPECT_EQ(e.bytes, 10000u * 1000u);
  EXPECT_FALSE(e.exact);

  SizeServer chunks{1001, two_sizes};
  ImapSession s3 = open_imap_session(mailtest::local_account(chunks.server.port()));
  e = fetch_folder_sizes(s3, "INBOX", SearchPlan{"LARGER 1", AttachmentMode::All});
  EXPECT_EQ(chunks.size_lines(), (std::vector<std::string>{"UID FETCH 1:500 (RFC822.SIZE)",
                                                            "UID FETCH 501:1000 (RFC822.SIZE)", "UID FETCH 1001 (RFC822.SIZE)"}));
  EXPECT_EQ(e.messages, 1001u);

  SizeServer nothing{3, [](const ImapCommand& c, int) { return FakeReply{tagged(c, "OK")}; }};
  ImapSession s4 = open_imap_session(mailtest::local_account(nothing.server.port()));
  e = examine_folder(s4, "INBOX");
  EXPECT_EQ(e.bytes, 150000u);
  EXPECT_FALSE(e.exact);

  SizeServer dropped{3, [](const ImapCommand&, int) { return FakeReply{"* 1 FETCH (RFC", true}; }};
  ImapSession s5 = open_imap_session(mailtest::local_account(dropped.server.port()));
  try {
    examine_folder(s5, "INBOX");
    ADD_FAILURE();
  } catch (const MailError& err) {
    EXPECT_STREQ(err.what(), "connection broken: FETCH 1:3 (RFC822.SIZE): Connection Lost");
  }
}

// Sizes of each message of "first:last", one line each.
std::string size_lines_of(const std::string& fetch, std::uint64_t bytes) {
  std::uint64_t first = 0, last = 0;
  if (std::sscanf(fetch.c_str(), "FETCH %lu:%lu", &first, &last) != 2) return {};
  std::string out;
  for (std::uint64_t n = first; n <= last; ++n) out += fmt::format("* {} FETCH (RFC822.SIZE {})\r\n", n, bytes);
  return out;
}

// Several folders measured in one go: each folder's answers reach its own estimate, sizes are
// asked in ranges of 5000 (a server refusing more at once loses nothing) and what a refused
// range answered before its NO is kept.
TEST(FetchHelpersFake, FoldersAreMeasuredTogether) {
  struct Folder {
    const char* name;
    const char* examine;  // completion of EXAMINE
    std::uint32_t exists;
    std::function<std::string(const ImapCommand&)> sizes;  // the whole FETCH answer
    SizeEstimate expected;
  };
  auto each = [](std::uint64_t bytes) {
    return [bytes](const ImapCommand& c) {
      std::string fetch = c.text;
      bool within = std::string_view(fetch).find(":*") == std::string_view::npos;
      std::uint64_t first = 0, last = 0;
      within = within && std::sscanf(fetch.c_str(), "FETCH %lu:%lu", &first, &last) == 2 && last - first < 5000;
      return within ? size_lines_of(fetch, bytes) + tagged(c, "OK") : tagged(c, "BAD [LIMIT] too many at once");
    };
  };
  std::vector<Folder> folders = {
      {"A", "OK", 3, each(10), {3, 30, true}},
      {"Gone", "NO [NONEXISTENT] gone", 0, nullptr, {0, 0, false}},
      {"Empty", "OK", 0, nullptr, {0, 0, true}},
      {"Half", "OK", 4, [](const ImapCommand& c) { return "* 1 FETCH (RFC822.SIZE 100)\r\n" + tagged(c, "OK"); }, {4, 400, false}},
      {"Refused", "OK", 2, [](const ImapCommand& c) { return tagged(c, "BAD no"); }, {2, 100000, false}},
      {"Big", "OK", 12000, each(7), {12000, 84000, true}},
      {"Cut", "OK", 4,
       [](const ImapCommand& c) { return "* 1 FETCH (RFC822.SIZE 20)\r\n* 2 FETCH (RFC822.SIZE 20)\r\n" + tagged(c, "NO [LIMIT] enough"); },
       {4, 80, false}},
  };
  const Folder* open = nullptr;
  FakeImapServer server(FakeImapServer::kGreeting, [&](const ImapCommand& c) {
    if (c.verb() == "EXAMINE") {
      for (const Folder& f : folders)
        if (c.text == fmt::format("EXAMINE \"{}\"", f.name)) open = &f;
      return FakeReply{fmt::format("* {} EXISTS\r\n", open->exists) + tagged(c, open->examine)};
    }
    if (c.verb() == "FETCH") return FakeReply{open->sizes(c)};
    return FakeReply{tagged(c, "OK")};
  });
  ImapSession session = open_imap_session(mailtest::local_account(server.port()));
  std::vector<std::string> names;
  for (const Folder& f : folders) names.push_back(f.name);
  std::vector<SizeEstimate> sizes = examine_folders(session, names);
  ASSERT_EQ(sizes.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(sizes[i].messages, folders[i].expected.messages) << names[i];
    EXPECT_EQ(sizes[i].bytes, folders[i].expected.bytes) << names[i];
    EXPECT_EQ(sizes[i].exact, folders[i].expected.exact) << names[i];
  }
  std::vector<std::string> fetches;
  for (const std::string& c : server.commands_received())
    if (c.starts_with("FETCH")) fetches.push_back(c);
  EXPECT_EQ(fetches, (std::vector<std::string>{"FETCH 1:3 (RFC822.SIZE)", "FETCH 1:4 (RFC822.SIZE)", "FETCH 1:2 (RFC822.SIZE)",
                                               "FETCH 1:5000 (RFC822.SIZE)", "FETCH 5001:10000 (RFC822.SIZE)",
                                               "FETCH 10001:12000 (RFC822.SIZE)", "FETCH 1:4 (RFC822.SIZE)"}));
}

// Folders read with their EXAMINE and UID FETCH sent together, on a server that keeps the last
// folder open when an EXAMINE fails: the FETCH after a refused EXAMINE reads the folder before
// it and counts for nothing; an empty folder whose "1:*" is refused is empty; a refused FETCH of
// a folder with mail leaves it unread. Each snapshot keeps the status its EXAMINE reported.
TEST(FetchHelpersFake, FolderSnapshotsTakeEachFetchUnderItsOwnExamine) {
  struct Folder {
    const char* name;
    const char* examine;
    std::uint32_t exists;
    bool fetch_refused;
    std::optional<std::size_t> identities;  // none: no snapshot
  } folders[] = {
      {"A", "OK", 2, false, 2}, {"Gone", "NO [NONEXISTENT] gone", 0, false, std::nullopt}, {"Empty", "OK", 0, true, 0},
      {"Refused", "OK", 2, true, std::nullopt}, {"B", "OK", 3, false, 3},
  };
  const Folder* open = nullptr;
  FakeImapServer server(FakeImapServer::kGreeting, [&](const ImapCommand& c) {
    if (c.verb() == "EXAMINE") {
      const Folder* named = nullptr;
      for (const Folder& f : folders)
        if (c.text == fmt::format("EXAMINE \"{}\"", f.name)) named = &f;
      if (std::string_view(named->examine) != "OK") return FakeReply{tagged(c, named->examine)};
      open = named;
      return FakeReply{fmt::format("* {} EXISTS\r\n* OK [UIDVALIDITY 7] v\r\n* OK [UIDNEXT {}] n\r\n", open->exists,
                                   open->exists + 1) +
                       tagged(c, "OK")};
    }
    if (c.verb() != "UID FETCH" || open->fetch_refused) return FakeReply{tagged(c, c.verb() == "UID FETCH" ? "BAD no" : "OK")};
    std::string answer;
    for (std::uint32_t n = 1; n <= open->exists; ++n)
      answer += fmt::format("* {0} FETCH (UID {0} ENVELOPE (NIL \"s\" NIL NIL NIL NIL NIL NIL NIL \"<{1}{0}@x>\"))\r\n", n,
                            open->name);
    return FakeReply{answer + tagged(c, "OK")};
  });
  std::optional<ImapSession> session(open_imap_session(mailtest::local_account(server.port())));
  FolderSearches read;
  for (const Folder& f : folders) read.emplace_back(f.name, "");
  auto snapshots = read_folder_snapshots(session, read);
  ASSERT_TRUE(session);
  for (std::size_t i = 0; i < read.size(); ++i) {
    ASSERT_EQ(snapshots[i].has_value(), folders[i].identities.has_value()) << folders[i].name;
    if (!snapshots[i]) continue;
    EXPECT_EQ(snapshots[i]->identities.size(), *folders[i].identities) << folders[i].name;
    for (const std::string& identity : snapshots[i]->identities)
      EXPECT_NE(identity.find(std::string("<") + folders[i].name), std::string::npos) << identity;
    EXPECT_EQ(snapshots[i]->status.uid_next, folders[i].exists + 1) << folders[i].name;
    EXPECT_TRUE(unchanged_since(snapshots[i]->status, snapshots[i]->status, {}));
    EXPECT_FALSE(unchanged_since(snapshots[i]->status, snapshots[i]->status, {*snapshots[i]->status.uid_validity}));
  }
}

// A UIDVALIDITY tells folders apart only where one folder alone shows it, in every reading: two
// folders swapped by renames keep theirs, and so do folders of a server that gives all the same.
TEST(FetchHelpers, SharedUidValidities) {
  auto status = [](std::uint32_t validity) { return MailboxStatus{3, validity, 4}; };
  EXPECT_EQ(shared_uid_validities({{{"A", status(1)}, {"B", status(2)}}, {{"A", status(1)}, {"B", status(2)}}}),
            std::set<std::uint32_t>{});
  EXPECT_EQ(shared_uid_validities({{{"A", status(1)}, {"B", status(2)}}, {{"A", status(2)}, {"B", status(1)}}}),
            (std::set<std::uint32_t>{1, 2}));
  EXPECT_EQ(shared_uid_validities({{{"A", status(1)}, {"B", status(1)}, {"C", MailboxStatus{}}}}), std::set<std::uint32_t>{1});
  EXPECT_TRUE(same_folder(status(1), status(1), {2}));
  EXPECT_FALSE(same_folder(status(1), status(1), {1}));
  EXPECT_FALSE(same_folder(MailboxStatus{}, MailboxStatus{}, {}));
  EXPECT_FALSE(unchanged_since(status(1), MailboxStatus{4, 1, 4}, {}));
}

TEST(FetchHelpers, EnvelopeSenders) {
  auto sender_of = [](const std::string& envelope) {
    FetchedMessage m;
    ReaderPosition pos{envelope};
    m.envelope = read_response_item(pos);
    return extract_envelope_sender(m);
  };
  EXPECT_EQ(sender_of(R"(("d" "s" (("A" NIL "anna" NIL)) NIL NIL NIL NIL NIL NIL NIL))")->sender, "anna");
  EXPECT_EQ(sender_of(R"(("d" "s" NIL NIL NIL NIL NIL NIL NIL NIL))")->sender, kPlaceholderSender);
  EXPECT_EQ(sender_of(R"((NIL "s" ((NIL NIL "b" "x.test")) NIL NIL NIL NIL NIL NIL NIL))")->date, "");
  EXPECT_FALSE(extract_envelope_sender(FetchedMessage{}));
}

}  // namespace
}  // namespace korvanta
