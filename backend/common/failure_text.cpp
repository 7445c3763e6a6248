#include "common/failure_text.hpp"

#include <optional>
#include <string_view>

#include "common/utf8.hpp"

namespace korvanta {
namespace {

std::string folder_text(const Failure& failure) { return utf8_lossy(failure.path.native()); }

std::string not_an_archive_text(const std::string& detail) {
  if (detail.empty()) return std::string(kNotAnArchiveText);
  return std::string(kNotAnArchiveText) + (detail.front() == '(' ? " " : ": ") + detail;
}

// The kinds written as their code alone or with the failure's detail after ":".
struct KindCode {
  FailureKind kind;
  std::string_view code;
};
constexpr KindCode kPlainCodes[] = {
    {FailureKind::ReadFailed, kReadFailedCode},
    {FailureKind::NotFound, kNotFoundCode},
    {FailureKind::NotAllowed, kNotAllowedCode},
    {FailureKind::TooLarge, kTooLargeCode},
    {FailureKind::TooManyFiles, kTooManyFilesCode},
    {FailureKind::UnsupportedZip, kUnsupportedZipCode},
    {FailureKind::NoMailFiles, kNoMailFilesCode},
    {FailureKind::WindowFailed, kWindowFailedCode},
    {FailureKind::PrintFailed, kPrintFailedCode},
    {FailureKind::Busy, kBusyCode},
    {FailureKind::Exists, kExistsCode},
    {FailureKind::VaultUnavailable, kVaultUnavailableCode},
    {FailureKind::MixedExportFolder, kMixedExportFolderCode},
    {FailureKind::RecoveryMissing, kRecoveryMissingCode},
    {FailureKind::RecoveryWrong, kRecoveryWrongCode},
    {FailureKind::RecoveryDamaged, kRecoveryDamagedCode},
    {FailureKind::RecoveryStale, kRecoveryStaleCode},
    {FailureKind::RecoveryNotWritten, kRecoveryNotWrittenCode},
    {FailureKind::ServerLost, kServerLostCode},
};

std::optional<std::string_view> plain_code(FailureKind kind) {
  for (const auto& entry : kPlainCodes)
    if (entry.kind == kind) return entry.code;
  return std::nullopt;
}

std::string code_text(std::string_view code, const std::string& detail) {
  return detail.empty() ? std::string(code) : std::string(code) + ":" + detail;
}

// A full disk and failed saves name their folder: "{code}:{folder}|{free bytes or detail}", the free
// bytes 0 where the volume gives none; a failed save without a folder is its code and detail alone.
std::string folder_failure_text(const Failure& failure) {
  if (failure.kind == FailureKind::DiskFull)
    return code_text(kDiskFullCode, folder_text(failure) + "|" + std::to_string(failure.free_bytes.value_or(0)));
  if (failure.path.empty()) return code_text(kWriteFailedCode, failure.text);
  return code_text(kWriteFailedCode, folder_text(failure) + "|" + failure.text);
}

// The kinds besides the plain codes whose mark stands before their own words, with a sentence as without one.
bool keeps_its_mark(FailureKind kind) {
  return kind == FailureKind::ConnectionBroken || kind == FailureKind::StructureLost ||
         kind == FailureKind::CertificateRejected;
}

}  // namespace

std::string failure_words(const Failure& failure) {
  return std::string(failure.sentence) + (failure.step.empty() ? failure.text : failure.step + ": " + failure.text);
}

std::string failure_text(const Failure& failure) {
  if (auto code = plain_code(failure.kind)) return code_text(*code, std::string(failure.sentence) + failure.text);
  if (!failure.sentence.empty() && !keeps_its_mark(failure.kind)) return failure_words(failure);
  switch (failure.kind) {
    case FailureKind::ConnectionBroken:
    case FailureKind::StructureLost:
      return "connection broken: " + failure_words(failure);
    case FailureKind::DiskFull:
    case FailureKind::WriteFailed:
      return folder_failure_text(failure);
    case FailureKind::ArchiveDamaged:
      return std::string(kArchiveDamagedText) + failure_words(failure);
    case FailureKind::WrongPassword:
      return std::string(kWrongPasswordText);
    case FailureKind::NotAnArchive:
      return not_an_archive_text(failure.text);
    case FailureKind::NewerVersion:
      return std::string(kNewerVersionText) + failure.text + ". Please update Korvanta to open this file.";
    case FailureKind::CertificateRejected:
      return code_text(kCertificateRejectedCode, failure.cause + "|" + failure_words(failure));
    default:
      return failure_words(failure);
  }
}

}  // namespace korvanta
