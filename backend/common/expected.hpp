#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace korvanta {

// What the program does about a failure depends on its kind alone, never on its text.
enum class FailureKind {
  Other,                 // nothing but its text to show
  InvalidInput,          // an argument refused before anything was sent
  ServerRefused,         // the server answered NO or BAD; the session can still be used
  ConnectionBroken,      // the session can no longer be used
  StructureLost,         // the session broke while the server sent message structures (BODYSTRUCTURE)
  StructureUnavailable,  // the message structures could not be read even over a new session
  DiskFull,              // the volume of `path` is full; `free_bytes` when known
  WriteFailed,           // saves into `path` kept failing and stopped the run; the text is the detail
  FolderRenumbered,      // a folder reopened after a reconnect has another UIDVALIDITY: its UIDs name other messages
  ArchiveDamaged,       // an archive's payload, compression, tar or ZIP layer is damaged or cut; the text is the detail
  WrongPassword,        // the password does not open the archive (or the archive's key material is damaged)
  NotAnArchive,         // the file is no encrypted archive; the text is the detail, if any
  NewerVersion,         // the archive's layout version is not one this program reads; the text is that version
  Busy,                 // another run holds what this one needs
  Exists,               // the output is there already and was not to be replaced
  CertificateRejected,  // the server's certificate did not pass verification; the text is the TLS layer's, `cause` why
  NotFound,             // the file or folder is not there
  ReadFailed,           // a file or folder could not be read, or is not what it should be
  NotAllowed,           // the path lies outside what the caller may touch
  TooLarge,             // the request or its input exceeds a size bound
  TooManyFiles,         // a folder walk or an archive exceeds its bounds on entries
  UnsupportedZip,       // a ZIP's mail entries are encrypted or packed by a method not read here
  NoMailFiles,          // a ZIP holds no mail file
  WindowFailed,         // a window could not be built
  PrintFailed,          // a window could not be printed
  VaultUnavailable,     // the credential vault cannot be used; the text says why ("damaged", "keystore-missing")
  MixedExportFolder,    // a folder holds exports of several kinds; the text names them
  RecoveryMissing,      // no recovery file lies next to the archive
  RecoveryWrong,        // the recovery code does not open the recovery file
  RecoveryDamaged,      // the recovery file is damaged
  RecoveryStale,        // the recovery file's password does not open the archive
  RecoveryNotWritten,   // the archive was made but its recovery file was not; the text is the detail
  TlsFailed,            // the TLS layer could not be set up, or its handshake failed for another cause than the certificate
  Unreachable,          // the server could not be reached: the connection was refused or timed out, or sent no greeting
  UnexpectedEntry,      // a link or an entry of another kind lies where a file or folder is written; the text names it
  AuthenticationFailed,  // the server refused the sign-in; the text is its answer
  CheckMissing,         // no check of the mailbox, or one of another source or destination, stands before the job
  CheckOutdated,        // the job's folders are not those of the last check
  NotFromSession,       // a folder to delete was not written by the program in this run
  EncryptionRequired,   // the server takes the sign-in only over an encrypted connection (LOGINDISABLED); the text is its answer
  ServerLost,           // a run lost its server and could not reach it again; the text is the cause
};

// A failure handed back as a value: its kind, its own text and the details some kinds carry. The
// text the page reads is written from these by failure_text alone.
struct Failure {
  explicit Failure(FailureKind kind) : kind(kind) {}
  Failure(FailureKind kind, std::string text) : kind(kind), text(std::move(text)) {}
  FailureKind kind;
  std::string text;
  std::string step;                         // the step that failed, shown before the text
  std::filesystem::path path;               // DiskFull, WriteFailed: the folder concerned
  std::optional<std::uint64_t> free_bytes;  // DiskFull: the bytes free on its volume
  std::string cause;                        // CertificateRejected: "untrusted", "other-host", "dates" or "other"
  // The sentence that opens the failure's own words (one of common/failure_codes.hpp), the one way a
  // failure gets one: a kind written in a fixed form is written in those words instead; a kind whose
  // mark the page reads (a code, "connection broken: ", the refused certificate's) keeps its mark before them.
  std::string_view sentence;
};

// The failure told in `sentence` (and its text after it): the one way to give a failure one of the
// sentences of common/failure_codes.hpp, never glued into its text.
inline Failure with_sentence(std::string_view sentence, Failure failure) {
  failure.sentence = sentence;
  return failure;
}

// The failure of `step`: shown as "{step}: {text}".
inline Failure step_failure(std::string step, Failure failure) {
  failure.step = std::move(step);
  return failure;
}

// The same failure with another kind (its text, step and details kept).
inline Failure as_kind(FailureKind kind, Failure failure) {
  failure.kind = kind;
  return failure;
}

// The text the page reads for a failure (common/failure_text.hpp).
std::string failure_text(const Failure& failure);

// Whether the session that failed can no longer be used.
inline bool is_connection_broken(const Failure& failure) {
  return failure.kind == FailureKind::ConnectionBroken || failure.kind == FailureKind::StructureLost;
}

// A value or the failure that took its place.
template <class T>
class Expected {
 public:
  Expected(T value) : state_(std::move(value)) {}
  Expected(Failure failure) : state_(std::move(failure)) {}
  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  const Failure& failure() const { return std::get<1>(state_); }
  // The failure as the page reads it.
  std::string error() const { return failure_text(failure()); }

 private:
  std::variant<T, Failure> state_;
};

// Success, or the failure that took its place.
template <>
class Expected<void> {
 public:
  Expected() = default;
  Expected(Failure failure) : failure_(std::move(failure)) {}
  bool ok() const { return !failure_; }
  explicit operator bool() const { return ok(); }
  const Failure& failure() const { return *failure_; }
  // The failure as the page reads it.
  std::string error() const { return failure_text(*failure_); }

 private:
  std::optional<Failure> failure_;
};

}  // namespace korvanta
