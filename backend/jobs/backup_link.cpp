/*
 * Merges a sparse progress update from a backup run into the job's live record. A field the update
 * leaves unset keeps its old value, while lines, warnings and errors are added to what is there.
 * The link makes the whole merge one change of the shared record, so a poll never sees half an
 * update.
 */
#include "jobs/backup_link.hpp"

namespace korvanta {
namespace {

template <class T>
void set_if(T& field, const std::optional<T>& value) {
  if (value) field = *value;
}

}  // namespace

void apply_progress_update(LiveProgress& p, const backup::ProgressUpdate& u) {
  if (u.output_dir) p.output_dir = u.output_dir;
  set_if(p.current_folder, u.current_folder);
  set_if(p.folder_counter, u.folder_counter);
  set_if(p.processed_messages, u.processed_messages);
  set_if(p.copied_messages, u.copied_messages);
  set_if(p.saved_files_read, u.saved_files_read);
  set_if(p.total_messages, u.total_messages);
  set_if(p.transferred_bytes, u.transferred_bytes);
  if (u.elapsed_seconds) raise_elapsed(p, *u.elapsed_seconds);
  for (const auto& line : u.log_lines) push_log_line(p, line);
  for (const auto& line : u.debug_lines) push_debug_line(p, line);
  for (const auto& text : u.warnings) push_warning(p, text);
  // These go in directly and so are kept even when the list already holds the 500 entries at which
  // push_warning stops.
  p.warnings.insert(p.warnings.end(), u.plain_warnings.begin(), u.plain_warnings.end());
  for (const auto& text : u.errors) push_error(p, text);
  if (u.verification) p.verification = u.verification;
  if (u.interruption) p.interruption = u.interruption;
  if (u.folders_done) p.folders_done = u.folders_done;
  // Comes last, so that whoever is woken by the finish finds the final lines, verification and
  // elapsed time already in the record.
  if (u.finish_with_elapsed) {
    raise_elapsed(p, *u.finish_with_elapsed);
    p.finished = true;
  }
}

void JobBackupLink::update(const backup::ProgressUpdate& update) {
  job_->progress->update([&](LiveProgress& p) { apply_progress_update(p, update); });
}

}  // namespace korvanta
