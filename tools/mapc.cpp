// Compiles level map sources into the stored map assets.
//   mapc SOURCE.map OUTPUT.asset [SOURCE.map OUTPUT.asset ...]
#include "Engine/Storage/AtomicFile.h"
#include "tools/lib/MapSource.h"
#include "tools/lib/ToolFlags.h"
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
const char* kUsage = "Usage: mapc SOURCE.map OUTPUT.asset [SOURCE.map OUTPUT.asset ...]\n"
                     "  Compiles level map sources into the stored map assets.\n"
                     "  --help  show this text\n";
}

int main(int argc, char** argv) {
    // The positional limit is argc, which the argc - 1 words can't exceed, so judging their number
    // is left to the pair check below.
    auto flags = Tools::ToolFlags::Parse({argv + 1, argv + argc}, {}, {}, static_cast<std::size_t>(argc));
    if (int code = flags.ExitCode("mapc", kUsage); code >= 0) return code;
    const auto& files = flags.positional;
    if (files.size() < 2 || files.size() % 2 != 0) {
        std::fprintf(stderr, "mapc: expected pairs of SOURCE.map OUTPUT.asset\n%s", kUsage);
        return 2;
    }
    // A failed pair is counted and skipped, so one bad map doesn't keep the later ones from
    // compiling; a single failure still makes the exit status 1.
    int failures = 0;
    for (std::size_t i = 0; i + 1 < files.size(); i += 2) {
        const char* source = files[i].c_str();
        const char* output = files[i + 1].c_str();
        std::ifstream f(source, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "%s: cannot read\n", source);
            ++failures;
            continue;
        }
        std::stringstream ss;
        ss << f.rdbuf();
        auto r = Tools::CompileMapSource(ss.str(), source);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.error.c_str());
            ++failures;
            continue;
        }
        std::string error;
        // Reached only after a successful compile, so a source with errors leaves its output file
        // as it was. The file is written before the next pair is read, so earlier outputs stay
        // when a later pair fails.
        if (!Engine::AtomicFile::WriteAtomically(output, Tools::MapAssetText(r.map), &error)) {
            std::fprintf(stderr, "%s: %s\n", output, error.c_str());
            ++failures;
            continue;
        }
        std::printf("%s -> %s (%d x %d)\n", source, output, r.map.xCount, r.map.yCount);
    }
    return failures ? 1 : 0;
}
