#pragma once
// Page 6 of the popup window: which views refresh by themselves after edits (setting 439, one
// "1"/"0" a view) and the delay (setting 367), opened by the command miautorefresh.
#include <QObject>
#include <QStringList>

class ActionRegistry;
class PopupWindows;

class AutoRefreshPage : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPage = 6;

    AutoRefreshPage(PopupWindows& popups, ActionRegistry& actions, QObject* parent = nullptr);

    // The views in the order of the setting's characters.
    QStringList entries() const;
    // The flags of the stored text for `count` views; a text of another length checks none.
    static QList<bool> checkedOf(const QString& stored, int count);
    // The stored text of the checked views.
    static QString flagsOf(const QList<bool>& checked);
    // Opens the page modally; true when it was saved.
    bool open();

private:
    PopupWindows& m_popups;
    ActionRegistry& m_actions;
};
