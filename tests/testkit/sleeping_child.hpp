#pragma once
// A real child process ("sleep 30") in the form a job keeps its child.
#include <sys/types.h>

#include "jobs/job_state.hpp"

namespace korvanta::testkit {

class SleepingChild : public JobChild {
 public:
  SleepingChild();
  ~SleepingChild() override;
  bool exit_collected() const override { return collected_; }
  void kill() override;
  void wait() override { collect(); }

  // Waits for the process; its signal, or 0 when it ended by itself.
  int collect();
  // Whether the process still runs (without collecting it).
  bool alive() const;

 private:
  pid_t pid_ = -1;
  bool collected_ = false;
  int signal_ = 0;
};

}  // namespace korvanta::testkit
