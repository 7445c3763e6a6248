#pragma once
#include <optional>
#include <string>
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
  DiskFull,              // the backup folder's volume is full; the text is "{path}|{free bytes}"
  WriteFailed,           // saves kept failing and stopped the run; the text is "{backup folder}|{detail}"
  FolderRenumbered,      // a folder reopened after a reconnect has another UIDVALIDITY: its UIDs name other messages
  CertificateRefused,    // the TLS check refused the server's certificate; the text is "{cause}|{detail}"
};

// A failure handed back as a value: its kind and its own text. The texts the page reads for
// some kinds begin with a mark of the kind, which failure_text adds.
struct Failure {
  explicit Failure(std::string text) : kind(FailureKind::Other), text(std::move(text)) {}
  Failure(FailureKind kind, std::string text) : kind(kind), text(std::move(text)) {}
  FailureKind kind;
  std::string text;
};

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
  const std::string& error() const { return failure().text; }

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
  const std::string& error() const { return failure_->text; }

 private:
  std::optional<Failure> failure_;
};

}  // namespace korvanta
