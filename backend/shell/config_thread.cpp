/*
 * Runs work on a pthread with a set stack size and blocks until it ends; an exception inside ends
 * the process instead of reaching the caller.
 */
#include "shell/config_thread.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace korvanta {
namespace {

[[noreturn]] void configuration_failed(const char* detail) {
  std::fprintf(stderr, "The generated configuration failed while it was being created: %s\n", detail);
  // Flushes the open output streams first, since _Exit runs no atexit handlers or static
  // destructors.
  std::fflush(nullptr);
  std::_Exit(101);
}

void* run_work(void* arg) {
  try {
    (*static_cast<const std::function<void()>*>(arg))();
  } catch (const std::exception& e) {
    configuration_failed(e.what());
  } catch (...) {
    configuration_failed("unknown error");
  }
  return nullptr;
}

}  // namespace

void run_on_configuration_thread(const std::function<void()>& work) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) throw std::runtime_error("unable to create thread with 8MiB stack");
  pthread_t thread;
  int rc = pthread_attr_setstacksize(&attr, kConfigurationStackBytes);
  // Passing the address suffices: the join below keeps the caller's work alive until the thread
  // ends.
  if (rc == 0) rc = pthread_create(&thread, &attr, run_work, const_cast<std::function<void()>*>(&work));
  pthread_attr_destroy(&attr);
  if (rc != 0) throw std::runtime_error("unable to create thread with 8MiB stack");
  pthread_join(thread, nullptr);
}

}  // namespace korvanta
