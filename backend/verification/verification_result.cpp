#include "verification/verification_result.hpp"

namespace korvanta {
namespace {

Json optional_json(const auto& value) { return value ? Json(*value) : Json(nullptr); }

Json to_json(const MissingItem& item) { return Json{{"uid", item.uid}, {"subject", item.subject}, {"date", item.date}}; }

Json to_json(const FolderCheck& f) {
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

}  // namespace

void summarize_verification(VerificationResult& r) {
  r.expected = r.present = r.missing = r.new_during_run = r.gone_during_run = r.elsewhere = r.surplus = 0;
  bool unchecked_folder = false;
  for (const FolderCheck& f : r.folders) {
    r.expected += f.expected;
    r.present += f.present;
    r.missing += f.missing;
    r.new_during_run += f.new_during_run;
    r.gone_during_run += f.gone_during_run;
    r.elsewhere += f.elsewhere;
    r.surplus += f.surplus;
    unchecked_folder = unchecked_folder || f.unchecked.has_value();
  }
  if (r.missing > 0 || r.hash_failed > 0 || r.tool_missing.value_or(0) > 0)
    r.status = "incomplete";
  else if (r.note || unchecked_folder)
    r.status = "unchecked";
  else
    r.status = "complete";
}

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
