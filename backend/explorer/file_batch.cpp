#include "explorer/file_batch.hpp"

#include "common/failure_text.hpp"
#include "common/little_endian.hpp"
#include "common/record_reader.hpp"
#include "explorer/ranged_read.hpp"

namespace korvanta {

Expected<std::vector<FileAsk>> read_file_asks(const Json& files) {
  if (!files.is_array()) invalid_type(files, "a sequence");
  if (files.size() > kMaxBatchFiles) return Failure(FailureKind::TooManyFiles);
  std::vector<FileAsk> asks(files.size());
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    FileAsk& ask = asks[i];
    read_record(files[i], "FileAsk",
                {{"path", [&](const Json& v) { ask.path = read_path(v); }},
                 {"len", [&](const Json& v) { ask.length = read_u32(v); }}},
                {"path", "len"});
    total += ask.length;
  }
  if (total > kMaxBatchLength) return Failure(FailureKind::TooLarge);
  return asks;
}

std::vector<FileBytes> read_files_task(const PathList& written_folders, const PathList& explorer_roots,
                                       const std::vector<FileAsk>& asks) {
  PathList roots = allowed_roots(written_folders, explorer_roots);
  std::vector<FileBytes> files;
  files.reserve(asks.size());
  for (const FileAsk& ask : asks) {
    auto resolved = validate_explorer_path(ask.path, roots);
    if (!resolved)
      files.emplace_back(resolved.failure());
    else if (ask.length > kMaxBatchFileLength)
      files.emplace_back(Failure(FailureKind::TooLarge));
    else
      files.push_back(read_resolved_range(*resolved, 0, ask.length));
  }
  return files;
}

std::vector<std::uint8_t> files_answer(const std::vector<FileBytes>& files) {
  Json header = Json::array();
  std::size_t bytes = 0;
  for (const FileBytes& file : files) {
    if (file) {
      header.push_back(file->size());
      bytes += file->size();
    } else {
      header.push_back(failure_text(file.failure()));
    }
  }
  std::string head;
  std::string text = header.dump();
  append_little_endian(head, text.size(), 4);
  head += text;
  std::vector<std::uint8_t> answer;
  answer.reserve(head.size() + bytes);
  answer.insert(answer.end(), head.begin(), head.end());
  for (const FileBytes& file : files)
    if (file) answer.insert(answer.end(), file->begin(), file->end());
  return answer;
}

}  // namespace korvanta
