/*
 * Drives the openssl command line to make a self-signed authority and then server certificates
 * signed by it. The constructor writes ca.pem and ca.key, and issue() reads both for each
 * signature. All files sit in the TempDir member, so returned paths are good only while the TestCa
 * lives.
 */
#include "testkit/test_ca.hpp"

#include <fstream>
#include <stdexcept>

#include "testkit/run_process.hpp"

namespace korvanta::testkit {
namespace {

void run_openssl(const std::vector<std::string>& argv) {
  auto r = run_process(argv);
  if (r.exit_code != 0) throw std::runtime_error("openssl failed: " + r.err + r.out);
}

}  // namespace

// dir_ is declared before ca_file_, so the folder exists when this path is built from it.
TestCa::TestCa() : ca_file_(dir_.path() / "ca.pem") {
  run_openssl({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
               "-days", "2", "-subj", "/CN=Korvanta Test CA", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
               "keyUsage=critical,keyCertSign,cRLSign", "-keyout", (dir_.path() / "ca.key").string(), "-out",
               ca_file_.string()});
}

// The stem "a" gives a-cert.pem and a-key.pem; issuing again under the same stem writes to the
// same paths.
ServerCertificate TestCa::issue(const std::string& alt_names, const std::string& stem) const {
  std::string prefix = stem.empty() ? "" : stem + "-";
  ServerCertificate out{dir_.path() / (prefix + "cert.pem"), dir_.path() / (prefix + "key.pem")};
  auto ext = dir_.path() / (prefix + "leaf.ext");
  auto csr = dir_.path() / (prefix + "leaf.csr");
  // The temporary stream closes at the end of this statement, so the text is on file before
  // openssl reads it.
  std::ofstream(ext) << "subjectAltName=" << alt_names << "\nbasicConstraints=CA:FALSE\n";
  run_openssl({"openssl", "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
               "/CN=korvanta-test-server", "-keyout", out.key_file.string(), "-out", csr.string()});
  run_openssl({"openssl", "x509", "-req", "-in", csr.string(), "-CA", ca_file_.string(), "-CAkey",
               (dir_.path() / "ca.key").string(), "-CAcreateserial", "-days", "2", "-extfile", ext.string(), "-out",
               out.cert_file.string()});
  return out;
}

}  // namespace korvanta::testkit
