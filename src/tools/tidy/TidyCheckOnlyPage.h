#pragma once
// The popup window's page of the Tidy configurations: one line per configuration, those that
// only check starred. Saving stores the starred names as the check-only list (setting 443);
// a configuration not starred then modifies the document.
#include <QObject>
#include <QStringList>
#include <functional>

class PopupWindows;

class TidyCheckOnlyPage : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPage = 8;

    // `configurations` lists the names of the Tidy folder's configurations.
    TidyCheckOnlyPage(PopupWindows& popups, std::function<QStringList()> configurations, QObject* parent = nullptr);
    // Shows the page modally under `caption`; true when it was saved.
    bool open(const QString& caption);

    // The configuration names, each in the check-only list marked with a leading "*".
    static QStringList markedLines(const QStringList& names, const QString& checkOnlyList);
    // The check-only list of the lines: the starred ones, blank-separated (empty without any).
    static QString checkOnlyList(const QStringList& lines);

private:
    PopupWindows& m_popups;
};
