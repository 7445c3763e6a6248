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
inline constexpr std::string_view kServerLostCode = "CONNECTION_LOST";

// Details the page tells apart after a code.
inline constexpr std::string_view kVaultDamagedDetail = "damaged";
inline constexpr std::string_view kKeystoreMissingDetail = "keystore-missing";
inline constexpr std::string_view kMixedFormatsDetail = "eml+mbox";
inline constexpr std::string_view kMixedArchivesDetail = "archives";
inline constexpr std::string_view kCertificateUntrustedCause = "untrusted";
inline constexpr std::string_view kCertificateOtherHostCause = "other-host";
inline constexpr std::string_view kCertificateDatesCause = "dates";
inline constexpr std::string_view kCertificateOtherCause = "other";

// Sentences the page tells apart, each written by failure_text for one kind (or as a failure's own
// sentence), whole or as the opening of a failure's own words.
// The forms of the failures to open an encrypted archive.
inline constexpr std::string_view kArchiveDamagedText = "Archive damaged or incomplete: ";
inline constexpr std::string_view kWrongPasswordText = "Decryption failed \u2014 wrong password or corrupted file.";
inline constexpr std::string_view kNotAnArchiveText = "Not a valid .kovault file";
inline constexpr std::string_view kNewerVersionText = "Unsupported vault version ";
// WrongPassword of a saved-jobs export file; WriteFailed of an archive's output folder.
inline constexpr std::string_view kBundleWrongPasswordText = "Wrong password or corrupted file.";
inline constexpr std::string_view kCreateOutputFolderText = "Create output folder: ";
// TlsFailed and Unreachable of the sign-in, before the address and the TLS layer's or system's words.
inline constexpr std::string_view kTlsHandshakeFailedText = "TLS handshake failed with ";
inline constexpr std::string_view kStartTlsFailedText = "STARTTLS upgrade failed: ";
inline constexpr std::string_view kTlsInitFailedText = "TLS init failed: ";
inline constexpr std::string_view kConnectionRefusedText = "connection refused: ";
inline constexpr std::string_view kConnectionTimedOutText = "connection timed out: ";
inline constexpr std::string_view kGreetingFailedText = "Failed to read IMAP greeting from ";
// AuthenticationFailed of the sign-in, before the server's answer.
inline constexpr std::string_view kAuthenticationFailedText = "authentication failed: ";
inline constexpr std::string_view kSignInNeedsEncryptionText =
    "The server accepts the sign-in only over an encrypted connection (choose STARTTLS or SSL/TLS): ";
// Refused arguments and requests.
inline constexpr std::string_view kDateFilterInvalidText =
    "Invalid date filter: expected a date as YYYY-MM-DD between 1970 and 2100.";
inline constexpr std::string_view kPasswordTooShortText = "The password must have at least 8 characters.";
inline constexpr std::string_view kNotFromSessionText =
    "This folder was not written by Korvanta in this session; it was not deleted";
inline constexpr std::string_view kCheckMissingText =
    "The mailbox check is missing or belongs to another account. Please run the check (step 3) again.";
inline constexpr std::string_view kCheckOutdatedText =
    "The selected folders do not match the last check. Please run the check (step 3) again.";
// The saved-jobs export file.
inline constexpr std::string_view kNotBundleFileText = "Not an exported profile file ";
inline constexpr std::string_view kInvalidBundleText = "Invalid export file.";
inline constexpr std::string_view kBundleVersionText = "Unsupported export version: ";
inline constexpr std::string_view kBundleTooLargeText = "The file is too large for a profile export (limit 5 MB).";
inline constexpr std::string_view kFileNotReadText = "Could not read the file: ";

}  // namespace korvanta
