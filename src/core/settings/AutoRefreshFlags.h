#pragma once
// Which views an automatic refresh reaches (setting 439, one "1"/"0" a view): 1 the top
// preview, 2 the document overview, 3 the table of contents, 4 the style manager bar, 5 the
// external test browsers after a save.
#include <QString>

class AutoRefreshFlags
{
public:
    static constexpr int kViews = 5;
    enum View { TopPreview = 1, Overview = 2, Contents = 3, StyleManager = 4, TestBrowsers = 5 };
    static QString defaultText() { return QStringLiteral("11111"); }
    // A stored text of another length or with other characters gives the default.
    static QString normalised(const QString& stored);
    explicit AutoRefreshFlags(const QString& stored) : m_flags(normalised(stored)) {}
    // View 1..5; a flag missing from the text counts as on.
    bool on(int view) const { return view < 1 || view > m_flags.size() || m_flags.at(view - 1) != QLatin1Char('0'); }

    // The flag of `view` as the settings hold it now.
    static bool current(int view);

    // The refresh fires this long after the last change: ten intervals of setting 367, whose
    // unreadable or non-positive value counts as 200 ms.
    static int delayMs(const QString& intervalSetting);

private:
    QString m_flags;
};
