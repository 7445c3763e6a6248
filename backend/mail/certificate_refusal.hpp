#pragma once
// Why the TLS check refused a server's certificate, for a failure the page words by its cause.
#include <string>
#include <string_view>

#include "mail/imap_error.hpp"

namespace korvanta {

enum class CertificateCause {
  Untrusted,  // self-signed, or no trusted authority signed it
  OtherHost,  // issued for another host name or address
  Dates,      // expired or not valid yet: the computer's clock may be wrong
  Other,      // any other refusal of the check (revoked, bad signature, wrong purpose ...)
};

// The cause of an OpenSSL verify result other than X509_V_OK.
CertificateCause certificate_cause(long verify_result);

// The cause as the page reads it: "untrusted", "other-host", "dates" or "other".
std::string_view certificate_cause_word(CertificateCause cause);

// The handshake failure of a certificate the check refused (kind Certificate); its text is the TLS
// layer's.
class CertificateRefused : public ImapFailure {
 public:
  CertificateRefused(CertificateCause cause, const std::string& text)
      : ImapFailure(ImapErrorKind::Certificate, text), cause_(cause) {}
  CertificateCause cause() const { return cause_; }

 private:
  CertificateCause cause_;
};

}  // namespace korvanta
