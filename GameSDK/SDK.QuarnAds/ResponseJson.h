#pragma once
// The shapes of the exchange's bid response and of the native markup inside a bid, for readers
// of the format. QuarnAdsUtils reads the answer by key from the parsed tree instead (the keys
// are what binds), so unexpected types in one field do not throw away the whole answer.
#include <optional>
#include <string>
#include <vector>

namespace SDK::ZQuarnAds::ResponseJson {

struct Bid {
    std::string id, impid;
    float price = 0;
    std::string adid, adm, bundle;
    std::vector<std::string> cat, adomain;
    std::string crid;
    int h = 0, w = 0;
    std::string dealid;
    int exp = 0;
    std::string language;
};
struct SeatBid {
    std::vector<Bid> bid;
    std::string seat;
    int group = 0;
};
struct BidResponse2_X {
    std::string id;
    std::vector<SeatBid> seatbid;
    std::string bidid, cur;
    int nbr = 0;
};
struct NativeTitle {
    std::string text;
};
struct NativeImage {
    std::string url;
};
struct NativeVideo {
    std::string vasting;
};
struct NativeData {
    std::string value;
};
struct Link {
    std::string url;
    std::vector<std::string> clicktrackers;
};
struct AssetResponse {
    int id = 0;
    int required = 0;
    std::optional<NativeTitle> title;
    std::optional<NativeImage> image;
    std::optional<NativeVideo> video;
    std::optional<NativeData> data;
    std::optional<Link> link;
};
struct NativeResponseBody {
    std::string ver;
    std::vector<AssetResponse> assets;
    std::optional<Link> link;
    std::vector<std::string> imptrackers;
};
struct NativeResponse {
    NativeResponseBody nativeResponseBody;
};

} // namespace SDK::ZQuarnAds::ResponseJson
