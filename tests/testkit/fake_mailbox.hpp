#pragma once
// An account held in memory behind the scripted IMAP server, for a copy between two accounts
// where one side is to be odd or hostile: it answers what the copy tool and the program's own
// client ask of a source and of a destination (LIST, NAMESPACE, EXAMINE, STATUS, UID SEARCH,
// UID FETCH, CREATE, APPEND with literals, UNSELECT), and a scenario answers any command before it.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testkit/fake_imap_server.hpp"

namespace korvanta::testkit {

class FakeMailbox {
 public:
  struct Message {
    std::uint32_t uid = 0;
    std::string body;
  };
  struct Folder {
    std::uint32_t uidnext = 1;
    std::vector<Message> messages;
  };
  // Answers a command in place of the account, or leaves it to the account (nullopt).
  using Scenario = std::function<std::optional<FakeReply>(const ImapCommand&)>;

  explicit FakeMailbox(Scenario scenario = nullptr);
  FakeMailbox(const FakeMailbox&) = delete;
  FakeMailbox& operator=(const FakeMailbox&) = delete;

  void add_folder(const std::string& name, const std::vector<std::string>& bodies = {});
  // Listed first by LIST "" "*" (as a literal where it holds CR or LF), and nothing more.
  void list_only(const std::string& name);
  // The folder with its messages and numbers under another name, as a RENAME on the server does.
  void rename(const std::string& from, const std::string& to);
  // EXAMINE and SELECT of the folder say it holds `n` messages, whatever it holds.
  void say_exists(const std::string& folder, std::size_t n);
  std::vector<Message> messages(const std::string& folder) const;
  std::uint16_t port() const { return server_.port(); }
  const FakeImapServer& server() const { return server_; }
  FakeImapServer& server() { return server_; }

  static constexpr std::uint32_t kUidValidity = 7;

 private:
  FakeReply answer(const ImapCommand& c);
  FakeReply list(const ImapCommand& c) const;
  FakeReply open(const ImapCommand& c, const std::string& name);
  FakeReply fetch(const ImapCommand& c) const;
  FakeReply append(const ImapCommand& c, const std::string& name);
  const Folder* selected(const ImapCommand& c) const;

  Scenario scenario_;
  mutable std::mutex mutex_;
  std::map<std::string, Folder> folders_;
  std::vector<std::string> listed_only_;
  std::map<std::string, std::size_t> exists_said_;
  std::map<int, std::string> selected_;  // by connection
  FakeImapServer server_;
};

}  // namespace korvanta::testkit
