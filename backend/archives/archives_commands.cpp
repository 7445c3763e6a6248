// The archive commands: each takes its arguments, runs its work in its task and turns the outcome
// into the answer the pages read.
#include "archives/archives_commands.hpp"

#include <filesystem>

#include "archives/archive_check.hpp"
#include "archives/archive_extract.hpp"
#include "archives/encrypted_archive.hpp"
#include "archives/formats/age_archive_reader.hpp"
#include "archives/formats/own_vault.hpp"
#include "archives/formats/vault_header_reader.hpp"
#include "archives/plain_export.hpp"
#include "archives/recovery_file.hpp"
#include "archives/zip_archive.hpp"
#include "common/failure_text.hpp"
#include "common/json_call.hpp"
#include "common/password_length.hpp"
#include "explorer/archive_access.hpp"
#include "explorer/explorer_windows.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

// The failure's text as the pages read it, raised as the command's error.
template <class T>
T& value_or_throw(Expected<T>& outcome) {
  if (!outcome) throw CommandError(failure_text(outcome.failure()));
  return *outcome;
}

void succeed_or_throw(const Expected<void>& outcome) {
  if (!outcome) throw CommandError(failure_text(outcome.failure()));
}

// Runs the blocking work; an exception out of it is the task's own failure.
template <class Work>
auto run_work(Work&& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    throw CommandError(std::string("Task join error: ") + e.what());
  }
}

// The archive a command works on, as the caller named it.
fs::path archive_path_arg(const CommandContext& ctx, std::string_view key) { return ctx.path_arg(key); }

Json create_encrypted_archive(CommandContext& ctx) {
  const fs::path source = ctx.path_arg("sourceDir");
  const fs::path archive = archive_path_arg(ctx, "outputPath");
  const std::string password = ctx.string_arg("password");
  ctx.string_arg("sourceEmail");
  ctx.value_arg("folders");
  const std::optional<std::string> strength = ctx.optional_string_arg("strength");
  const bool overwrite = ctx.optional_bool_arg("overwrite").value_or(false);
  const bool recovery = ctx.optional_bool_arg("recovery").value_or(false);
  succeed_or_throw(check_password_length(password));
  succeed_or_throw(check_archive_output_path(archive, "kovault", overwrite));
  auto made = run_work([&] {
    return make_encrypted_archive(source, archive, password, archive_strength_level(strength), recovery);
  });
  const MadeArchive& done = value_or_throw(made);
  const std::optional<std::string>& code = done.recovery_code;
  return Json{{"recoveryCode", code ? Json(*code) : Json(nullptr)}, {"skipped", skipped_entries_json(done.skipped)}};
}

// The explorer window shows untrusted mail: it may work only on archives under its allowed roots
// and unpack them only beside themselves. Other callers are not held to this.
void check_explorer_caller(const CommandContext& ctx, const ArchivesPlace& place, const fs::path& archive,
                           const std::optional<fs::path>& output_folder) {
  if (ctx.label() != "explorer") return;
  succeed_or_throw(check_explorer_archive_access(archive, output_folder, session_written_paths(place.written_paths),
                                                 explorer_roots(place.explorer)));
}

Json read_recovery_password(CommandContext& ctx, const ArchivesPlace& place) {
  const fs::path archive = archive_path_arg(ctx, "vaultPath");
  const std::string code = ctx.string_arg("code");
  check_explorer_caller(ctx, place, archive, std::nullopt);
  auto password = run_work([&] { return recover_archive_password(archive, code); });
  return value_or_throw(password);
}

struct DecryptArguments {
  fs::path vault;
  fs::path output_parent;
  std::string password;
};

// The arguments of a decryption, read in one place.
DecryptArguments decrypt_arguments(const CommandContext& ctx) {
  return {ctx.path_arg("vaultPath"), ctx.path_arg("outputDir"), ctx.string_arg("password")};
}

Json decrypt_encrypted_archive(CommandContext& ctx, const ArchivesPlace& place) {
  DecryptArguments args = decrypt_arguments(ctx);
  check_explorer_caller(ctx, place, args.vault, args.output_parent);
  DesktopPort& desktop = place.desktop;
  auto sink = [&desktop](const DecryptProgress& p) { desktop.emit_all("decrypt-progress", decrypt_progress_json(p)); };
  auto result = run_work([&] { return extract_encrypted_archive(args.vault, args.password, args.output_parent, sink); });
  DecryptResult& done = value_or_throw(result);
  remember_written_path(place.written_paths, done.output_folder);
  return json_text(decrypt_result_json(done));
}

Json check_encrypted_archive(CommandContext& ctx, const ArchivesPlace& place) {
  fs::path vault = ctx.path_arg("vaultPath");
  fs::path source = ctx.path_arg("sourceDir");
  std::string password = ctx.string_arg("password");
  auto result = run_work([&] { return compare_archive_with_source(vault, source, password); });
  ArchiveCheckResult& checked = value_or_throw(result);
  if (checked.ok) {
    if (auto stamp = vault_file_stamp(vault))
      store_check_record(place.state.check_records,
                         {source, vault, *stamp, checked.manifest, std::move(checked.compared)});
  }
  return json_text(archive_check_json(checked));
}

Json delete_plain_export(CommandContext& ctx, const ArchivesPlace& place) {
  fs::path source = ctx.path_arg("sourceDir");
  fs::path vault = ctx.path_arg("vaultPath");
  succeed_or_throw(check_plain_export_deletion(place.written_paths, place.state.check_records, source, vault));
  succeed_or_throw(run_work([&] { return delete_export_folder(source); }));
  return nullptr;
}

Expected<VaultHeader> vault_info(const fs::path& vault) {
  auto age = is_age_file(vault);
  if (!age) return age.failure();
  if (*age) return age_vault_info(vault);
  auto file = VaultFile::open(vault);
  if (!file) return Failure(FailureKind::Other, "Open vault: " + file.error());
  auto head = read_own_vault_head(**file);
  if (!head) return head.failure();
  return head->header;
}

Json read_vault_info(CommandContext& ctx) {
  auto info = vault_info(ctx.path_arg("vaultPath"));
  return json_text(vault_header_json(value_or_throw(info)));
}

Json create_zip_archive(CommandContext& ctx) {
  const fs::path source = ctx.path_arg("sourceDir");
  const fs::path output = archive_path_arg(ctx, "outputPath");
  const bool overwrite = ctx.optional_bool_arg("overwrite").value_or(false);
  succeed_or_throw(check_archive_output_path(output, "zip", overwrite));
  auto made = run_work([&] { return make_zip_archive(source, output); });
  return Json{{"skipped", skipped_entries_json(value_or_throw(made))}};
}

}  // namespace

CommandList archives_commands(ArchivesPlace place) {
  auto with_place = [place](Json (*body)(CommandContext&, const ArchivesPlace&)) {
    return [place, body](CommandContext& ctx) { return body(ctx, place); };
  };
  return {
      {"create_encrypted_archive", Runs::Task, create_encrypted_archive},
      {"read_recovery_password", Runs::Task, with_place(read_recovery_password), {kMainWindow, kExplorerWindow}},
      {"decrypt_encrypted_archive", Runs::Task, with_place(decrypt_encrypted_archive), {kMainWindow, kExplorerWindow}},
      {"check_encrypted_archive", Runs::Task, with_place(check_encrypted_archive)},
      {"delete_plain_export", Runs::Task, with_place(delete_plain_export)},
      {"read_vault_info", Runs::Task, read_vault_info},
      {"create_zip_archive", Runs::Task, create_zip_archive},
  };
}

}  // namespace korvanta
