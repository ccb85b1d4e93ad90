/*
 * Makes each chosen file's bytes in memory and compares them with the copy on disk before anything
 * is written. Generate first builds its work list, then one loop serves both normal and check
 * mode. A failure on one file joins the errors and the loop moves on.
 */
#include "tools/art/lib/Generate.h"
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Tools::Art {

std::string ReadFileBytes(const std::string& path, bool* ok) {
    // Binary mode keeps line endings as stored; translated ones could make an up-to-date file look
    // different.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (ok) *ok = false;
        return {};
    }
    std::stringstream ss;
    ss << f.rdbuf();
    if (ok) *ok = true;
    return ss.str();
}

GenerateResult Generate(const std::string& root, const std::vector<GeneratedFile>& catalogue,
                        const std::vector<std::string>& wanted, bool useManifest, bool check) {
    GenerateResult r;
    // Points into the caller's catalogue; when two entries share a path, the later one wins.
    std::map<std::string, const GeneratedFile*> byPath;
    for (const auto& g : catalogue)
        byPath[g.path] = &g;
    std::vector<const GeneratedFile*> todo;
    if (useManifest) {
        std::set<std::string> named(wanted.begin(), wanted.end());
        for (const auto& p : wanted) {
            auto it = byPath.find(p);
            if (it == byPath.end())
                r.errors.push_back(p + ": named by the manifest but no generator makes it");
            else
                todo.push_back(it->second);
        }
        for (const auto& g : catalogue)
            if (!named.count(g.path)) r.unlisted.push_back(g.path);
    } else {
        for (const auto& g : catalogue)
            todo.push_back(&g);
    }
    for (const auto* g : todo) {
        std::string bytes = g->make();
        std::filesystem::path full = std::filesystem::path(root) / g->path;
        bool ok = false;
        std::string old = ReadFileBytes(full.string(), &ok);
        // A missing file also reads as empty, so ok tells it apart from an existing empty one.
        if (ok && old == bytes) {
            ++r.unchanged;
            continue;
        }
        if (check) {
            r.errors.push_back(g->path + (ok ? ": differs from what the generator makes" : ": missing"));
            continue;
        }
        std::error_code ec;
        // The error code is ignored because without the folder the open below fails and is
        // reported.
        std::filesystem::create_directories(full.parent_path(), ec);
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            r.errors.push_back(g->path + ": cannot write");
            continue;
        }
        ++r.written;
    }
    return r;
}

} // namespace Tools::Art
