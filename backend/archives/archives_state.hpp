#pragma once
// The archives' shared state of the run, owned by the application and handed to their commands.
#include "archives/archive_check_records.hpp"

namespace korvanta {

struct ArchivesState {
  // The archives that passed their check against their source folder.
  ArchiveCheckRecords check_records;
};

}  // namespace korvanta
