#include "explorer/explorer_commands.hpp"

#include <iostream>

#include "common/disk_space.hpp"
#include "common/failure_text.hpp"
#include "common/record_reader.hpp"
#include "config/known_folders.hpp"
#include "explorer/explorer_windows.hpp"
#include "explorer/file_save.hpp"
#include "explorer/folder_listing.hpp"
#include "explorer/pickers.hpp"
#include "explorer/ranged_read.hpp"
#include "explorer/zip_import.hpp"
#include "shell/dispatch.hpp"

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
      throw CommandError("READ_FAILED");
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

Json explorer_list(CommandContext& ctx, FileAccess access) {
  require_caller(ctx, {"main", "explorer"});
  std::string path = ctx.path_arg("path");
  auto written = session_written_paths(access.written);
  auto roots = explorer_roots(access.state);
  auto files = run_file_step([&] { return list_mail_files_task(written, roots, path); });
  Json list = Json::array();
  for (const auto& file : files) list.push_back(file_descriptor_json(file));
  return list;
}

Json explorer_read(CommandContext& ctx, FileAccess access) {
  require_caller(ctx, {"main", "explorer"});
  std::string path = ctx.path_arg("path");
  std::uint64_t offset = ctx.record_arg("offset", read_u64);
  std::uint64_t length = ctx.record_arg("len", read_u32);
  if (length > kMaxReadLength) throw CommandError("TOO_LARGE");
  auto written = session_written_paths(access.written);
  auto roots = explorer_roots(access.state);
  return Json::binary(run_file_step([&] { return read_range_task(written, roots, path, offset, length); }));
}

Json explorer_unpack_zip(CommandContext& ctx, FileAccess access) {
  require_caller(ctx, {"main", "explorer"});
  std::string path = ctx.path_arg("path");
  auto written = session_written_paths(access.written);
  auto roots = explorer_roots(access.state);
  auto unpacked = run_file_step([&] { return unpack_zip_task(path, written, roots); });
  for (const auto& name : unpacked.refused_names)
    std::cerr << "korvanta: the ZIP import passed over an entry whose name the file system refuses: " << name << '\n';
  allow_explorer_root(access.state, unpacked.folder);
  return unpacked.folder.native();
}

// Opens the explorer window for "main". A request's path becomes an allowed root, as if the user
// had picked it: the main window hands over folders and archives it made.
Json open_explorer_window(CommandContext& ctx, Windows windows) {
  require_caller(ctx, {"main"});
  std::string title = ctx.string_arg("title");
  std::optional<Json> request;
  if (const Json* given = ctx.args().contains("request") ? &ctx.args()["request"] : nullptr; given && !given->is_null())
    request = *given;
  if (request && request->is_object() && request->value("path", Json()).is_string())
    allow_explorer_root(windows.state, (*request)["path"].get<std::string>());
  if (!open_explorer(windows.state, windows.desktop, title, std::move(request))) throw CommandError("WINDOW_FAILED");
  return nullptr;
}

// Only the window "explorer" may take the pending request; afterwards the next queued one waits.
Json explorer_take_request(CommandContext& ctx, Windows windows) {
  require_caller(ctx, {"explorer"});
  return take_pending_request(windows.state, windows.desktop);
}

Json explorer_pick_files(CommandContext& ctx, Windows windows) {
  require_caller(ctx, {"main", "explorer"});
  OpenDialogRequest dialog{ctx.label(), false, true, "", {mail_file_filter(ctx.optional_string_arg("label"))}, {}};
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
  require_caller(ctx, {"main", "explorer"});
  OpenDialogRequest dialog{ctx.label(), true, false, "", {}, {}};
  auto answer = windows.desktop.open_dialog(dialog);
  if (!answer || answer->empty()) return nullptr;
  auto path = picked_path_text(answer->front());
  if (!path) throw CommandError("READ_FAILED");
  allow_explorer_root(windows.state, *path);
  return *path;
}

Json explorer_save_file(CommandContext& ctx, Windows windows) {
  require_caller(ctx, {"main", "explorer"});
  std::optional<Expected<std::string>> from_json;
  if (!ctx.raw_body()) from_json = content_of_json_body(ctx.args());
  if (from_json && !*from_json) throw CommandError("WRITE_FAILED");
  std::string_view content = from_json ? std::string_view(**from_json) : std::string_view(*ctx.raw_body());
  if (content.size() > kMaxSaveSize) throw CommandError("TOO_LARGE");
  SaveDialogRequest dialog{ctx.label(), "", proposed_save_name(ctx.header("name")), {}, {}};
  if (auto downloads = downloads_folder()) dialog.start_folder = downloads->string();
  auto answer = windows.desktop.save_dialog(dialog);
  if (!answer) return nullptr;
  auto path = local_path_of(*answer);
  if (!path) throw CommandError("WRITE_FAILED");
  auto written = session_written_paths(windows.written);
  Expected<void> saved = Failure("WRITE_FAILED");
  try {
    saved = save_explorer_file(*path, written, content);
  } catch (const std::exception&) {
  }
  if (!saved) throw CommandError(saved.error());
  return path_text(*path);
}

Json print_document(CommandContext& ctx, Windows windows) {
  require_caller(ctx, {"main", "explorer"});
  PrintDocument document{ctx.string_arg("html"), ctx.string_arg("title")};
  if (!print_to_window(windows.state, windows.desktop, ctx.label(), std::move(document)))
    throw CommandError("PRINT_FAILED");
  return nullptr;
}

// Only the window "print" may take the pending document, as {html, title}.
Json print_take_document(CommandContext& ctx, ExplorerState& state) {
  require_caller(ctx, {"print"});
  auto document = take_print_document(state);
  if (!document) return nullptr;
  return Json{{"html", std::move(document->html)}, {"title", std::move(document->title)}};
}

}  // namespace

CommandList explorer_commands(ExplorerState& state, SharedPathList& written_paths, DesktopPort& desktop) {
  FileAccess access{state, written_paths};
  Windows windows{state, written_paths, desktop};
  return {
      {"explorer_list", Runs::Task, [access](CommandContext& ctx) { return explorer_list(ctx, access); }},
      {"explorer_read", Runs::Task, [access](CommandContext& ctx) { return explorer_read(ctx, access); }},
      {"explorer_unpack_zip", Runs::Task, [access](CommandContext& ctx) { return explorer_unpack_zip(ctx, access); }},
      {"open_explorer_window", Runs::Task, [windows](CommandContext& ctx) { return open_explorer_window(ctx, windows); }},
      {"explorer_take_request", Runs::Sync, [windows](CommandContext& ctx) { return explorer_take_request(ctx, windows); }},
      {"explorer_pick_files", Runs::Task, [windows](CommandContext& ctx) { return explorer_pick_files(ctx, windows); }},
      {"explorer_pick_folder", Runs::Task, [windows](CommandContext& ctx) { return explorer_pick_folder(ctx, windows); }},
      {"explorer_save_file", Runs::Task, [windows](CommandContext& ctx) { return explorer_save_file(ctx, windows); }},
      {"print_document", Runs::Task, [windows](CommandContext& ctx) { return print_document(ctx, windows); }},
      {"print_take_document", Runs::Sync, [&state](CommandContext& ctx) { return print_take_document(ctx, state); }},
  };
}

}  // namespace korvanta
