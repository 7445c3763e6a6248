#include "desktop/run_app.hpp"

#include <gtk/gtk.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/opened_files.hpp"
#include "app/quit.hpp"
#include "app/startup.hpp"
#include "common/descriptor_limit.hpp"
#include "common/malloc_settings.hpp"
#include "config/app_context.hpp"
#include "desktop/app_window.hpp"
#include "desktop/gtk_desktop.hpp"
#include "desktop/window_setup.hpp"
#include "shell/config_thread.hpp"

namespace korvanta {
namespace {

struct Program {
  GtkDesktop* desktop;
  App* app;
};

// The user's locale for the dialogs, but always UTF-8 text handling (archive names need it).
void choose_locale() {
  gtk_disable_setlocale();
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The set-up step, once the event loop is ready: the main window from the configuration, then
// the window-less steps (archives of the command line, database, stale token files, background
// preparation). Throws with the reason when the program cannot go on.
void setup_app(Program& program, const std::vector<std::string>& arguments) {
  const WindowConfig* main = program.desktop->context().window("main");
  if (!main) throw std::runtime_error("the built-in configuration (backend/config/app_context.cpp) has no window \"main\"");
  if (!program.desktop->create_window(window_spec_of(*main))) throw std::runtime_error("the main window could not be created");
  setup_core(*program.app, std::vector<std::string>(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end()));
}

std::vector<std::string> arguments_of(GApplicationCommandLine* command_line) {
  int count = 0;
  char** argv = g_application_command_line_get_arguments(command_line, &count);
  std::vector<std::string> arguments(argv, argv + count);
  g_strfreev(argv);
  return arguments;
}

void on_startup(GApplication* application, gpointer data) {
  auto& program = *static_cast<Program*>(data);
  program.desktop->start_services();
  // The program ends through its own exit requests, not when its last window goes.
  g_application_hold(application);
}

int on_command_line(GApplication*, GApplicationCommandLine* command_line, gpointer data) {
  auto& program = *static_cast<Program*>(data);
  auto arguments = arguments_of(command_line);
  if (g_application_command_line_get_is_remote(command_line)) {
    // A second start handed its command line over; it ends with 0 at once.
    const char* folder = g_application_command_line_get_cwd(command_line);
    handle_second_instance(*program.app, arguments, folder ? folder : "");
    return 0;
  }
  try {
    setup_app(program, arguments);
  } catch (const std::exception& e) {
    std::cerr << "korvanta: set-up failed: " << e.what() << std::endl;
    program.desktop->quit(1);
  }
  return 0;
}

}  // namespace

int run_app(int argc, char** argv) {
  set_malloc_settings();
  choose_locale();
  raise_descriptor_limit();
  std::vector<std::string> arguments(argv, argv + argc);
  HarnessOptions harness = harness_options_from_arguments(arguments);
  AppContext* context = nullptr;
  try {
    context = new AppContext(build_on_configuration_thread([] { return build_app_context(compiled_pages()); }));
  } catch (const std::exception& e) {
    std::cerr << "korvanta: " << e.what() << std::endl;
    return 1;
  }

  GtkApplication* application = gtk_application_new(context->identifier.c_str(), G_APPLICATION_HANDLES_COMMAND_LINE);
  // The desktop and the shared states live until the process ends; nothing tears them down.
  auto* desktop = new GtkDesktop(application, *context, std::move(harness));
  auto* app = new App(*desktop);
  desktop->attach(*app);
  auto* program = new Program{desktop, app};
  g_signal_connect(application, "startup", G_CALLBACK(on_startup), program);
  g_signal_connect(application, "command-line", G_CALLBACK(on_command_line), program);

  int status = g_application_run(G_APPLICATION(application), argc, argv);
  if (auto code = desktop->exit_code()) {
    run_exit_cleanup(*app);
    status = *code;
  }
  // Worker threads may still wait on the network or a child; the process ends without them.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace korvanta
