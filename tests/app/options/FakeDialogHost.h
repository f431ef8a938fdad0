/*
 * Stands in for the program behind the dialogs: constructing a FakeDialogHost makes it the global
 * dialog host, and its queries then answer from public fields that a test fills. Calls in the
 * other direction leave their traces in the same fields, such as helpCalls and closedWithTab. Its
 * destructor sets the global host to null, not back to an earlier one, so two of these should not
 * overlap in time. The helper pressKey does not use the host and sends its events straight to a
 * widget.
 */
#pragma once
// A dialog host for tests: windows by prefix, documents, help calls and temporary files in memory.
#include <QApplication>
#include <QKeyEvent>
#include <QMap>
#include <QWidget>

#include "app/options/IDialogHost.h"
#include "app/options/LeastDialogHost.h"

class FakeDialogHost : public LeastDialogHost
{
public:
    FakeDialogHost() { nrv::setDialogHost(this); }
    ~FakeDialogHost() override { nrv::setDialogHost(nullptr); }

    // A number without an entry in forms gives a null pointer, the default of QMap::value.
    QWidget* formByPrefix(int p) override { return forms.value(p); }
    void localHelp() override { ++helpCalls; }
    int documentCount() const override { return documents; }
    QString selectedText() const override { return selection; }
    QStringList recordedTempFiles() const override { return tempFiles; }
    void forgetTempFile(const QString& path) override { tempFiles.removeAll(path); }
    QStringList usedShortCuts() const override { return shortcuts; }
    QString choosePicture(const QString&, const QString&) override { return picture; }
    int activeTabIndex() const override { return activeTab; }
    void inputDialogClosed(int tab) override { closedWithTab << tab; }
    bool textOperationsVisible() const override { return textOperations; }

    QMap<int, QWidget*> forms;
    int helpCalls = 0;
    int documents = 0;
    QString selection;
    QStringList tempFiles;
    QStringList shortcuts;
    QString picture;
    int activeTab = -1;
    QList<int> closedWithTab;
    bool textOperations = false;
};

// A key press and release delivered the way the window system delivers them.
inline void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack. The
    // widget must survive the press, as the release goes to it too.
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}
