/*
 * Serves a string held in memory as a GInputStream. read_async either runs complete at once or,
 * when too many callbacks are stacked, queues a Deferred that runs complete from an idle source.
 * Both ways leave the outcome in the stream, which goes to the callback as its own GAsyncResult
 * and is asked through read_finish. As last, error and user_data are single slots, a new read may
 * start only after the previous result was collected.
 */
#include "desktop/answer_stream.hpp"

#include <algorithm>
#include <cstring>

namespace korvanta {
namespace {

// The stream is also the result of its own reads: only one read is ever outstanding on a stream,
// and the result only carries that read's count (or its error) to read_finish.
struct AnswerStream {
  GInputStream parent;
  // Allocated in answer_stream_new and freed in finalize; a pointer, because GObject allocates the
  // instance without running C++ constructors.
  std::string* body;
  gsize offset;
  gssize last;
  GError* error;
  gpointer user_data;
  int nested;
};

struct AnswerStreamClass {
  GInputStreamClass parent_class;
};

void answer_stream_result_init(GAsyncResultIface* iface);

G_DEFINE_TYPE_WITH_CODE(AnswerStream, answer_stream, G_TYPE_INPUT_STREAM,
                        G_IMPLEMENT_INTERFACE(G_TYPE_ASYNC_RESULT, answer_stream_result_init))

AnswerStream* self_of(gpointer object) { return reinterpret_cast<AnswerStream*>(object); }

gssize copy_out(AnswerStream* self, void* buffer, gsize count) {
  // The offset never passes the size, so the subtraction cannot wrap; at the end it gives 0, which
  // tells the reader that the stream has ended. A body of 20,000 bytes read in pieces of 8,192
  // yields 8,192, 8,192, 3,616 and then 0.
  gsize n = std::min(count, self->body->size() - self->offset);
  std::memcpy(buffer, self->body->data() + self->offset, n);
  self->offset += n;
  return static_cast<gssize>(n);
}

gssize read_now(GInputStream* stream, void* buffer, gsize count, GCancellable* cancellable, GError** error) {
  if (g_cancellable_set_error_if_cancelled(cancellable, error)) return -1;
  return copy_out(self_of(stream), buffer, count);
}

// Completes one read and calls its callback, which may start the next read from inside it.
void complete(AnswerStream* self, void* buffer, gsize count, GCancellable* cancellable, GAsyncReadyCallback callback,
              gpointer user_data) {
  // An error that nobody collected must go first, since a GError slot has to be empty before it is
  // set.
  g_clear_error(&self->error);
  self->last = read_now(G_INPUT_STREAM(self), buffer, count, cancellable, &self->error);
  self->user_data = user_data;
  g_object_ref(self);  // the callback may drop the last other reference
  self->nested++;
  callback(G_OBJECT(self), G_ASYNC_RESULT(self), user_data);
  self->nested--;
  g_object_unref(self);
}

struct Deferred {
  AnswerStream* self;
  void* buffer;
  gsize count;
  GCancellable* cancellable;
  GAsyncReadyCallback callback;
  gpointer user_data;
};

gboolean run_deferred(gpointer data) {
  auto* read = static_cast<Deferred*>(data);
  complete(read->self, read->buffer, read->count, read->cancellable, read->callback, read->user_data);
  return G_SOURCE_REMOVE;
}

void drop_deferred(gpointer data) {
  auto* read = static_cast<Deferred*>(data);
  if (read->cancellable) g_object_unref(read->cancellable);
  g_object_unref(read->self);
  delete read;
}

void read_async(GInputStream* stream, void* buffer, gsize count, int priority, GCancellable* cancellable,
                GAsyncReadyCallback callback, gpointer user_data) {
  AnswerStream* self = self_of(stream);
  // The 256th stacked read still finds 255 here and runs at once; the next finds 256 and waits for
  // the idle source, so that the stacked callbacks can return and bring the count down.
  if (self->nested < kPiecesPerTurn) {
    complete(self, buffer, count, cancellable, callback, user_data);
    return;
  }
  // The references keep stream and cancellable alive until drop_deferred; the buffer is only
  // borrowed and must stay valid until the callback.
  auto* read = new Deferred{self_of(g_object_ref(self)), buffer, count,
                            cancellable ? G_CANCELLABLE(g_object_ref(cancellable)) : nullptr, callback, user_data};
  g_idle_add_full(priority, run_deferred, read, drop_deferred);
}

gssize read_finish(GInputStream* stream, GAsyncResult*, GError** error) {
  AnswerStream* self = self_of(stream);
  if (self->error) {
    // The error now belongs to the caller; were the slot not emptied, finalize would free it a
    // second time.
    g_propagate_error(error, self->error);
    self->error = nullptr;
    return -1;
  }
  return self->last;
}

gboolean close_now(GInputStream*, GCancellable*, GError**) { return TRUE; }

void answer_stream_finalize(GObject* object) {
  AnswerStream* self = self_of(object);
  delete self->body;
  g_clear_error(&self->error);
  G_OBJECT_CLASS(answer_stream_parent_class)->finalize(object);
}

void answer_stream_class_init(AnswerStreamClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = answer_stream_finalize;
  GInputStreamClass* input = G_INPUT_STREAM_CLASS(klass);
  input->read_fn = read_now;
  input->read_async = read_async;
  input->read_finish = read_finish;
  input->close_fn = close_now;
}

void answer_stream_init(AnswerStream* self) {
  self->body = nullptr;
  self->offset = 0;
  self->last = 0;
  self->error = nullptr;
  self->user_data = nullptr;
  self->nested = 0;
}

gpointer result_user_data(GAsyncResult* result) { return self_of(result)->user_data; }
// Callers of get_source_object own the reference they receive, hence the extra one.
GObject* result_source(GAsyncResult* result) { return G_OBJECT(g_object_ref(result)); }
gboolean result_is_tagged(GAsyncResult*, gpointer) { return FALSE; }

void answer_stream_result_init(GAsyncResultIface* iface) {
  iface->get_user_data = result_user_data;
  iface->get_source_object = result_source;
  iface->is_tagged = result_is_tagged;
}

}  // namespace

GInputStream* answer_stream_new(std::string body) {
  auto* stream = static_cast<AnswerStream*>(g_object_new(answer_stream_get_type(), nullptr));
  stream->body = new std::string(std::move(body));
  return G_INPUT_STREAM(stream);
}

}  // namespace korvanta
