#pragma once
// Helpers of the documents tests: shell tools over files, documents held by a registry (each
// shown by an editor of its own), and dialogs that answer as a test says.
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "documents/model/Document.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "documents/model/DocumentRegistry.h"
#include "editor/control/DocEditor.h"

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// Runs a program and gives its standard output (empty when it cannot start).
inline QByteArray runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return p.readAllStandardOutput();
}

// Answers the documents' dialogs as the test sets them and records what they were offered.
class TestDialogs : public DocumentDialogs
{
public:
    QStringList filesToOpen;
    bool openDialogShown = false;
    QString saveAnswer;      // save-as dialog result; empty cancels
    int saveFilterIndex = 0; // what the user picked, 0 keeps the offered one
    QString offeredFolder, offeredName;
    int offeredFilter = -1;
    QString key; // the key typed; askKey cancels while keyCancels
    bool keyCancels = false;
    QStringList keys; // keys typed in turn before `key`
    int keysAsked = 0;
    QString lastKeyPrompt;

    QStringList chooseFilesToOpen(const QString&) override
    {
        openDialogShown = true;
        return filesToOpen;
    }
    QString chooseSaveName(const QString& folder, const QString& name, const QString&, int& index) override
    {
        offeredFolder = folder;
        offeredName = name;
        offeredFilter = index;
        if (saveFilterIndex)
            index = saveFilterIndex;
        return saveAnswer;
    }
    bool askKey(const QString& prompt, QString& answer) override
    {
        ++keysAsked;
        lastKeyPrompt = prompt;
        if (!keys.isEmpty()) {
            answer = keys.takeFirst();
            return true;
        }
        answer = key;
        return !keyCancels;
    }
};

// Documents in a registry without tabs; records the bars their views were asked to show
// ("index:kind:text") and what the registry announced ("saved:", "renamed:", "close:",
// "compare:" with the path).
class TestDocuments : public TestDialogs
{
public:
    DocumentRegistry registry;
    std::vector<std::unique_ptr<DocEditor>> editors;
    QStringList bars;
    QStringList events;

    TestDocuments()
    {
        QObject::connect(&registry, &DocumentRegistry::saved, [this](Document* d) { events << QStringLiteral("saved:") + d->path(); });
        QObject::connect(&registry, &DocumentRegistry::closed, [this](Document* d) { events << QStringLiteral("close:") + d->path(); });
        QObject::connect(&registry, &DocumentRegistry::renamed,
                         [this](Document*, const QString& old) { events << QStringLiteral("renamed:") + old; });
        QObject::connect(&registry, &DocumentRegistry::comparisonRequested,
                         [this](Document* d) { events << QStringLiteral("compare:") + d->path(); });
    }

    // A document of the file (empty: a new one) with the text, not modified; the first one
    // added becomes the active one.
    Document& add(const QString& file, const QString& text, bool hasFile)
    {
        auto d = std::make_unique<Document>(file);
        d->setHasFile(hasFile);
        d->setCaption(file.section(QLatin1Char('/'), -1));
        Document* doc = registry.add(std::move(d));
        editors.push_back(std::make_unique<DocEditor>());
        doc->attachEditor(editors.back().get());
        editors.back()->setText(text);
        doc->setModified(false);
        QObject::connect(doc, &Document::messageShown, [this, doc](const QString& t, int, int kind) {
            bars << QString::number(registry.indexOf(doc)) + QLatin1Char(':') + QString::number(kind) + QLatin1Char(':') + t;
        });
        registry.announceOpened(doc);
        if (!registry.active())
            registry.activate(doc);
        return *doc;
    }
    Document* at(int index) const { return registry.at(index); }
};
