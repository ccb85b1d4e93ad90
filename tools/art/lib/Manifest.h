#pragma once
// Reads the art manifest, the content's list of every sprite and sound file it names: one path per
// line, optionally followed by a tab (or spaces) and a description; blank lines and lines starting
// with '#' are skipped. Shared by the art and sound generators, the contact sheet and the tests.
#include <string>
#include <vector>

namespace Tools::Art {

struct ManifestEntry {
    std::string path; // as the content names it, "Assets/GameMain/..."
    std::string description;
    int line = 0;
};

struct Manifest {
    bool ok = true;
    std::string error; // "ArtManifest.txt:LINE: what" on the first bad line
    std::vector<ManifestEntry> entries;
};

Manifest ParseManifest(const std::string& text, const std::string& fileName);
// Reads and parses a file; a missing file gives ok = false with the path in the error.
Manifest ReadManifest(const std::string& filePath);

bool IsSpritePath(const std::string& path); // .svg or .png
bool IsSoundPath(const std::string& path);  // .wav or .ogg

} // namespace Tools::Art
