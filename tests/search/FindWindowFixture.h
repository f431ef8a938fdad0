/*
 * Builds a find window on an in-memory document and lets a test drive and inspect it. One host
 * object serves the window through three interfaces, backed by a real editor, and keeps the topic
 * set and the paths opened for later checks. The fixture fills the settings first, then constructs
 * the window from them, so a test that changes a setting afterwards does so after construction.
 */
#pragma once
// The find window over a document of its own, made with the program's default settings; its
// message boxes are recorded.
#include <QMainWindow>
#include <memory>

#include "TestSupport.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/Help.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"
#include "search/find/FindWindow.h"

struct FindWindowHost : ActiveDocument, Help, DocumentOpener
{
    DocEditor doc;
    QString currentTopic;
    QStringList opened;
    int documentCount() const override { return 1; }
    QString fileName() const override { return QStringLiteral("/tmp/x.html"); }
    QString key() const override { return fileName(); }
    QString selectedText() const override { return doc.selText(); }
    DocEditor* editor() const override { return withoutDocument ? nullptr : const_cast<DocEditor*>(&doc); }
    TextBuffer* buffer() const override { return withoutDocument ? nullptr : &doc.buffer(); }
    void focusEditor() const override {}
    // When true, editor() and buffer() return null, while documentCount() stays 1 and
    // selectedText() still reads doc.
    bool withoutDocument = false;
    QString topic() const override { return currentTopic; }
    void setTopic(const QString& key, const QString&) override { currentTopic = key; }
    void openTopic() override {}
    void openPage(const QString&) override {}
    QString commandCaption() const override { return {}; }
    void openFile(const QString& path, const QString&) override { opened << path; }
    void openText(const QString&) override {}
    void showInFilePanel(const QString&) override {}
};

struct FindWindowFixture
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow main;
    LangDefinitions defs;
    FindWindowHost host;
    // Declared after everything makeWindow() uses, since members initialize in declaration order;
    // destruction runs in reverse, so the window goes before the host, defs and main it was given.
    std::unique_ptr<FindWindow> owned;
    FindWindow& window;

    // The window reads its boxes from the settings it is made with: the program's defaults.
    FindWindowFixture() : owned(makeWindow()), window(*owned) {}
    // Runs while owned is being initialized, so it must not touch window or child().
    FindWindow* makeWindow()
    {
        for (Setting s :
             {Setting::ProgramDown, Setting::ProgramSaveResult, Setting::ProgramAutoCloseReplaceAll, Setting::ProgramAutoCloseNext})
            settings.values[s] = QStringLiteral("1");
        for (Setting s : {Setting::ProgramCase, Setting::ProgramWhole, Setting::ProgramConfim, Setting::ProgramCaseAuto})
            settings.values[s] = QStringLiteral("0");
        return new FindWindow(defs, host, host, host, &main);
    }

    // Searches descendants by object name and type; the result is null when none fits.
    template <typename T> T* child(const char* name) { return window.findChild<T*>(QString::fromLatin1(name)); }
    QStringList boxes() const
    {
        QStringList out;
        // Only entries with level -1 are returned, in the order they were recorded.
        for (const auto& e : messages.shown)
            if (e.level == -1)
                out << e.text;
        return out;
    }
};
