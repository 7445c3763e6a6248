/*
 * Reads and writes secrets in the desktop's Secret Service through libsecret's blocking calls.
 * Both methods find an item by the same two attributes, the application identifier and the entry
 * name, so a written secret is found again by its entry name.
 */
#include "accounts/keystore.hpp"

#include <libsecret/secret.h>

#include "common/app_paths.hpp"
#include "common/utf8.hpp"

namespace korvanta {
namespace {

// Matched by attributes alone, so that items stored by other clients under the same attributes
// are found too.
const SecretSchema* schema() {
  // Static, because callers get a pointer that has to stay valid after the return. The entry with
  // a null name ends the attribute list.
  static const SecretSchema kSchema = {
      "com.korvanta.app.Secret",
      SECRET_SCHEMA_DONT_MATCH_NAME,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &kSchema;
}

// Takes over `error` and frees it, after its message has been copied into the text; callers must
// not use it afterwards.
Failure keystore_failure(GError* error) {
  std::string text = std::string("Keystore: ") + (error && error->message ? error->message : "unknown failure");
  if (error) g_error_free(error);
  return Failure(FailureKind::Other, text);
}

}  // namespace

Expected<std::optional<std::string>> SecretServiceKeystore::read(const std::string& entry) {
  GError* error = nullptr;
  SecretValue* value = secret_password_lookup_binary_sync(schema(), nullptr, &error, "service", kAppIdentifier,
                                                          "account", entry.c_str(), nullptr);
  if (error) return keystore_failure(error);
  // No value without an error means that there is no such entry, which is why the error is tested
  // first.
  if (!value) return std::optional<std::string>();
  gsize length = 0;
  const gchar* bytes = secret_value_get(value, &length);
  // Copied by length before the unref below, which may release the bytes.
  std::string secret(bytes, length);
  secret_value_unref(value);
  if (!is_valid_utf8(secret)) return Failure(FailureKind::Other, "Keystore: not valid UTF-8");
  return std::optional<std::string>(std::move(secret));
}

Expected<void> SecretServiceKeystore::write(const std::string& entry, const std::string& secret) {
  GError* error = nullptr;
  std::string label = entry + "." + kAppIdentifier;
  // The attributes are a variable argument list that the last nullptr ends. The outcome is taken
  // from `error`, not from the returned flag.
  secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error,
                             "service", kAppIdentifier, "account", entry.c_str(), nullptr);
  if (error) return keystore_failure(error);
  return {};
}

}  // namespace korvanta
