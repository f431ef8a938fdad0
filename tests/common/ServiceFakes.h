/*
 * Replaces six services so that tests can see which calls the code made and with what arguments. A
 * constructor registers the object once its fields hold their defaults, and the destructor sets
 * the slot to null before they are destroyed. In between, an overridden call appends a line of
 * text to that fake's own list or works on a field the test can set; methods not overridden fall
 * through to the base class. The lists are separate, so the order of calls can be compared within
 * one fake but not between two.
 */
#pragma once
// Fakes of the subsystem services for tests: each registers itself while it lives, answers
// like the least implementation unless told otherwise, and records the calls tests look at.
#include <QMap>
#include <QStringList>

#include "core/legacy/CoreServicesLeast.h"
#include "core/legacy/FilesLeast.h"
#include "core/legacy/HtmlToolsLeast.h"
#include "core/legacy/PreviewLeast.h"
#include "core/legacy/SearchOpsLeast.h"
#include "core/legacy/ToolWindowsLeast.h"

class FakeCore : public CoreServicesLeast
{
public:
    FakeCore() { nrv::setCore(this); }
    ~FakeCore() override { nrv::setCore(nullptr); }
    bool closingFlag = false;
    bool startingFlag = false;
    QString clipboard;
    bool filterResult = true;
    QStringList calls;
    bool closing() const override { return closingFlag; }
    bool starting() const override { return startingFlag; }
    QString ShowInfo(const QString& text, int level, bool asDialog, bool, bool, bool, bool, bool) override
    {
        // The five trailing flags are not recorded. asDialog is written as a number: text "x",
        // level 2 and true give "ShowInfo(x,2,1)".
        calls << QStringLiteral("ShowInfo(%1,%2,%3)").arg(text).arg(level).arg(asDialog);
        return {};
    }
    void ShowTopMessage(int tab, const QString& text, int level, int kind) override
    {
        calls << QStringLiteral("ShowTopMessage(%1,%2,%3,%4)").arg(tab).arg(text).arg(level).arg(kind);
    }
    bool FormsCreate(const QString& name, bool) override
    {
        calls << QStringLiteral("FormsCreate(%1)").arg(name);
        return false;
    }
    QString GetClipboardText() override { return clipboard; }
    // Writes the same string GetClipboardText reads, so text set here can be read back; neither
    // call is added to the list.
    void SetClipboardText(const QString& text) override { clipboard = text; }
    bool ClipboardHasText() override { return !clipboard.isEmpty(); }
    // One answer whatever the two numbers are; a test that needs mixed results changes
    // filterResult between calls.
    bool TokenMatchesAttributeFilter(int, int) override { return filterResult; }
};

class FakeHtmlTools : public HtmlToolsLeast
{
public:
    FakeHtmlTools() { nrv::setHtmlTools(this); }
    ~FakeHtmlTools() override { nrv::setHtmlTools(nullptr); }
    QMap<int, QString> templates;
    QStringList calls;
    void Beszur(const QString& code, int stepBack) override { calls << QStringLiteral("Beszur(%1,%2)").arg(code).arg(stepBack); }
    void KodBeszur(const QString& code, int caretBack, bool placeCaret) override
    {
        calls << QStringLiteral("KodBeszur(%1,%2,%3)").arg(code).arg(caretBack).arg(placeCaret);
    }
    QString GC(int n) override { return templates.value(n); }
    void armAutoRefresh(int ticks) override { calls << QStringLiteral("armAutoRefresh(%1)").arg(ticks); }
    void RefreshOverviewPosition() override { calls << QStringLiteral("RefreshOverviewPosition"); }
};

class FakeFileManager : public FilesLeast
{
public:
    FakeFileManager() { nrv::setFiles(this); }
    ~FakeFileManager() override { nrv::setFiles(nullptr); }
    QStringList calls;
    void lockFile(const QString& fileName, const QString& extra, const QString& mode) override
    {
        // Passing the strings to one arg call fills the markers in a single pass, so a "%1" inside
        // a file name stays as it is.
        calls << QStringLiteral("lockFile(%1,%2,%3)").arg(fileName, extra, mode);
    }
    void startCheckFileModified() override { calls << QStringLiteral("startCheckFileModified"); }
    bool remoteSimple(const QString& fileName, const QString& command) override
    {
        calls << QStringLiteral("remoteSimple(%1,%2)").arg(fileName, command);
        return true;
    }
};

class FakeSearchTools : public SearchOpsLeast
{
public:
    FakeSearchTools() { nrv::setSearchOps(this); }
    ~FakeSearchTools() override { nrv::setSearchOps(nullptr); }
    QStringList calls;
    void mi_findExecute() override { calls << QStringLiteral("mi_findExecute"); }
    int runStart(const QString& group, const QString& text, QObject* owner, const QString& path, const QString& extra) override
    {
        calls << QStringLiteral("runStart(%1,%2)").arg(group, text);
        // The base class supplies the returned number. The path and extra text reach it but are
        // not in the recorded line.
        return SearchOpsLeast::runStart(group, text, owner, path, extra);
    }
    void runStop(int key, const QString& result, bool failed) override
    {
        // Records without calling the base class, unlike runStart, so whatever the base does on a
        // stop does not happen here.
        calls << QStringLiteral("runStop(%1,%2,%3)").arg(key).arg(result).arg(failed);
    }
};

class FakePreview : public PreviewLeast
{
public:
    FakePreview() { nrv::setPreview(this); }
    ~FakePreview() override { nrv::setPreview(nullptr); }
    QStringList calls;
    void RunHelp(const QString& topic, const QString& anchor) override { calls << QStringLiteral("RunHelp(%1,%2)").arg(topic, anchor); }
    void Open_Ref(const QString& page) override { calls << QStringLiteral("Open_Ref(%1)").arg(page); }
    void SpecialDownload(int module, const QString& caption, const QString& action) override
    {
        // The first arg fills %1 with the number and the second takes the two markers left, so 3,
        // "a" and "b" give "SpecialDownload(3,a,b)".
        calls << QStringLiteral("SpecialDownload(%1,%2,%3)").arg(module).arg(caption, action);
    }
};

class FakeToolWindows : public ToolWindowsLeast
{
public:
    FakeToolWindows() { nrv::setToolWindows(this); }
    ~FakeToolWindows() override { nrv::setToolWindows(nullptr); }
    QStringList calls;
    QString pickedColor;
    // Not recorded; gives a null string until the test sets pickedColor.
    QString mi_colorpickExecute() override { return pickedColor; }
    void sgusrRun(const QString& name, const QString& parameter) override { calls << QStringLiteral("sgusrRun(%1,%2)").arg(name, parameter); }
    void armFilePreviewTimer(int ticks) override { calls << QStringLiteral("armFilePreviewTimer(%1)").arg(ticks); }
};
