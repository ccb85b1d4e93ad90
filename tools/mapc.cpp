// Compiles level map sources into the stored map assets.
//   mapc SOURCE.map OUTPUT.asset [SOURCE.map OUTPUT.asset ...]
#include "Engine/Storage/AtomicFile.h"
#include "tools/lib/MapSource.h"
#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: mapc SOURCE.map OUTPUT.asset [...]\n");
        return 2;
    }
    int failures = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::ifstream f(argv[i], std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "%s: cannot read\n", argv[i]);
            ++failures;
            continue;
        }
        std::stringstream ss;
        ss << f.rdbuf();
        auto r = Tools::CompileMapSource(ss.str(), argv[i]);
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", r.error.c_str());
            ++failures;
            continue;
        }
        std::string error;
        if (!Engine::AtomicFile::WriteAtomically(argv[i + 1], Tools::MapAssetText(r.map), &error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i + 1], error.c_str());
            ++failures;
            continue;
        }
        std::printf("%s -> %s (%d x %d)\n", argv[i], argv[i + 1], r.map.xCount, r.map.yCount);
    }
    return failures ? 1 : 0;
}
