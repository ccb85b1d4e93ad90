#pragma once
// The native icon ad's bid request: an OpenRTB 2.x style bid request with an OpenRTB Native 1.1
// request inside (as a string). Each record is written with every field, in declaration order,
// under its own name; unset strings, lists and records as null, unset numbers as 0, so the
// exchange always sees the same shape.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace SDK::ZQuarnAds::RequestJson {

using Json = nlohmann::ordered_json;
using Strings = std::optional<std::vector<std::string>>;
using Text = std::optional<std::string>;

struct NativeTitle {
    int len = 0;
};
struct NativeImage {
    int type = 0, w = 0, h = 0, wmin = 0, hmin = 0;
    Strings mimes;
};
struct NativeVideo {
    Strings mimes;
    int minduration = 0, maxduration = 0;
    std::optional<std::vector<int>> protocols;
};
struct NativeData {
    Text value;
};
struct Asset {
    int id = 0;
    int required = 0;
    std::optional<NativeTitle> title;
    std::optional<NativeImage> img;
    std::optional<NativeVideo> video;
    std::optional<NativeData> data;
};
struct NativeRequestBody {
    std::optional<std::vector<Asset>> assets;
    Text ver;
};
struct NativeRequest {
    std::optional<NativeRequestBody> native;
};
struct Native {
    Text request; // a serialised NativeRequest
    Text ver;
    std::optional<std::vector<int>> api;
    std::optional<std::vector<int>> batter;
};
struct Imp {
    Text id;
    Text tagid;
    std::optional<Native> native;
    double bidfloor = 0;
    int instl = 0;
    Text bidfloorcur;
};
struct Geo {
    Text region;
    Text country;
    double lat = 0, lon = 0;
};
struct Ext {
    Text sdkVersion;
    Text androidVersion;
};
struct Device {
    Text ifa;
    std::optional<Geo> geo;
    Text make, ip, model, ua, ipv6;
    int h = 0, w = 0;
    Text os, osv;
    int devicetype = 0;
    Text language;
    int connectiontype = 0, lmt = 0, dnt = 0;
    Text hwv;
    int ppi = 0;
    double pxratio = 0;
    int ppa = 0, js = 0, geofetch = 0;
    Text carrier, didmd5, dpidmd5;
    std::optional<Ext> ext;
};
struct App {
    Text id, bundle, ver;
    int versionCode = 0;
    Text name, storeurl;
    Strings cat;
    int paid = 0, privacypolicy = 0;
    Text keyWords;
};
struct User {
    Text id, buyruid;
    int yob = 0;
    Text gender;
    std::optional<Geo> geo;
    Text keywords, customdata;
    Strings data;
};
// Declared for the exchange's format; no request uses them.
struct Site {
    Text id, name, domain;
    Strings cat, sectioncat, pagecat;
    Text page;
};
struct Data {
    Text id, name;
};
struct BidRequest2_X {
    Text id;
    std::optional<std::vector<Imp>> imp;
    std::optional<Device> device;
    std::optional<App> app;
    std::optional<User> user;
    Strings badv, bcat;
    int at = 0, tmax = 0;
    Strings cur, bapp;
    int test = 0;
};

Json ToJson(const NativeRequest& r);
Json ToJson(const BidRequest2_X& r);

} // namespace SDK::ZQuarnAds::RequestJson
