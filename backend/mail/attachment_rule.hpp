#pragma once
// The attachment test on a message's BODYSTRUCTURE and the parameter lists it reads.
#include <optional>
#include <string>
#include <string_view>

#include "mail/response_items.hpp"

namespace korvanta {

// The first parameter of a parameter list whose name, lower-cased and cut at its first "*",
// equals `name`; its value unchanged.
std::optional<std::string> find_param(const BodyNode* params, std::string_view name);

// Whether a BODYSTRUCTURE (or BODY) node has a real attachment: a part marked as attachment,
// a named file or an attached message, but no signature, no encryption wrapper and no small
// image that belongs to an HTML text (`related` is on inside multipart/related).
bool has_attachment(const BodyNode& node, bool related = false);

}  // namespace korvanta
