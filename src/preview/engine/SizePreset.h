#pragma once
// The size presets of the top preview: "375x667 (iPhone 6/6S, ...)" sizes the browser to a
// phone's screen, "Max" lets it fill its panel.
#include <QSize>
#include <QString>
#include <QStringList>

struct SizePreset
{
    bool fill = true; // "Max": the browser fills the panel
    QSize size;       // the width and height otherwise

    // The text before its first "(" and first blank, "width x height"; a number that cannot be
    // read counts as 100. A text without "x" leaves the size at 100 x 100.
    static SizePreset parse(const QString& text);
    // The presets of the size box, "Max" first.
    static QStringList presets();
};
