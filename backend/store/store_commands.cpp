#include "store/store_commands.hpp"

#include "common/errors.hpp"
#include "store/history_store.hpp"
#include "store/profile_store.hpp"

namespace korvanta {

DbState& StoreState::db() {
  if (!database) throw CommandError("state not managed for field `db` on command");
  return *database;
}

namespace {

// Runs the work under the connection's lock; a failure of the store is the command's error.
template <class Work>
auto stored(StoreState& store, Work&& work) {
  try {
    return store.db().with_connection(std::forward<Work>(work));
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

}  // namespace

CommandList store_commands(StoreState& store) {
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
  };
}

}  // namespace korvanta
