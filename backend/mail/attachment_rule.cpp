// The exact attachment test on a message's BODYSTRUCTURE.
#include "mail/attachment_rule.hpp"

#include <array>

#include "common/ascii.hpp"

namespace korvanta {

namespace {

// Signature and encryption parts never count as attachments.
constexpr std::array<std::string_view, 4> kNeverAttachments = {
    "application/pkcs7-signature", "application/x-pkcs7-signature", "application/pgp-signature",
    "application/pgp-encrypted"};

// From this size on an embedded image counts as an attachment.
constexpr std::uint64_t kLargeImageBytes = 100000;

// A missing item or one without text becomes "", which equals none of the names compared here.
std::string lower_text(const BodyNode* node) {
  if (!node) return {};
  return ascii_lowercase(node_text(*node).value_or(""));
}

const BodyNode* item(const BodyNode& node, std::size_t i) { return i < node.items.size() ? &node.items[i] : nullptr; }

// A multipart lists its parts first and then its subtype, so the first item that is not a list
// ends the parts. In ((html) (image) "RELATED") children becomes 2 and item 2 is the subtype. Once
// on, the related state holds for all parts nested below.
bool multipart_has_attachment(const BodyNode& node, bool related) {
  std::size_t children = 0;
  while (children < node.items.size() && node.items[children].is_list()) ++children;
  bool child_related = related || lower_text(item(node, children)) == "related";
  for (std::size_t i = 0; i < children; ++i)
    if (has_attachment(node.items[i], child_related)) return true;
  return false;
}

bool single_part_has_attachment(const BodyNode& node, bool related) {
  std::string type = lower_text(item(node, 0));
  std::string subtype = lower_text(item(node, 1));
  std::string mime = type + "/" + subtype;
  // Tested before the disposition, so a signature stays uncounted even when it is marked as an
  // attachment and has a file name.
  for (std::string_view never : kNeverAttachments)
    if (mime == never) return false;
  bool message = mime == "message/rfc822" || mime == "message/global";
  const BodyNode* content_id = item(node, 3);
  bool embedded = related || (content_id && node_text(*content_id).has_value()) ||
                  (content_id && content_id->is_list());
  const BodyNode* size = item(node, 6);
  // IMAP gives the size in the transfer encoding, so 100000 bytes of base64 are roughly 73 KB of
  // image. A missing size counts as 0, hence small.
  bool large = size && node_number(*size).value_or(0) >= kLargeImageBytes;

  // The disposition's place depends on the type: text has a line count before it (9), an attached
  // message has envelope, body and line count (11), other parts have neither (8).
  const BodyNode* disposition = item(node, message ? 11 : type == "text" ? 9 : 8);
  const BodyNode* disposition_params = nullptr;
  if (disposition && disposition->is_list() && !disposition->items.empty()) {
    if (disposition->items.size() >= 2) disposition_params = &disposition->items[1];
    if (auto kind = node_text(disposition->items[0])) {
      std::string k = ascii_lowercase(*kind);
      if (k == "attachment") return true;
      embedded = k == "inline";  // any other disposition type clears the embedded state
    }
  }
  if (message && !embedded) return true;
  bool named = find_param(disposition_params, "filename").has_value() ||
               find_param(item(node, 2), "name").has_value();
  if (!named) return false;
  if (!embedded) return true;
  // A named embedded part is weighed by size just when it is an image: a 20 KB logo does not
  // count, an inline PDF with a name does.
  return type == "image" ? large : true;
}

}  // namespace

std::optional<std::string> find_param(const BodyNode* params, std::string_view name) {
  if (!params || !params->is_list()) return std::nullopt;
  // Names and values alternate, so the loop steps by two and passes over a last name without a
  // value.
  for (std::size_t i = 0; i + 1 < params->items.size(); i += 2) {
    auto key = node_text(params->items[i]);
    if (!key) continue;
    std::string k = ascii_lowercase(*key);
    // Cuts the RFC 2231 forms, so "filename*" and "filename*0" both match "filename". The caller
    // passes the name in lower case.
    k = k.substr(0, k.find('*'));
    if (k != name) continue;
    if (auto value = node_text(params->items[i + 1])) return value;
  }
  return std::nullopt;
}

// A first item that is itself a list marks a multipart. The two helpers and this function recurse
// through multiparts; the body inside an attached message is not searched.
bool has_attachment(const BodyNode& node, bool related) {
  if (!node.is_list()) return false;
  if (!node.items.empty() && node.items[0].is_list()) return multipart_has_attachment(node, related);
  return single_part_has_attachment(node, related);
}

}  // namespace korvanta
