// A request over a run's connection that breaks, and a server that then refuses every sign-in:
// the failure names the refused reconnect and, once, the break that led to it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "backup/mail_request.hpp"
#include "backup/reconnect.hpp"
#include "common/failure_text.hpp"
#include "mail/imap_session.hpp"
#include "mail/mailbox_commands.hpp"
#include "testkit/fake_imap_server.hpp"
#include "testkit/mail_server.hpp"

namespace korvanta::backup {
namespace {

using testkit::FakeImapServer;
using testkit::FakeReply;
using testkit::ImapCommand;
using testkit::tagged;

// The first connection breaks on FETCH; every later sign-in is refused.
FakeReply breaks_then_refuses(const ImapCommand& c) {
  if (c.verb() == "LOGIN" && c.connection > 0) return {tagged(c, "NO [UNAVAILABLE] try later")};
  if (c.verb() == "LOGOUT") return {"* BYE\r\n" + tagged(c, "OK bye")};
  if (c.verb() == "UID FETCH") return {"", true};
  return {tagged(c, "OK")};
}

TEST(Reconnect, AFailedReconnectCarriesTheBrokenConnectionsMarkOnce) {
  FakeImapServer server(FakeImapServer::kGreeting, breaks_then_refuses);
  AccountConfig account = mailtest::local_account(server.port());
  RunConnection connection{account, std::make_unique<ImapSession>(open_imap_session(account)), 0, nullptr,
                           std::nullopt, nullptr};
  auto fetched = with_retry<std::vector<FetchedMessage>>(connection, std::nullopt, [](ImapSession& s) {
    return mail_request([&] { return fetch_uid_items(s, "1", "RFC822"); }, "Failed to fetch message UID 1");
  });
  ASSERT_FALSE(fetched);
  EXPECT_EQ(failure_text(fetched.failure()),
            "connection broken: reconnect failed: authentication failed: No Response: [UNAVAILABLE] try later (after: "
            "Failed to fetch message UID 1: Connection Lost)");
}

}  // namespace
}  // namespace korvanta::backup
