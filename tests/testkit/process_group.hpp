#pragma once
#include <sys/types.h>

#include <chrono>

namespace korvanta::testkit {

// Whether a process of the group still runs; a zombie counts as ended, whoever reaps it.
bool group_alive(pid_t group);

// How many processes of the group run (zombies left out).
int group_members(pid_t group);

// Waits until at least `count` processes of the group run; false when fewer do after `limit`.
bool group_has_within(pid_t group, int count, std::chrono::milliseconds limit);

// Waits until no process of the group runs; false when one still runs after `limit`.
bool group_gone_within(pid_t group, std::chrono::milliseconds limit);

}  // namespace korvanta::testkit
