#pragma once
// A connection of a run to the server, replaced in place when it breaks, within 20 reconnects of
// the run since the last message obtained.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "common/expected.hpp"
#include "mail/account_config.hpp"
#include "mail/imap_session.hpp"
#include "mail/stop_token.hpp"

namespace korvanta::backup {

inline constexpr std::uint32_t kReconnectLimit = 20;

// The reconnects since the last message obtained, one count for all connections of a run: copies
// count together.
class ReconnectCount {
 public:
  ReconnectCount(std::uint32_t n = 0) : count_(std::make_shared<std::atomic<std::uint32_t>>(n)) {}
  ReconnectCount& operator=(std::uint32_t n) {
    count_->store(n);
    return *this;
  }
  std::uint32_t operator++() { return ++*count_; }
  operator std::uint32_t() const { return count_->load(); }

 private:
  std::shared_ptr<std::atomic<std::uint32_t>> count_;
};

struct RunConnection {
  AccountConfig account;
  std::unique_ptr<ImapSession> session;
  ReconnectCount reconnect_count;
  StopToken stop;                     // the job's stop request, heeded by every session
  // The UIDVALIDITY of the folder whose messages are being fetched, compared on every reopen.
  std::optional<std::uint32_t> uid_validity;
  // Told of every new session opened in place of a broken one (the failure that broke the old one).
  std::function<void(const Failure&)> on_reconnected;
};

// A further connection of the same run, not open yet: the account, the stop request, the
// reconnect count and what is told of reconnects are the connection's.
RunConnection another_connection(const RunConnection& connection);

// Opens a new session for the account in place of the old one, which stays on failure.
Expected<void> open_new_session(RunConnection& connection);

// Opens a new session in place of the old one and, when a folder is given, opens it again
// (EXAMINE and "UID SEARCH ALL"). A failure leaves the connection broken; a folder whose
// UIDVALIDITY is no longer the connection's fails with FolderRenumbered; after a stop request
// nothing is opened.
Expected<void> reconnect_and_reopen_folder(RunConnection& connection, std::optional<std::string_view> folder,
                                           const Failure& last_failure);

// What a request that broke the connection twice ends with: "could not be read even after
// reconnecting: {}", StructureUnavailable when it was the structure step, Other otherwise.
Failure unreadable_after_reconnecting(const Failure& last_failure);

// Sends the request; after a broken connection reconnects and sends it once more; after a second
// break reconnects again and gives up with unreadable_after_reconnecting.
template <class T>
Expected<T> with_retry(RunConnection& connection, std::optional<std::string_view> reopen,
                       const std::function<Expected<T>(ImapSession&)>& request) {
  Expected<T> first = request(*connection.session);
  if (first || !is_connection_broken(first.failure())) return first;
  if (auto reopened = reconnect_and_reopen_folder(connection, reopen, first.failure()); !reopened)
    return reopened.failure();
  Expected<T> second = request(*connection.session);
  if (second || !is_connection_broken(second.failure())) return second;
  if (auto reopened = reconnect_and_reopen_folder(connection, reopen, second.failure()); !reopened)
    return reopened.failure();
  return unreadable_after_reconnecting(second.failure());
}

}  // namespace korvanta::backup
