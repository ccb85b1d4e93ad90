/*
 * Turns the joined skin and price texts into lookups. SetDatas must run before GetBuyColorPrice,
 * which reads only the derived map.
 */
#include "Scripts/Common/CarData.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/StringUtil.h"
#include "Scripts/Common/InitData.h"

void CarData::SetDatas() {
    skinList.clear();
    skinPriceList.clear();
    std::vector<std::string> skins = Engine::StringUtil::Split(skin, '|');
    std::vector<std::string> prices = Engine::StringUtil::Split(buyPrice, '|');
    // Ids and prices pair by position, so a skipped id still uses up its price: "1|x|3" with
    // "100|200" gives 1 at 100 and 3 at kNoPrice. A repeated id is listed twice and keeps its last
    // price.
    for (std::size_t i = 0; i < skins.size(); ++i) {
        int id = 0;
        if (!TryParseInt(skins[i], id) || id <= 0) continue;
        int p = kNoPrice;
        if (i >= prices.size() || !TryParseInt(prices[i], p)) p = kNoPrice;
        skinList.push_back(id);
        skinPriceList[id] = p;
    }
}

int CarData::GetBuyColorPrice(int id) const {
    auto it = skinPriceList.find(id);
    if (it != skinPriceList.end()) return it->second;
    Engine::Debug::LogError("没有找到对应ID");
    return kNoPrice;
}
