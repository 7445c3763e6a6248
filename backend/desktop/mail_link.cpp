#include "desktop/mail_link.hpp"

#include <algorithm>
#include <vector>

#include "common/ascii.hpp"
#include "common/percent_escapes.hpp"
#include "config/shell_open_rule.hpp"

namespace korvanta {
namespace {

// Characters written as they are in the rebuilt link besides the unreserved ones.
constexpr std::string_view kPlain = "@,";
// The longest field name that starts a field inside decoded text.
constexpr std::size_t kLongestName = 64;

struct Field {
  std::string key;  // decoded, as written
  std::string value;
};

bool is_kept_name(std::string_view key) {
  for (std::string_view kept : {"subject", "body", "cc", "bcc"})
    if (ascii_eq_ignore_case(key, kept)) return true;
  return false;
}

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

// When the "?" or "&" at `at` starts a field (a name and "=" right after it): the field's name and
// where its value begins.
std::optional<std::pair<std::string_view, std::size_t>> field_start(std::string_view text, std::size_t at) {
  std::size_t name = at + 1, i = name;
  while (i < text.size() && i - name < kLongestName && is_name_character(text[i])) ++i;
  if (i == name || i >= text.size() || text[i] != '=') return std::nullopt;
  return std::make_pair(text.substr(name, i - name), i + 1);
}

// The decoded text up to the first field that starts inside it; the kept fields after it go to `fields`.
std::string split_fields(std::string_view text, std::vector<Field>& fields) {
  std::string head;
  std::string* into = &head;  // the head, the value of the last kept field, or null while one is dropped
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto start = text[i] == '?' || text[i] == '&' ? field_start(text, i) : std::nullopt;
    if (start) {
      into = is_kept_name(start->first) ? &fields.emplace_back(Field{std::string(start->first), ""}).value : nullptr;
      i = start->second - 1;
    } else if (into) {
      *into += text[i];
    }
  }
  return head;
}

// The kept fields of the query, in their order; a field that does not decode is dropped.
void read_query(std::string_view query, std::vector<Field>& fields) {
  std::size_t start = 0;
  while (start <= query.size()) {
    auto end = std::min(query.find('&', start), query.size());
    std::string_view piece = query.substr(start, end - start);
    start = end + 1;
    if (!is_kept_mailto_field(piece)) continue;
    auto equals = piece.find('=');
    auto key = percent_decoded(piece.substr(0, equals));
    auto value = percent_decoded(equals == std::string_view::npos ? "" : piece.substr(equals + 1));
    if (!key || !value) continue;
    std::size_t at = fields.size();
    fields.push_back(Field{*key, ""});
    std::string head = split_fields(*value, fields);
    fields[at].value = std::move(head);
  }
}

}  // namespace

bool is_kept_mailto_field(std::string_view piece) {
  auto key = percent_decoded(piece.substr(0, piece.find('=')));
  return key && is_kept_name(*key);
}

std::optional<std::string> mail_link_target(std::string_view uri) {
  std::string_view rest = uri.substr(uri.find(':') + 1);
  rest = rest.substr(0, rest.find('#'));
  auto question = rest.find('?');
  auto recipients = percent_decoded(rest.substr(0, question));
  if (!recipients) return std::nullopt;
  std::vector<Field> fields;
  std::string target = "mailto:" + percent_encoded(split_fields(*recipients, fields), kPlain);
  if (question != std::string_view::npos) read_query(rest.substr(question + 1), fields);
  char separator = '?';
  for (const auto& field : fields) {
    target += separator;
    target += percent_encoded(field.key, kPlain) + "=" + percent_encoded(field.value, kPlain);
    separator = '&';
  }
  if (target.size() > kShellAddressLimit) return std::nullopt;
  return target;
}

}  // namespace korvanta
