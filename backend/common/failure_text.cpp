#include "common/failure_text.hpp"

#include "common/utf8.hpp"

namespace korvanta {
namespace {

// The failure's own words: its step, if any, before its text.
std::string own_words(const Failure& failure) {
  return failure.step.empty() ? failure.text : failure.step + ": " + failure.text;
}

std::string folder_text(const Failure& failure) { return utf8_lossy(failure.path.native()); }

std::string not_an_archive_text(const std::string& detail) {
  if (detail.empty()) return std::string(kNotAnArchiveText);
  return std::string(kNotAnArchiveText) + (detail.front() == '(' ? " " : ": ") + detail;
}

}  // namespace

std::string failure_text(const Failure& failure) {
  switch (failure.kind) {
    case FailureKind::ConnectionBroken:
    case FailureKind::StructureLost:
      return "connection broken: " + own_words(failure);
    case FailureKind::DiskFull:
      return std::string(kDiskFullCode) + folder_text(failure) + "|" + std::to_string(failure.free_bytes.value_or(0));
    case FailureKind::WriteFailed:
      return std::string(kWriteFailedCode) + folder_text(failure) + "|" + failure.text;
    case FailureKind::ArchiveDamaged:
      return std::string(kArchiveDamagedText) + own_words(failure);
    case FailureKind::WrongPassword:
      return std::string(kWrongPasswordText);
    case FailureKind::NotAnArchive:
      return not_an_archive_text(failure.text);
    case FailureKind::NewerVersion:
      return std::string(kNewerVersionText) + failure.text + ". Please update Korvanta to open this file.";
    case FailureKind::Busy:
      return std::string(kBusyCode);
    case FailureKind::Exists:
      return std::string(kExistsCode);
    case FailureKind::CertificateRejected:
      return std::string(kCertificateRejectedCode) + failure.cause + "|" + own_words(failure);
    case FailureKind::Other:
    case FailureKind::InvalidInput:
    case FailureKind::ServerRefused:
    case FailureKind::StructureUnavailable:
    case FailureKind::FolderRenumbered:
      break;
  }
  return own_words(failure);
}

}  // namespace korvanta
