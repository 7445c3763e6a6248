/*
 * Settles the drawing environment first, then gives the process over to run_app.
 */
#include "desktop/page_drawing.hpp"
#include "desktop/run_app.hpp"

int main(int argc, char** argv) {
  korvanta::choose_page_drawing();
  return korvanta::run_app(argc, argv);
}
