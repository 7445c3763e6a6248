/*
 * Builds one comparable text from a message's date, sender and subject, and hashes it. Each value
 * is first brought to a common form, so copies that differ only in spacing, in the sender's letter
 * case or in how the same instant is written get the same digest.
 */
#include "mail/message_identity.hpp"

#include "common/ascii.hpp"
#include "common/sha256.hpp"
#include "common/utf8.hpp"
#include "mail/encoded_words.hpp"
#include "mail/mail_date.hpp"

namespace korvanta {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string blanks_made_one(std::string_view text) {
  // Leading blanks are dropped because out is still empty, and at most one space can end up last,
  // so a single pop_back is enough: " a \r\n b " gives "a b".
  std::string out;
  for (char c : text) {
    if (!is_blank(c)) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string identity_text(std::string_view date, std::string_view sender, std::string_view subject) {
  auto seconds = mail_date_seconds(date);
  // The "text " prefix keeps an unreadable date such as "123" from matching a date whose instant
  // is 123 seconds.
  std::string when = seconds ? std::to_string(*seconds) : "text " + blanks_made_one(utf8_lossy(date));
  return when + "\n" + ascii_lowercase(utf8_lossy(sender)) + "\n" +
         blanks_made_one(decode_encoded_words(utf8_lossy(subject)));
}

std::string digest_identity(std::string_view date, std::string_view sender, std::string_view subject) {
  return "digest " + sha256_hex(identity_text(date, sender, subject));
}

}  // namespace korvanta
