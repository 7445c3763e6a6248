#include "archives/recovery_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "archives/age_archive_writer.hpp"
#include "archives/formats/age_file.hpp"
#include "archives/recovery_code.hpp"
#include "common/ascii.hpp"
#include "common/disk_space.hpp"
#include "common/file_io.hpp"
#include "common/json.hpp"
#include "common/json_reader.hpp"
#include "common/path_parts.hpp"
#include "common/regular_file.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

constexpr int kRecoveryWorkFactor = 18;

std::string system_text(int error_number) { return std::error_code(error_number, std::generic_category()).message(); }

std::filesystem::path next_part_path(const std::filesystem::path& archive) {
  static std::atomic<std::uint64_t> counter{1};
  return recovery_file_path(archive).native() + "." + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1)) + ".part";
}

// Creates the file new and forces its bytes to the disk; the error of the step that failed.
int write_new_file_synced(const std::filesystem::path& path, std::string_view bytes) {
  OwnedFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (fd.get() < 0) return errno;
  int error = 0;
  if (std::error_code ec = write_all(fd.get(), bytes)) error = ec.value();
  if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
  if (std::error_code closed = fd.close(); closed && error == 0) error = closed.value();
  return error;
}

RecoveryContent parse_content(std::string_view json) {
  JsonReader reader(json);
  MemberSet members;
  RecoveryContent content;
  reader.begin_object();
  std::string key;
  while (reader.next_key(key)) {
    if (key == "version" || key == "vault" || key == "password") members.seen(reader, key);
    if (key == "version")
      content.version = reader.read_u32();
    else if (key == "vault")
      content.vault = read_json_string(reader);
    else if (key == "password")
      content.password = read_json_string(reader);
    else
      reader.skip_value();
  }
  reader.finish();
  for (const char* required : {"version", "vault", "password"}) members.require(reader, required);
  return content;
}

}  // namespace

std::string recovery_content_json(const RecoveryContent& content) {
  Json json{{"version", content.version}, {"vault", content.vault}, {"password", content.password}};
  return json.dump();
}

Expected<std::filesystem::path> write_recovery_part(const std::filesystem::path& archive, const std::string& display_code,
                                                    const std::string& password) {
  std::optional<std::string> passphrase = normalize_recovery_code(display_code);
  if (!passphrase) return Failure(FailureKind::Other, "Recovery code could not be made");
  std::string json;
  try {
    json = recovery_content_json({1, utf8_lossy(archive.filename().native()), password});
  } catch (const std::exception& e) {
    return Failure(FailureKind::Other, std::string("Recovery file: ") + e.what());
  }
  Expected<std::string> encrypted = age_encrypt_in_memory(json, *passphrase, kRecoveryWorkFactor);
  wipe(json);
  if (!encrypted) return Failure(FailureKind::Other, "Recovery file: " + encrypted.error());
  if (encrypted->size() > kMaxRecoveryFile)
    return Failure(FailureKind::Other, "Recovery file: the password is too long for a recovery file");
  std::filesystem::path part = next_part_path(archive);
  ::unlink(part.c_str());
  if (int error = write_new_file_synced(part, *encrypted)) {
    ::unlink(part.c_str());
    if (is_disk_full(std::error_code(error, std::generic_category())))
      return disk_full_failure(folder_of(recovery_file_path(archive)));
    return Failure(FailureKind::Other, "Write recovery file: " + system_text(error));
  }
  return part;
}

std::variant<RecoveryContent, RecoveryFault> decrypt_recovery_content(std::string_view bytes, std::string_view code) {
  StringSource source(bytes);
  AgeUnlock unlocked = unlock_age_with_passphrase(source, code, kRecoveryMaxWorkFactor);
  if (const auto* f = std::get_if<AgeOpenFailure>(&unlocked))
    return f->fault == AgeOpenFault::WrongPassphrase ? RecoveryFault::WrongCode : RecoveryFault::Damaged;
  AgeStreamReader payload(source, std::get<Key32>(unlocked));
  std::string json(bytes.size(), '\0');
  Expected<std::size_t> n = read_up_to(payload, json.data(), json.size());
  char more;
  if (!n || !payload.read(&more, 1).ok()) return RecoveryFault::Damaged;
  json.resize(*n);
  try {
    RecoveryContent content = parse_content(json);
    wipe(json);
    if (content.version != 1 || content.password.empty()) return RecoveryFault::Damaged;
    return content;
  } catch (const JsonReadError&) {
    wipe(json);
    return RecoveryFault::Damaged;
  }
}

Expected<bool> password_opens_archive(const std::filesystem::path& archive, std::string_view password) {
  Expected<OwnedFd> fd = open_regular_file(archive);
  if (!fd) return Failure(FailureKind::Other, "Open vault: " + fd.error());
  BufferedFileSource file(std::move(*fd), nullptr);
  return std::holds_alternative<Key32>(unlock_age_with_passphrase(file, password, kRecoveryMaxWorkFactor));
}

Expected<std::string> recover_archive_password(const std::filesystem::path& archive, std::string_view code) {
  if (!ascii_eq_ignore_case(file_extension(archive), "kovault")) return Failure(FailureKind::RecoveryMissing);
  const std::filesystem::path recovery = recovery_file_path(archive);
  struct stat st {};
  if (::stat(recovery.c_str(), &st) != 0)
    return errno == ENOENT ? Failure(FailureKind::RecoveryMissing)
                           : Failure(FailureKind::Other, "Read recovery file: " + system_text(errno));
  if (!S_ISREG(st.st_mode)) return Failure(FailureKind::RecoveryMissing);
  Expected<OwnedFd> fd = open_regular_file(recovery);
  if (!fd) return Failure(FailureKind::Other, "Read recovery file: " + fd.error());
  BufferedFileSource file(std::move(*fd), nullptr);
  std::string bytes(kMaxRecoveryFile + 1, '\0');
  Expected<std::size_t> n = read_up_to(file, bytes.data(), bytes.size());
  if (!n) return Failure(FailureKind::Other, "Read recovery file: " + n.error());
  bytes.resize(*n);
  std::optional<std::string> normal = normalize_recovery_code(code);
  if (!normal) return Failure(FailureKind::RecoveryWrong);
  if (bytes.size() > kMaxRecoveryFile) return Failure(FailureKind::RecoveryDamaged);
  auto content = decrypt_recovery_content(bytes, *normal);
  if (const auto* fault = std::get_if<RecoveryFault>(&content))
    return Failure(*fault == RecoveryFault::WrongCode ? FailureKind::RecoveryWrong : FailureKind::RecoveryDamaged);
  std::string password = std::move(std::get<RecoveryContent>(content).password);
  Expected<bool> opens = password_opens_archive(archive, password);
  if (!opens) return opens.failure();
  if (!*opens) return Failure(FailureKind::RecoveryStale);
  return password;
}

}  // namespace korvanta
