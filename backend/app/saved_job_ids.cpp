#include "app/saved_job_ids.hpp"

#include "common/errors.hpp"
#include "store/profile_store.hpp"
#include "store/store_error.hpp"

namespace korvanta {

SavedJobIds saved_job_ids(StoreState& store) {
  auto list = [&store]() -> Expected<std::set<std::string>> {
    try {
      Json rows = store.db()->with_connection([](DbConnection& db) { return load_profiles(db); });
      std::set<std::string> ids;
      for (const auto& row : rows) ids.insert(row.at("id").get<std::string>());
      return ids;
    } catch (const StoreError& e) {
      return Failure(FailureKind::Other, e.what());
    } catch (const CommandError& e) {
      return Failure(FailureKind::Other, e.what());
    }
  };
  return {list, [] { return fresh_row_id(kSavedJobIdPrefix); },
          [](const std::string& id) { return is_row_id(kSavedJobIdPrefix, id); }};
}

}  // namespace korvanta
