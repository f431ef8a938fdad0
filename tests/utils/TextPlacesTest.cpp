#include <gtest/gtest.h>

#include "utils/TextPlaces.h"

TEST(TextPlaces, ValuesFillThePlacesInOrderAndTheLastFillsTheRest)
{
    const struct
    {
        const char* text;
        QStringList values;
        const char* expected;
    } cases[] = {
        {"a %s b", {"x"}, "a x b"},
        {"%s-%s", {"1", "2"}, "1-2"},
        {"%s-%s-%s", {"\n"}, "\n-\n-\n"},  // one value fills every place
        {"%s-%s-%s", {"1", "2"}, "1-2-2"}, // the last value fills the rest
        {"%s-%s", {"1", "2", "3"}, "1-2"}, // extra values are ignored
        {"a%sb%s", {}, "ab"},              // no values: no bare "%s" is left
        {"no places", {"x"}, "no places"},
        {"", {"x"}, ""},
        {"%s|%s", {"%s", "b"}, "%s|b"}, // a value is never a place itself
        {"100%s%", {"x"}, "100x%"},
        {"%", {"x"}, "%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fillPlaces(QString::fromUtf8(c.text), c.values), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_EQ(fillPlaces(QStringLiteral("%s és %s"), QStringLiteral("ez")), QStringLiteral("ez és ez"));
}
