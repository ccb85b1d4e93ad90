#pragma once
// Parses the executable's flags into AppOptions. Shared by app/main.cpp and the tests.
#include "Engine/App/Application.h"
#include <string>
#include <vector>

namespace Engine {

struct CommandLine {
    AppOptions options;
    bool help = false;
    bool verbose = false; // debug lines on the console too
    std::string error;    // empty when the flags parsed

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

// The player-data directory: the flag's value, else $XDG_DATA_HOME/quietblade, else
// ~/.local/share/quietblade.
std::string ResolveDataDir(const std::string& flagValue);

// Whether a window could be shown: an X11 or Wayland display is named in the environment.
bool HasDisplay();

} // namespace Engine
