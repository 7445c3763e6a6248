/*
 * Reads the JSON replies of token and user endpoints and works out when a token expires. The read
 * functions share one path: read_members walks the object and hands known members to a lambda,
 * MemberSet tracks which ones came, and a JsonReadError becomes a Failure at the function's edge.
 * parse_token_reply instead builds an error text, parsing the body separately for the server's own
 * code.
 */
#include "accounts/token_reply.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <limits>

#include "common/json.hpp"
#include "common/json_reader.hpp"

namespace korvanta {
namespace {

std::optional<std::string> optional_text(JsonReader& reader) {
  if (reader.take_null()) return std::nullopt;
  return reader.read_string();
}

// Reads one object: each member named in `known` through `read` (a member named twice fails),
// every other member skipped.
template <class Read>
void read_members(JsonReader& reader, MemberSet& seen, std::initializer_list<std::string_view> known, Read read) {
  reader.begin_object();
  for (std::string key; reader.next_key(key);) {
    // Skipped members never reach the MemberSet, so an unknown name may repeat without failing the
    // reply.
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      reader.skip_value();
      continue;
    }
    // Noted before the value is read, so a repeated name fails instead of overwriting the first
    // value. After this, `read` must consume exactly one value for next_key to go on from the
    // right place.
    seen.seen(reader, key);
    read(key);
  }
}

// The server's OAuth error code when it is short and plain.
std::optional<std::string> plain_error_code(std::string_view body) {
  // The last argument turns exceptions off: a body that is not JSON gives a discarded value.
  Json value = Json::parse(body, nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  auto it = value.find("error");
  if (it == value.end() || !it->is_string()) return std::nullopt;
  const auto& code = it->get_ref<const std::string&>();
  if (code.size() > 64) return std::nullopt;
  for (char c : code) {
    // Spelled out as ASCII ranges, so the locale plays no part. "invalid_grant" passes; a text
    // with a colon, quote or line break is dropped whole.
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
    if (!plain) return std::nullopt;
  }
  return code;
}

}  // namespace

Expected<TokenResponse> read_token_response(std::string_view body) {
  try {
    JsonReader reader(body);
    MemberSet seen;
    TokenResponse reply;
    read_members(reader, seen, {"access_token", "refresh_token", "expires_in"}, [&](const std::string& key) {
      if (key == "access_token")
        reply.access_token = reader.read_string();
      else if (key == "refresh_token")
        reply.refresh_token = optional_text(reader);
      else if (!reader.take_null())
        reply.expires_in = reader.read_i64();
    });
    seen.require(reader, "access_token");
    // Comes after the object is read, to reject anything that follows it.
    reader.finish();
    return reply;
  } catch (const JsonReadError& e) {
    return Failure(FailureKind::Other, e.what());
  }
}

std::string parse_token_reply(std::string_view refusal, std::string_view body) {
  if (auto code = plain_error_code(body))
    return fmt::format("{}: {} (the server answered: {})", "Token parse error", refusal, *code);
  return fmt::format("{}: {}", "Token parse error", refusal);
}

std::int64_t unix_time_now() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t token_expiry(const std::optional<std::int64_t>& expires_in) {
  std::int64_t sum = 0;
  // With the clock at 1700000000 and no `expires_in`, the result is 1700003600. A sum outside 64
  // bits is clamped towards the sign of `expires_in`; a missing value counts as 0 there and so
  // clamps upwards.
  if (__builtin_add_overflow(unix_time_now(), expires_in.value_or(3600), &sum))
    return expires_in.value_or(0) < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  return sum;
}

Expected<std::string> read_google_email(std::string_view body) {
  try {
    JsonReader reader(body);
    MemberSet seen;
    std::string email;
    read_members(reader, seen, {"email"}, [&](const std::string&) { email = reader.read_string(); });
    seen.require(reader, "email");
    reader.finish();
    return email;
  } catch (const JsonReadError& e) {
    return Failure(FailureKind::Other, e.what());
  }
}

Expected<MsUserInfo> read_ms_user_info(std::string_view body) {
  try {
    JsonReader reader(body);
    MemberSet seen;
    MsUserInfo info;
    read_members(reader, seen, {"mail", "userPrincipalName"}, [&](const std::string& key) {
      (key == "mail" ? info.mail : info.user_principal_name) = optional_text(reader);
    });
    // Neither member is required: "{}" reads well and leaves both fields empty, so the caller must
    // handle that.
    reader.finish();
    return info;
  } catch (const JsonReadError& e) {
    return Failure(FailureKind::Other, e.what());
  }
}

}  // namespace korvanta
