// One fuzzing program per target (QB_FUZZ_TARGET names it). Built with libFuzzer it is the
// engine's entry point; built without, it runs the target once over every file (or every file of
// every folder) named on the command line, so a crash input can be replayed with any compiler.
#include "tools/fuzz/lib/FuzzTargets.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
const Fuzz::Target& Me() {
    static const Fuzz::Target* t = Fuzz::FindTarget(QB_FUZZ_TARGET);
    return *t;
}
} // namespace

#ifdef QB_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Me().run(data, size);
    return 0;
}
#else
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    int runs = 0;
    auto runFile = [&](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        std::string bytes = s.str();
        Me().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++runs;
    };
    for (int i = 1; i < argc; ++i) {
        fs::path p = argv[i];
        if (fs::is_directory(p)) {
            for (auto& e : fs::directory_iterator(p))
                if (e.is_regular_file()) runFile(e.path());
        } else {
            runFile(p);
        }
    }
    std::printf("%s: %d inputs, no failure\n", QB_FUZZ_TARGET, runs);
    return 0;
}
#endif
