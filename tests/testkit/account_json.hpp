#pragma once
// An account as the pages send it to the back end.
#include "common/json.hpp"
#include "mail/account_config.hpp"

namespace korvanta::testkit {

// Every field of the account under the page's keys; the token only when there is one.
Json account_json(const AccountConfig& account);

}  // namespace korvanta::testkit
