/*
 * Holds either the open database or the problem that bars it, and ties command names to the work
 * on it. A database command reads its arguments, asks StoreState for the database and runs one
 * store function under the connection's lock; a StoreError comes back as a CommandError with the
 * same text. Starting over leads from the current problem through start_over to take(), and later
 * commands then meet the new state.
 */
#include "store/store_commands.hpp"

#include "common/errors.hpp"
#include "store/history_store.hpp"
#include "store/profile_store.hpp"

namespace korvanta {

void StoreState::take(DatabaseOpening opening) {
  // Both members change under one lock, so a reader sees either the database or the problem, not a
  // mix of the two.
  std::lock_guard lock(mutex_);
  if (auto* problem = std::get_if<DatabaseProblem>(&opening)) {
    database_.reset();
    problem_ = std::move(*problem);
  } else {
    database_ = std::get<std::shared_ptr<DbState>>(std::move(opening));
    problem_.reset();
  }
}

std::optional<DatabaseProblem> StoreState::problem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

std::shared_ptr<DbState> StoreState::db() const {
  std::lock_guard lock(mutex_);
  // Before the first take() both members are empty, which is the second error. The returned
  // shared_ptr keeps the database alive for its caller even if take() replaces it meanwhile.
  if (problem_) throw CommandError(problem_text(*problem_));
  if (!database_) throw CommandError("state not managed for field `db` on command");
  return database_;
}

Json StoreState::start_new_database() {
  // Held for the whole start-over, while mutex_ is taken only briefly inside problem() and take(),
  // so other commands can still read the state. A second caller waits here, then finds the problem
  // gone and returns null instead of setting the new database aside.
  std::lock_guard serial(restart_);
  auto current = problem();
  if (!current) return nullptr;
  FreshStart fresh = start_over(*current);
  auto* failed = std::get_if<DatabaseProblem>(&fresh.opening);
  // The text is built before take() moves the opening away, because `failed` points into it. The
  // new problem is stored first and thrown afterwards, so later commands report it too.
  std::string failure = failed ? problem_text(*failed) : "";
  take(std::move(fresh.opening));
  if (!failure.empty()) throw CommandError(failure);
  return Json{{"keptAs", fresh.kept_as ? Json(fresh.kept_as->string()) : Json(nullptr)}};
}

namespace {

// Runs the work under the connection's lock; a failure of the store is the command's error.
template <class Work>
auto stored(StoreState& store, Work&& work) {
  try {
    // The temporary shared_ptr from db() lives until the end of this statement, so the database
    // outlasts the work.
    return store.db()->with_connection(std::forward<Work>(work));
  } catch (const StoreError& e) {
    throw CommandError(e.what());
  }
}

// Each database command reads its arguments first, then works under the connection's lock.
Json db_save_profile(CommandContext& ctx, StoreState& store) {
  auto id = ctx.string_arg("id");
  auto name = ctx.string_arg("name");
  auto data = ctx.string_arg("dataJson");
  stored(store, [&](DbConnection& db) { upsert_profile(db, id, name, data); });
  return nullptr;
}

Json db_load_profiles(CommandContext&, StoreState& store) {
  return stored(store, [](DbConnection& db) { return load_profiles(db); });
}

Json db_delete_profile(CommandContext& ctx, StoreState& store) {
  auto id = ctx.string_arg("id");
  stored(store, [&](DbConnection& db) { delete_profile(db, id); });
  return nullptr;
}

Json db_migrate_profiles(CommandContext& ctx, StoreState& store) {
  auto text = ctx.string_arg("profilesJson");
  stored(store, [&](DbConnection& db) { migrate_profiles(db, text); });
  return nullptr;
}

Json db_save_history(CommandContext& ctx, StoreState& store) {
  auto text = ctx.string_arg("entryJson");
  stored(store, [&](DbConnection& db) { upsert_history_entry(db, text); });
  return nullptr;
}

Json db_load_history(CommandContext&, StoreState& store) {
  return stored(store, [](DbConnection& db) { return load_history(db); });
}

Json db_delete_history(CommandContext& ctx, StoreState& store) {
  auto id = ctx.string_arg("id");
  stored(store, [&](DbConnection& db) { delete_history_entry(db, id); });
  return nullptr;
}

Json db_clear_history(CommandContext&, StoreState& store) {
  stored(store, [](DbConnection& db) { clear_history(db); });
  return nullptr;
}

Json db_migrate_history(CommandContext& ctx, StoreState& store) {
  auto text = ctx.string_arg("historyJson");
  stored(store, [&](DbConnection& db) { migrate_history(db, text); });
  return nullptr;
}

Json database_problem(StoreState& store) {
  // problem() hands out a copy, so the JSON is built without holding the state's lock.
  auto problem = store.problem();
  return problem ? problem_json(*problem) : Json(nullptr);
}

}  // namespace

CommandList store_commands(StoreState& store) {
  // The handlers capture the store by reference, so it must outlive the list and whatever keeps
  // these handlers.
  return {
      {"db_save_profile", Runs::Task, [&store](CommandContext& ctx) { return db_save_profile(ctx, store); }},
      {"db_load_profiles", Runs::Task, [&store](CommandContext& ctx) { return db_load_profiles(ctx, store); }},
      {"db_delete_profile", Runs::Task, [&store](CommandContext& ctx) { return db_delete_profile(ctx, store); }},
      {"db_migrate_profiles", Runs::Task, [&store](CommandContext& ctx) { return db_migrate_profiles(ctx, store); }},
      {"db_save_history", Runs::Task, [&store](CommandContext& ctx) { return db_save_history(ctx, store); }},
      {"db_load_history", Runs::Task, [&store](CommandContext& ctx) { return db_load_history(ctx, store); }},
      {"db_delete_history", Runs::Task, [&store](CommandContext& ctx) { return db_delete_history(ctx, store); }},
      {"db_clear_history", Runs::Task, [&store](CommandContext& ctx) { return db_clear_history(ctx, store); }},
      {"db_migrate_history", Runs::Task, [&store](CommandContext& ctx) { return db_migrate_history(ctx, store); }},
      {"database_problem", Runs::Task, [&store](CommandContext&) { return database_problem(store); }},
      {"start_new_database", Runs::Task, [&store](CommandContext&) { return store.start_new_database(); }},
  };
}

}  // namespace korvanta
