#pragma once
// The program around the user-operation recorder, as tests set it up: windows, commands and
// the history's override name in plain tables.
#include <QHash>

#include "textops/useroperations/UserOperationHost.h"

struct FakeOperationHost : UserOperationHost
{
    QWidget* form = nullptr;
    QHash<QString, QWidget*> forms;
    QHash<QString, QAction*> commands;
    QHash<QString, QAction*> toolBarItems;
    QString newest;
    QString overrideName;
    QStringList history;
    DocEditor* editor = nullptr;

    QWidget* activeForm() const override { return form; }
    QWidget* createForm(const QString& name) override { return forms.value(name); }
    QAction* command(const QString& name) const override { return commands.value(name); }
    QAction* userToolBarItem(const QString& name) const override { return toolBarItems.value(name); }
    QString newestHistoryEntry() const override { return newest; }
    void setHistoryOverrideName(const QString& name) override { overrideName = name; }
    void recordInHistory(const QString& name) override { history.prepend(name); }
    DocEditor* activeEditor() const override { return editor; }
};
