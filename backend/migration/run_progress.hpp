#pragma once
// What a migration run writes of its job's live progress. Job control lends the run a view of its
// record while it holds the record's lock; the run never keeps it beyond that call.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/bounded_log.hpp"
#include "common/json.hpp"

namespace korvanta {

// Warnings and errors that a run adds through push_warning and push_error stop at this many.
inline constexpr std::size_t kRunListCapacity = 500;

struct RunProgress {
  std::string& current_folder;
  std::uint64_t& processed_messages;
  std::uint64_t& total_messages;
  std::uint64_t& transferred_bytes;
  // The messages a dry run found to copy (none is copied); those already there are not among them.
  std::uint64_t& would_copy_messages;
  // The messages this run copied; those found already in the destination are not among them.
  std::uint64_t& copied_messages;
  RollingLog& log_lines;
  RollingLog& debug_log;
  std::vector<std::string>& warnings;
  std::vector<std::string>& errors;
  // The check of the copy in its JSON form.
  std::optional<Json>& verification;
};

}  // namespace korvanta
