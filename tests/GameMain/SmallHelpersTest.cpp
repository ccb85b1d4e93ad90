/*
 * Exercises small stand-alone helpers for percent escaping, XML string tables, JSON conversion and
 * inspector markers. Only the XML test needs the engine fixture, because its strings are stored in
 * a framework component that must be initialised first and shut down afterwards.
 */
#include "GameMain/Scripts/Utility/SmallHelpers.h"
#include "Framework/Base/FrameworkEntry.h"
#include "Framework/Localization/LocalizationComponent.h"
#include "GameMain/Scripts/Utility/InspectorAttributes.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>

using namespace RunTime;

TEST(WebUtility, EscapesAndUnescapes) {
    // Escaping works on UTF-8 bytes, so é becomes the two escapes C3 and A9, and a space becomes
    // %20 rather than a plus sign.
    EXPECT_EQ(WebUtility::EscapeString("a b&c/é"), "a%20b%26c%2F%C3%A9");
    EXPECT_EQ(WebUtility::UnescapeString("a%20b%26c%2F%C3%A9"), "a b&c/é");
    EXPECT_EQ(WebUtility::UnescapeString("100%"), "100%");
    // A percent sign without two hex digits after it stays as it is: zz is not hex and %4 is one
    // digit short.
    EXPECT_EQ(WebUtility::UnescapeString("%zz%4"), "%zz%4");
}

namespace {
class XmlLocalization : public TestSupport::EngineFixture {};
} // namespace

TEST_F(XmlLocalization, ReadsTheCurrentLanguagesStrings) {
    Framework::FrameworkEntry::Init(*app);
    auto* loc = Framework::FrameworkEntry::Get<Framework::LocalizationComponent>();
    // The language must be set before parsing, since it decides which Dictionary element is read;
    // both languages define Start.
    loc->SetLanguage("English");
    const char* xml = R"(<?xml version="1.0"?>
<Dictionaries>
  <!-- two languages -->
  <Dictionary Language="ChineseSimplified"><String Key="Start" Value="开始"/></Dictionary>
  <Dictionary Language="English">
    <String Key="Start" Value="Tap &amp; go"/>
    <String Key='Quit' Value='Quit'/>
  </Dictionary>
</Dictionaries>)";
    EXPECT_TRUE(XmlLocalizationHelper::ParseData(*loc, xml));
    EXPECT_EQ(loc->GetString("Start"), "Tap & go");
    EXPECT_EQ(loc->GetString("Quit"), "Quit");
    // Unclosed elements and a wrong root element are both reported by the return value rather than
    // by an exception.
    EXPECT_FALSE(XmlLocalizationHelper::ParseData(*loc, "<Dictionaries><Dictionary>"));
    EXPECT_FALSE(XmlLocalizationHelper::ParseData(*loc, "<Other/>"));
    Framework::FrameworkEntry::Shutdown();
}

TEST(LitJsonHelper, RoundTripsAndRefusesARunTimeType) {
    auto text = LitJsonHelper::ToJson(std::vector<int>{1, 2});
    EXPECT_EQ(LitJsonHelper::ToObject<std::vector<int>>(text), (std::vector<int>{1, 2}));
    try {
        // The target type is known only at run time here, and this overload always throws, unlike
        // the template form above.
        LitJsonHelper::ToObject(typeid(int), text);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ToObject(Type objectType, string json)");
    }
}

TEST(InspectorAttributes, ConditionalHideNamesItsSourceFieldAndValue) {
    RunTime::ConditionalHideAttribute byEnum("enemyKind", 3), byBool("hasShield");
    EXPECT_EQ(byEnum.conditionalSourceField, "enemyKind");
    EXPECT_EQ(byEnum.enumIndex, 3);
    EXPECT_EQ(byBool.conditionalSourceField, "hasShield");
    EXPECT_EQ(byBool.enumIndex, 0);
    static_assert(std::is_empty_v<RunTime::NotEditableAttribute> && std::is_empty_v<RunTime::OnlyRead>);
}
