/*
 * Builds the table that ties command names to the functions behind them and to the way each one
 * runs. The database commands are thin: they take text arguments from the context, hand them to a
 * store function inside with_connection, and answer with the loaded rows or, after a change, with
 * null. Nothing is caught here, so a failure in an argument or in the store leaves the command as
 * an exception.
 */
#include "shell/app.hpp"
#include "shell/command_lists.hpp"
#include "shell/database.hpp"
#include "shell/desktop_commands.hpp"
#include "shell/history_store.hpp"
#include "shell/opened_files.hpp"
#include "shell/profile_store.hpp"
#include "shell/quit.hpp"

namespace korvanta {
namespace {

// Each database command reads its arguments first, then works under the connection's lock.
Json db_save_profile(CommandContext& ctx) {
  auto id = ctx.string_arg("id");
  auto name = ctx.string_arg("name");
  auto data = ctx.string_arg("dataJson");
  // The lambda refers to the local texts, so the work has to finish before this function returns;
  // it must not be kept for later.
  ctx.app().db().with_connection([&](DbConnection& db) { upsert_profile(db, id, name, data); });
  return nullptr;
}

Json db_load_profiles(CommandContext& ctx) {
  // The rows come back as a finished JSON value, so nothing touches the connection once the lock
  // is gone.
  return ctx.app().db().with_connection([](DbConnection& db) { return load_profiles(db); });
}

Json db_delete_profile(CommandContext& ctx) {
  auto id = ctx.string_arg("id");
  ctx.app().db().with_connection([&](DbConnection& db) { delete_profile(db, id); });
  return nullptr;
}

Json db_migrate_profiles(CommandContext& ctx) {
  auto text = ctx.string_arg("profilesJson");
  // The whole import is one piece of work under one hold of the lock, so no other command can use
  // the connection halfway through it.
  ctx.app().db().with_connection([&](DbConnection& db) { migrate_profiles(db, text); });
  return nullptr;
}

Json db_save_history(CommandContext& ctx) {
  auto text = ctx.string_arg("entryJson");
  // The entry travels as text; the store parses it and takes the row's id from its "id" member.
  ctx.app().db().with_connection([&](DbConnection& db) { upsert_history_entry(db, text); });
  return nullptr;
}

Json db_load_history(CommandContext& ctx) {
  return ctx.app().db().with_connection([](DbConnection& db) { return load_history(db); });
}

Json db_delete_history(CommandContext& ctx) {
  auto id = ctx.string_arg("id");
  ctx.app().db().with_connection([&](DbConnection& db) { delete_history_entry(db, id); });
  return nullptr;
}

Json db_clear_history(CommandContext& ctx) {
  ctx.app().db().with_connection([](DbConnection& db) { clear_history(db); });
  return nullptr;
}

Json db_migrate_history(CommandContext& ctx) {
  auto text = ctx.string_arg("historyJson");
  ctx.app().db().with_connection([&](DbConnection& db) { migrate_history(db, text); });
  return nullptr;
}

}  // namespace

CommandList shell_commands() {
  // take_opened_files is the one Sync entry: it just moves a list out under a mutex, while the
  // database entries can wait for the connection or the disk.
  return {
      {"confirm_quit", Runs::Task, confirm_quit},
      {"set_unsaved_job", Runs::Task, set_unsaved_job},
      {"take_opened_files", Runs::Sync, [](CommandContext& ctx) { return Json(take_opened_files(ctx.app())); }},
      {"open_folder", Runs::Task, open_folder},
      {"path_exists", Runs::Task, path_exists},
      {"db_save_profile", Runs::Task, db_save_profile},
      {"db_load_profiles", Runs::Task, db_load_profiles},
      {"db_delete_profile", Runs::Task, db_delete_profile},
      {"db_migrate_profiles", Runs::Task, db_migrate_profiles},
      {"db_save_history", Runs::Task, db_save_history},
      {"db_load_history", Runs::Task, db_load_history},
      {"db_delete_history", Runs::Task, db_delete_history},
      {"db_clear_history", Runs::Task, db_clear_history},
      {"db_migrate_history", Runs::Task, db_migrate_history},
  };
}

}  // namespace korvanta
