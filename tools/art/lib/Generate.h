#pragma once
// Writes (or checks) the generated files of a catalogue under a repository root. With a manifest,
// exactly the files it names are written, and a named file the catalogue cannot make is an error;
// without one, the whole catalogue is written. Files are written only when their bytes change.
#include <functional>
#include <string>
#include <vector>

namespace Tools::Art {

struct GeneratedFile {
    std::string path;
    std::function<std::string()> make;
};

struct GenerateResult {
    int written = 0;
    int unchanged = 0;
    std::vector<std::string> errors;   // unknown manifest paths, write failures, stale files in check mode
    std::vector<std::string> unlisted; // catalogue entries the manifest does not name (not written)
};

// `wanted` are the manifest's paths of this generator's kind (empty vector with useManifest false:
// the whole catalogue). In check mode nothing is written and every difference is an error.
GenerateResult Generate(const std::string& root, const std::vector<GeneratedFile>& catalogue,
                        const std::vector<std::string>& wanted, bool useManifest, bool check);

std::string ReadFileBytes(const std::string& path, bool* ok);

} // namespace Tools::Art
