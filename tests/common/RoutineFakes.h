/*
 * Lets tests run routine code with canned answers in place of an editor and a desktop. A test sets
 * public fields, runs the code, then reads the lists that the overridden calls append to. The two
 * fakes register separately and share no state, so a test creates whichever its code reaches for,
 * before running it. The recording lists are not cleared here and keep growing until the fake
 * dies.
 */
#pragma once
// Fakes of the routine context and the desktop launcher for the routine tests.
#include <QList>
#include <QMap>

#include "platform/DesktopLauncher.h"
#include "core/RoutineContext.h"

class FakeRoutineContext : public IRoutineContext
{
public:
    FakeRoutineContext() { nrv::setRoutineContext(this); }
    // Registration goes back to null, not to an earlier context, so a second fake nested inside
    // the first would leave none registered when it ends.
    ~FakeRoutineContext() override { nrv::setRoutineContext(nullptr); }

    bool document = false;
    bool saved = true;
    QString fileName, selection, word, mouseWord, line, language, remoteAddress;
    bool remote = false;
    QMap<int, QString> templates;
    QString backups, lastCopy;
    QStringList popups, reports, operationTitles, commandNames, answers;
    bool isClosing = false;
    bool closeAccepted = false;

    bool hasActiveDocument() const override { return document; }
    QString activeFileName() const override { return fileName; }
    bool activeDocumentSaved() const override { return saved; }
    bool activeIsRemoteCopy() const override { return remote; }
    QString activeRemoteAddress() const override { return remoteAddress; }
    QString selectedText() const override { return selection; }
    QString wordAtCursor() const override { return word; }
    QString wordAtMouse() const override { return mouseWord; }
    QString actualLine() const override { return line; }
    QString progLanguageAtCaret() const override { return language; }
    // "N:" followed by the parameters, so a test sees what was asked.
    QString fillCodeTemplate(int n, const QString& parameters) const override
    {
        return QString::number(n) + QLatin1Char(':') + parameters;
    }
    // A number absent from the map gives a null string and adds no entry.
    QString codeTemplate(int n) const override { return templates.value(n); }
    QString backupFolder(const QString&) const override { return backups; }
    QString lastBackupCopy(const QString&) const override { return lastCopy; }
    void showBackupPopup(const QString& file) override { popups << file; }
    bool closing() const override { return isClosing; }
    bool requestClose() override { return closeAccepted; }
    void reportLine(const QString& l) override { reports << l; }
    QStringList userOperationTitles() const override { return operationTitles; }
    QStringList userCommandNames() const override { return commandNames; }
    bool inputText(const QString&, const QString&, QString& value) override
    {
        // Answers are used up from the front: with "a" and "b" queued the calls give "a", then
        // "b", then false. On false, value keeps what the caller put in it.
        if (answers.isEmpty())
            return false;
        value = answers.takeFirst();
        return true;
    }
};

class FakeLauncher : public IDesktopLauncher
{
public:
    FakeLauncher() { nrv::setLauncher(this); }
    ~FakeLauncher() override { nrv::setLauncher(nullptr); }
    struct Start { QString program; QStringList args; };
    QList<QUrl> opened;
    QList<Start> started;
    QStringList revealed;
    bool fileManager = true;
    bool openUrl(const QUrl& url) override { opened << url; return true; }
    bool startDetached(const QString& program, const QStringList& args, const QString&) override
    {
        started.append({program, args});
        return true;
    }
    bool showInFileManager(const QString& path, bool) override
    {
        // With fileManager false the refused path is not recorded, so an empty list can mean a
        // refusal as well as no call.
        if (fileManager)
            revealed << path;
        return fileManager;
    }
};
