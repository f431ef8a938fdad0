#pragma once
// A window host that holds the documents area as the main window does, for the tests of the
// feature areas that work on open documents: the host's window shows the document tabs with their
// commands and menus, the active document is the tab in front, and one empty text document is
// open from the start. What the features ask the host's opener is recorded, as the plain host does.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <memory>

#include "TestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "documents/DocumentsFeature.h"
#include "documents/model/Document.h"
#include "documents/view/DocumentTabs.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/window/WindowDocuments.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"

class DocumentsWindowHost : public FakeWindowHost
{
public:
    // `definitions` outlive the host.
    explicit DocumentsWindowHost(LangDefinitions& definitions)
        : m_documents(std::make_unique<WindowDocuments>(&window, makeTabPage(), definitions, registry, *this, WindowDocuments::Records{}))
    {
        m_documents->connectCommandTwins();
        newDocumentTab();
    }
    // The documents go before the window's widgets, as in the main window.
    ~DocumentsWindowHost() override { m_documents.reset(); }

    ActiveDocument& activeDocument() override { return m_front; }
    bool openDocument(const QString& fileName) override { return openTab(fileName) >= 0; }

    DocumentWorkspace& documents() const { return m_documents->workspace(); }
    WindowDocuments& windowDocuments() const { return *m_documents; }
    QTabWidget* tabWidget() const { return m_tabs; }
    DocEditor* editorAt(int index) const { return documents().tabs().editor(index); }
    // The file in its tab, read when it was not open: the tab in front, -1 without one.
    int openTab(const QString& fileName)
    {
        documents().opener().show(QFileInfo(fileName).absoluteFilePath());
        return m_tabs->currentIndex();
    }
    int newDocumentTab() { return DocumentsFeature::openTextTab(documents(), &window); }
    // The file of the document in front; empty for one never saved.
    QString activeFileName() const
    {
        const Document* d = editorAt(-1) ? documents().tabs().documentAt(-1) : nullptr;
        return d && d->hasFile() ? d->path() : QString();
    }

private:
    QTabWidget* makeTabPage()
    {
        auto* central = new QWidget(&window);
        m_tabs = new QTabWidget(central);
        (new QVBoxLayout(central))->addWidget(m_tabs, 1);
        window.setCentralWidget(central);
        return m_tabs;
    }

    // The document of the tab in front.
    class TabInFront : public ActiveDocument
    {
    public:
        explicit TabInFront(const DocumentsWindowHost& host) : m_host(host) {}
        int documentCount() const override { return m_host.m_tabs->count(); }
        QString fileName() const override { return m_host.activeFileName(); }
        QString key() const override
        {
            const QString file = fileName();
            const int tab = m_host.m_tabs->currentIndex();
            if (!file.isEmpty() || tab < 0)
                return file;
            QString caption = m_host.m_tabs->tabText(tab);
            if (caption.endsWith(QLatin1String(" *")))
                caption.chop(2);
            return caption;
        }
        QString selectedText() const override
        {
            DocEditor* e = editor();
            return e ? e->selectedText() : QString();
        }
        DocEditor* editor() const override { return m_host.editorAt(-1); }
        TextBuffer* buffer() const override
        {
            DocEditor* e = editor();
            return e ? &e->buffer() : nullptr;
        }
        void focusEditor() const override
        {
            if (DocEditor* e = editor())
                e->setFocus();
        }

    private:
        const DocumentsWindowHost& m_host;
    };

    QTabWidget* m_tabs = nullptr;
    std::unique_ptr<WindowDocuments> m_documents;
    TabInFront m_front{*this};
};

// The documents host in a program folder of its own, with the test's settings and messages and an
// empty folder to work in.
struct DocumentsHostTest : ::testing::Test
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    FakeMessages messages; // after the host: what its start said is no test's concern
    QTemporaryDir dir;
    const QString root = QDir::cleanPath(dir.path());
};
