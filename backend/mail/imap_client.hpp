#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mail/client_limits.hpp"
#include "mail/imap_error.hpp"
#include "mail/imap_transport.hpp"
#include "mail/response_reader.hpp"
#include "mail/secret_mask.hpp"

namespace korvanta {

// The tagged completion of a command.
struct Completion {
  enum class Status { Ok, No, Bad } status;
  std::string text;  // the server's words after the status, response code included
};

// Reads the status of a tagged line ("a1 OK ...") after its tag; throws ImapFailure (Parse).
Completion parse_completion(std::string_view rest);

// The server's words of a status line after its status: line end and leading blanks off,
// invalid UTF-8 replaced, "no explanation given" for none.
std::string server_words(std::string_view text);

// Takes each untagged response of a command as it arrives: the whole line with its literals and
// CRLF (and any stray line the server sends). What the taker does not keep is gone.
using UntaggedSink = std::function<void(std::string_view response)>;

// One command of a pipeline and the taker of its untagged responses.
struct PipelinedCommand {
  std::string text;
  UntaggedSink sink;
};

// The session layer's client: tags "a1", "a2", ... from 1 on each new client, commands sent one
// at a time, each answer read up to its tagged completion within the bounds of client_limits.hpp
// and `response_deadline`.
class ImapClient {
 public:
  explicit ImapClient(ByteStream& stream, std::chrono::milliseconds response_deadline = kResponseDeadline)
      : stream_(&stream), reader_(stream), response_deadline_(response_deadline) {}

  // Sends "{tag} {text}\r\n" and hands each untagged response received before the tagged line to
  // `sink` (none: they are passed over). NO and BAD throw ImapFailure with the server's text.
  void command(std::string_view text, const UntaggedSink& sink = {});

  // Sends the commands in one write and reads their answers, each within the bounds of one
  // answer: for commands whose answers do not depend on each other (RFC 3501 5.5). Untagged
  // responses go to the sink of the first command still unanswered; a completion is matched to
  // its command by its tag, in whatever order the server sends them. Answers, per command, none
  // for OK or the ImapFailure that command() would throw for its NO or BAD; a broken connection
  // or a bound passed throws at once.
  std::vector<std::optional<ImapFailure>> pipeline(const std::vector<PipelinedCommand>& commands);

  // Sends "{tag} {text}\r\n" and leaves its answer to await_answer, so that several commands are on
  // their way at once; its tag. command() and pipeline() first read the answers still due and
  // pass over them.
  std::string send_ahead(std::string_view text);

  // Reads the answer of `tag`, sent with send_ahead, within the bounds of one answer: answers of
  // commands sent before it are passed over, its untagged responses go to `sink`. None for OK,
  // else the ImapFailure that command() would throw for its NO or BAD.
  std::optional<ImapFailure> await_answer(const std::string& tag, const UntaggedSink& sink);

  // AUTHENTICATE XOAUTH2: answers each continuation request with `initial_response` (base64).
  // A server asking for more than `max_continuations` continuations fails the sign-in.
  void authenticate_xoauth2(std::string_view initial_response, int max_continuations);

  // From here on the server's words in this client's failures have the account's secrets masked.
  void mask_secrets(SecretMask mask) { mask_ = std::move(mask); }

  // Reads the greeting line through the client's buffer (before STARTTLS), by the response
  // deadline: its first kLongestGreeting bytes, the rest of a longer line passed over.
  std::string read_greeting();

 private:
  std::string send(std::string_view text);
  // Collects untagged lines until the line tagged `tag`; continuation requests go to `on_continue`.
  template <typename OnContinue>
  Completion collect(const std::string& tag, const UntaggedSink& sink, OnContinue on_continue);
  // The completion of the first command due (its untagged responses to `sink`); a completion of a
  // later one that comes first is kept for it.
  Completion answer_of_first_due(const UntaggedSink& sink);
  void pass_over_due();

  ByteStream* stream_;
  ResponseReader reader_;
  std::chrono::milliseconds response_deadline_;
  unsigned tag_counter_ = 0;
  std::deque<std::string> due_;               // tags sent ahead whose answers are not read yet
  std::map<std::string, Completion> early_;  // completions that came before their turn
  SecretMask mask_;
};

// The failure a NO or BAD completion makes: "No Response: {text}" / "Bad Response: {text}", the
// text with the secrets of `mask` masked; none for OK.
std::optional<ImapFailure> refusal_of(const Completion& completion, const SecretMask& mask);

// Throws the completion's refusal_of, if any.
void require_ok(const Completion& completion, const SecretMask& mask);

// An IMAP quoted string: the value in double quotes, backslashes and double quotes escaped.
// A CR or LF throws ImapFailure (InvalidInput) "Invalid character in input: '\r'".
std::string quote_imap_string(std::string_view value);

}  // namespace korvanta
