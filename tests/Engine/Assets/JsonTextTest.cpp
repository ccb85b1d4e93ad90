#include "Engine/Assets/JsonText.h"
#include <gtest/gtest.h>

using Engine::JsonText;

TEST(JsonText, ValidUtf8RepairsJavaStringsAndReplacesBadBytes) {
    struct Case {
        std::string in, out;
        bool changed;
    } cases[] = {
        {"plain ascii", "plain ascii", false},
        {"h\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", "h\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", false},
        {"ab\xC3", "ab\xEF\xBF\xBD", true},                             // cut short
        {"a\xC0\x80z", std::string("a\0z", 3), true},                   // Java's NUL
        {"\xED\xA0\xBD\xED\xB8\x80", "\xF0\x9F\x98\x80", true},         // Java's pair for U+1F600
        {"\xED\xA0\xBDx", "\xEF\xBF\xBDx", true},                       // a lone high surrogate
        {"\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", true}, // overlong
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", true}, // past U+10FFFF
        {"\xFF", "\xEF\xBF\xBD", true},
    };
    for (auto& c : cases) {
        bool changed = !c.changed;
        EXPECT_EQ(JsonText::ValidUtf8(c.in, &changed), c.out) << c.in;
        EXPECT_EQ(changed, c.changed) << c.in;
        // Whatever comes out, the JSON writer takes it.
        EXPECT_NO_THROW(nlohmann::json(JsonText::ValidUtf8(c.in)).dump()) << c.in;
    }
}

TEST(JsonText, ParseNamesTheLineAndBoundsTheDepth) {
    std::string why;
    EXPECT_FALSE(JsonText::Parse("{\n  \"a\": 1,\n  oops\n}", &why));
    EXPECT_EQ(why.rfind("line 3, column 3: syntax error", 0), 0u) << why;
    EXPECT_TRUE(JsonText::Parse("[[[[\"[[[[[[[[[[\"]]]]", &why, 4)); // brackets in strings do not count
    EXPECT_FALSE(JsonText::Parse("{\"a\":\n[[[[1]]]]}", &why, 4));
    EXPECT_EQ(why, "line 2, column 4: nested deeper than 4 levels");
    EXPECT_FALSE(JsonText::Parse(std::string(100000, '[') + std::string(100000, ']'), &why, 512));
    // A number past the range of a double is a refusal, not an exception out of the loader.
    EXPECT_FALSE(JsonText::Parse("{\"xCount\": -2147e483648}", &why));
    EXPECT_NE(why.find("number overflow"), std::string::npos) << why;
}
