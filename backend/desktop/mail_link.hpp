#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace korvanta {

// A mail link as it goes to the mail program: its recipients and only its "subject", "body", "cc"
// and "bcc" fields, each decoded and written again with escapes of its own, so that no field
// reaches the program in another reading than ours. A field starts at every "?" or "&" that is
// followed right away by a name (ASCII letters, digits, "-", "_", ".") and "=", also one that
// stands decoded in the recipients or in another field's value (`mailto:a@example.com%3Fattach=…`,
// `?body=x?attach=…`): every field of another name, such as one that names files to attach, is
// dropped wherever it stands. The fragment is
// never carried over. None when the recipients do not decode (a broken escape, not UTF-8) or the
// result would be longer than the shell's bound; a field that does not decode is dropped.
// `uri` is the whole address, scheme included.
std::optional<std::string> mail_link_target(std::string_view uri);

// Whether one "key=value" piece of a mail address's query names a field that may be handed on
// (subject, body, cc, bcc; the key's percent escapes decoded, letter case ignored).
bool is_kept_mailto_field(std::string_view piece);

}  // namespace korvanta
