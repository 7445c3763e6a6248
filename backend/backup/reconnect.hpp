#pragma once
// The run's one connection to the server, replaced in place when it breaks, within 20 reconnects
// since the last message obtained.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/expected.hpp"
#include "mail/account_config.hpp"
#include "mail/imap_session.hpp"

namespace korvanta::backup {

inline constexpr std::uint32_t kReconnectLimit = 20;

struct RunConnection {
  AccountConfig account;
  std::unique_ptr<ImapSession> session;
  std::uint32_t reconnect_count = 0;  // reconnects since the last message obtained
};

// Whether a failure text means that the session can no longer be used.
bool is_connection_broken(std::string_view text);
// The text without every leading "connection broken: ".
std::string without_broken_prefix(std::string_view text);

// Opens a new session in place of the old one and, when a folder is given, opens it again
// (EXAMINE and "UID SEARCH ALL"). Returns the failure text, which begins "connection broken: ".
std::optional<std::string> reconnect_and_reopen_folder(RunConnection& connection,
                                                       std::optional<std::string_view> folder,
                                                       const std::string& last_failure);

// Sends the request; after a broken connection reconnects and sends it once more; after a second
// break reconnects again and gives up with "could not be read even after reconnecting: {}".
template <class T>
Expected<T> with_retry(RunConnection& connection, std::optional<std::string_view> reopen,
                       const std::function<Expected<T>(ImapSession&)>& request) {
  Expected<T> first = request(*connection.session);
  if (first || !is_connection_broken(first.error())) return first;
  if (auto failure = reconnect_and_reopen_folder(connection, reopen, first.error())) return Failure{*failure};
  Expected<T> second = request(*connection.session);
  if (second || !is_connection_broken(second.error())) return second;
  if (auto failure = reconnect_and_reopen_folder(connection, reopen, second.error())) return Failure{*failure};
  return Failure{"could not be read even after reconnecting: " + without_broken_prefix(second.error())};
}

}  // namespace korvanta::backup
