/*
 * Builds failures by hand and compares the text failure_text writes for each with the exact one
 * expected. Some kinds give a code that may carry details after a colon, with a bar between two
 * parts; others give a plain sentence. step_failure and with_sentence wrap a failure to say what
 * was being done, and the table shows where those words land in the text.
 */
#include "common/failure_text.hpp"

#include <gtest/gtest.h>

namespace korvanta {
namespace {

// Sets the path on a finished failure, so that a table row can hold it in one expression.
Failure with_path(FailureKind kind, std::string text, std::filesystem::path path) {
  Failure failure(kind, std::move(text));
  failure.path = std::move(path);
  return failure;
}

// The texts the page reads, one for each form a kind writes.
TEST(FailureText, WritesEachKindInItsForm) {
  Failure full = with_path(FailureKind::DiskFull, "No space left on device", "/out");
  // With a path and free bytes the result is "DISK_FULL:/out|4096": the system's own message is
  // left out.
  full.free_bytes = 4096;
  Failure certificate(FailureKind::CertificateRejected, "certificate verify failed");
  // The cause stands before the bar; the step and the message follow it, joined by a colon.
  certificate.cause = "untrusted";
  certificate.step = "TLS handshake failed";
  // Here a fixed sentence takes the place of the step. It runs straight on into the message,
  // giving "failed with x:993: certificate has expired", so the message has to begin with the
  // server.
  Failure sentenced_certificate =
      with_sentence(kTlsHandshakeFailedText, Failure(FailureKind::CertificateRejected, "x:993: certificate has expired"));
  sentenced_certificate.cause = "dates";
  // The same kind can take several forms. WriteFailed is a bare code without a path, gains "/out|3
  // saves failed" with one, and under the sentence for creating the output folder loses both code
  // and path. ConnectionBroken keeps its opening words even with a sentence, which then follows
  // them.
  struct Case {
    Failure failure;
    std::string text;
  } cases[] = {
      {Failure(FailureKind::ReadFailed), "READ_FAILED"},
      {Failure(FailureKind::Exists), "EXISTS"},
      {Failure(FailureKind::RecoveryWrong), "RECOVERY_WRONG"},
      {Failure(FailureKind::VaultUnavailable, "keystore-missing"), "VAULT_UNAVAILABLE:keystore-missing"},
      {Failure(FailureKind::MixedExportFolder, "eml+mbox"), "MIXED_EXPORT_FOLDER:eml+mbox"},
      {Failure(FailureKind::RecoveryNotWritten, "Permission denied"), "RECOVERY_NOT_WRITTEN:Permission denied"},
      {Failure(FailureKind::WriteFailed), "WRITE_FAILED"},
      {with_path(FailureKind::WriteFailed, "3 saves failed", "/out"), "WRITE_FAILED:/out|3 saves failed"},
      {full, "DISK_FULL:/out|4096"},
      // a volume that gives no free space is written as 0, the form the page and stored reports read
      {with_path(FailureKind::DiskFull, "No space left on device", "/out"), "DISK_FULL:/out|0"},
      {certificate, "CERTIFICATE_REFUSED:untrusted|TLS handshake failed: certificate verify failed"},
      {step_failure("Read header", Failure(FailureKind::ArchiveDamaged, "cut")),
       "Archive damaged or incomplete: Read header: cut"},
      {Failure(FailureKind::NotAnArchive, "(a ZIP file)"), "Not a valid .kovault file (a ZIP file)"},
      {Failure(FailureKind::ConnectionBroken, "EOF"), "connection broken: EOF"},
      {step_failure("Open vault", Failure(FailureKind::Other, "No such file")), "Open vault: No such file"},
      {with_sentence(kBundleWrongPasswordText, Failure(FailureKind::WrongPassword)), "Wrong password or corrupted file."},
      {Failure(FailureKind::WrongPassword, "Decryption failed"), "Decryption failed \u2014 wrong password or corrupted file."},
      {with_sentence(kCreateOutputFolderText, with_path(FailureKind::WriteFailed, "Not a directory", "/out")),
       "Create output folder: Not a directory"},
      {with_sentence(kConnectionRefusedText, Failure(FailureKind::Unreachable, "Server x:993 refused the connection")),
       "connection refused: Server x:993 refused the connection"},
      {with_sentence(kTlsHandshakeFailedText, Failure(FailureKind::TlsFailed, "x:993: wrong version number")),
       "TLS handshake failed with x:993: wrong version number"},
      {sentenced_certificate, "CERTIFICATE_REFUSED:dates|TLS handshake failed with x:993: certificate has expired"},
      {with_sentence(kStartTlsFailedText, Failure(FailureKind::ConnectionBroken, "EOF")),
       "connection broken: STARTTLS upgrade failed: EOF"},
  };
  // Whole texts are compared, so a changed separator or space fails here before it reaches a
  // reader that splits on it.
  for (const auto& c : cases) EXPECT_EQ(failure_text(c.failure), c.text);
}

}  // namespace
}  // namespace korvanta
