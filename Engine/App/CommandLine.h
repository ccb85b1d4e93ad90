#pragma once
// Parses the executable's flags into AppOptions. Shared by app/main.cpp and the tests.
#include "Engine/App/Application.h"
#include <string>
#include <vector>

namespace Engine {

struct CommandLine {
    AppOptions options;
    bool help = false;
    std::string error; // empty when the flags parsed

    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

// The player-data directory: the flag's value, else $XDG_DATA_HOME/quietblade, else
// ~/.local/share/quietblade.
std::string ResolveDataDir(const std::string& flagValue);

} // namespace Engine
