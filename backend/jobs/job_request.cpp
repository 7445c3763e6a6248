#include "jobs/job_request.hpp"

#include <set>

#include "mail/provider_rules.hpp"

namespace korvanta {

std::vector<std::string> names_not_in(const std::vector<std::string>& names, const std::vector<std::string>& other) {
  std::set<std::string_view> left_out(other.begin(), other.end());
  std::vector<std::string> kept;
  for (const auto& name : names)
    if (!left_out.count(name)) kept.push_back(name);
  return kept;
}

SearchPlan job_search_plan(const JobOptions& o, const AccountConfig& source) {
  return build_count_plan(o.date_filter_after, o.date_filter_before, o.attachment_filter, o.min_size_kb, o.max_size_kb,
                          is_gmail_host(source.imap_host));
}

std::vector<std::string> local_export_excludes(const std::vector<std::string>& exclude_folders) {
  std::vector<std::string> kept;
  for (const auto& entry : exclude_folders)
    if (entry.empty() || entry.front() != '^') kept.push_back(entry);
  return kept;
}

}  // namespace korvanta
