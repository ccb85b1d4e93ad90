#pragma once
// The earlier driving game's car record, read from "Cars.json" as the list CarList
// {"Cars": [...]}. SetDatas splits the "|"-joined skin ids and prices into skinList and
// skinPriceList. Nothing in the present game reads it.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class CarData {
public:
    // The price of a skin that has none (its price does not parse, or is missing).
    static constexpr int kNoPrice = -1;

    int ID = 0;
    std::string name;
    int type = 0;
    std::string typeDes;
    int stars = 0, price = 0, isCanRental = 0;
    std::string pic, model_skin_base_dir, model;
    std::string skin, buyPrice; // values joined by "|"
    float power = 0, profitPer = 0;
    std::string rccpModel;
    float cameraDis = 0, cameraHeight = 0, cameraDisMax = 0, cameraHeightMax = 0;

    // Derived by SetDatas.
    std::vector<int> skinList;
    std::map<int, int> skinPriceList;

    // Every position whose skin id is a positive integer: the id and its price (kNoPrice when
    // the price there does not parse or is missing).
    void SetDatas();
    // The skin's price; kNoPrice, with an error in the log, for an id without one. Never 0,
    // which would read as free.
    int GetBuyColorPrice(int id) const;
};

struct CarList {
    std::vector<CarData> Cars;
};

// Missing fields keep their defaults; a field of the wrong kind fails the read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CarData, ID, name, type, typeDes, stars, price, isCanRental,
                                                pic, model_skin_base_dir, model, skin, buyPrice, power,
                                                profitPer, rccpModel, cameraDis, cameraHeight, cameraDisMax,
                                                cameraHeightMax)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CarList, Cars)
