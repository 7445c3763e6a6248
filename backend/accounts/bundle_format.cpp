/*
 * Turns an ExportBundle into JSON text and back; the two encrypted entries pass through still
 * encrypted, so no password is needed here.
 */
#include "accounts/bundle_format.hpp"

#include "accounts/vault_file.hpp"
#include "common/json_reader.hpp"

namespace korvanta {

std::string write_export_bundle(const ExportBundle& bundle) {
  Json out = Json::object();
  out["version"] = bundle.version;
  out["salt"] = bundle.salt;
  out["profiles"] = encrypted_entry_json(bundle.profiles);
  out["credentials"] = encrypted_entry_json(bundle.credentials);
  return out.dump(2);
}

ExportBundle read_export_bundle(const std::string& text) {
  JsonReader reader(text);
  ExportBundle bundle;
  MemberSet seen;
  reader.begin_object();
  std::string key;
  while (reader.next_key(key)) {
    // Only the four known members are noted for the check after the loop. Other members are
    // skipped by value, so a bundle that carries more of them can still be read.
    if (key == "version" || key == "salt" || key == "profiles" || key == "credentials") seen.seen(reader, key);
    if (key == "version") {
      bundle.version = reader.read_u32();
    } else if (key == "salt") {
      bundle.salt = reader.read_string();
    } else if (key == "profiles" || key == "credentials") {
      (key == "profiles" ? bundle.profiles : bundle.credentials) = read_encrypted_entry(reader);
    } else {
      reader.skip_value();
    }
  }
  // Without this check an absent member would go unnoticed: a missing version, for example, would
  // keep the struct's default of 2.
  for (const char* required : {"version", "salt", "profiles", "credentials"}) seen.require(reader, required);
  reader.finish();
  return bundle;
}

}  // namespace korvanta
