#pragma once
// Age v1 files with one scrypt passphrase recipient: writing to a stream, and unlocking a file's
// payload with a passphrase, or with the file key found any other way.
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "archives/formats/age_header.hpp"
#include "archives/formats/age_stream.hpp"

namespace korvanta {

// A passphrase recipient ready to write: the file key and the stanza that wraps it.
struct AgeRecipient {
  std::string file_key;
  AgeStanza stanza;
  ~AgeRecipient() { wipe(file_key); }
};

// Draws a salt and a file key and wraps the key with scrypt at 2^work_factor.
Expected<std::shared_ptr<AgeRecipient>> make_scrypt_recipient(std::string_view passphrase, int work_factor);

// Writes an age file to the sink: begin() writes the header and the payload nonce, write() the
// plaintext, finish() the last chunk.
class AgeWriter : public ByteSink {
 public:
  AgeWriter(ByteSink& out, std::shared_ptr<AgeRecipient> recipient) : out_(out), recipient_(std::move(recipient)) {}
  Expected<void> begin();
  Expected<void> write(std::string_view bytes) override { return stream_->write(bytes); }
  Expected<void> finish() { return stream_->finish(); }

 private:
  ByteSink& out_;
  std::shared_ptr<AgeRecipient> recipient_;
  std::unique_ptr<AgeStreamWriter> stream_;
};

// The whole age file of `plaintext` in memory.
Expected<std::string> age_encrypt_in_memory(std::string_view plaintext, std::string_view passphrase, int work_factor);

enum class AgeOpenFault {
  HeaderIncomplete,    // the input ends inside the header or before the payload nonce
  HeaderInvalid,       // not a well-formed age v1 header
  NoPassphraseStanza,  // no scrypt stanza at all
  MalformedStanza,     // a scrypt stanza with a bad salt, work factor or body
  WorkFactorTooHigh,   // refused before scrypt runs
  WrongPassphrase,     // the wrapped file key does not authenticate
  MacMismatch,         // the header MAC does not match the file key
};

struct AgeOpenFailure {
  AgeOpenFault fault;
  std::string text;
};

// The payload key of an unlocked file; the source stands at the first chunk.
using AgeUnlock = std::variant<Key32, AgeOpenFailure>;

// The file key found for a header's stanzas, or why there is none.
using AgeFileKey = std::variant<std::string, AgeOpenFailure>;
using AgeFileKeyOf = std::function<AgeFileKey(const std::vector<AgeStanza>& stanzas)>;

// Reads the header, takes the file key that `file_key_of` finds for its stanzas and checks the
// header's MAC with it; the key is wiped after.
AgeUnlock unlock_age_with_file_key(ByteSource& source, const AgeFileKeyOf& file_key_of);
// The file key unwrapped from the scrypt stanza with the passphrase.
AgeUnlock unlock_age_with_passphrase(ByteSource& source, std::string_view passphrase, int max_work_factor);

}  // namespace korvanta
