// The answer stream read as WebKit reads a page-scheme answer: 8 KiB asynchronous reads, each
// started from the callback of the one before, until a read gives 0 bytes.
#include "desktop/answer_stream.hpp"

#include <gtest/gtest.h>

#include <string>

namespace korvanta {
namespace {

constexpr gsize kPiece = 8192;

struct Reader {
  GInputStream* stream;
  GCancellable* cancellable = nullptr;
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  char piece[kPiece];
  std::string got;
  int depth = 0;
  int deepest = 0;
  int turns = 0;  // reads that completed after their call had returned
  bool in_call = false;
  bool done = false;
  GError* error = nullptr;

  ~Reader() { g_main_loop_unref(loop); }

  void next() {
    in_call = true;
    depth++;
    g_input_stream_read_async(stream, piece, kPiece, G_PRIORITY_DEFAULT, cancellable, on_read, this);
    depth--;
    in_call = false;
  }

  static void on_read(GObject* source, GAsyncResult* result, gpointer data) {
    auto* self = static_cast<Reader*>(data);
    if (!self->in_call) self->turns++;
    self->deepest = std::max(self->deepest, self->depth);
    gssize n = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &self->error);
    if (n <= 0) {
      g_object_unref(self->stream);  // as WebKit drops the answer once it is read
      self->done = true;
      g_main_loop_quit(self->loop);
      return;
    }
    self->got.append(self->piece, static_cast<std::size_t>(n));
    self->next();
  }

  void run() {
    next();
    if (!done) g_main_loop_run(loop);
  }
};

std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; i++) bytes[i] = static_cast<char>((i * 131 + i / 7919) & 0xff);
  return bytes;
}

TEST(AnswerStream, GivesEveryByteWithOneTurnOfTheLoopPerRunOfPieces) {
  for (std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{kPiece}, std::size_t{3 * 1024 * 1024 + 5}}) {
    std::string body = pattern(size);
    Reader reader{answer_stream_new(body)};
    reader.run();
    EXPECT_EQ(reader.error, nullptr);
    EXPECT_EQ(reader.got, body) << size;
    int reads = static_cast<int>((size + kPiece - 1) / kPiece) + 1;  // the last one gives 0 bytes
    EXPECT_EQ(reader.turns, (reads - 1) / kPiecesPerTurn) << size;
    EXPECT_LE(reader.deepest, kPiecesPerTurn) << size;
  }
}

TEST(AnswerStream, ACancelledReadFailsAsCancelled) {
  GCancellable* cancellable = g_cancellable_new();
  Reader reader{answer_stream_new(pattern(100 * 1024)), cancellable};
  g_cancellable_cancel(cancellable);
  reader.run();
  ASSERT_NE(reader.error, nullptr);
  EXPECT_TRUE(g_error_matches(reader.error, G_IO_ERROR, G_IO_ERROR_CANCELLED));
  EXPECT_EQ(reader.got, "");
  g_error_free(reader.error);
  g_object_unref(cancellable);
}

}  // namespace
}  // namespace korvanta
