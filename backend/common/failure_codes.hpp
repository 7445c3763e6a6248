#pragma once
// The marks the page looks for in a failure's text, each spelled here alone: failure_text writes
// them from a failure's kind, and the page's tests read this file to hold both sides to one list.
#include <string_view>

namespace korvanta {

// Codes; a failure's detail, when it has one, follows after ":".
inline constexpr std::string_view kDiskFullCode = "DISK_FULL";
inline constexpr std::string_view kWriteFailedCode = "WRITE_FAILED";
inline constexpr std::string_view kReadFailedCode = "READ_FAILED";
inline constexpr std::string_view kNotFoundCode = "NOT_FOUND";
inline constexpr std::string_view kNotAllowedCode = "NOT_ALLOWED";
inline constexpr std::string_view kTooLargeCode = "TOO_LARGE";
inline constexpr std::string_view kTooManyFilesCode = "TOO_MANY_FILES";
inline constexpr std::string_view kUnsupportedZipCode = "UNSUPPORTED_ZIP";
inline constexpr std::string_view kNoMailFilesCode = "NO_MAIL_FILES";
inline constexpr std::string_view kWindowFailedCode = "WINDOW_FAILED";
inline constexpr std::string_view kPrintFailedCode = "PRINT_FAILED";
inline constexpr std::string_view kBusyCode = "BUSY";
inline constexpr std::string_view kExistsCode = "EXISTS";
inline constexpr std::string_view kCertificateRejectedCode = "CERTIFICATE_REFUSED";
inline constexpr std::string_view kVaultUnavailableCode = "VAULT_UNAVAILABLE";
inline constexpr std::string_view kMixedExportFolderCode = "MIXED_EXPORT_FOLDER";
inline constexpr std::string_view kRecoveryMissingCode = "RECOVERY_MISSING";
inline constexpr std::string_view kRecoveryWrongCode = "RECOVERY_WRONG";
inline constexpr std::string_view kRecoveryDamagedCode = "RECOVERY_DAMAGED";
inline constexpr std::string_view kRecoveryStaleCode = "RECOVERY_STALE";
inline constexpr std::string_view kRecoveryNotWrittenCode = "RECOVERY_NOT_WRITTEN";

// Details the page tells apart after a code.
inline constexpr std::string_view kVaultDamagedDetail = "damaged";
inline constexpr std::string_view kKeystoreMissingDetail = "keystore-missing";
inline constexpr std::string_view kMixedFormatsDetail = "eml+mbox";
inline constexpr std::string_view kMixedArchivesDetail = "archives";
inline constexpr std::string_view kCertificateUntrustedCause = "untrusted";
inline constexpr std::string_view kCertificateOtherHostCause = "other-host";
inline constexpr std::string_view kCertificateDatesCause = "dates";
inline constexpr std::string_view kCertificateOtherCause = "other";

// The forms of the failures to open an encrypted archive.
inline constexpr std::string_view kArchiveDamagedText = "Archive damaged or incomplete: ";
inline constexpr std::string_view kWrongPasswordText = "Decryption failed \u2014 wrong password or corrupted file.";
inline constexpr std::string_view kNotAnArchiveText = "Not a valid .kovault file";
inline constexpr std::string_view kNewerVersionText = "Unsupported vault version ";

}  // namespace korvanta
