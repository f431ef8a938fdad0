/*
 * Reads a view size from the text of the size box and supplies the list offered there. parse()
 * accepts a list entry as well as typed text, ignoring what follows the first bracket or blank.
 * Unusable input yields 100 for the side concerned instead of an error, so callers get a positive
 * size whenever `fill` is false.
 */
#include "preview/engine/SizePreset.h"

SizePreset SizePreset::parse(const QString& text)
{
    SizePreset p;
    QString t = text.trimmed().toLower();
    // "Max" in any case returns early, leaving the preset's defaults untouched.
    if (t == QLatin1String("max"))
        return p;
    p.fill = false;
    p.size = QSize(100, 100);
    // The device names must go before the numbers are read: toInt() fails on "732 (nexus 6p", and
    // the height would fall back to 100.
    const qsizetype paren = t.indexOf(QLatin1Char('('));
    if (paren >= 0)
        t.truncate(paren);
    t = t.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    // Blanks inside the size are not accepted: "412 x 732" is cut to "412", has no "x" left and
    // gives 100x100.
    if (blank >= 0)
        t.truncate(blank);
    const qsizetype x = t.indexOf(QLatin1Char('x'));
    if (x < 0)
        return p;
    bool ok = false;
    const int w = t.left(x).toInt(&ok);
    // Each side falls back by itself: "0x640" gives 100x640, "412x" gives 412x100.
    p.size.setWidth(ok && w > 0 ? w : 100);
    const int h = t.mid(x + 1).toInt(&ok);
    p.size.setHeight(ok && h > 0 ? h : 100);
    return p;
}

// A new entry must start with width, "x" and height, with no blanks between them, for parse() to
// read it. Sizes may repeat, as 768x1024 does, so a size does not identify an entry.
QStringList SizePreset::presets()
{
    return {
        QStringLiteral("Max"),
        QStringLiteral("412x732 (Nexus 6P, Nexus 5X, Google Pixel, Google Pixel XL, Google Pixel 2 XL)"),
        QStringLiteral("412x869 (Google Pixel 4, Google Pixel 4 XL, Samsung Galaxy Note 10+, Samsung Galaxy Note 10)"),
        QStringLiteral("412x824 (Google Pixel 3a XL, Google Pixel 3)"),
        QStringLiteral("412x846 (Google Pixel 3a)"),
        QStringLiteral("412x847 (Google Pixel 3 XL)"),
        QStringLiteral("360x740 (Samsung Galaxy Note 9, Samsung Galaxy S8, Samsung Galaxy S8+, Samsung Galaxy S9, Samsung Galaxy S9+"),
        QStringLiteral("480x853 (Samsung Galaxy Note 5, LG G5, One Plus 3"),
        QStringLiteral("360x640 (Samsung Galaxy S7 Edge, Samsung Galaxy S7)"),
        QStringLiteral("768x1024 (Nexus 9)"),
        QStringLiteral("600x960 (Nexus 7 [2013])"),
        QStringLiteral("900x1280 (Pixel C)"),
        QStringLiteral("800x1280 (Samsung Galaxy Tab 10)"),
        QStringLiteral("1280x850 (Chromebook Pixel)"),
        QStringLiteral("414x896 (iPhone XR, iPhone XS Max)"),
        QStringLiteral("375x812 (iPhone XS, iPhone X)"),
        QStringLiteral("414x736 (iPhone 6 Plus/6S Plus, iPhone 7 Plus, iPhone 8 Plus)"),
        QStringLiteral("375x667 (iPhone 6/6S, iPhone 7, iPhone 8)"),
        QStringLiteral("320x568 (iPhone 5, iPod Touch)"),
        QStringLiteral("1024x1366 (iPad Pro)"),
        QStringLiteral("768x1024 (iPad Third & Fourth Generation, iPad Air 1 & 2, iPad Mini 2 & 3, iPad Mini)"),
    };
}
