/*
 * Exercises the static QuarnAdsUtils functions directly, with fixed inputs and no network. On the
 * request side, Facts() is turned into bid request text and compared with a golden file, and
 * endpoints are picked from SDKSettings. On the response side, Markup() goes into Bid() as a
 * string, Bid() goes into Answer(), and the resulting text is handed to ReadBidResponse(). The
 * remaining tests cover charset decoding, icon decoding and the masking of log text. The tests
 * share no state, so they can run in any order; the table-driven ones name the failing row in
 * their messages.
 */
#include "Engine/Render/Sprite.h"
#include "GameSDK/SDK.Core/SDKSettings.h"
#include "GameSDK/SDK.QuarnAds/QuarnAdsUtils.h"
#include <SDL.h>
#include <SDL_image.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;
using SDK::Core::SDKSettings;
using SDK::ZQuarnAds::QuarnAdsUtils;
using SDK::ZQuarnAds::QuarnDeviceFacts;

namespace {

// A file that can't be opened gives an empty string, not an error, so a wrong path shows up as a
// failed comparison or decode. Binary mode keeps the PNG bytes and line endings exactly as stored.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A JPEG of the given size, encoded in memory.
std::string Jpeg(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 120, 40));
    // SDL writes into this fixed 1 MiB buffer and can't grow it, so the encoded picture has to
    // fit. The sizes used here are far below that.
    std::string out(1 << 20, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    IMG_SaveJPG_RW(s, rw, 0, 80);
    // The write position equals the encoded length, so this cuts off the unused zero bytes. It has
    // to be read before the stream is closed, which is why the save call is told not to close it
    // (the 0 argument).
    out.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// The source directory is compiled in, so the data files are found whatever the working directory
// is.
std::string DataPath(const std::string& name) {
    return std::string(QB_SOURCE_DIR) + "/tests/GameSDK/QuarnAds/data/" + name;
}

// The golden comparison depends on these values, so changing one can mean updating
// BidRequest.golden.json as well. The region is lower case here, while the endpoint table also
// tries upper case.
QuarnDeviceFacts Facts() {
    QuarnDeviceFacts f;
    f.region = "id";
    f.gaid = "38400000-8cf0-11bd-b23e-10b96e40000d";
    f.userAgent = "Mozilla/5.0 (Linux; Android 13)";
    f.systemVersion = "33";
    f.systemModel = "Pixel 7";
    f.bundle = "com.quietblade.game";
    f.appVersion = "1.0";
    f.productName = "Quietblade";
    f.os = "Android OS 13 / API-33";
    f.language = "en-US";
    f.screenWidth = 1080;
    f.screenHeight = 2400;
    return f;
}

// A bid with a price (or none) and native markup.
json Bid(std::optional<double> price, const json& markup, const json& ext = nullptr) {
    // The markup is stored as dumped text, not as a nested object, so a reader has to parse twice:
    // first the answer, then the string in "adm". Price and ext are left out entirely when not
    // given, which is different from being present as null.
    json b{{"id", "b"}, {"adm", markup.dump()}};
    if (price) b["price"] = *price;
    if (!ext.is_null()) b["ext"] = ext;
    return b;
}

// The title is asset 0 and the image is asset 1. Tests below edit assets by these positions, so
// the order matters.
json Markup(const std::string& title = "T", const std::string& image = "https://cdn.example/i.png") {
    return json{{"native",
                 {{"assets", json::array({json{{"id", 1}, {"required", 1}, {"title", {{"text", title}}}},
                                          json{{"id", 2}, {"required", 1}, {"img", {{"url", image}}}}})},
                  {"link", {{"url", "https://land.example/"}, {"clicktrackers", json::array()}}}}}};
}

std::string Answer(const json& bids) {
    // A null "ext" marks a usable answer: the response table expects failure when the member is
    // missing or holds an object. The explicit json::array calls stop nlohmann from reading a
    // brace list of pairs as an object.
    return json{{"id", "r"}, {"seatbid", json::array({json{{"bid", bids}}})}, {"ext", nullptr}}.dump();
}

} // namespace

TEST(QuarnRequest, MatchesTheGoldenRequestFieldForField) {
    int n = 0;
    // The first call returns one id and later calls return the other, so the golden text also
    // fixes the order in which the builder asks for ids.
    auto guid = [&] {
        return std::string(n++ == 0 ? "0123456789abcdef0123456789abcdef"
                                    : "fedcba9876543210fedcba9876543210");
    };
    std::string text =
        QuarnAdsUtils::BuildRequestJson(Facts(), "203.0.113.7", guid, "qb-quarn-app", "qb-quarn-icon");
    std::string golden = ReadFile(DataPath("BidRequest.golden.json"));
    // A text file usually ends in a line break, which the built request does not have.
    while (!golden.empty() && (golden.back() == '\n' || golden.back() == '\r'))
        golden.pop_back();
    // Comparing text instead of parsed JSON also pins the member order, the spacing and the way
    // numbers are written.
    EXPECT_EQ(text, golden);
    // The embedded native request is itself the exact JSON text the exchange reads.
    json request = json::parse(text);
    // The native request is a string inside the request; get<std::string>() would throw if it were
    // sent as a nested object.
    EXPECT_EQ(
        request["imp"][0]["native"]["request"].get<std::string>(),
        R"({"native":{"assets":[{"id":1,"required":1,"title":{"len":30},"img":null,"video":null,"data":null},)"
        R"({"id":2,"required":1,"title":null,"img":{"type":1,"w":0,"h":0,"wmin":64,"hmin":64,"mimes":null},)"
        R"("video":null,"data":null}],"ver":"1.1"}})");
    // The comma in the pattern rules out a longer spelling of the price floor, such as
    // 0.0100000001.
    EXPECT_NE(text.find("\"bidfloor\":0.01,"), std::string::npos);
}

TEST(QuarnRequest, EndpointFollowsTheRegionAndIsHttpsUnlessNamedPlain) {
    SDKSettings s;
    s.quarnEndpointIndia = "in.bid.example";
    s.quarnEndpointOther = "https://bid.example/";
    struct Case {
        std::string region, india, other, expected;
    };
    const Case cases[] = {
        {"IN", "in.bid.example", "https://bid.example/", "https://in.bid.example/union/v2/list"},
        {"in", "in.bid.example", "https://bid.example/", "https://in.bid.example/union/v2/list"},
        {"ID", "in.bid.example", "https://bid.example/", "https://bid.example/union/v2/list"},
        {"US", "in.bid.example", "https://bid.example/",
         "https://bid.example/union/v2/list"}, // outside the list
        {"ID", "", "http://127.0.0.1:8080", "http://127.0.0.1:8080/union/v2/list"},
        {"XX", "in.bid.example", "https://bid.example", ""}, // no such region: a failed round
        {"", "in.bid.example", "https://bid.example", ""},
        {"ID", "", "ftp://bid.example", ""},
        {"ID", "", "file:///etc/passwd", ""},
        {"ID", "", "", ""},
    };
    for (const auto& c : cases) {
        s.quarnEndpointIndia = c.india;
        s.quarnEndpointOther = c.other;
        // Declared inside the loop so that a reason from one row can't satisfy the check of the
        // next.
        std::string why;
        EXPECT_EQ(QuarnAdsUtils::EndpointFor(c.region, s, &why), c.expected) << c.region << " " << c.other;
        // A reason must be given exactly when no endpoint is returned: an empty reason goes with a
        // non-empty URL, and the other way round.
        EXPECT_EQ(why.empty(), !c.expected.empty()) << c.region << " " << c.other;
    }
}

TEST(QuarnResponse, ChoosesTheBidAndReadsItsMarkup) {
    const std::string plain = Answer(json::array({Bid(std::nullopt, Markup())}));
    struct Case {
        const char* name;
        std::string text;
        // With next set, the rows fit (curIndex + 1) modulo the number of bids: for two bids, 2
        // leads to 3 % 2 = 1, and 1 leads to 2 % 2 = 0. Without it the price decides and the
        // earlier index plays no part.
        bool next;
        int curIndexBefore;
        bool ok;
        int index; // chosen (curIndex after), -1: unchanged
        std::string title, click;
        std::vector<std::string> images;
    };
    // Both variants start from the valid answer and differ from it in "ext" alone, so nothing else
    // can explain their failure.
    json withExt = json::parse(plain);
    withExt["ext"] = json{{"code", 1}};
    json noExt = json::parse(plain);
    noExt.erase("ext");
    json optional = Markup("Shown");
    // This asset carries both a title and an image, so the test would notice if either leaked
    // through from an asset with required 0.
    optional["native"]["assets"].push_back(json{{"id", 3},
                                                {"required", 0},
                                                {"title", {{"text", "Hidden"}}},
                                                {"img", {{"url", "https://cdn.example/o.png"}}}});
    json twoImages = Markup("Two", "https://cdn.example/1.png");
    twoImages["native"]["assets"].push_back(
        json{{"id", 3}, {"required", 1}, {"img", {{"url", "https://cdn.example/2.png"}}}});
    json singular = Markup("From asset");
    json both = Markup("From assets");
    // Both spellings are present with different titles, which shows that "asset" is read in
    // preference to "assets".
    both["native"]["asset"] = singular["native"]["assets"];
    json noLink = Markup();
    noLink["native"].erase("link");
    json requiredText = Markup();
    // Just the title asset gets the string "1"; the image asset keeps the integer. The expected
    // result is therefore an empty title with the image still there, and the bid still counts as
    // ok.
    requiredText["native"]["assets"][0]["required"] = "1";

    // Equal prices keep the earlier bid: 0.5, 0.9, 0.9 selects index 1. A missing link leaves an
    // empty click URL but is not a failure, whereas missing or unreadable markup, or markup
    // without assets, is.
    const Case cases[] = {
        {"ext holds an object", withExt.dump(), false, 0, false, 0, "", "", {}},
        {"no ext member", noExt.dump(), false, 0, false, 0, "", "", {}},
        {"not an object", "[1,2]", false, 0, false, 0, "", "", {}},
        {"not JSON", "<html>", false, 0, false, 0, "", "", {}},
        {"no seatbid", R"({"ext":null})", false, 0, false, 0, "", "", {}},
        {"empty bids", R"({"ext":null,"seatbid":[{"bid":[]}]})", false, 0, false, 0, "", "", {}},
        {"highest price, first of equals",
         Answer(json::array({Bid(0.5, Markup("a")), Bid(0.9, Markup("b")), Bid(0.9, Markup("c"))})),
         false,
         0,
         true,
         1,
         "b",
         "https://land.example/",
         {"https://cdn.example/i.png"}},
        {"no prices: the first",
         Answer(json::array({Bid(std::nullopt, Markup("a")), Bid(std::nullopt, Markup("b"))})),
         false,
         1,
         true,
         0,
         "a",
         "https://land.example/",
         {"https://cdn.example/i.png"}},
        {"next wraps",
         Answer(json::array({Bid(0.1, Markup("a")), Bid(0.2, Markup("b"))})),
         true,
         2,
         true,
         1,
         "b",
         "https://land.example/",
         {"https://cdn.example/i.png"}},
        {"next from the start",
         Answer(json::array({Bid(0.1, Markup("a")), Bid(0.2, Markup("b"))})),
         true,
         1,
         true,
         0,
         "a",
         "https://land.example/",
         {"https://cdn.example/i.png"}},
        {"deeplink wins",
         Answer(json::array({Bid(0.1, Markup(), json{{"deeplink", "x://open"}})})),
         false,
         0,
         true,
         0,
         "T",
         "x://open",
         {"https://cdn.example/i.png"}},
        {"empty deeplink: the link",
         Answer(json::array({Bid(0.1, Markup(), json{{"deeplink", ""}})})),
         false,
         0,
         true,
         0,
         "T",
         "https://land.example/",
         {"https://cdn.example/i.png"}},
        {"no link at all",
         Answer(json::array({Bid(0.1, noLink)})),
         false,
         0,
         true,
         0,
         "T",
         "",
         {"https://cdn.example/i.png"}},
        {"asset before assets",
         Answer(json::array({Bid(0.1, both)})),
         false,
         0,
         true,
         0,
         "From asset",
         "https://land.example/",
         {"https://cdn.example/i.png"}},
        {"optional asset ignored",
         Answer(json::array({Bid(0.1, optional)})),
         false,
         0,
         true,
         0,
         "Shown",
         "https://land.example/",
         {"https://cdn.example/i.png"}},
        {"required must be the integer 1",
         Answer(json::array({Bid(0.1, requiredText)})),
         false,
         0,
         true,
         0,
         "",
         "https://land.example/",
         {"https://cdn.example/i.png"}},
        {"two images",
         Answer(json::array({Bid(0.1, twoImages)})),
         false,
         0,
         true,
         0,
         "Two",
         "https://land.example/",
         {"https://cdn.example/1.png", "https://cdn.example/2.png"}},
        {"no markup", Answer(json::array({json{{"id", "b"}, {"price", 1}}})), false, 0, false, 0, "", "", {}},
        {"markup not JSON", Answer(json::array({json{{"adm", "nope"}}})), false, 0, false, 0, "", "", {}},
        {"markup without assets",
         Answer(json::array({Bid(0.1, json{{"native", {{"ver", "1.1"}}}})})),
         false,
         0,
         false,
         0,
         "",
         "",
         {}},
    };
    for (const auto& c : cases) {
        // ReadBidResponse() takes the index by reference and updates it, so each row works on its
        // own copy.
        int curIndex = c.curIndexBefore;
        auto choice = QuarnAdsUtils::ReadBidResponse(c.text, c.next, curIndex);
        EXPECT_EQ(choice.ok, c.ok) << c.name;
        // For a failed row the index, title, click and image columns are fillers and are not
        // compared.
        if (!c.ok) continue;
        EXPECT_EQ(curIndex, c.index) << c.name;
        EXPECT_EQ(choice.title, c.title) << c.name;
        EXPECT_EQ(choice.clickUrl, c.click) << c.name;
        EXPECT_EQ(choice.imageUrls, c.images) << c.name;
        EXPECT_TRUE(choice.markup.is_object()) << c.name;
    }
}

TEST(QuarnResponse, CharsetComesFromTheContentTypeOnly) {
    struct Case {
        std::string contentType, bytes, charset, text;
    };
    // Names come back in lower case and without quotes, and a missing charset means utf-8. The
    // expected text is always UTF-8. In the last row the literal is split before "charset" because
    // c is a hex digit and would otherwise be read as part of the \xBB escape.
    const Case cases[] = {
        {"application/json; charset=GBK", "\xC4\xE3\xBA\xC3", "gbk", "\xE4\xBD\xA0\xE5\xA5\xBD"},
        {"application/json", "caf\xC3\xA9", "utf-8", "caf\xC3\xA9"},
        {"", "plain", "utf-8", "plain"},
        {"text/plain;charset=\"ISO-8859-1\"", "caf\xE9", "iso-8859-1", "caf\xC3\xA9"},
        {"text/plain; charset=utf-8; charset=gbk", "\xC4\xE3", "gbk", "\xE4\xBD\xA0"}, // the last wins
        {"text/plain\xA3\xBB"
         "charset=gbk",
         "\xC4\xE3", "gbk", "\xE4\xBD\xA0"}, // full-width separator
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuarnAdsUtils::GetResponseEncoding(c.contentType), c.charset) << c.contentType;
        // Decoding uses the expected charset, not the detected one, so a detection error doesn't
        // also show up as a decoding error.
        auto text = QuarnAdsUtils::DecodeText(c.bytes, c.charset);
        ASSERT_TRUE(text) << c.contentType;
        EXPECT_EQ(*text, c.text) << c.contentType;
    }
    EXPECT_FALSE(QuarnAdsUtils::DecodeText("x", "no-such-charset"));
    // The name begins with a known charset, but the extra characters after it must still make it
    // fail.
    EXPECT_FALSE(QuarnAdsUtils::DecodeText("x", "gbk//../../x"));
    EXPECT_FALSE(QuarnAdsUtils::DecodeText("\xC4", "gbk")); // cut in the middle of a character
}

TEST(QuarnResponse, OnlySmallPngOrJpegIconsAreDecoded) {
    std::string png = ReadFile(std::string(QB_SOURCE_DIR) + "/Assets/GameSDK/QuarnExchange/Icon.png");
    std::string why;
    auto icon = QuarnAdsUtils::DecodeImage("icon", png, &why);
    ASSERT_TRUE(icon) << why;
    EXPECT_EQ(icon->pixelSize().x, 128);
    // The same picture claiming 4096 x 4096 in its header is refused before decoding.
    std::string huge = png;
    // Bytes 16 to 23 of a PNG hold the width and height, four bytes each with the highest first,
    // so 00 00 10 00 is 4096. The header checksum is left as it was; the message check below makes
    // sure that the size, not the checksum, is the reported reason.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x10, huge[19] = 0;
    huge[20] = 0, huge[21] = 0, huge[22] = 0x10, huge[23] = 0;
    EXPECT_FALSE(QuarnAdsUtils::DecodeImage("icon", huge, &why));
    EXPECT_NE(why.find("larger than 1024 x 1024"), std::string::npos) << why;
    // An SVG would be drawn by the rasteriser; a served icon must be a picture.
    EXPECT_FALSE(QuarnAdsUtils::DecodeImage(
        "icon", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>", &why));
    EXPECT_FALSE(QuarnAdsUtils::DecodeImage("icon", "", &why));
    auto jpeg = QuarnAdsUtils::DecodeImage("icon", Jpeg(96, 64), &why);
    ASSERT_TRUE(jpeg) << why;
    // Unequal sides would reveal a swapped width and height.
    EXPECT_EQ(jpeg->pixelSize(), Engine::Vector2(96, 64));
    // One side above 1024 is enough for a refusal, even though 1100 x 8 is just 8800 pixels.
    EXPECT_FALSE(QuarnAdsUtils::DecodeImage("icon", Jpeg(1100, 8), &why));
    EXPECT_NE(why.find("1100 x 8"), std::string::npos) << why;
    // Forty bytes cover the PNG signature and the whole size header (33 bytes) but not the picture
    // data, so the size can be read and decoding itself has to fail.
    EXPECT_FALSE(QuarnAdsUtils::DecodeImage("icon", png.substr(0, 40), &why));
}

TEST(QuarnRequest, LogsMaskTheAdvertisingIdAndAddress) {
    std::string masked =
        QuarnAdsUtils::Mask(R"({"ifa":"38400000-8cf0-11bd-b23e-10b96e40000d","ip":"203.0.113.7"})",
                            "38400000-8cf0-11bd-b23e-10b96e40000d", "203.0.113.7");
    EXPECT_EQ(masked.find("38400000"), std::string::npos);
    EXPECT_EQ(masked.find("203.0.113.7"), std::string::npos);
    // The last four characters of the id stay readable, so log lines can still be matched to a
    // device.
    EXPECT_NE(masked.find("000d"), std::string::npos);
    // An address echoed over HTTP may end in a line break, which must not reach the request.
    EXPECT_EQ(QuarnAdsUtils::CleanIp("1.2.3.4\n"), "1.2.3.4");
    EXPECT_EQ(QuarnAdsUtils::CleanIp("1.2.3.4\r\n"), "1.2.3.4");
    // Thirty-two characters means hex digits without the four dashes of the usual 36-character
    // form.
    EXPECT_EQ(QuarnAdsUtils::NewGuid().size(), 32u);
    EXPECT_NE(QuarnAdsUtils::NewGuid(), QuarnAdsUtils::NewGuid());
}
