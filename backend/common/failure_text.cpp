#include "common/failure_text.hpp"

namespace korvanta {

std::string failure_text(const Failure& failure) {
  switch (failure.kind) {
    case FailureKind::ConnectionBroken:
    case FailureKind::StructureLost:
      return "connection broken: " + failure.text;
    case FailureKind::DiskFull:
      return "DISK_FULL:" + failure.text;
    case FailureKind::WriteFailed:
      return "WRITE_FAILED:" + failure.text;
    case FailureKind::CertificateRefused:
      return "CERTIFICATE_REFUSED:" + failure.text;
    case FailureKind::Other:
    case FailureKind::InvalidInput:
    case FailureKind::ServerRefused:
    case FailureKind::StructureUnavailable:
    case FailureKind::FolderRenumbered:
      break;
  }
  return failure.text;
}

}  // namespace korvanta
