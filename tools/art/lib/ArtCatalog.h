#pragma once
// The catalogue of every sprite the generator can write: its asset path, the contact-sheet group it
// is shown in, and the painter that makes it. The paths are the ones the content names in its
// tables, style, skin and template assets.
#include <functional>
#include <string>
#include <vector>

namespace Tools::Art {

struct ArtItem {
    std::string path;  // "Assets/GameMain/..."
    std::string group; // contact-sheet row, e.g. "Style Warehouse", "Player Shadow", "Props"
    std::function<std::string()> make;
};

const std::vector<ArtItem>& ArtCatalog();
const ArtItem* FindArt(const std::string& path);
// The UI kit's folder: written always, named by the content or not.
bool IsUiKitPath(const std::string& path);

} // namespace Tools::Art
