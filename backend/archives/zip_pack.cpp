#include "archives/zip_pack.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "common/disk_space.hpp"
#include "common/tasks.hpp"

namespace korvanta {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kPiece = 1 << 20;    // input bytes deflated as one piece
constexpr std::size_t kDictionary = 32768;   // the window a later piece starts from
constexpr std::size_t kReadChunk = 65536;

std::string system_text(int error) { return std::error_code(error, std::generic_category()).message(); }

struct Piece {
  std::size_t file = 0;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;  // the last piece of a file ends at the size the file had when listed
  bool first = true;
  bool last = true;
};

// A file's descriptor, opened by the first of its pieces to need it and shared by all of them, so
// that every piece of an entry reads the same file.
struct EntryFile {
  std::once_flag opened;
  OwnedFd fd;
  std::error_code error;
};

struct Deflated {
  bool ready = false;
  std::string bytes;
  std::uint32_t crc = 0;
  std::uint64_t read = 0;
  std::optional<Failure> failure;
};

// The pieces of every file by its size now; an unreadable file gets one piece, which then fails.
std::vector<Piece> plan_pieces(const ArchiveFiles& files) {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < files.size(); ++i) {
    struct stat st {};
    std::uint64_t size = listed_file_status(files[i], st) ? 0 : static_cast<std::uint64_t>(st.st_size);
    std::uint64_t count = std::max<std::uint64_t>(1, (size + kPiece - 1) / kPiece);
    for (std::uint64_t k = 0; k < count; ++k)
      pieces.push_back({i, k * kPiece, std::min(kPiece, size - k * kPiece), k == 0, k + 1 == count});
  }
  return pieces;
}

class Deflater {
 public:
  Deflater() {
    stream_ = {};
    ok_ = deflateInit2(&stream_, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~Deflater() { deflateEnd(&stream_); }
  bool ok() const { return ok_; }
  bool set_dictionary(std::string_view bytes) {
    return deflateSetDictionary(&stream_, reinterpret_cast<const Bytef*>(bytes.data()),
                                static_cast<uInt>(bytes.size())) == Z_OK;
  }
  // Deflates the input; `flush` Z_FINISH ends the stream, Z_SYNC_FLUSH ends on a byte boundary.
  bool add(std::string_view input, int flush, std::string& out) {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream_.avail_in = static_cast<uInt>(input.size());
    do {
      std::size_t at = out.size();
      std::size_t room = deflateBound(&stream_, stream_.avail_in) + 64;
      out.resize(at + room);
      stream_.next_out = reinterpret_cast<Bytef*>(out.data() + at);
      stream_.avail_out = static_cast<uInt>(room);
      int rc = deflate(&stream_, flush);
      out.resize(out.size() - stream_.avail_out);
      if (rc == Z_STREAM_ERROR) return false;
      if (rc == Z_STREAM_END) return true;
    } while (stream_.avail_out == 0 || stream_.avail_in > 0);
    return true;
  }

 private:
  z_stream stream_;
  bool ok_ = false;
};

ssize_t read_at(int fd, char* out, std::size_t size, std::uint64_t offset) {
  for (;;) {
    ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
    if (n >= 0 || errno != EINTR) return n;
  }
}

// At the end of what a piece read: a file that ended before the piece's end became shorter, and
// nothing may follow the last piece of a file.
std::optional<Failure> piece_end_failure(int fd, const ArchiveFile& file, const Piece& piece, std::uint64_t read) {
  if (read < piece.length)
    return Failure(FailureKind::Other, "Add " + std::string(file.entry_name) + ": the file became shorter while it was copied");
  if (!piece.last) return std::nullopt;
  char extra;
  ssize_t n = read_at(fd, &extra, 1, piece.offset + read);
  if (n < 0) return Failure(FailureKind::Other, "ZIP write: " + system_text(errno));
  if (n > 0) return Failure(FailureKind::Other, "Add " + std::string(file.entry_name) + ": the file grew while it was copied");
  return std::nullopt;
}

// Reads exactly the piece's bytes and deflates them; the last piece of a file also makes sure that
// nothing follows them.
void deflate_piece(const ArchiveFile& file, const Piece& piece, EntryFile& entry, Deflated& out) {
  std::call_once(entry.opened, [&] { entry.error = open_listed_file(file, entry.fd); });
  if (entry.error) {
    out.failure = Failure(FailureKind::Other, "Read file: " + std::string(file.entry_name) + ": " + entry.error.message());
    return;
  }
  const int fd = entry.fd.get();
  Deflater deflater;
  std::string chunk(kReadChunk, '\0');
  bool ok = deflater.ok();
  if (ok && !piece.first) {
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kDictionary, piece.offset));
    ssize_t n = read_at(fd, chunk.data(), want, piece.offset - want);
    ok = n >= 0 && deflater.set_dictionary(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
  }
  std::uint32_t crc = crc32(0, nullptr, 0);
  while (ok) {
    std::uint64_t left = piece.length - out.read;
    ssize_t n = left == 0 ? 0 : read_at(fd, chunk.data(), std::min<std::uint64_t>(kReadChunk, left), piece.offset + out.read);
    if (n < 0) {
      out.failure = Failure(FailureKind::Other, "ZIP write: " + system_text(errno));
      break;
    }
    if (n == 0) {
      out.failure = piece_end_failure(fd, file, piece, out.read);
      if (!out.failure) ok = deflater.add({}, piece.last ? Z_FINISH : Z_SYNC_FLUSH, out.bytes);
      break;
    }
    std::string_view data(chunk.data(), static_cast<std::size_t>(n));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    out.read += data.size();
    ok = deflater.add(data, Z_NO_FLUSH, out.bytes);
  }
  out.crc = crc;
  if (!ok && !out.failure) out.failure = Failure(FailureKind::Other, "ZIP write: deflate failed");
}

// The pipeline of one run: pieces deflated on the pool, taken in order by the writer. The pieces
// under way have their places in a ring of `ahead_`, so that what a run holds does not grow with
// the pieces written.
class PackRun {
 public:
  PackRun(const ArchiveFiles& files, unsigned threads)
      : files_(files), pieces_(plan_pieces(files)), ahead_(zip_pieces_ahead()), done_(ahead_), pool_(threads) {}
  ~PackRun() { pool_.wait(); }

  // The next piece in order, once it is deflated; more are started meanwhile.
  Deflated& take(std::size_t index) {
    while (submitted_ < pieces_.size() && submitted_ < index + ahead_) submit(submitted_++);
    std::unique_lock lock(mutex_);
    Deflated& place = done_[index % ahead_];
    ready_.wait(lock, [&] { return place.ready; });
    return place;
  }
  const std::vector<Piece>& pieces() const { return pieces_; }

 private:
  void submit(std::size_t index) {
    const Piece& piece = pieces_[index];
    if (piece.first) entry_ = std::make_shared<EntryFile>();
    {
      // The place's last piece was taken and written before this one is submitted.
      std::lock_guard lock(mutex_);
      done_[index % ahead_] = Deflated();
    }
    pool_.submit([this, index, entry = entry_] {
      Deflated result;
      deflate_piece(files_[pieces_[index].file], pieces_[index], *entry, result);
      result.ready = true;
      std::lock_guard lock(mutex_);
      done_[index % ahead_] = std::move(result);
      ready_.notify_all();
    });
  }

  const ArchiveFiles& files_;
  std::vector<Piece> pieces_;
  std::size_t ahead_;
  std::vector<Deflated> done_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::size_t submitted_ = 0;
  std::shared_ptr<EntryFile> entry_;  // the file of the pieces submitted last
  TaskPool pool_;
};

Failure write_failure(const char* step, const std::error_code& ec, const fs::path& disk_full_folder) {
  if (is_disk_full(ec)) return disk_full_failure(disk_full_folder);
  return Failure(FailureKind::Other, std::string(step) + ": " + ec.message());
}

}  // namespace

std::size_t zip_pieces_ahead() { return std::size_t{4} * disk_work_threads(); }

Expected<void> pack_zip_entries(ZipWriter& writer, const ArchiveFiles& files,
                                const fs::path& disk_full_folder) {
  PackRun run(files, disk_work_threads());
  ZipWriter::Sizes sizes;
  for (std::size_t i = 0; i < run.pieces().size(); ++i) {
    const Piece& piece = run.pieces()[i];
    Deflated& part = run.take(i);
    if (part.failure) return *part.failure;
    if (piece.first) {
      sizes = {};
      ZipWriter::Sizes whole{part.crc, part.bytes.size(), part.read};
      if (auto ec = writer.begin_entry(files[piece.file].entry_name, piece.last ? &whole : nullptr))
        return write_failure("ZIP start file", ec, disk_full_folder);
    }
    sizes.crc = piece.first ? part.crc : crc32_combine(sizes.crc, part.crc, static_cast<z_off_t>(part.read));
    sizes.compressed += part.bytes.size();
    sizes.uncompressed += part.read;
    if (auto ec = writer.write_data(part.bytes)) return write_failure("ZIP write", ec, disk_full_folder);
    std::string().swap(part.bytes);  // its memory goes now: an assignment may keep it
    if (piece.last)
      if (auto ec = writer.end_entry(sizes)) return write_failure("ZIP write", ec, disk_full_folder);
  }
  if (auto ec = writer.finish()) return write_failure("ZIP finish", ec, disk_full_folder);
  return {};
}

}  // namespace korvanta
