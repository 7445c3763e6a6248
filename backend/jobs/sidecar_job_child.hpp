#pragma once
// The migration's imapsync child in the form the job's child slot keeps.
#include <memory>

#include "jobs/job_state.hpp"
#include "migration/sidecar.hpp"

namespace korvanta {

class SidecarJobChild : public JobChild {
 public:
  explicit SidecarJobChild(SidecarChild child) : child_(std::move(child)) {}
  bool exit_collected() const override { return child_.exit_collected(); }
  // Kills the child's group; throws std::system_error when the system refuses.
  void kill() override;
  void wait() override { child_.wait(); }
  // The child itself, for its exit status once collected.
  SidecarChild& sidecar() { return child_; }

 private:
  SidecarChild child_;
};

// store_sidecar_child with the started child.
void store_sidecar_child(JobState& job, SidecarChild child);

}  // namespace korvanta
