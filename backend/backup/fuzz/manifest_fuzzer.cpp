// libFuzzer target: a manifest's text read whole and read as a stream of its entries through a
// small window, a few bytes at a time. Both give the same manifest or the same refusal, but for
// a string longer than the window's bound, which only the stream refuses (as TooLarge). A text
// read whole gives the same head and counts to the readings that keep only those.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backup/manifest.hpp"

namespace {

using korvanta::JsonReadError;
using korvanta::JsonReader;
using namespace korvanta::backup;

// What reading gave: the entries in their order with their folders, or the refusal.
struct Outcome {
  std::string text;
  JsonReadError::Kind kind = JsonReadError::Kind::Malformed;
  bool refused = false;
};

Outcome read_with(JsonReader& reader) {
  Outcome out;
  try {
    ExportManifest m = read_manifest_stream(
        reader, ManifestPart::Entries,
        [&](std::size_t folder, ManifestEntry e) {
          out.text += std::to_string(folder) + ":" + std::to_string(e.uid) + ":" + std::to_string(e.size_bytes) + ":" +
                      e.sha256.hex() + (e.mbox ? ":" + std::to_string(e.mbox.quotes().size()) : "") + "\n";
        },
        4096);
    for (const FolderManifest& f : m.folders) out.text += f.name + "=" + std::to_string(f.message_count) + "\n";
    out.text += m.format + m.created + m.manifest_hash + std::to_string(m.total_messages);
  } catch (const JsonReadError& e) {
    out = Outcome{e.what(), e.kind(), true};
  }
  return out;
}

// The head and the folders' counts of the text, read by the readings that keep only those.
std::string head_and_counts(const std::string& text) {
  JsonReader head_reader(text), counts_reader(text);
  ExportManifest head = read_manifest_stream(head_reader, ManifestPart::Head);
  ExportManifest counts = read_manifest_stream(counts_reader, ManifestPart::Counts);
  std::string out =
      head.format + "|" + head.source_email + "|" + head.source_host + "|" + head.created + "|" + counts.created;
  for (const FolderManifest& f : counts.folders) out += "|" + f.name + "=" + std::to_string(f.message_count);
  return out;
}

std::string head_and_counts(const ExportManifest& m) {
  std::string out = m.format + "|" + m.source_email + "|" + m.source_host + "|" + m.created + "|" + m.created;
  for (const FolderManifest& f : m.folders) out += "|" + f.name + "=" + std::to_string(f.message_count);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  JsonReader whole(text);
  Outcome expected = read_with(whole);
  std::size_t at = 0;
  JsonReader stream([&](char* into, std::size_t room) {
    std::size_t n = std::min({room, text.size() - at, std::size_t{7}});
    text.copy(into, n, at);
    at += n;
    return n;
  }, 32);
  Outcome got = read_with(stream);
  if (got.refused && got.kind == JsonReadError::Kind::TooLarge) return 0;
  if (got.refused != expected.refused || got.text != expected.text) std::abort();
  if (expected.refused) return 0;
  JsonReader again(text);
  if (head_and_counts(text) != head_and_counts(read_manifest_stream(again, ManifestPart::Entries))) std::abort();
  return 0;
}
