/*
 * Turns the per-folder counts of a check into totals with one status, and writes the whole record
 * as JSON. summarize_verification() has to run after the folders, note, tool counts and hash
 * counts are filled in, since to_json() writes the sums and status as it finds them. Both work on
 * the same record, and only the summary changes it.
 */
#include "verification/verification_result.hpp"

namespace korvanta {
namespace {

// Tests whether a value is held, not the value itself: an optional holding 0 gives 0, an empty one
// gives null.
Json optional_json(const auto& value) { return value ? Json(*value) : Json(nullptr); }

Json to_json(const MissingItem& item) { return Json{{"uid", item.uid}, {"subject", item.subject}, {"date", item.date}}; }

Json to_json(const FolderCheck& f) {
  // Starts as an array so that a folder without missing items gives [] and not null.
  Json items = Json::array();
  for (const MissingItem& item : f.missing_items) items.push_back(to_json(item));
  return Json{{"name", f.name},
              {"destination", f.destination},
              {"expected", f.expected},
              {"present", f.present},
              {"missing", f.missing},
              {"newDuringRun", f.new_during_run},
              {"goneDuringRun", f.gone_during_run},
              {"elsewhere", f.elsewhere},
              {"surplus", f.surplus},
              {"hashFailed", f.hash_failed},
              {"missingItems", std::move(items)},
              {"unchecked", optional_json(f.unchecked)}};
}

// Takes the shared base, so a folder and the record can both be passed. The hash counts are not
// part of that base and stay out of the sums.
void add_counts(CopyCounts& sum, const CopyCounts& c) {
  sum.expected += c.expected;
  sum.present += c.present;
  sum.missing += c.missing;
  sum.new_during_run += c.new_during_run;
  sum.gone_during_run += c.gone_during_run;
  sum.elsewhere += c.elsewhere;
  sum.surplus += c.surplus;
}

}  // namespace

void summarize_verification(VerificationResult& r) {
  // Clears only the seven counts of the base, which makes repeated calls give the same sums; with
  // no folders they end at 0.
  static_cast<CopyCounts&>(r) = CopyCounts{};
  bool unchecked_folder = false;
  for (const FolderCheck& f : r.folders) {
    add_counts(r, f);
    // The presence of a reason counts, not its text, and one such folder is enough to mark the
    // record.
    unchecked_folder = unchecked_folder || f.unchecked.has_value();
  }
  // Counts that match do not make a copy complete that the copy tool says failed somewhere: what
  // failed may lie outside the folders it named.
  if (r.missing > 0 || r.hash_failed > 0 || r.tool_missing.value_or(0) > 0)
    r.status = "incomplete";
  else if (r.note || unchecked_folder || r.tool_errors.value_or(0) > 0)
    r.status = "unchecked";
  else
    r.status = "complete";
}

// The optional fields are written as null instead of being dropped, so the set of keys does not
// depend on the outcome. A new field of the record reaches the JSON only when it is added here
// too.
Json to_json(const VerificationResult& r) {
  Json folders = Json::array();
  for (const FolderCheck& f : r.folders) folders.push_back(to_json(f));
  Json renumbered = Json::array();
  for (const RenumberedFolder& n : r.renumbered) renumbered.push_back(Json{{"folder", n.folder}, {"savedTo", n.saved_to}});
  return Json{{"kind", r.kind},
              {"format", r.format},
              {"status", r.status},
              {"expected", r.expected},
              {"present", r.present},
              {"missing", r.missing},
              {"newDuringRun", r.new_during_run},
              {"goneDuringRun", r.gone_during_run},
              {"elsewhere", r.elsewhere},
              {"surplus", r.surplus},
              {"hashChecked", r.hash_checked},
              {"hashVerified", r.hash_verified},
              {"hashFailed", r.hash_failed},
              {"hashIssues", r.hash_issues},
              {"mboxCounted", r.mbox_counted},
              {"toolMissing", optional_json(r.tool_missing)},
              {"toolErrors", optional_json(r.tool_errors)},
              {"note", optional_json(r.note)},
              {"noteDetail", r.note_detail},
              {"folders", std::move(folders)},
              {"renumbered", std::move(renumbered)},
              {"reportPath", r.report_path},
              {"reportText", r.report_text}};
}

}  // namespace korvanta
