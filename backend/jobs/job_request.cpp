/*
 * Filters one name list by another, so equal names in `names` all stay or all go.
 */
#include "jobs/job_request.hpp"

#include <set>

namespace korvanta {

std::vector<std::string> names_not_in(const std::vector<std::string>& names, const std::vector<std::string>& other) {
  // The views borrow the strings of `other`, which outlives this set.
  std::set<std::string_view> left_out(other.begin(), other.end());
  std::vector<std::string> kept;
  for (const auto& name : names)
    if (!left_out.count(name)) kept.push_back(name);
  return kept;
}

}  // namespace korvanta
