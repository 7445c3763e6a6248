/*
 * Joins the header, the key wrapping and the payload stream into whole age files. For writing, a
 * recipient is made first, then AgeWriter::begin() emits the header and creates the stream that
 * write() and finish() use, so both need a begin() that succeeded. For unlocking, the header is
 * read, a callback turns its stanzas into a file key, and the payload key is derived only once the
 * header's MAC agrees with that key. Failures travel as an AgeOpenFailure whose kind tells them
 * apart, since outside the header faults they share one text.
 */
#include "archives/formats/age_file.hpp"

#include <openssl/crypto.h>

#include <algorithm>

#include "common/base64.hpp"
#include "common/random_bytes.hpp"

namespace korvanta {
namespace {

constexpr std::string_view kScryptLabel = "age-encryption.org/v1/scrypt";
// The nonce can be constant because make_scrypt_recipient draws a new salt for each wrap key and
// seals a single message under it.
constexpr std::array<unsigned char, 12> kZeroNonce{};

AgeOpenFailure fault(AgeOpenFault kind, std::string text = "Decryption failed") { return {kind, std::move(text)}; }

// The work factor as the stanza writes it: decimal digits without a leading zero.
std::optional<int> parse_work_factor(std::string_view text) {
  // Two digits at most keep the value within 1 to 99 and std::stoi from overflowing: "18" passes,
  // while "0", "08" and "100" give nothing.
  if (text.empty() || text.size() > 2 || text[0] == '0') return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return std::stoi(std::string(text));
}

// Compares in constant time, so the duration does not tell how many bytes agreed. It reads 32
// bytes from header.mac, a length read_age_header has already enforced.
AgeUnlock check_mac(const AgeHeader& header, std::string_view file_key, std::string_view nonce) {
  Key32 mac = age_header_mac(file_key, header.mac_input);
  if (CRYPTO_memcmp(mac.data(), header.mac.data(), mac.size()) != 0) return fault(AgeOpenFault::MacMismatch);
  return age_payload_key(file_key, nonce);
}

std::variant<AgeHeaderRead, AgeOpenFailure> read_header(ByteSource& source) {
  auto read = read_age_header(source);
  if (auto* f = std::get_if<AgeHeaderFailure>(&read))
    return fault(f->fault == AgeHeaderFault::Incomplete ? AgeOpenFault::HeaderIncomplete : AgeOpenFault::HeaderInvalid,
                 f->text);
  return std::move(std::get<AgeHeaderRead>(read));
}

AgeFileKey unwrap_scrypt(const AgeStanza& stanza, std::string_view passphrase, int max_work_factor) {
  if (stanza.args.size() != 2) return fault(AgeOpenFault::MalformedStanza);
  std::optional<std::string> salt = base64_decode_unpadded(stanza.args[0]);
  std::optional<int> work_factor = parse_work_factor(stanza.args[1]);
  // The body must be 32 bytes: the 16-byte file key and its 16-byte tag.
  if (!salt || salt->size() != 16 || !work_factor || stanza.body.size() != 32)
    return fault(AgeOpenFault::MalformedStanza);
  // Each step of the work factor doubles the time and memory of scrypt, about 1 GiB at 20, so a
  // factor taken from the file is compared with the caller's limit before any of it is spent.
  if (*work_factor > max_work_factor) return fault(AgeOpenFault::WorkFactorTooHigh);
  Expected<Key32> wrap_key = scrypt_key(passphrase, std::string(kScryptLabel) + *salt, *work_factor);
  if (!wrap_key) return fault(AgeOpenFault::MalformedStanza);
  std::string file_key(16, '\0');
  // A wrong passphrase gives a different wrap key and shows up as a tag mismatch. An altered salt
  // or body ends here too and cannot be told apart from it.
  if (!ChaChaPoly(*wrap_key).open(kZeroNonce.data(), stanza.body, file_key.data()))
    return fault(AgeOpenFault::WrongPassphrase);
  return file_key;
}

}  // namespace

Expected<std::shared_ptr<AgeRecipient>> make_scrypt_recipient(std::string_view passphrase, int work_factor) {
  const std::string salt = random_bytes(16);
  // The label in front of the salt must be the same as in unwrap_scrypt, or the two would derive
  // different wrap keys.
  Expected<Key32> wrap_key = scrypt_key(passphrase, std::string(kScryptLabel) + salt, work_factor);
  if (!wrap_key) return wrap_key.failure();
  auto recipient = std::make_shared<AgeRecipient>();
  recipient->file_key = random_bytes(16);
  std::string body(32, '\0');
  ChaChaPoly(*wrap_key).seal(kZeroNonce.data(), recipient->file_key, body.data());
  // The temporary ChaChaPoly has cleansed its own copy of the key; this clears the remaining one.
  OPENSSL_cleanse(wrap_key->data(), wrap_key->size());
  // The arguments stand in the order unwrap_scrypt reads them: salt, then work factor.
  recipient->stanza = {"scrypt", {base64_encode_unpadded(salt), std::to_string(work_factor)}, body};
  return recipient;
}

// Draws a new nonce on each call, so files sharing one recipient, and thus one file key, still get
// different payload keys. The stream is created only after header and nonce were accepted by the
// sink.
Expected<void> AgeWriter::begin() {
  const std::string nonce = random_bytes(16);
  if (Expected<void> w = out_.write(write_age_header(recipient_->stanza, recipient_->file_key) + nonce); !w) return w;
  stream_ = std::make_unique<AgeStreamWriter>(out_, age_payload_key(recipient_->file_key, nonce));
  return {};
}

Expected<std::string> age_encrypt_in_memory(std::string_view plaintext, std::string_view passphrase, int work_factor) {
  Expected<std::shared_ptr<AgeRecipient>> recipient = make_scrypt_recipient(passphrase, work_factor);
  if (!recipient) return recipient.failure();
  StringSink sink;
  AgeWriter writer(sink, *recipient);
  Expected<void> step = writer.begin();
  if (step) step = writer.write(plaintext);
  // Needed for an empty plaintext as well, because finish() seals the last chunk.
  if (step) step = writer.finish();
  if (!step) return step.failure();
  return std::move(sink.bytes);
}

AgeUnlock unlock_age_with_file_key(ByteSource& source, const AgeFileKeyOf& file_key_of) {
  auto read = read_header(source);
  if (auto* f = std::get_if<AgeOpenFailure>(&read)) return *f;
  const AgeHeaderRead& header = std::get<AgeHeaderRead>(read);
  AgeFileKey file_key = file_key_of(header.header.stanzas);
  if (auto* f = std::get_if<AgeOpenFailure>(&file_key)) return *f;
  AgeUnlock unlocked = check_mac(header.header, std::get<std::string>(file_key), header.nonce);
  // Wiped whether or not the MAC matched; the payload key in the result is a separate value.
  wipe(std::get<std::string>(file_key));
  return unlocked;
}

AgeUnlock unlock_age_with_passphrase(ByteSource& source, std::string_view passphrase, int max_work_factor) {
  return unlock_age_with_file_key(source, [&](const std::vector<AgeStanza>& stanzas) -> AgeFileKey {
    // A scrypt stanza found here is the only stanza, since read_age_header rejects one that stands
    // beside others.
    auto scrypt = std::find_if(stanzas.begin(), stanzas.end(), [](const AgeStanza& s) { return s.type == "scrypt"; });
    if (scrypt == stanzas.end()) return fault(AgeOpenFault::NoPassphraseStanza);
    return unwrap_scrypt(*scrypt, passphrase, max_work_factor);
  });
}

}  // namespace korvanta
