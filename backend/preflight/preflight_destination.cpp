#include "preflight/preflight_destination.hpp"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>

#include "common/tasks.hpp"
#include "mail/folder_listing.hpp"
#include "mail/folder_counts.hpp"
#include "mail/provider_rules.hpp"
#include "preflight/preflight_snapshot.hpp"

namespace korvanta {
namespace {

// The kernel keeps 15 bytes of a thread name.
constexpr const char* kCountThreadName = "preflight-dest";

// Carries the one answer of the counting thread; either side may go first or alone.
struct CountChannel {
  std::mutex mutex;
  std::condition_variable answered;
  bool sent = false;
  std::optional<std::uint64_t> total;

  void send(std::optional<std::uint64_t> value) {
    {
      std::lock_guard lock(mutex);
      sent = true;
      total = value;
    }
    answered.notify_all();
  }
};

// The folders the count adds up, each with no search: all listed but the aggregate ones.
std::vector<std::pair<std::string, std::string>> counted_folders(ImapSession& session) {
  std::vector<std::pair<std::string, std::string>> folders;
  for (ImapFolder& folder : list_folders(session))
    if (!is_aggregate_folder(folder.special_use)) folders.emplace_back(std::move(folder.name), "");
  return folders;
}

// The folders' messages, counted kCountsInFlight folders at a time with their EXAMINEs on their
// way together; the deadline is tested before each group. A folder the server refuses counts
// nothing; any other failure is thrown.
std::optional<std::uint64_t> count_over_session(ImapSession& session, std::chrono::steady_clock::time_point deadline) {
  std::vector<std::pair<std::string, std::string>> folders = counted_folders(session);
  std::uint64_t total = 0;
  for (std::size_t first = 0; first < folders.size(); first += kCountsInFlight) {
    if (std::chrono::steady_clock::now() >= deadline) {
      logout_quietly(session);
      return std::nullopt;
    }
    auto group = std::span(folders).subspan(first, std::min(kCountsInFlight, folders.size() - first));
    for (const FolderCountAnswer& answer : count_folders_ahead(session, group)) {
      if (answer.failure) throw *answer.failure;
      total += answer.count.value_or(0);
    }
  }
  logout_quietly(session);
  return total;
}

}  // namespace

std::optional<std::uint64_t> count_destination_messages(const AccountConfig& account,
                                                        std::chrono::steady_clock::time_point deadline,
                                                        const SessionControls& controls) {
  try {
    ImapSession session = open_imap_session(account, controls);
    return count_over_session(session, deadline);
  } catch (const MailError&) {
    return std::nullopt;  // no count: the report shows none
  }
}

std::optional<std::uint64_t> count_destination_in_time(const AccountConfig& account, std::chrono::milliseconds limit) {
  auto channel = std::make_shared<CountChannel>();
  auto deadline = std::chrono::steady_clock::now() + limit;
  auto waited_for = std::make_shared<std::atomic<bool>>(false);
  SessionControls controls{waited_for, std::min(limit, kResponseDeadline)};
  try {
    // Nobody waits for the count past the limit: it holds its own copies and its session ends
    // by the controls once the wait is over.
    start_detached([account, deadline, channel, controls] {
      pthread_setname_np(pthread_self(), kCountThreadName);
      std::optional<std::uint64_t> total;
      try {
        total = count_destination_messages(account, deadline, controls);
      } catch (const std::exception&) {
        // an unexpected failure is a count that did not come
      }
      channel->send(total);
    });
  } catch (const std::system_error&) {
    return std::nullopt;  // no thread, no count
  }
  std::unique_lock lock(channel->mutex);
  channel->answered.wait_for(lock, limit, [&] { return channel->sent; });
  waited_for->store(true);  // a count still under way ends its session now
  return channel->sent ? channel->total : std::nullopt;
}

}  // namespace korvanta
