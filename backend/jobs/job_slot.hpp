#pragma once
// The slot of the current job: one job at a time.
#include <memory>
#include <string_view>

#include "jobs/job_state.hpp"
#include "shell/app_state.hpp"

namespace korvanta {

inline constexpr std::string_view kJobAlreadyRunning = "A job is already running.";

// Replaces the current job by a fresh running one and sets its start time; throws CommandError
// kJobAlreadyRunning while the current one runs (a stopped job runs until its worker has ended).
// Of two starts at the same moment exactly one gets the slot.
std::shared_ptr<JobState> install_new_job(AppState& state);

}  // namespace korvanta
