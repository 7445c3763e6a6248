/*
 * Sorts OpenSSL's verify results into a few causes and gives the word for a cause, so a refused
 * certificate can be explained by its reason instead of an error number.
 */
#include "mail/certificate_refusal.hpp"

#include <openssl/x509_vfy.h>

#include "common/failure_codes.hpp"

namespace korvanta {

CertificateCause certificate_cause(long verify_result) {
  switch (verify_result) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    // A missing issuer is grouped with self-signed certificates: in both cases the chain does not
    // lead to a trusted authority.
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_CERT_UNTRUSTED:
      return CertificateCause::Untrusted;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return CertificateCause::OtherHost;
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return CertificateCause::Dates;
    // X509_V_OK would land here too, so call this for a failed check alone.
    default:
      return CertificateCause::Other;
  }
}

std::string_view certificate_cause_word(CertificateCause cause) {
  switch (cause) {
    case CertificateCause::Untrusted:
      return kCertificateUntrustedCause;
    case CertificateCause::OtherHost:
      return kCertificateOtherHostCause;
    case CertificateCause::Dates:
      return kCertificateDatesCause;
    case CertificateCause::Other:
      break;
  }
  return kCertificateOtherCause;
}

}  // namespace korvanta
