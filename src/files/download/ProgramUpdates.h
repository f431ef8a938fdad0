#pragma once
// The update check as the program uses it: the command mi_testing3 and the daily check at
// start (settings 243 and 451) ask the maker's server whether a newer release exists, without
// blocking the window; an offer opens the update window.
#include <QObject>
#include <QPointer>

#include "files/download/UpdateWindow.h"

class ActionRegistry;
class Help;
class QWidget;

class ProgramUpdates : public QObject
{
    Q_OBJECT
public:
    ProgramUpdates(ActionRegistry& actions, QWidget* window, QObject* parent = nullptr);
    ~ProgramUpdates() override;

    // Asks the server; the reports go to a message box when the user asked, else to the
    // information bar.
    void check(bool askedByUser);
    // The daily check: only when setting 243 is 1 and setting 451 is not today.
    void checkAtStart();
    // The address the check asks (without "&control=1").
    static QString checkAddress();

    UpdateWindow* window() const { return m_updateWindow; }
    // Where F1 in the update window opens its help page.
    void setHelp(Help* help) { m_help = help; }

signals:
    // The check's answer was handled (tests wait for it).
    void checkFinished();

private:
    // `reason` says why a request the program ended failed (an answer too large or too slow).
    void answered(const QString& address, bool askedByUser, bool performed, const QString& body, const QString& reason = {});
    void report(const QString& text, bool askedByUser);

    ActionRegistry& m_actions;
    QWidget* m_window;
    QPointer<UpdateWindow> m_updateWindow;
    Help* m_help = nullptr;
};
