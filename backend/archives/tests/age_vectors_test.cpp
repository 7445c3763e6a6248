// The C2SP age vectors: passphrase vectors through the passphrase identity, the header, stanza,
// HMAC and stream vectors through the file key, and no vector of another recipient type opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "archives/formats/age_archive_reader.hpp"
#include "archives/formats/age_crypto.hpp"
#include "archives/formats/age_file.hpp"
#include "archives/recovery_file.hpp"
#include "common/file_io.hpp"
#include "common/sha256.hpp"
#include "testkit/scrypt_calls/scrypt_calls.hpp"

namespace fs = std::filesystem;

namespace korvanta {
namespace {

// One vector file, split at its first blank line: the "key: value" lines above it land in meta,
// the bytes below it stay untouched in file. The file's name serves as the test trace and picks
// the test that takes the vector.
struct Vector {
  std::string name;
  std::multimap<std::string, std::string> meta;
  std::string file;
  // An absent key reads as an empty string, not as an error. Where a key repeats,
  // std::multimap::find does not promise which of its values comes back.
  std::string get(const std::string& key) const {
    auto it = meta.find(key);
    return it == meta.end() ? "" : it->second;
  }
};

// Needs a readable file with a blank line in it. For "expect: success\n\n..." split is 15, so the
// metadata is the first 15 bytes and the age file starts at byte 17.
Vector load(const fs::path& path) {
  std::string data = *read_file(path);
  std::size_t split = data.find("\n\n");
  Vector v{path.filename().string(), {}, data.substr(split + 2)};
  std::string_view lines = std::string_view(data).substr(0, split);
  while (!lines.empty()) {
    std::size_t end = lines.find('\n');
    std::string_view line = lines.substr(0, end);
    std::size_t colon = line.find(": ");
    v.meta.emplace(std::string(line.substr(0, colon)), std::string(line.substr(colon + 2)));
    // The last metadata line has no newline, as the split cut it off. end is then npos, and end +
    // 1 would wrap to 0 and loop forever, so the whole rest is removed instead.
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
  }
  return v;
}

// Directory order is unspecified, so the vectors are sorted by name to make every run visit them
// in the same order.
std::vector<Vector> all_vectors() {
  std::vector<Vector> vectors;
  for (const auto& entry : fs::directory_iterator(KORVANTA_AGE_VECTORS)) vectors.push_back(load(entry.path()));
  std::sort(vectors.begin(), vectors.end(), [](const Vector& a, const Vector& b) { return a.name < b.name; });
  return vectors;
}

// Takes two digits at a time: "0aff" gives the bytes 0x0a and 0xff. A single digit left at the end
// is dropped, and std::stoi throws on a pair that does not start as a number.
std::string from_hex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

// What reading the payload gave: the outcome in the vectors' words and the hash of what was released.
struct Outcome {
  std::string expect;
  std::string released_hash;
};

// The hash grows with each block before the next read, so a payload that breaks halfway still
// reports the hash of the plaintext handed out until then. A read of 0 bytes is the end.
Outcome read_payload(ByteSource& source, const Key32& payload_key) {
  AgeStreamReader payload(source, payload_key);
  Sha256 hash;
  char buffer[4096];
  while (true) {
    Expected<std::size_t> n = payload.read(buffer, sizeof buffer);
    if (!n) return {"payload failure", hash.hex_digest()};
    if (*n == 0) return {"success", hash.hex_digest()};
    hash.update({buffer, *n});
  }
}

// The source must be the one the unlocking read from, as the payload is read on from where that
// stopped. Faults without a case of their own, such as WorkFactorTooHigh, count as "no match".
Outcome outcome_of(const AgeUnlock& unlocked, ByteSource& source) {
  if (const auto* f = std::get_if<AgeOpenFailure>(&unlocked)) {
    switch (f->fault) {
      case AgeOpenFault::HeaderIncomplete:
      case AgeOpenFault::HeaderInvalid:
        return {"header failure", ""};
      case AgeOpenFault::MacMismatch:
        return {"HMAC failure", ""};
      default:
        return {"no match", ""};
    }
  }
  return read_payload(source, std::get<Key32>(unlocked));
}

// These two name tests divide the set: what neither of them claims falls to the file key test, so
// a vector with a new prefix ends up there.
bool is_passphrase_vector(const Vector& v) { return v.name.starts_with("scrypt"); }
bool is_other_recipient(const Vector& v) {
  return v.name.starts_with("x25519") || v.name.starts_with("hybrid") || v.name.starts_with("armor");
}

// The other tests loop over whatever is found and would pass on an empty folder; the fixed count
// makes lost vectors show.
TEST(AgeVectors, AllVectorsAreThere) { EXPECT_EQ(all_vectors().size(), 143u); }

TEST(AgeVectors, FileKeyVectorsMatchTheirExpectation) {
  for (const Vector& v : all_vectors()) {
    if (is_passphrase_vector(v) || is_other_recipient(v)) continue;
    SCOPED_TRACE(v.name);
    StringSource source(v.file);
    const std::string file_key = from_hex(v.get("file key"));
    // The callback ignores its argument and hands back the file key from the metadata, so the
    // vector's recipients need not be unwrapped.
    Outcome got =
        outcome_of(unlock_age_with_file_key(source, [&](const auto&) { return AgeFileKey(file_key); }), source);
    EXPECT_EQ(got.expect, v.get("expect"));
    // A header or HMAC failure ends before the payload, so there is no released plaintext to
    // compare.
    if (v.get("expect") == "success" || v.get("expect") == "payload failure") {
      EXPECT_EQ(got.released_hash, v.get("payload"));
    }
  }
}

TEST(AgeVectors, PassphraseVectorsOpenOnlyWhenTheyShould) {
  for (const Vector& v : all_vectors()) {
    if (!is_passphrase_vector(v)) continue;
    SCOPED_TRACE(v.name);
    StringSource source(v.file);
    // The counter is a running total, so the cost of this one unlocking is the difference of two
    // readings.
    const std::uint64_t before = testkit::scrypt_calls();
    AgeUnlock unlocked = unlock_age_with_passphrase(source, v.get("passphrase"), kArchiveMaxWorkFactor);
    const std::uint64_t derived = testkit::scrypt_calls() - before;
    const std::string expect = v.get("expect");
    if (expect == "success") {
      Outcome got = outcome_of(unlocked, source);
      EXPECT_EQ(got.expect, "success");
      EXPECT_EQ(got.released_hash, v.get("payload"));
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<AgeOpenFailure>(unlocked));
    const AgeOpenFailure& failure = std::get<AgeOpenFailure>(unlocked);
    std::string text = failure_text(archive_open_failure(failure));
    if (expect == "no match") {
      EXPECT_EQ(text, kWrongPasswordText);
    }
    if (v.name == "scrypt_and_x25519" || v.name == "scrypt_double") {
      EXPECT_EQ(text, "Not a valid .kovault file: Header is invalid");
    }
    EXPECT_TRUE(text == kWrongPasswordText || text.starts_with("Not a valid .kovault file: ")) << text;
    if (v.name == "scrypt_work_factor_23") {
      EXPECT_EQ(failure.fault, AgeOpenFault::WorkFactorTooHigh);
    }
    if (v.name == "scrypt_work_factor_overflow") {
      EXPECT_EQ(failure.fault, AgeOpenFault::MalformedStanza);
    }
    // A failure costs at most the one derivation of the file's stanza, and a refused work factor none.
    const bool refused = failure.fault == AgeOpenFault::WorkFactorTooHigh || failure.fault == AgeOpenFault::MalformedStanza;
    EXPECT_LE(derived, refused ? 0u : 1u);
  }
}

// A recovery file that is no such file is damaged; only a passphrase that does not unwrap a sound
// stanza is a wrong code.
TEST(AgeVectors, RecoveryContentTellsAWrongCodeFromDamage) {
  for (const Vector& v : all_vectors()) {
    if (!is_passphrase_vector(v)) continue;
    SCOPED_TRACE(v.name);
    auto content = decrypt_recovery_content(v.file, v.get("passphrase"));
    const std::string expect = v.get("expect");
    if (expect == "success") {
      StringSource source(v.file);
      // The file itself opens with this passphrase, which shows that the Damaged below comes from
      // the content and not from the unlocking.
      EXPECT_TRUE(std::holds_alternative<Key32>(unlock_age_with_passphrase(source, v.get("passphrase"), 20)));
      EXPECT_EQ(std::get<RecoveryFault>(content), RecoveryFault::Damaged);  // its payload is no recovery record
    } else if (expect == "no match" && v.name != "scrypt_uppercase") {
      // scrypt_uppercase is labelled "no match" as well, but goes to the branch below and has to
      // count as damage.
      EXPECT_EQ(std::get<RecoveryFault>(content), RecoveryFault::WrongCode);
    } else {
      EXPECT_EQ(std::get<RecoveryFault>(content), RecoveryFault::Damaged);
    }
  }
}

// Our writer's chunks: full ones while more follows, a full last chunk, an empty one only alone.
TEST(AgeWriter, ChunksAsTheFormatWants) {
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, kAgeChunk, kAgeChunk + 1, 2 * kAgeChunk, 3 * kAgeChunk + 7}) {
    SCOPED_TRACE(size);
    std::string plain(size, 'p');
    // Neighbouring bytes differ, so a lost or shifted byte shows in the comparison.
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<char>(i * 7);
    std::string file = age_encrypt_in_memory(plain, "password", 10).value();
    // Rounds up, with at least one chunk: size 0 gives 1, kAgeChunk gives 1, kAgeChunk + 1 gives 2
    // and 3 * kAgeChunk + 7 gives 4.
    const std::size_t chunks = std::max<std::size_t>(1, (size + kAgeChunk - 1) / kAgeChunk);
    // The header ends with the newline of its "---" line, so the payload starts one byte after
    // that.
    const std::size_t header = file.find('\n', file.find("\n---") + 1) + 1;
    // The payload is a 16-byte nonce and then the chunks, each 16 bytes longer than its plaintext
    // for the tag. An empty plaintext thus takes 32 bytes after the header.
    EXPECT_EQ(file.size(), header + 16 + size + 16 * chunks);
    StringSource source(file);
    AgeUnlock unlocked = unlock_age_with_passphrase(source, "password", 22);
    ASSERT_TRUE(std::holds_alternative<Key32>(unlocked));
    AgeStreamReader payload(source, std::get<Key32>(unlocked));
    // Room for one byte more than was written, so that surplus plaintext would show in the size.
    std::string back(size + 1, '\0');
    Expected<std::size_t> n = read_up_to(payload, back.data(), back.size());
    ASSERT_TRUE(n.ok()) << n.error();
    back.resize(*n);
    EXPECT_EQ(back, plain);
  }
}

TEST(AgeVectors, NoOtherRecipientTypeOpensWithAPassphrase) {
  for (const Vector& v : all_vectors()) {
    if (!is_other_recipient(v)) continue;
    SCOPED_TRACE(v.name);
    StringSource source(v.file);
    EXPECT_TRUE(std::holds_alternative<AgeOpenFailure>(unlock_age_with_passphrase(source, "password", 22)));
  }
}

}  // namespace
}  // namespace korvanta
