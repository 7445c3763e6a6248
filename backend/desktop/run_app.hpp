#pragma once

namespace korvanta {

// The whole windowed program: builds the configuration on its own thread, the desktop with its
// services and the shared states, and runs the event loop until the program ends. A second start
// hands its command line to the running instance and ends with 0. Returns the exit code.
int run_app(int argc, char** argv);

}  // namespace korvanta
