#include "explorer/explorer_commands.hpp"

#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/record_reader.hpp"
#include "common/skipped_entries.hpp"
#include "config/known_folders.hpp"
#include "explorer/explorer_windows.hpp"
#include "explorer/file_batch.hpp"
#include "explorer/file_save.hpp"
#include "explorer/folder_listing.hpp"
#include "explorer/pickers.hpp"
#include "explorer/ranged_read.hpp"
#include "explorer/zip_import.hpp"

namespace korvanta {
namespace {

struct FileAccess {
  ExplorerState& state;
  SharedPathList& written;
};

struct Windows {
  ExplorerState& state;
  SharedPathList& written;
  DesktopPort& desktop;
};

// Runs a file step; its failure is the command's error, and a step that throws answers
// "READ_FAILED".
template <class Step>
auto run_file_step(Step&& step) {
  auto result = [&] {
    try {
      return step();
    } catch (const std::exception&) {
      throw CommandError(Failure(FailureKind::ReadFailed));
    }
  }();
  if (!result) throw CommandError(failure_text(result.failure()));
  return std::move(*result);
}

Json file_descriptor_json(const FileDescriptor& file) {
  Json record{{"path", file.path}, {"name", file.name}, {"size", file.size}};
  if (file.folder) record["folder"] = *file.folder;
  return record;
}

// What a file command works on: the path it names, and the folders this session wrote and the
// explorer's roots, within which it may reach.
struct FileRequest {
  std::string path;
  PathList written;
  PathList roots;
};

FileRequest file_request(CommandContext& ctx, const FileAccess& access) {
  std::string path = ctx.path_arg("path");
  return FileRequest{std::move(path), session_written_paths(access.written), explorer_roots(access.state)};
}

Json explorer_list(CommandContext& ctx, FileAccess access) {
  FileRequest r = file_request(ctx, access);
  auto files = run_file_step([&] { return list_mail_files_task(r.written, r.roots, r.path); });
  Json list = Json::array();
  for (const auto& file : files) list.push_back(file_descriptor_json(file));
  return list;
}

Json explorer_read(CommandContext& ctx, FileAccess access) {
  FileRequest r = file_request(ctx, access);
  std::uint64_t offset = ctx.record_arg("offset", read_u64);
  std::uint64_t length = ctx.record_arg("len", read_u32);
  if (length > kMaxReadLength) throw CommandError(Failure(FailureKind::TooLarge));
  return Json::binary(run_file_step([&] { return read_range_task(r.written, r.roots, r.path, offset, length); }));
}

// The first bytes of many small files, each read or failed on its own (see files_answer).
Json explorer_read_files(CommandContext& ctx, FileAccess access) {
  auto asks = ctx.record_arg("files", read_file_asks);
  if (!asks) throw CommandError(failure_text(asks.failure()));
  auto written = session_written_paths(access.written);
  auto roots = explorer_roots(access.state);
  auto files = run_file_step([&]() -> Expected<std::vector<FileBytes>> { return read_files_task(written, roots, *asks); });
  return Json::binary(files_answer(files));
}

// {"folder": the new folder, now an allowed root, "skipped": the entries whose names the disk refused}.
Json explorer_unpack_zip(CommandContext& ctx, FileAccess access) {
  FileRequest r = file_request(ctx, access);
  auto unpacked = run_file_step([&] { return unpack_zip_task(r.path, r.written, r.roots); });
  allow_explorer_root(access.state, unpacked.folder);
  return Json{{"folder", unpacked.folder.native()}, {"skipped", skipped_entries_json(unpacked.refused)}};
}

// Opens the explorer window for "main". A request's path becomes an allowed root, as if the user
// had picked it: the main window hands over folders and archives it made.
Json open_explorer_window(CommandContext& ctx, Windows windows) {
  std::string title = ctx.string_arg("title");
  std::optional<Json> request;
  if (const Json* given = ctx.args().contains("request") ? &ctx.args()["request"] : nullptr; given && !given->is_null())
    request = *given;
  if (request && request->is_object() && request->value("path", Json()).is_string())
    allow_explorer_root(windows.state, (*request)["path"].get<std::string>());
  if (!open_explorer(windows.state, windows.desktop, title, std::move(request)))
    throw CommandError(Failure(FailureKind::WindowFailed));
  return nullptr;
}

// Only the window "explorer" may take the pending request; afterwards the next queued one waits.
Json explorer_take_request(Windows windows) {
  return take_pending_request(windows.state, windows.desktop);
}

Json explorer_pick_files(CommandContext& ctx, Windows windows) {
  OpenDialogRequest dialog{
      .owner = ctx.label(), .multiple = true, .filters = {mail_file_filter(ctx.optional_string_arg("label"))}};
  Json picked = Json::array();
  for (const auto& entry : windows.desktop.open_dialog(dialog).value_or(std::vector<std::string>{})) {
    auto path = picked_path_text(entry);
    if (!path) continue;
    allow_explorer_root(windows.state, *path);
    picked.push_back(*path);
  }
  return picked;
}

Json explorer_pick_folder(CommandContext& ctx, Windows windows) {
  OpenDialogRequest dialog{ctx.label(), true, false, "", {}, {}};
  auto answer = windows.desktop.open_dialog(dialog);
  if (!answer || answer->empty()) return nullptr;
  auto path = picked_path_text(answer->front());
  if (!path) throw CommandError(Failure(FailureKind::ReadFailed));
  allow_explorer_root(windows.state, *path);
  return *path;
}

Json explorer_save_file(CommandContext& ctx, Windows windows) {
  std::optional<Expected<std::string>> from_json;
  if (!ctx.raw_body()) from_json = content_of_json_body(ctx.args());
  if (from_json && !*from_json) throw CommandError(Failure(FailureKind::WriteFailed));
  std::string_view content = from_json ? std::string_view(**from_json) : std::string_view(*ctx.raw_body());
  if (content.size() > kMaxSaveSize) throw CommandError(Failure(FailureKind::TooLarge));
  SaveDialogRequest dialog{ctx.label(), "", proposed_save_name(ctx.header("name")), {}, {}};
  if (auto downloads = downloads_folder()) dialog.start_folder = downloads->string();
  auto answer = windows.desktop.save_dialog(dialog);
  if (!answer) return nullptr;
  auto path = local_path_of(*answer);
  if (!path) throw CommandError(Failure(FailureKind::WriteFailed));
  auto written = session_written_paths(windows.written);
  Expected<void> saved = Failure(FailureKind::WriteFailed);
  try {
    saved = save_explorer_file(*path, written, content);
  } catch (const std::exception&) {
  }
  if (!saved) throw CommandError(saved.error());
  return path_text(*path);
}

Json print_document(CommandContext& ctx, Windows windows) {
  PrintDocument document{ctx.string_arg("html"), ctx.string_arg("title")};
  if (!print_to_window(windows.state, windows.desktop, ctx.label(), std::move(document)))
    throw CommandError(Failure(FailureKind::PrintFailed));
  return nullptr;
}

// Only the window "print" may take the pending document, as {html, title}.
Json print_take_document(ExplorerState& state) {
  auto document = take_print_document(state);
  if (!document) return nullptr;
  return Json{{"html", std::move(document->html)}, {"title", std::move(document->title)}};
}

}  // namespace

CommandList explorer_commands(ExplorerState& state, SharedPathList& written_paths, DesktopPort& desktop) {
  FileAccess access{state, written_paths};
  Windows windows{state, written_paths, desktop};
  const std::vector<std::string_view> both{kMainWindow, kExplorerWindow};
  return {
      {"explorer_list", Runs::Task, [access](CommandContext& ctx) { return explorer_list(ctx, access); }, both},
      {"explorer_read", Runs::Task, [access](CommandContext& ctx) { return explorer_read(ctx, access); }, both},
      {"explorer_read_files", Runs::Task, [access](CommandContext& ctx) { return explorer_read_files(ctx, access); },
       both},
      {"explorer_unpack_zip", Runs::Task, [access](CommandContext& ctx) { return explorer_unpack_zip(ctx, access); },
       both},
      {"open_explorer_window", Runs::Task, [windows](CommandContext& ctx) { return open_explorer_window(ctx, windows); }},
      {"explorer_take_request", Runs::Sync, [windows](CommandContext&) { return explorer_take_request(windows); },
       {kExplorerWindow}},
      {"explorer_pick_files", Runs::Task, [windows](CommandContext& ctx) { return explorer_pick_files(ctx, windows); },
       both},
      {"explorer_pick_folder", Runs::Task, [windows](CommandContext& ctx) { return explorer_pick_folder(ctx, windows); },
       both},
      {"explorer_save_file", Runs::Task, [windows](CommandContext& ctx) { return explorer_save_file(ctx, windows); },
       both},
      {"print_document", Runs::Task, [windows](CommandContext& ctx) { return print_document(ctx, windows); }, both},
      {"print_take_document", Runs::Sync, [&state](CommandContext&) { return print_take_document(state); },
       {kPrintWindow}},
  };
}

}  // namespace korvanta
