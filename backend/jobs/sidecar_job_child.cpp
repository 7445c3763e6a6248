/*
 * Fits the copy tool's child into the job's slot: storing wraps it, and an error code from its
 * kill becomes an exception.
 */
#include "jobs/sidecar_job_child.hpp"

#include <system_error>

#include "jobs/job_stop.hpp"

namespace korvanta {

void SidecarJobChild::kill() {
  if (std::error_code ec = child_.kill()) throw std::system_error(ec, "kill");
}

void store_sidecar_child(JobState& job, SidecarChild child) {
  store_sidecar_child(job, std::make_unique<SidecarJobChild>(std::move(child)));
}

}  // namespace korvanta
