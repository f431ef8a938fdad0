#pragma once
// Runs what a Ctrl+click on a link or on a highlighter token with a click action asks for.
// Text from the document never becomes shell syntax or a program's switch: programs start with
// an argument list, the browser gets only http, https and file addresses, and a program file
// runs only after the user said yes.
#include <QString>
#include <QStringList>

// What the rest of the program does for a link; the main window provides it.
class LinkTargets
{
public:
    virtual ~LinkTargets() = default;
    // Opens the file in a tab; a "#" part names a line.
    virtual void openInProgram(const QString& target) = 0;
    // Runs the user command of that name with the parameter as its one argument.
    virtual void runUserCommand(const QString& name, const QString& parameter) = 0;
    // The universal menu at the mouse offering the actions, the target as the items' hint.
    virtual void offerActions(const QStringList& actions, const QString& target) = 0;
    // The default browser's program; "" lets the desktop open the address.
    virtual QString browserProgram() const;
};

class LinkRunner
{
public:
    // `baseFolder`: the document's folder, against which relative targets are read.
    LinkRunner(LinkTargets& targets, const QString& baseFolder);

    // `action`: "nrv_open" (or ""), "nrv_openwebbrowser", "nrv_openexplorer", "nrv_exec",
    // actions joined by "|" (offered as a menu), or a user command's name. With `alt` the target
    // runs with its default application whatever the action.
    void run(const QString& action, const QString& target, bool alt);

    // The target read against the base folder, cut before its first "#" unless `keepAnchor`.
    QString resolve(const QString& target, bool keepAnchor) const;
    // The address the browser may get: http, https or file ("www." reads as http); "" else.
    static QString browsableAddress(const QString& target);

private:
    void runWithDefaultApplication(const QString& target);
    void openInBrowser(const QString& target);

    LinkTargets& m_targets;
    QString m_base;
};
