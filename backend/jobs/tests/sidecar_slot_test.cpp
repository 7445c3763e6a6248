// A real imapsync child (a small script) in the job's child slot: stop_job ends it and its output.
#include <gtest/gtest.h>

#include <signal.h>

#include "common/file_io.hpp"
#include "jobs/job_slot.hpp"
#include "jobs/job_stop.hpp"
#include "jobs/sidecar_job_child.hpp"
#include "testkit/process_group.hpp"
#include "testkit/temp_dir.hpp"

namespace korvanta {
namespace {

class SidecarSlot : public testing::Test {
 protected:
  // The script leaves one sleep in the background and turns the shell itself into a second one, so
  // two processes share the group and the output. Ending the direct child alone would leave the
  // other alive and the output open.
  SidecarProcess start() {
    auto script = dir.path() / "long.sh";
    EXPECT_FALSE(write_file(script, "echo started; sleep 30 & exec sleep 30\n"));
    auto sidecar = start_sidecar("/bin/sh", {script.string()}, {}, std::nullopt);
    EXPECT_TRUE(sidecar) << sidecar.error();
    return std::move(*sidecar);
  }
  testkit::TempDir dir;
};

TEST_F(SidecarSlot, StopJobEndsTheStoredChildsGroupAndItsOutput) {
  JobSlot slot;
  auto job = install_new_job(slot).value();
  auto sidecar = start();
  EXPECT_EQ(next_sidecar_line(sidecar.lines), "started");
  // Read before the child is moved into the slot, because the checks after the stop still need the
  // group's number.
  pid_t group = sidecar.child.process_group();
  store_sidecar_child(*job, std::move(sidecar.child));
  EXPECT_TRUE(testkit::group_alive(group));

  EXPECT_EQ(stop_current_job(slot).value(), Json(kJobStoppedLine));
  EXPECT_FALSE(job->child_slot.child);
  // The script prints nothing after "started", so this read returns empty once the output has
  // ended.
  EXPECT_FALSE(next_sidecar_line(sidecar.lines));
  EXPECT_TRUE(testkit::group_gone_within(group, std::chrono::seconds(1)));
  job->running.store(false);
}

TEST_F(SidecarSlot, AChildStoredAfterTheStopRequestIsKilledAtOnce) {
  auto job = new_job_state(JobPhase::Running);
  // The flag is set before the child is stored, and no stop call follows: storing the child must
  // itself notice the earlier request.
  job->stop_requested->store(true);
  auto sidecar = start();
  store_sidecar_child(*job, std::move(sidecar.child));
  auto* stored = dynamic_cast<SidecarJobChild*>(job->child_slot.child.get());
  ASSERT_TRUE(stored);
  // A death by signal is expected as 128 plus the signal number, here 128 + 9 = 137.
  EXPECT_EQ(stored->sidecar().wait(), 128 + SIGKILL);
  EXPECT_TRUE(stored->exit_collected());
  while (next_sidecar_line(sidecar.lines)) {
  }  // killed at once: at most the first line came before the end
}

}  // namespace
}  // namespace korvanta
