#pragma once
// The destination side of a migration's pre-flight check: the connection test and the count of
// the messages the destination mailbox already holds, which runs on a thread of its own and is
// waited for only so long.
#include <chrono>
#include <cstdint>
#include <optional>

#include "mail/account_config.hpp"
#include "mail/imap_session.hpp"

namespace korvanta {

inline constexpr std::chrono::seconds kDestinationCountLimit{10};

// Counts the messages of every listed folder but the aggregate ones over one session, the EXAMINEs
// of up to kCountsInFlight folders on their way together; stops with nothing once `deadline` has
// passed (tested before each group of them) or the session's `controls` end a wait. None on any
// failure.
std::optional<std::uint64_t> count_destination_messages(const AccountConfig& account,
                                                        std::chrono::steady_clock::time_point deadline,
                                                        const SessionControls& controls = {});

// Runs count_destination_messages on a detached thread with a copy of the account and waits at
// most `limit` for its answer; a late answer is dropped. None when it fails, is late, or the
// thread cannot be started. Once the wait is over the thread's session ends its wait for the
// server and closes, so that no session outlives the wait by more than a moment.
std::optional<std::uint64_t> count_destination_in_time(const AccountConfig& account, std::chrono::milliseconds limit);

}  // namespace korvanta
