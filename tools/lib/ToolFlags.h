#pragma once
// The content tools' own flag reading: "--help" prints the usage, and any other word starting
// with "-" that the tool does not know is refused, so a mistyped flag is never taken for a path.
// Header-only: the art and sound tools link none of the game.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tools {

struct ToolFlags {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values; // flags given, with their value ("" for switches)
    bool help = false;
    std::string error; // empty when the arguments were understood

    bool Has(const std::string& flag) const { return values.count(flag) != 0; }
    std::string Value(const std::string& flag, const std::string& fallback = "") const {
        auto it = values.find(flag);
        return it == values.end() ? fallback : it->second;
    }

    // switches take no value, valued take the next argument; "--" ends the flags.
    static ToolFlags Parse(const std::vector<std::string>& args,
                           std::initializer_list<std::string_view> switches,
                           std::initializer_list<std::string_view> valued, std::size_t maxPositional) {
        ToolFlags f;
        auto known = [](std::initializer_list<std::string_view> list, const std::string& a) {
            return std::find(list.begin(), list.end(), a) != list.end();
        };
        bool flagsDone = false;
        for (std::size_t i = 0; i < args.size() && f.error.empty(); ++i) {
            const std::string& a = args[i];
            if (flagsDone || a.empty() || a[0] != '-' || a == "-") {
                f.positional.push_back(a);
            } else if (a == "--") {
                flagsDone = true;
            } else if (a == "--help" || a == "-h") {
                f.help = true;
            } else if (known(switches, a)) {
                f.values[a] = "";
            } else if (known(valued, a)) {
                if (i + 1 >= args.size())
                    f.error = a + " needs a value";
                else
                    f.values[a] = args[++i];
            } else {
                f.error = "unknown option: " + a;
            }
        }
        if (f.error.empty() && f.positional.size() > maxPositional)
            f.error = "unexpected argument: " + f.positional[maxPositional];
        return f;
    }

    // Prints the usage for --help (returns 0) or the error and usage (returns 2); -1 means go on.
    int ExitCode(const char* tool, const char* usage) const {
        if (help) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (!error.empty()) {
            std::fprintf(stderr, "%s: %s\n%s", tool, error.c_str(), usage);
            return 2;
        }
        return -1;
    }
};

} // namespace Tools
