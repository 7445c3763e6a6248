#pragma once
#include "shell/command.hpp"

namespace korvanta {

class App;

// The application's own commands: quitting, the opened files and the local folders.
CommandList app_commands(App& app);

}  // namespace korvanta
