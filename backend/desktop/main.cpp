#include <malloc.h>

#include "desktop/page_drawing.hpp"
#include "desktop/run_app.hpp"

int main(int argc, char** argv) {
  // Read answers of up to 16 MiB come and go many times a second. Kept in the heap for reuse they
  // cost a copy; mapped afresh each time, every page costs a fault, which on a virtual machine
  // can be ten times the copy.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
  korvanta::choose_page_drawing();
  return korvanta::run_app(argc, argv);
}
