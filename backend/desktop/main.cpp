#include "desktop/run_app.hpp"

int main(int argc, char** argv) { return korvanta::run_app(argc, argv); }
