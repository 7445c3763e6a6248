/*
 * Opens a password-protected archive file and returns its header and decrypted payload. VaultFile
 * is read strictly forwards: read_own_vault_head takes the preamble and header, and
 * decrypt_own_vault_payload carries on from that file position, so the two must run in this order
 * on the same object. The password and salt give a key through Argon2id, and that key opens the
 * payload with the raw header bytes as associated data. Each step hands its failure up, and
 * open_own_vault returns the first one.
 */
#include "archives/formats/own_vault.hpp"

#include <argon2.h>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>

#include "archives/formats/vault_header_reader.hpp"
#include "common/little_endian.hpp"
#include "common/regular_file.hpp"

namespace korvanta {
namespace {

// The length is given because the eighth byte is a NUL, at which a view made from the bare literal
// would stop.
constexpr std::string_view kMagic{"KOVAULT\0", 8};
constexpr std::size_t kSaltSize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
const char* const kTooLarge = "the archive is too large to open in memory";

std::string system_text(int error) { return std::system_category().message(error); }

// Expected<std::string> with the step's name in front of its failure.
Expected<std::string> step(const char* name, Expected<std::string> read) {
  if (read) return read;
  return Failure(FailureKind::Other, std::string(name) + ": " + read.error());
}

// What memory can hold of a payload that is needed twice: a third of the machine's memory.
std::uint64_t memory_bound() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long page_size = ::sysconf(_SC_PAGESIZE);
  // A system that does not tell its memory size sets no bound. With 12 GiB of memory the bound is
  // 4 GiB.
  if (pages <= 0 || page_size <= 0) return UINT64_MAX;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size) / 3;
}

// Our own bounds of the key derivation, before Argon2 is asked; nothing when the costs pass.
std::optional<Failure> cost_refusal(const VaultHeader& h) {
  // The upper limits come first, which also keeps 8 * kdf_p_cost at 64 or less in the next check.
  // Argon2 counts memory in KiB, so 1048576 allows 1 GiB.
  if (h.kdf_m_cost > 1048576 || h.kdf_t_cost > 10 || h.kdf_p_cost > 8)
    return Failure(FailureKind::NotAnArchive, "(key parameters out of range)");
  // Argon2 needs 8 KiB for each lane: with 4 lanes a memory cost of 31 is refused and 32 passes.
  if (h.kdf_m_cost < 8 || h.kdf_m_cost < 8 * h.kdf_p_cost)
    return Failure(FailureKind::InvalidInput, "Argon2 params: memory cost is too small");
  if (h.kdf_t_cost == 0) return Failure(FailureKind::InvalidInput, "Argon2 params: time cost is too small");
  if (h.kdf_p_cost == 0) return Failure(FailureKind::InvalidInput, "Argon2 params: not enough threads");
  return std::nullopt;
}

// Gives the 32 bytes that AES-256 takes as its key. Variant, version, costs and lane count all
// enter the result, so changing one of them here would make existing archives impossible to open.
Expected<std::string> derive_key(const VaultHeader& h, std::string_view password, std::string salt) {
  std::string key(32, '\0');
  // The context wants a mutable pointer, so Argon2 works on a copy, which is wiped below whether
  // or not the hash succeeds.
  std::string secret(password);
  argon2_context ctx{};
  ctx.out = reinterpret_cast<std::uint8_t*>(key.data());
  ctx.outlen = static_cast<std::uint32_t>(key.size());
  ctx.pwd = reinterpret_cast<std::uint8_t*>(secret.data());
  ctx.pwdlen = static_cast<std::uint32_t>(secret.size());
  ctx.salt = reinterpret_cast<std::uint8_t*>(salt.data());
  ctx.saltlen = static_cast<std::uint32_t>(salt.size());
  ctx.t_cost = h.kdf_t_cost;
  ctx.m_cost = h.kdf_m_cost;
  ctx.lanes = h.kdf_p_cost;
  ctx.threads = h.kdf_p_cost;
  ctx.version = ARGON2_VERSION_13;
  ctx.flags = ARGON2_DEFAULT_FLAGS;
  int rc = argon2_ctx(&ctx, Argon2_id);
  OPENSSL_cleanse(secret.data(), secret.size());
  if (rc != ARGON2_OK) return Failure(FailureKind::Other, std::string("Argon2 hash: ") + argon2_error_message(rc));
  return key;
}

}  // namespace

Expected<std::unique_ptr<VaultFile>> VaultFile::open(const std::filesystem::path& path) {
  Expected<OwnedFd> fd = open_regular_file(path);
  if (!fd) return fd.failure();
  return std::make_unique<VaultFile>(std::move(*fd));
}

// One read may return fewer bytes than asked, so the loop goes on until `size` bytes are there. An
// interrupted call is repeated, and a file that ends first is a failure, never a short string.
Expected<std::string> VaultFile::read_exact(std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::read(fd_.get(), bytes.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Failure(FailureKind::Other, system_text(errno));
    if (n == 0) return Failure(FailureKind::Other, "failed to fill whole buffer");
    done += static_cast<std::size_t>(n);
  }
  return bytes;
}

Expected<std::string> VaultFile::read_rest() {
  struct stat st {};
  if (::fstat(fd_.get(), &st) != 0) return Failure(FailureKind::Other, system_text(errno));
  off_t here = ::lseek(fd_.get(), 0, SEEK_CUR);
  if (here < 0) return Failure(FailureKind::Other, system_text(errno));
  // At or past the end nothing is left; without the comparison the difference would turn into a
  // huge unsigned number.
  std::uint64_t left = st.st_size > here ? static_cast<std::uint64_t>(st.st_size - here) : 0;
  if (left > memory_bound()) return Failure(FailureKind::Other, kTooLarge);
  try {
    std::string bytes;
    // `left` serves only the refusal above and this reservation; the end itself is found when read
    // returns 0.
    bytes.reserve(left);
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(fd_.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Failure(FailureKind::Other, system_text(errno));
      if (n == 0) return bytes;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    return Failure(FailureKind::Other, kTooLarge);
  }
}

Expected<OwnVaultHead> read_own_vault_head(VaultFile& file) {
  auto magic = step("Read magic", file.read_exact(kMagic.size()));
  if (!magic) return magic.failure();
  // A wrong magic is NotAnArchive, but a file shorter than the magic has already failed as "Read
  // magic".
  if (*magic != kMagic) return Failure(FailureKind::NotAnArchive, "");
  auto version = step("Read version", file.read_exact(2));
  if (!version) return version.failure();
  auto length = step("Read header len", file.read_exact(4));
  if (!length) return length.failure();
  std::uint64_t header_length = read_little_endian(*length);
  // The length comes from the file, so it is checked before read_exact allocates that many bytes.
  if (header_length > kOwnVaultMaxHeader) return Failure(FailureKind::NotAnArchive, "(header too large)");
  auto bytes = step("Read header", file.read_exact(header_length));
  if (!bytes) return bytes.failure();
  auto header = map_header_error(read_vault_header(*bytes));
  if (!header) return header.failure();
  // The raw header bytes are kept beside the parsed record because the payload's tag covers them
  // exactly; a header written anew from the record could differ in a byte and fail to match. The
  // layout version is only reported here, and open_own_vault judges it.
  return OwnVaultHead{static_cast<std::uint16_t>(read_little_endian(*version)), std::move(*bytes), std::move(*header)};
}

Expected<std::string> decrypt_own_vault_payload(VaultFile& file, const VaultHeader& header,
                                                std::string_view header_bytes, std::string_view password) {
  auto salt = step("Read salt", file.read_exact(kSaltSize));
  if (!salt) return salt;
  auto nonce = step("Read nonce", file.read_exact(kNonceSize));
  if (!nonce) return nonce;
  auto sealed = step("Read ciphertext", file.read_rest());
  if (!sealed) return sealed;
  // The costs come from the file, so they are checked before the derivation spends memory and time
  // on them. A failed read of the salt, nonce or ciphertext is reported ahead of a bad cost.
  if (auto refusal = cost_refusal(header)) return *refusal;
  auto key = derive_key(header, password, std::move(*salt));
  if (!key) return key;
  // gcm_open_payload copies the ciphertext, so both copies exist for a while and the allocation
  // can fail. The key is wiped on that path as well.
  try {
    auto plaintext = gcm_open_payload(*key, *nonce, *sealed, header_bytes);
    OPENSSL_cleanse(key->data(), key->size());
    sealed->clear();
    sealed->shrink_to_fit();
    return map_decrypt_error(std::move(plaintext));
  } catch (const std::bad_alloc&) {
    OPENSSL_cleanse(key->data(), key->size());
    return Failure(FailureKind::Other, std::string("Read ciphertext: ") + kTooLarge);
  }
}

std::optional<std::string> gcm_open_payload(std::string_view key, std::string_view nonce, std::string_view sealed,
                                            std::string_view associated) {
  if (sealed.size() < kTagSize || key.size() != 32 || nonce.size() != kNonceSize) return std::nullopt;
  // The tag is the tail: 116 sealed bytes are 100 bytes of text and 16 of tag. Exactly 16 bytes
  // are an empty text, whose tag is still checked.
  std::string text(sealed.substr(0, sealed.size() - kTagSize));
  std::string tag(sealed.substr(sealed.size() - kTagSize));
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  auto bytes = [](std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); };
  auto* data = reinterpret_cast<unsigned char*>(text.data());
  int len = 0;
  // The order matters to OpenSSL: first the cipher, then the nonce length, then key and nonce. The
  // update with a null output takes in the associated data and has to come before the ciphertext.
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(associated), static_cast<int>(associated.size())) == 1;
  // Large payloads go through in pieces, the length of one update being an int.
  constexpr std::size_t kPiece = std::size_t{1} << 30;
  // GCM gives as many bytes as it takes, so each piece is decrypted onto itself at the same
  // offset. A text of 2.5 GiB runs as pieces of 1, 1 and 0.5 GiB.
  for (std::size_t at = 0; ok && at < text.size(); at += kPiece) {
    int piece = static_cast<int>(std::min(kPiece, text.size() - at));
    ok = EVP_DecryptUpdate(ctx.get(), data + at, &len, data + at, piece) == 1;
  }
  // The tag is compared only in the final call. Until that succeeds the text is unverified, so it
  // is returned only afterwards.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
       EVP_DecryptFinal_ex(ctx.get(), data + text.size(), &len) == 1;
  if (!ok) return std::nullopt;
  return text;
}

// A wrong password still derives a key, just a different one, so it shows up only here as a
// missing plaintext, in the same way as an altered payload or header.
Expected<std::string> map_decrypt_error(std::optional<std::string> plaintext) {
  if (!plaintext) return Failure(FailureKind::WrongPassword, "the payload's tag does not match");
  return std::move(*plaintext);
}

Expected<OwnVault> open_own_vault(const std::filesystem::path& path, std::string_view password) {
  auto file = VaultFile::open(path);
  if (!file) return Failure(FailureKind::Other, "Open vault: " + file.error());
  auto head = read_own_vault_head(**file);
  if (!head) return head.failure();
  // The version is checked before the payload is read, as the layout behind the header is known
  // only for version 1.
  if (head->layout_version != 1)
    return Failure(FailureKind::NewerVersion, std::to_string(head->layout_version));
  auto payload = decrypt_own_vault_payload(**file, head->header, head->header_bytes, password);
  if (!payload) return payload.failure();
  return OwnVault{std::move(head->header), std::move(*payload)};
}

}  // namespace korvanta
