/*
 * Sends tagged IMAP commands over a stream and sorts the lines that come back into completions,
 * untagged data for a sink, and continuation requests. Commands go out singly, as a batch in one
 * write, or ahead of the reading of their answers. All take their tags from one counter. due_
 * holds the tags sent ahead and still unread, and command and pipeline read those answers off
 * first, so that old data does not reach a new sink.
 */
#include "mail/imap_client.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "common/ascii.hpp"
#include "common/base64.hpp"
#include "common/utf8.hpp"
#include "mail/imap_error.hpp"

namespace korvanta {

std::string server_words(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text.empty() ? std::string("no explanation given") : utf8_lossy(text);
}

namespace {

// The space after the tag must match too, or a1 would accept the answer to a12.
bool starts_with_tag(std::string_view line, std::string_view tag) {
  return line.size() > tag.size() && line.substr(0, tag.size()) == tag && line[tag.size()] == ' ';
}

// A line "tag OK|NO|BAD ..." of a command that is not the one awaited (a late reply).
bool is_foreign_completion(std::string_view line) {
  // The line "a7 OK done" leaves "OK done" as rest. An untagged "* OK" line has the same shape, so
  // callers test for the asterisk first.
  std::size_t sp = line.find(' ');
  if (sp == std::string_view::npos || sp == 0) return false;
  std::string_view rest = line.substr(sp + 1);
  for (std::string_view s : {"OK", "NO", "BAD"})
    if (rest.size() > s.size() && ascii_eq_ignore_case(rest.substr(0, s.size()), s) &&
        (rest[s.size()] == ' ' || rest[s.size()] == '\r' || rest[s.size()] == '\n'))
      return true;
  return false;
}

}  // namespace

Completion parse_completion(std::string_view rest) {
  // "NO try later" gives the status NO and the text "try later". A status with nothing after it
  // gives npos, which substr would reject as a start, hence the test below.
  std::size_t sp = rest.find_first_of(" \r\n");
  std::string_view status = rest.substr(0, sp);
  std::string text = server_words(sp == std::string_view::npos ? std::string_view() : rest.substr(sp));
  if (ascii_eq_ignore_case(status, "OK")) return {Completion::Status::Ok, text};
  if (ascii_eq_ignore_case(status, "NO")) return {Completion::Status::No, text};
  if (ascii_eq_ignore_case(status, "BAD")) return {Completion::Status::Bad, text};
  throw ImapFailure(ImapErrorKind::Parse, "Unable to parse status response");
}

std::optional<ImapFailure> refusal_of(const Completion& c, const SecretMask& mask) {
  // The server's text may repeat what was sent to it, so it is masked before it enters a failure.
  if (c.status == Completion::Status::No) return ImapFailure(ImapErrorKind::No, "No Response: " + mask.apply(c.text));
  if (c.status == Completion::Status::Bad) return ImapFailure(ImapErrorKind::Bad, "Bad Response: " + mask.apply(c.text));
  return std::nullopt;
}

void require_ok(const Completion& c, const SecretMask& mask) {
  if (auto refusal = refusal_of(c, mask)) throw *refusal;
}

std::string ImapClient::send(std::string_view text) {
  std::string tag = fmt::format("a{}", ++tag_counter_);
  std::string line;
  line.reserve(tag.size() + text.size() + 3);
  line.append(tag).append(" ").append(text).append("\r\n");
  stream_->write_all(line);
  return tag;
}

template <typename OnContinue>
Completion ImapClient::collect(const std::string& tag, const UntaggedSink& sink, OnContinue on_continue) {
  // Set once for the whole answer, not again for each line.
  reader_.begin_answer(Deadline::after(response_deadline_));
  for (;;) {
    std::string line = reader_.read_response_line();
    if (starts_with_tag(line, tag)) return parse_completion(std::string_view(line).substr(tag.size() + 1));
    if (line[0] == '+')
      on_continue(line);
    else if ((line[0] == '*' || !is_foreign_completion(line)) && sink)
      sink(line);  // a stray line goes with the untagged data, where readers pass over it
  }
}

void ImapClient::command(std::string_view text, const UntaggedSink& sink) {
  pass_over_due();
  std::string tag = send(text);
  Completion done = collect(tag, sink, [](const std::string&) {
    throw ImapFailure(ImapErrorKind::Parse, "Encountered unexpected parse response");
  });
  require_ok(done, mask_);
}

std::vector<std::optional<ImapFailure>> ImapClient::pipeline(const std::vector<PipelinedCommand>& commands) {
  pass_over_due();
  std::vector<std::string> tags;
  std::string lines;
  for (const PipelinedCommand& c : commands) {
    tags.push_back(fmt::format("a{}", ++tag_counter_));
    lines.append(tags.back()).append(" ").append(c.text).append("\r\n");
  }
  stream_->write_all(lines);
  std::vector<std::optional<Completion>> done(commands.size());
  // Untagged lines name no command, so they go to the sink of this one.
  std::size_t current = 0;  // the first command still unanswered
  reader_.begin_answer(Deadline::after(response_deadline_));
  while (current < commands.size()) {
    std::string line = reader_.read_response_line();
    auto tagged = std::find_if(tags.begin() + static_cast<std::ptrdiff_t>(current), tags.end(),
                               [&](const std::string& tag) { return starts_with_tag(line, tag); });
    if (tagged != tags.end()) {
      auto i = static_cast<std::size_t>(tagged - tags.begin());
      // Completions may come out of order. If the second of three commands is answered first,
      // done[1] is filled and current stays 0; the first one's answer then moves current to 2.
      done[i] = parse_completion(std::string_view(line).substr(tagged->size() + 1));
      while (current < commands.size() && done[current]) ++current;
      // Each completion starts a new deadline, so the limit holds per answer and not for the
      // batch.
      reader_.begin_answer(Deadline::after(response_deadline_));
    } else if (line[0] == '+') {
      throw ImapFailure(ImapErrorKind::Parse, "Encountered unexpected parse response");
    } else if ((line[0] == '*' || !is_foreign_completion(line)) && commands[current].sink) {
      commands[current].sink(line);
    }
  }
  std::vector<std::optional<ImapFailure>> failures;
  // The loop ends only when each command has its completion, so none is empty here. Refusals are
  // returned in command order, not thrown, so one NO does not hide the other answers.
  for (const auto& completion : done) failures.push_back(refusal_of(*completion, mask_));
  return failures;
}

std::string ImapClient::send_ahead(std::string_view text) {
  due_.push_back(send(text));
  return due_.back();
}

Completion ImapClient::answer_of_first_due(const UntaggedSink& sink) {
  std::string tag = std::move(due_.front());
  due_.pop_front();
  // This completion was read while an earlier command was awaited. Untagged data that came before
  // it went to that command's sink, so this sink gets nothing.
  if (auto kept = early_.extract(tag)) return std::move(kept.mapped());
  reader_.begin_answer(Deadline::after(response_deadline_));
  for (;;) {
    std::string line = reader_.read_response_line();
    if (starts_with_tag(line, tag)) return parse_completion(std::string_view(line).substr(tag.size() + 1));
    if (line[0] == '+') throw ImapFailure(ImapErrorKind::Parse, "Encountered unexpected parse response");
    // The awaited tag has already left due_, so a match belongs to a later command and is kept in
    // early_ until its turn.
    auto later = std::find_if(due_.begin(), due_.end(), [&](const std::string& t) { return starts_with_tag(line, t); });
    if (later != due_.end())
      early_.insert_or_assign(*later, parse_completion(std::string_view(line).substr(later->size() + 1)));
    else if ((line[0] == '*' || !is_foreign_completion(line)) && sink)
      sink(line);
  }
}

// Refusals are dropped with the completions; a failure of the reading itself still throws.
void ImapClient::pass_over_due() {
  while (!due_.empty()) answer_of_first_due({});
}

std::optional<ImapFailure> ImapClient::await_answer(const std::string& tag, const UntaggedSink& sink) {
  // Ensures that the loop below stops at this tag. Answers due before it are dropped, so tags are
  // to be awaited in sending order: with a3 and a4 due, awaiting a4 first makes a later wait for
  // a3 throw.
  if (std::find(due_.begin(), due_.end(), tag) == due_.end())
    throw ImapFailure(ImapErrorKind::Parse, "No command " + tag + " is waiting for its answer");
  while (due_.front() != tag) answer_of_first_due({});
  return refusal_of(answer_of_first_due(sink), mask_);
}

std::string ImapClient::read_greeting() {
  reader_.begin_answer(Deadline::after(response_deadline_));
  return reader_.read_cut_line(kLongestGreeting);
}

void ImapClient::authenticate_xoauth2(std::string_view initial_response, int max_continuations) {
  std::string tag = send("AUTHENTICATE XOAUTH2");
  int continuations = 0;
  // Sent as given, with no encoding here, and the same for each continuation.
  std::string answer = std::string(initial_response) + "\r\n";
  Completion done = collect(tag, {}, [&](const std::string& line) {
    std::string_view rest = std::string_view(line).substr(1);
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.remove_suffix(1);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // A challenge must be empty or valid base64, but its content is not used.
    if (!rest.empty() && !base64_decode(rest))
      throw ImapFailure(ImapErrorKind::Parse, "Unable to parse authentication response");
    // With a limit of 1, the first request is answered and the second throws, so the server cannot
    // prolong the exchange without end.
    if (++continuations > max_continuations)
      throw ImapFailure(ImapErrorKind::Parse,
                        fmt::format("the server asked for more than {} authentication continuations", max_continuations));
    stream_->write_all(answer);
  });
  require_ok(done, mask_);
}

std::string quote_imap_string(std::string_view value) {
  std::string out = "\"";
  for (char c : value) {
    // A line break would end the command line in the middle of the string, so it is refused, while
    // quotes and backslashes are escaped.
    if (c == '\r' || c == '\n')
      throw ImapFailure(ImapErrorKind::InvalidInput,
                        fmt::format("Invalid character in input: '{}'", c == '\r' ? "\\r" : "\\n"));
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace korvanta
