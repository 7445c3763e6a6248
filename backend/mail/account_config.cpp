#include "mail/account_config.hpp"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "shell/command.hpp"

namespace korvanta {

std::string_view encryption_text(Encryption encryption) {
  switch (encryption) {
    case Encryption::Tls:
      return "SSL/TLS";
    case Encryption::StartTls:
      return "STARTTLS";
    case Encryption::None:
      return "None";
  }
  return "None";
}

namespace {

std::string quoted_debug(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F)
          out += fmt::format("\\u{{{:x}}}", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string float_text(double v) {
  std::string s = fmt::format("{}", v);
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

}  // namespace

std::string json_value_text(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return fmt::format("boolean `{}`", v.get<bool>());
    case Json::value_t::number_integer:
      return fmt::format("integer `{}`", v.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return fmt::format("integer `{}`", v.get<std::uint64_t>());
    case Json::value_t::number_float:
      return fmt::format("floating point `{}`", float_text(v.get<double>()));
    case Json::value_t::string:
      return "string " + quoted_debug(v.get_ref<const std::string&>());
    case Json::value_t::array:
      return "sequence";
    default:
      return "map";
  }
}

namespace {

[[noreturn]] void invalid_type(const Json& v, std::string_view expected) {
  throw std::invalid_argument(fmt::format("invalid type: {}, expected {}", json_value_text(v), expected));
}

std::string read_string(const Json& v) {
  if (!v.is_string()) invalid_type(v, "a string");
  return v.get<std::string>();
}

// A password or token of the wrong type is named by its type only, so the error text never
// carries the secret.
std::string read_secret(const Json& v) {
  if (!v.is_string()) {
    std::string_view kind = v.is_array() ? "sequence" : v.is_object() ? "map" : v.is_number() ? "number" : v.type_name();
    throw std::invalid_argument(fmt::format("invalid type: {}, expected a string", kind));
  }
  return v.get<std::string>();
}

std::uint16_t read_port(const Json& v) {
  if (v.is_number_unsigned() || v.is_number_integer()) {
    bool in_range = v.is_number_unsigned() ? v.get<std::uint64_t>() <= 65535
                                           : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 65535;
    if (!in_range) throw std::invalid_argument(fmt::format("invalid value: {}, expected u16", json_value_text(v)));
    return static_cast<std::uint16_t>(v.get<std::uint64_t>());
  }
  invalid_type(v, "u16");
}

// Only the three securities the account form offers are accepted: any other text used to mean a
// plain connection, which would send the password in clear.
Encryption read_encryption(const Json& v) {
  std::string text = read_string(v);
  for (Encryption e : {Encryption::Tls, Encryption::StartTls, Encryption::None})
    if (text == encryption_text(e)) return e;
  throw std::invalid_argument(fmt::format(
      "invalid value: {}, expected the encryption \"SSL/TLS\", \"STARTTLS\" or \"None\"", json_value_text(v)));
}

}  // namespace

AccountConfig read_account_config(const Json& value) {
  if (!value.is_object()) invalid_type(value, "struct AccountConfig");
  AccountConfig account;
  std::array<bool, 6> seen{};  // the required fields, in the order of the record
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    if (key == "email") {
      account.email = read_string(v), seen[0] = true;
    } else if (key == "imapHost") {
      account.imap_host = read_string(v), seen[1] = true;
    } else if (key == "imapPort") {
      account.imap_port = read_port(v), seen[2] = true;
    } else if (key == "encryption") {
      account.encryption = read_encryption(v), seen[3] = true;
    } else if (key == "username") {
      account.username = read_string(v), seen[4] = true;
    } else if (key == "password") {
      account.password = read_secret(v), seen[5] = true;
    } else if (key == "authMethod") {
      account.auth_method = read_string(v);
    } else if (key == "oauthAccessToken") {
      if (!v.is_null()) account.oauth_access_token = read_secret(v);
    } else if (key == "skipCertCheck") {
      if (!v.is_boolean()) invalid_type(v, "a boolean");
      account.skip_cert_check = v.get<bool>();
    }
  }
  static constexpr std::array<const char*, 6> kRequired = {"email",    "imapHost", "imapPort",
                                                           "encryption", "username", "password"};
  for (std::size_t i = 0; i < kRequired.size(); ++i)
    if (!seen[i]) throw std::invalid_argument(fmt::format("missing field `{}`", kRequired[i]));
  return account;
}

AccountConfig parse_account_config(const CommandContext& ctx, std::string_view key) {
  const Json& value = ctx.value_arg(key);
  try {
    return read_account_config(value);
  } catch (const std::invalid_argument& e) {
    throw ArgumentError(fmt::format("invalid args `{}` for command `{}`: {}", key, ctx.command_name(), e.what()));
  }
}

}  // namespace korvanta
