#pragma once
#include <string>
#include <string_view>

#include "common/expected.hpp"

namespace korvanta {

// The marks the page looks for in a failure's text; failure_text writes them, and nothing else
// should spell them.
inline constexpr std::string_view kDiskFullCode = "DISK_FULL:";
inline constexpr std::string_view kWriteFailedCode = "WRITE_FAILED:";
inline constexpr std::string_view kArchiveDamagedText = "Archive damaged or incomplete: ";
inline constexpr std::string_view kWrongPasswordText = "Decryption failed \u2014 wrong password or corrupted file.";
inline constexpr std::string_view kNotAnArchiveText = "Not a valid .kovault file";
inline constexpr std::string_view kNewerVersionText = "Unsupported vault version ";
inline constexpr std::string_view kBusyCode = "BUSY";
inline constexpr std::string_view kExistsCode = "EXISTS";
inline constexpr std::string_view kCertificateRejectedCode = "CERTIFICATE_REFUSED:";

// The text the page reads for a failure, written from its kind and details: the mark of its kind
// where the kind has one (a broken connection, a full disk, saves that stopped the run, an
// archive that cannot be opened, a refused certificate with its cause), then its step and text.
std::string failure_text(const Failure& failure);

}  // namespace korvanta
