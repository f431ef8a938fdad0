/*
 * Checks how pipe-separated pairs of label and masks become Qt name filters, where the masks stand
 * in brackets after the label and *.* turns into *. The edge forms cover missing labels, missing
 * masks and empty input.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "utils/DialogFilters.h"

// The open dialog once showed the whole pipe string as one entry and listed only folders.
TEST(DialogFilters, OpenDialogListedOnlyFoldersFromRawPipeFilter)
{
    const QString filter = QStringLiteral("Minden állomány (*.*)|*.*|HTML (htm html)|*.htm; *.html|Text (txt)|*.txt|");
    // The label's own bracket, such as (htm html), gives way to the real masks.
    EXPECT_EQ(qtNameFilters(filter),
              (QStringList{QStringLiteral("Minden állomány (*)"), QStringLiteral("HTML (*.htm *.html)"), QStringLiteral("Text (*.txt)")}));
    EXPECT_EQ(qtFilterString(QStringLiteral("Programok (*.exe)|*.exe|")), QStringLiteral("Programok (*.exe)"));
}

TEST(DialogFilters, EdgeForms)
{
    struct Case
    {
        const char* filter;
        QStringList expected;
    };
    // A missing label is replaced by the masks, a repeated mask is kept once, and an empty mask
    // means all files.
    const Case cases[] = {
        {"", {}},
        {"||", {}},
        {"*.*", {QStringLiteral("* (*)")}},
        {"*.css;*.js", {QStringLiteral("*.css *.js (*.css *.js)")}},
        {"|*.zip", {QStringLiteral("*.zip (*.zip)")}},
        {"Képek|*.png;*.png;*.jpg", {QStringLiteral("Képek (*.png *.jpg)")}},
        {"Üres maszk|", {QStringLiteral("Üres maszk (*)")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtNameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}
