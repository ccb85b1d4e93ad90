#pragma once
// Marks that shape how a content editor shows a record's fields; the game never reads them.
// ConditionalHideAttribute shows a field only while another field (a bool, or an enumeration
// holding enumIndex) says so; NotEditableAttribute and OnlyRead show a field without letting it be
// edited. They are plain marker types here: a tool that lists a record's fields may carry one
// beside a field's name.
#include <string>
#include <utility>

namespace RunTime {

struct ConditionalHideAttribute {
    std::string conditionalSourceField;
    int enumIndex = 0;

    // Shown while the enumeration field holds enumIndex.
    ConditionalHideAttribute(std::string enumFieldName, int enumValue)
        : conditionalSourceField(std::move(enumFieldName)), enumIndex(enumValue) {}
    // Shown while the bool field is set.
    explicit ConditionalHideAttribute(std::string boolFieldName)
        : conditionalSourceField(std::move(boolFieldName)) {}
};

struct NotEditableAttribute {};

struct OnlyRead {};

} // namespace RunTime
