/*
 * Pins the text form of a backup manifest and how strictly it is read back. Several tests start
 * from one small manifest, write it to a temporary directory and compare bytes, or alter the text
 * and read it again. The same stream reader serves readings of different depth: the head, the
 * folders' counts or all entries. It throws on bad input, while the lookup of the head alone gives
 * an empty result instead. The manifest hash is set by the caller once the entries are in, so a
 * test that changes them in memory computes it anew.
 */
#include "backup/manifest.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "common/file_io.hpp"
#include "common/json.hpp"
#include "common/json_reader.hpp"
#include "common/regular_file.hpp"
#include "common/sha256.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta::backup {
namespace {

// Expected both as the checksum of an entry with an empty message and as the hash of a manifest
// without entries, where nothing at all is hashed.
const std::string kEmptyHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// A manifest's text read whole, as a run reads its file.
ExportManifest parsed(const std::string& text) {
  JsonReader reader(text);
  return read_manifest_stream(reader, ManifestPart::Entries);
}

// The entries are added with the folders interleaved, yet both INBOX entries end up in one folder:
// INBOX holds UIDs 1 and 2, Sent holds UID 7. The sizes are 3, 0 and 5 bytes. The hash is taken
// last because it covers the checksums of all entries.
ExportManifest sample() {
  ExportManifest m = new_export_manifest("backup", "me@example.org", "imap.example.org", "eml");
  add_manifest_entry(m, "INBOX", 1, "abc");
  add_manifest_entry(m, "Sent", 7, "");
  add_manifest_entry(m, "INBOX", 2, "hello");
  m.manifest_hash = manifest_hash_of(m);
  return m;
}

TEST(Manifest, KeepsTheMboxPlaceOfAnEntryAndReadsEntriesWithoutOne) {
  testkit::TempDir root;
  ExportManifest m = sample();
  m.folders[0].entries[0].mbox = MboxPlace{0, 60, {}};
  m.folders[0].entries[1].mbox = MboxPlace{60, 90, {3, 40}};
  ASSERT_TRUE(write_export_manifest(root.path(), m, {}));
  std::string text = *read_file(root.path() / kManifestFile);
  EXPECT_EQ(Json::parse(text).dump(2), text);
  ExportManifest back = read_export_manifest(root.path());
  EXPECT_EQ(back.folders[0].entries[0].mbox, m.folders[0].entries[0].mbox);
  EXPECT_EQ(back.folders[0].entries[1].mbox, m.folders[0].entries[1].mbox);
  EXPECT_FALSE(back.folders[1].entries[0].mbox);  // entries as older manifests hold them
  // A copy of an entry keeps its place whole; places differ in any of their parts.
  ManifestEntry copy = back.folders[0].entries[1];
  EXPECT_EQ(copy.mbox.place(), (MboxPlace{60, 90, {3, 40}}));
  EXPECT_NE(copy.mbox, PackedPlace(MboxPlace{60, 90, {3}}));
  EXPECT_NE(copy.mbox, PackedPlace());
  EXPECT_EQ(back.manifest_hash, m.manifest_hash);
  // An entry with only part of a place has none.
  Json partial = Json::parse(text);
  partial["folders"][0]["entries"][0].erase("mbox_length");
  EXPECT_FALSE(parsed(partial.dump()).folders[0].entries[0].mbox);
}

TEST(Manifest, KeepsTotalsAndHashesEntriesInOrder) {
  ExportManifest m = sample();
  ASSERT_EQ(m.folders.size(), 2u);
  EXPECT_EQ(m.folders[0].message_count, 2u);
  EXPECT_EQ(m.total_messages, 3u);
  EXPECT_EQ(m.total_bytes, 8u);
  EXPECT_EQ(m.folders[1].entries[0].sha256.hex(), kEmptyHash);
  // The hash is that of the checksums' hex texts joined together, folder by folder: "abc" and
  // "hello" of INBOX, then the empty message of Sent. The order of adding, with Sent in the
  // middle, plays no part.
  EXPECT_EQ(m.manifest_hash, sha256_hex(sha256_hex("abc") + sha256_hex("hello") + kEmptyHash));
  // With Sent in front the same three checksums are joined in another order, so the hash must
  // change although no entry did.
  std::swap(m.folders[0], m.folders[1]);
  std::string before = m.manifest_hash;
  m.manifest_hash = manifest_hash_of(m);
  EXPECT_NE(m.manifest_hash, before);

  ExportManifest empty = new_export_manifest("archive", "", "", "mbox");
  empty.manifest_hash = manifest_hash_of(empty);
  EXPECT_EQ(empty.manifest_hash, kEmptyHash);
}

TEST(Manifest, WritesTheFileAndReadsItBackWholeAndAsHead) {
  testkit::TempDir root;
  ExportManifest m = sample();
  auto path = write_export_manifest(root.path(), m, {});
  ASSERT_TRUE(path) << path.error();
  // The name used while writing must be gone once the manifest is in place.
  EXPECT_FALSE(std::filesystem::exists(root.path() / ".manifest.json.part"));
  std::string text = *read_file(*path);
  // The start is compared literally, program version included, so a new version has to be entered
  // here too.
  EXPECT_TRUE(text.starts_with("{\n  \"version\": 1,\n  \"app_version\": \"0.3.4-beta11\",\n  \"created\": \""));
  EXPECT_EQ(Json::parse(text).dump(2), text);  // two-space indentation, fields in order, no final line break
  // The quote in the address has to be escaped in the file, and the manifest without folders must
  // still give a well-formed empty array.
  ExportManifest empty = new_export_manifest("backup", "q\"uote", "", "eml");
  auto empty_path = write_export_manifest(root.path(), empty, {});
  ASSERT_TRUE(empty_path);
  std::string empty_text = *read_file(*empty_path);
  EXPECT_EQ(Json::parse(empty_text).dump(2), empty_text);
  EXPECT_NE(empty_text.find("\"folders\": []"), std::string::npos);
  // Writing over a manifest that already exists has to succeed as well.
  ASSERT_TRUE(write_export_manifest(root.path(), m, {}));

  ExportManifest back = read_export_manifest(root.path());
  EXPECT_EQ(back.created, m.created);
  EXPECT_EQ(back.folders[0].entries[1].uid, 2u);
  EXPECT_EQ(back.manifest_hash, m.manifest_hash);
  auto head = read_manifest_head(root.path());
  ASSERT_TRUE(head);
  EXPECT_EQ(head->format, "eml");
  EXPECT_EQ(head->source_email, "me@example.org");

  ManifestIndex index(back);
  ASSERT_TRUE(index.find("INBOX", 2));
  EXPECT_EQ(index.find("INBOX", 2)->sha256.hex(), sha256_hex("hello"));
  EXPECT_FALSE(index.find("Sent", 2));
}

TEST(Manifest, IndexFindsTheFirstEntryOfAUidInEveryOrderOfEntries) {
  // Each folder lists UIDs 1 to 3 and 5, UID 2 twice (the first of it named "2a"), and 2^32 + 2,
  // which no server can give and which is not UID 2.
  constexpr FileUid far = (FileUid{1} << 32) + 2;
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<FileUid, std::string>>> lists;  // the folder's lists in the manifest
  } cases[] = {
      {"in UID order", {{{1, "1"}, {2, "2a"}, {2, "2b"}, {3, "3"}, {5, "5"}, {far, "far"}}}},
      {"out of order", {{{3, "3"}, {far, "far"}, {2, "2a"}, {5, "5"}, {1, "1"}, {2, "2b"}}}},
      {"listed twice, each in order", {{{2, "2a"}, {5, "5"}, {far, "far"}}, {{1, "1"}, {2, "2b"}, {3, "3"}}}},
  };
  for (const Case& c : cases) {
    ExportManifest m = new_export_manifest("backup", "", "", "eml");
    for (const auto& list : c.lists) {
      // The folders are built directly so that INBOX can stand in the manifest twice. Their
      // message_count stays 0, so the index has to go by the entries themselves.
      FolderManifest& f = m.folders.emplace_back(FolderManifest{"INBOX", 0, {}});
      for (const auto& [uid, text] : list) f.entries.push_back(ManifestEntry{uid, 0, sha256_digest(text)});
    }
    ManifestIndex index(m);
    // Each entry's checksum is the digest of its label, so the checksum found tells which entry it
    // was: for UID 2 it must be "2a", never "2b". An index that kept only the low 32 bits would
    // confuse the far UID with 2, since 2^32 + 2 leaves 2.
    for (FileUid uid : {FileUid{1}, FileUid{2}, FileUid{3}, FileUid{5}, far})
      EXPECT_EQ(index.find("INBOX", uid) ? index.find("INBOX", uid)->sha256.hex() : "",
                sha256_hex(uid == 2 ? "2a" : uid == far ? "far" : std::to_string(uid)))
          << c.name << " " << uid;
    // UID 0 lies before the first entry, 4 in the gap between 3 and 5, and 6 between 5 and the far
    // UID; none of them may yield a neighbour.
    for (std::uint64_t uid : {0, 4, 6}) EXPECT_FALSE(index.find("INBOX", uid)) << c.name << " " << uid;
    EXPECT_FALSE(index.find("Sent", 1)) << c.name;
  }
}

TEST(Manifest, EntriesAddedApartAreWrittenAsIfAddedToTheManifest) {
  ExportManifest gathered = sample();
  ExportManifest added = new_export_manifest("backup", "", "", "eml");
  add_manifest_entry(added, "Old", 9, "gone from the server");
  add_manifest_entry(added, "INBOX", 3, "kept");
  add_manifest_entry(added, "Old", 4, "also kept");
  ExportManifest joined = gathered;
  // The expected manifest is made by adding the entries one at a time: UID 3 goes to the end of
  // the existing INBOX, and Old becomes a third folder with UIDs 9 and 4 in the order added.
  for (const FolderManifest& f : added.folders)
    for (const ManifestEntry& e : f.entries) add_manifest_entry(joined, f.name, e);
  joined.manifest_hash = manifest_hash_of(joined);
  testkit::TempDir apart, whole;
  // The hash held by gathered covers only its own three entries. The files can be equal only if
  // the writer works out the hash and the totals over both manifests, here 3 + 3 = 6 messages.
  ASSERT_TRUE(write_export_manifest(apart.path(), gathered, added));
  ASSERT_TRUE(write_export_manifest(whole.path(), joined, {}));
  EXPECT_EQ(*read_file(apart.path() / kManifestFile), *read_file(whole.path() / kManifestFile));
  for (const ExportManifest* m : {&gathered, &added}) EXPECT_EQ(m->total_messages, 3u);  // neither changed
  EXPECT_EQ(read_export_manifest(apart.path()).total_messages, 6u);
}

TEST(Manifest, AStreamOfEntriesRefusesAnOversizedOrDamagedEntryWithItsKind) {
  testkit::TempDir root;
  ExportManifest m = sample();
  // The place makes this entry the longest of the three, so a bound that lets it through lets the
  // others through too.
  m.folders[0].entries[0].mbox = MboxPlace{0, 60, {3, 40, 41}};
  ASSERT_TRUE(write_export_manifest(root.path(), m, {}));
  const std::string text = *read_file(root.path() / kManifestFile);
  // The first entry, from its opening brace to its closing one.
  const std::size_t from = text.find('{', text.find("\"entries\": [")), to = text.find("\n        }", from) + 10;
  // The text searched for is a line break, eight spaces and the brace, 10 characters, so `to` is
  // one past the brace and the difference is the exact length of the entry in bytes.
  const std::uint64_t first = to - from;
  using Kind = JsonReadError::Kind;
  // Reads the whole manifest with entries limited to the bound and throws the entries away; only
  // the kind of error counts, and nullopt means that the reading reached the end.
  auto kind_of = [](const std::string& manifest, std::uint64_t bound) -> std::optional<Kind> {
    JsonReader reader(manifest);
    try {
      read_manifest_stream(reader, ManifestPart::Entries, [](std::size_t, ManifestEntry) {}, bound);
    } catch (const JsonReadError& e) {
      return e.kind();
    }
    return std::nullopt;
  };
  // Changes the first match in a copy of the text. The text sought has to be there: replace throws
  // std::out_of_range when find gives npos.
  auto replaced = [&](std::string_view from_text, std::string_view to_text) {
    std::string t = text;
    return t.replace(t.find(from_text), from_text.size(), to_text);
  };
  const std::uint64_t bounds[] = {first - 1, first, first + 1, 10 * first};
  // The bound is inclusive: an entry of exactly that length is read, and one byte less makes it
  // too large.
  for (std::uint64_t bound : bounds)
    EXPECT_EQ(kind_of(text, bound), bound < first ? std::optional(Kind::TooLarge) : std::nullopt) << bound;
  EXPECT_EQ(kind_of(text, 10), Kind::TooLarge);  // every entry longer than the bound
  // The two added quotes lengthen the entry by two bytes, so the bound grows by two as well;
  // otherwise the entry could be refused for its size before its type is seen.
  EXPECT_EQ(kind_of(replaced("\"uid\": 1", "\"uid\": \"1\""), first + 2), Kind::Malformed);
  EXPECT_EQ(kind_of(replaced("\"size_bytes\": 3,", ""), first), Kind::Malformed);
  EXPECT_EQ(kind_of(text.substr(0, to), 10 * first), Kind::Malformed);  // cut after an entry
}

// Checksums are kept as 32 bytes where they are lower-case hex, as written; any other text is
// kept as it is, so the manifest is written back byte for byte as read.
TEST(Manifest, IsWrittenBackAsReadWhateverTheTextOfItsChecksums) {
  testkit::TempDir root;
  ASSERT_TRUE(write_export_manifest(root.path(), sample(), {}));
  std::string text = *read_file(root.path() / kManifestFile);
  const std::string abc = sha256_hex("abc"), hello = sha256_hex("hello");
  std::string upper = abc;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  text.replace(text.find(abc), abc.size(), upper);
  text.replace(text.find(hello), hello.size(), "short \u00e9");
  // write_file returns an error, so false means that it was written; write_export_manifest is the
  // other way round and is true on success.
  ASSERT_FALSE(write_file(root.path() / kManifestFile, text));
  ExportManifest back = read_export_manifest(root.path());
  // Upper-case hex names the same 32 bytes but is another text, so it must not compare equal to
  // the digest.
  EXPECT_FALSE(back.folders[0].entries[0].sha256 == EntryChecksum(sha256_digest("abc")));
  EXPECT_EQ(back.folders[0].entries[1].sha256.hex(), "short \u00e9");
  const std::string hash = sha256_hex(upper + "short \u00e9" + kEmptyHash);
  EXPECT_EQ(manifest_hash_of(back), hash);
  // Written again, the checksums' texts stand as read, and the hash is that of those texts.
  ASSERT_TRUE(write_export_manifest(root.path(), back, {}));
  // The altered file still carries the hash of the original checksums, and reading keeps it as it
  // stands. Writing puts the newly computed one there, so this is the only difference expected in
  // the text.
  const std::string read_hash = back.manifest_hash;
  text.replace(text.find(read_hash), read_hash.size(), hash);
  EXPECT_EQ(*read_file(root.path() / kManifestFile), text);
}

TEST(Manifest, AWholeReadKeepsTheEntriesGivenWhateverTheFolderCountSays) {
  std::string head = R"({"version": 1, "app_version": "x", "created": "c", "job_type": "backup", "source_email": "",
      "source_host": "", "format": "eml", "total_messages": 3, "total_bytes": 0, "manifest_hash": "", "folders": [)";
  std::string entries = R"("entries": [{"uid": 1, "size_bytes": 1, "sha256": "a"}, {"uid": 2, "size_bytes": 2,
      "sha256": "b"}, {"uid": 3, "size_bytes": 3, "sha256": "c"}])";
  struct Case {
    const char* name;
    std::string folder;  // the folder's members
  } cases[] = {
      {"its count", R"("name": "A", "message_count": 3, )" + entries},
      {"a count below", R"("name": "A", "message_count": 1, )" + entries},
      {"a count far above", R"("name": "A", "message_count": 18446744073709551615, )" + entries},
      {"the count after the entries", R"("name": "A", )" + entries + R"(, "message_count": 2)"},
  };
  for (const Case& c : cases) {
    // The same folder is given twice, to show that neither the name nor the count of the first
    // affects the second. The head's total of 3 does not match the six entries, and the reading
    // accepts that.
    ExportManifest m = parsed(head + "{" + c.folder + "}, {" + c.folder + "}]}");
    ASSERT_EQ(m.folders.size(), 2u) << c.name;
    for (const FolderManifest& f : m.folders) {
      ASSERT_EQ(f.entries.size(), 3u) << c.name;
      EXPECT_EQ(f.entries.capacity(), 3u) << c.name;  // the room of its entries, kept for a whole run
      for (std::uint64_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f.entries[i].uid, i + 1) << c.name;
        EXPECT_EQ(f.entries[i].sha256.hex(), std::string(1, static_cast<char>('a' + i))) << c.name;
      }
    }
  }
}

TEST(Manifest, FullReaderNamesTheFaultyField) {
  auto error_of = [](const std::string& text) {
    try {
      parsed(text);
    } catch (const JsonReadError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  std::string head = R"("version": 1, "app_version": "x", "created": "c", "job_type": "backup", "source_email": "",
      "source_host": "", "format": "eml", "total_messages": 0, "total_bytes": 0, "manifest_hash": "")";
  EXPECT_TRUE(error_of("{" + head + "}").starts_with("missing field `folders` at line 2 column "));
  // Unknown members are skipped at any depth, while a known one given twice is refused.
  EXPECT_TRUE(error_of("{" + head + R"(, "folders": [], "extra": {"a": [1, 2.5e3, null]}})") == "no error");
  EXPECT_TRUE(error_of("{" + head + R"(, "folders": [], "version": 1})").starts_with("duplicate field `version`"));
  EXPECT_TRUE(error_of("{" + head + R"(, "folders": [{"name": "A", "message_count": 1, "entries": [{"uid": -1,
      "size_bytes": 0, "sha256": ""}]}]})").starts_with("invalid type: integer `-1`, expected u64"));
  EXPECT_TRUE(error_of("{" + head + R"(, "folders": [{"name": "A", "message_count": 1.0, "entries": []}]})")
                  .starts_with("invalid type: floating point `1.0`, expected u64"));
  EXPECT_TRUE(error_of("{" + head + R"(, "folders": []} [])").starts_with("trailing characters"));
}

TEST(Manifest, HeadIsNoneForAnythingMalformed) {
  testkit::TempDir root;
  auto head_of = [&](const std::string& text) {
    EXPECT_FALSE(write_file(root.path() / kManifestFile, text));
    return read_manifest_head(root.path());
  };
  // Only the format is required: the head is given without an address or a date, whereas an
  // address without a format, in the list below, gives none.
  EXPECT_TRUE(head_of(R"({"format": "mbox", "source_host": "h"})"));
  EXPECT_EQ(head_of(R"({"format": "mbox", "source_host": "h"})")->source_host, "h");
  // Members the head does not use are skipped, but read as strictly as the rest.
  EXPECT_TRUE(head_of(R"({"x": ["\u00e9\n\ud83d\ude00", null, true, -1.5e3, {"k": "v"}], "format": "eml"})"));
  EXPECT_EQ(head_of(R"({"format": "eml", "x": ")" + std::string(200'000, 'a') + R"("})")->format, "eml");
  // The list covers a format that is missing, doubled or no string, text left over or cut short, a
  // bad escape, half a surrogate pair, a raw control character and broken literals. The literal
  // with \x01 is split in two because a hex escape in C++ would otherwise take the "b" as a
  // further digit.
  for (const std::string& bad : std::vector<std::string>{R"({"format": 1})", R"({"format": null})", R"({"source_email": "a"})",
                          R"({"format": "eml", "format": "eml"})", R"({"format": "eml"} x)", R"({"format": "eml")",
                          "[]", R"({"format": "eml", "x": ["a\x"]})", R"({"format": "eml", "x": "\udc00"})",
                          R"({"format": "eml", "x": "\ud83d"})", "{\"format\": \"eml\", \"x\": \"a\x01" "b\"}",
                          R"({"format": "eml", "x": nul})", R"({"format": "eml", "x": -})",
                          R"({"format": "eml", "x": ")" + std::string(200'000, 'a') + "}"})
    EXPECT_FALSE(head_of(bad)) << bad.substr(0, 80);
  EXPECT_FALSE(read_manifest_head(root.path() / "missing"));
}

// The head comes before the folders, as a run writes it: a reading of the head alone reads no
// further once it has all four of its members, and what lies beyond is then not looked at.
TEST(Manifest, AHeadReadingEndsAtTheFoldersOnceItsMembersAreRead) {
  const std::string head = R"({"format": "eml", "source_email": "e", "created": "c", "source_host": "h", )";
  const std::string cut = R"("folders": [{"name": "A", "entries": [{"uid": 1, )";  // the file cut within an entry
  struct Case {
    std::string text;
    std::optional<std::string> host;
  } cases[] = {
      {head + cut, "h"},
      {head + R"("folders": 12, "x": nul})", "h"},
      {R"({"format": "eml", "source_email": "e", "created": "c", )" + cut, std::nullopt},  // no host before it
      {R"({"format": "eml", "folders": [], "source_host": "after"})", "after"},
      {R"({"format": "eml", "folders": [], "source_host": "after"} x)", std::nullopt},
  };
  // An empty host stands for a reading that threw before the assignment. In the third case the
  // host is still missing at the folders, so the reader goes on into them and meets the cut; in
  // the last it reads to the end and finds the stray x.
  for (const Case& c : cases) {
    JsonReader reader(c.text);
    std::optional<std::string> host;
    try {
      host = read_manifest_stream(reader, ManifestPart::Head).source_host;
    } catch (const JsonReadError&) {
    }
    EXPECT_EQ(host, c.host) << c.text;
  }
  // Read from the file, the head takes the first window of it and no more.
  testkit::TempDir root;
  std::string text = head + R"("folders": [{"name": "A", "message_count": 0, "entries": [)";
  // 8 MiB of spaces separate the folders' start from a character that is not JSON. The head is
  // complete before them, while a reading of the counts has to pass through the folders and fails
  // there.
  text += std::string(8 << 20, ' ') + "x";
  ASSERT_FALSE(write_file(root.path() / kManifestFile, text));
  auto dir = FolderHandle::open(root.path());
  ASSERT_TRUE(dir);
  EXPECT_EQ(read_manifest(*dir, kManifestFile, ManifestPart::Head).source_email, "e");
  EXPECT_THROW(read_manifest(*dir, kManifestFile, ManifestPart::Counts), JsonReadError);
}

// The manifest is opened in its folder, never through a link or from what is not a file; the
// reading that wants all of it says why, the head is none.
TEST(Manifest, IsReadOnlyAsARegularFileOfItsFolder) {
  testkit::TempDir root, elsewhere;
  ASSERT_TRUE(write_export_manifest(elsewhere.path(), sample(), {}));
  // The link leads to a well-formed manifest, which is read without trouble from its own folder
  // further down, so the refusal can only come from the link.
  std::filesystem::create_symlink(elsewhere.path() / kManifestFile, root.path() / kManifestFile);
  EXPECT_FALSE(read_manifest_head(root.path()));
  // Caught by hand because the error's code and text are both checked: the message has to name the
  // path in the backup folder, not the target of the link.
  try {
    read_export_manifest(root.path());
    ADD_FAILURE() << "read through a link";
  } catch (const std::system_error& e) {
    EXPECT_TRUE(is_unexpected_file(e.code())) << e.what();
    EXPECT_NE(std::string(e.what()).find((root.path() / kManifestFile).string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(read_manifest_head(elsewhere.path()));
  // A folder reached through a link is not the backup folder either.
  std::filesystem::create_symlink(elsewhere.path(), root.path() / "linked");
  EXPECT_FALSE(read_manifest_head(root.path() / "linked"));
  EXPECT_THROW(read_export_manifest(root.path() / "linked"), std::system_error);
}

}  // namespace
}  // namespace korvanta::backup
