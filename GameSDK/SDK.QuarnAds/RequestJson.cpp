/*
 * Turns the bid request records into JSON trees by overload: Of handles a plain value, a record or
 * a list, and Opt wraps it for optional fields, giving null when unset. The two call each other
 * down the tree, from ToJson on the outer record to the strings and numbers at the leaves. No
 * state is kept and no text is produced here; the caller dumps the tree. Keys leave in the order
 * of the braces, because Json is an ordered_json.
 */
#include "GameSDK/SDK.QuarnAds/RequestJson.h"

namespace SDK::ZQuarnAds::RequestJson {

namespace {

// Declared ahead because the records below call it, while its body must follow them: for Of on a
// std::string or an int, the template sees only overloads declared before it.
template <class T> Json Opt(const std::optional<T>& v);

// The bytes are stored as they are; dump throws by default on text that is not UTF-8, so the
// fields must hold UTF-8.
Json Of(const std::string& v) {
    return v;
}
Json Of(int v) {
    return v;
}
Json Of(const NativeTitle& t) {
    // A braced list of pairs that start with a string becomes an object: len 25 gives {"len":25}.
    return Json{{"len", t.len}};
}
Json Of(const NativeImage& i) {
    return Json{{"type", i.type}, {"w", i.w},       {"h", i.h},
                {"wmin", i.wmin}, {"hmin", i.hmin}, {"mimes", Opt(i.mimes)}};
}
Json Of(const NativeVideo& v) {
    return Json{{"mimes", Opt(v.mimes)},
                {"minduration", v.minduration},
                {"maxduration", v.maxduration},
                {"protocols", Opt(v.protocols)}};
}
Json Of(const NativeData& d) {
    return Json{{"value", Opt(d.value)}};
}
Json Of(const Asset& a) {
    return Json{{"id", a.id},        {"required", a.required}, {"title", Opt(a.title)},
                {"img", Opt(a.img)}, {"video", Opt(a.video)},  {"data", Opt(a.data)}};
}
Json Of(const NativeRequestBody& b) {
    return Json{{"assets", Opt(b.assets)}, {"ver", Opt(b.ver)}};
}
// request is text, not a subtree: the inner NativeRequest must go through ToJson and be dumped
// first.
Json Of(const Native& n) {
    return Json{
        {"request", Opt(n.request)}, {"ver", Opt(n.ver)}, {"api", Opt(n.api)}, {"batter", Opt(n.batter)}};
}
Json Of(const Imp& i) {
    return Json{{"id", Opt(i.id)},         {"tagid", Opt(i.tagid)},
                {"native", Opt(i.native)}, {"bidfloor", Json(i.bidfloor)},
                {"instl", i.instl},        {"bidfloorcur", Opt(i.bidfloorcur)}};
}
Json Of(const Geo& g) {
    return Json{
        {"region", Opt(g.region)}, {"country", Opt(g.country)}, {"lat", Json(g.lat)}, {"lon", Json(g.lon)}};
}
Json Of(const Ext& e) {
    return Json{{"sdkVersion", Opt(e.sdkVersion)}, {"androidVersion", Opt(e.androidVersion)}};
}
Json Of(const Device& d) {
    return Json{{"ifa", Opt(d.ifa)},
                {"geo", Opt(d.geo)},
                {"make", Opt(d.make)},
                {"ip", Opt(d.ip)},
                {"model", Opt(d.model)},
                {"ua", Opt(d.ua)},
                {"ipv6", Opt(d.ipv6)},
                {"h", d.h},
                {"w", d.w},
                {"os", Opt(d.os)},
                {"osv", Opt(d.osv)},
                {"devicetype", d.devicetype},
                {"language", Opt(d.language)},
                {"connectiontype", d.connectiontype},
                {"lmt", d.lmt},
                {"dnt", d.dnt},
                {"hwv", Opt(d.hwv)},
                {"ppi", d.ppi},
                {"pxratio", Json(d.pxratio)},
                {"ppa", d.ppa},
                {"js", d.js},
                {"geofetch", d.geofetch},
                {"carrier", Opt(d.carrier)},
                {"didmd5", Opt(d.didmd5)},
                {"dpidmd5", Opt(d.dpidmd5)},
                {"ext", Opt(d.ext)}};
}
Json Of(const App& a) {
    return Json{{"id", Opt(a.id)},
                {"bundle", Opt(a.bundle)},
                {"ver", Opt(a.ver)},
                {"versionCode", a.versionCode},
                {"name", Opt(a.name)},
                {"storeurl", Opt(a.storeurl)},
                {"cat", Opt(a.cat)},
                {"paid", a.paid},
                {"privacypolicy", a.privacypolicy},
                {"keyWords", Opt(a.keyWords)}};
}
// data is a list of strings here, not of Data records.
Json Of(const User& u) {
    return Json{{"id", Opt(u.id)},
                {"buyruid", Opt(u.buyruid)},
                {"yob", u.yob},
                {"gender", Opt(u.gender)},
                {"geo", Opt(u.geo)},
                {"keywords", Opt(u.keywords)},
                {"customdata", Opt(u.customdata)},
                {"data", Opt(u.data)}};
}
template <class T> Json Of(const std::vector<T>& list) {
    // Starting from an array keeps an empty list as []; a default Json would stay null and look
    // unset.
    Json out = Json::array();
    for (const auto& v : list)
        out.push_back(Of(v));
    return out;
}
template <class T> Json Opt(const std::optional<T>& v) {
    // A set but empty string stays "". The parentheses matter: Json{nullptr} would be [null].
    return v ? Of(*v) : Json(nullptr);
}

} // namespace

Json ToJson(const NativeRequest& r) {
    return Json{{"native", Opt(r.native)}};
}

Json ToJson(const BidRequest2_X& r) {
    return Json{{"id", Opt(r.id)},     {"imp", Opt(r.imp)},   {"device", Opt(r.device)}, {"app", Opt(r.app)},
                {"user", Opt(r.user)}, {"badv", Opt(r.badv)}, {"bcat", Opt(r.bcat)},     {"at", r.at},
                {"tmax", r.tmax},      {"cur", Opt(r.cur)},   {"bapp", Opt(r.bapp)},     {"test", r.test}};
}

} // namespace SDK::ZQuarnAds::RequestJson
