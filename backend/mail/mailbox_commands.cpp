#include "mail/mailbox_commands.hpp"

#include <algorithm>

#include "mail/search_criteria.hpp"

namespace korvanta {

namespace {

constexpr std::string_view kUidFetch = "UID FETCH ";

std::string uid_search_command(std::string_view criteria) {
  if (auto checked = check_no_control_chars(criteria); !checked)
    throw ImapFailure(ImapErrorKind::InvalidInput, checked.error());
  std::string command = "UID SEARCH ";
  command += is_blank(criteria) ? std::string_view("ALL") : criteria;
  return command;
}

std::string uid_fetch_command(std::string_view uid_set, std::string_view items) {
  std::string command(kUidFetch);
  command.append(uid_set).append(" ").append(items);
  return command;
}

}  // namespace

void sort_distinct(std::vector<std::uint32_t>& uids) {
  std::sort(uids.begin(), uids.end());
  uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
}

std::size_t uid_fetch_around(std::string_view items) { return kUidFetch.size() + 1 + items.size(); }

MailboxStatus examine_mailbox(ImapSession& session, std::string_view folder) {
  MailboxStatus status;
  session.run_command("EXAMINE " + quote_imap_string(folder),
                      [&](std::string_view response) { read_mailbox_status(response, status); });
  return status;
}

std::vector<std::uint32_t> uid_search_checked(ImapSession& session, std::string_view criteria) {
  std::string command = uid_search_command(criteria);
  std::vector<std::uint32_t> uids;
  session.run_command(command, [&](std::string_view response) { read_search(response, uids); });
  sort_distinct(uids);
  return uids;
}

std::string send_examine(ImapSession& session, std::string_view folder) {
  return session.send_ahead("EXAMINE " + quote_imap_string(folder));
}

std::string send_uid_search(ImapSession& session, std::string_view criteria) {
  return session.send_ahead(uid_search_command(criteria));
}

std::optional<ImapFailure> await_examine(ImapSession& session, const std::string& tag, MailboxStatus& status) {
  return session.await_answer(tag, [&](std::string_view response) { read_mailbox_status(response, status); });
}

std::optional<ImapFailure> await_uid_search(ImapSession& session, const std::string& tag, std::vector<std::uint32_t>& uids) {
  auto refused = session.await_answer(tag, [&](std::string_view response) { read_search(response, uids); });
  if (refused) uids.clear();
  sort_distinct(uids);
  return refused;
}

ExamineAndSearch examine_and_search_pipelined(ImapSession& session, std::string_view folder, std::string_view criteria) {
  return std::move(examine_and_search_folders(session, {FolderQuery{folder, criteria}}).front());
}

std::vector<ExamineAndSearch> examine_and_search_folders(ImapSession& session, const std::vector<FolderQuery>& queries) {
  std::vector<ExamineAndSearch> out(queries.size());
  std::vector<PipelinedCommand> commands;
  for (std::size_t i = 0; i < queries.size(); ++i) {
    ExamineAndSearch& found = out[i];
    commands.push_back({"EXAMINE " + quote_imap_string(queries[i].folder),
                        [&found](std::string_view r) { read_mailbox_status(r, found.status); }});
    commands.push_back({uid_search_command(queries[i].criteria), [&found](std::string_view r) { read_search(r, found.uids); }});
  }
  auto failures = session.run_pipelined(commands);
  for (std::size_t i = 0; i < out.size(); ++i) {
    ExamineAndSearch& found = out[i];
    found.examine_failed = failures[2 * i].has_value();
    found.failure = found.examine_failed ? failures[2 * i] : failures[2 * i + 1];
    if (found.failure) found.uids.clear();
    sort_distinct(found.uids);
  }
  return out;
}

void keep_folder_uids(std::vector<std::uint32_t>& uids, const MailboxStatus& status) {
  std::uint32_t next = status.uid_next.value_or(UINT32_MAX);
  std::erase_if(uids, [next](std::uint32_t uid) { return uid == 0 || uid > next; });
}

std::vector<FetchedMessage> fetch_uid_items(ImapSession& session, std::string_view uid_set, std::string_view items) {
  std::vector<FetchedMessage> messages;
  session.run_command(uid_fetch_command(uid_set, items),
                      [&](std::string_view response) { read_fetch(response, messages); });
  return messages;
}

std::string send_uid_fetch(ImapSession& session, std::string_view uid_set, std::string_view items) {
  return session.send_ahead(uid_fetch_command(uid_set, items));
}

void await_uid_fetch(ImapSession& session, const std::string& tag, const std::function<void(FetchedMessage&)>& each) {
  std::vector<FetchedMessage> messages;
  auto refused = session.await_answer(tag, [&](std::string_view response) {
    read_fetch(response, messages);
    for (FetchedMessage& m : messages) each(m);
    messages.clear();
  });
  if (refused) throw *refused;
}

}  // namespace korvanta
