#include "archives/formats/vault_header_reader.hpp"

#include <array>

#include "common/json_reader.hpp"

namespace korvanta {
namespace {

constexpr std::array<const char*, 11> kMembers = {"version",      "algorithm",   "kdf",          "kdf_m_cost",
                                                  "kdf_t_cost",   "kdf_p_cost",  "content_type", "created",
                                                  "app_version",  "source_email", "folders"};

std::uint16_t read_u16(JsonReader& reader) {
  std::uint64_t value = reader.read_u64();
  if (value > 65535) reader.fail("invalid value: integer `" + std::to_string(value) + "`, expected u16");
  return static_cast<std::uint16_t>(value);
}

std::vector<std::string> read_string_list(JsonReader& reader) {
  std::vector<std::string> list;
  reader.begin_array();
  while (reader.next_element()) list.push_back(reader.read_string());
  return list;
}

// Reads the value of member `index` (in declaration order) into the record.
void read_member(JsonReader& reader, std::size_t index, VaultHeader& h) {
  switch (index) {
    case 0: h.version = read_u16(reader); break;
    case 1: h.algorithm = reader.read_string(); break;
    case 2: h.kdf = reader.read_string(); break;
    case 3: h.kdf_m_cost = reader.read_u32(); break;
    case 4: h.kdf_t_cost = reader.read_u32(); break;
    case 5: h.kdf_p_cost = reader.read_u32(); break;
    case 6: h.content_type = reader.read_string(); break;
    case 7: h.created = reader.read_string(); break;
    case 8: h.app_version = reader.read_string(); break;
    case 9: h.source_email = reader.read_string(); break;
    default: h.folders = read_string_list(reader); break;
  }
}

void read_object_form(JsonReader& reader, VaultHeader& header) {
  MemberSet seen;
  std::string key;
  reader.begin_object();
  while (reader.next_key(key)) {
    std::size_t index = 0;
    while (index < kMembers.size() && key != kMembers[index]) ++index;
    if (index == kMembers.size()) {
      reader.skip_value();
      continue;
    }
    seen.seen(reader, key);
    read_member(reader, index, header);
  }
  for (const char* name : kMembers) seen.require(reader, name);
}

void read_array_form(JsonReader& reader, VaultHeader& header) {
  reader.begin_array();
  for (std::size_t index = 0; index < kMembers.size(); ++index) {
    if (!reader.next_element())
      reader.fail("invalid length " + std::to_string(index) + ", expected struct VaultHeader with 11 elements");
    read_member(reader, index, header);
  }
  if (reader.next_element()) reader.fail("trailing characters");
}

}  // namespace

Expected<VaultHeader> read_vault_header(std::string_view bytes) {
  try {
    JsonReader reader(bytes);
    VaultHeader header;
    if (reader.at_object())
      read_object_form(reader, header);
    else if (reader.at_array())
      read_array_form(reader, header);
    else
      reader.fail_type("struct VaultHeader");
    reader.finish();
    return header;
  } catch (const JsonReadError& e) {
    return Failure(FailureKind::Other, e.what());
  }
}

Expected<VaultHeader> map_header_error(Expected<VaultHeader> header) {
  if (header) return header;
  return Failure(FailureKind::Other, "Parse header: " + header.error());
}

Json vault_header_json(const VaultHeader& h) {
  return Json{{"version", h.version},           {"algorithm", h.algorithm},   {"kdf", h.kdf},
              {"kdf_m_cost", h.kdf_m_cost},     {"kdf_t_cost", h.kdf_t_cost}, {"kdf_p_cost", h.kdf_p_cost},
              {"content_type", h.content_type}, {"created", h.created},       {"app_version", h.app_version},
              {"source_email", h.source_email}, {"folders", h.folders}};
}

}  // namespace korvanta
