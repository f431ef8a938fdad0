#pragma once
// Helpers of the saving tests: shell tools over files, and a document held in fields.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "documents/save/IDocumentState.h"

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

class FakeDocument : public IDocumentState
{
public:
    QString m_text, m_file, m_caption = QStringLiteral("new.txt"), m_encoding = QStringLiteral("ANSI"), m_eol, m_key;
    LineEnds::Layout m_layout;
    FileStamp m_stamp;
    QString m_suggested;
    int m_tag = 0, m_caret = 0, m_selStart = 0, m_selLength = 0;
    bool m_modified = false, m_readOnly = false;

    QString text() const override { return m_text; }
    QString fileName() const override { return m_file; }
    void setFileName(const QString& f) override { m_file = f; }
    int tag() const override { return m_tag; }
    void setTag(int t) override { m_tag = t; }
    QString caption() const override { return m_caption; }
    void setCaption(const QString& c) override { m_caption = c; }
    bool isModified() const override { return m_modified; }
    void setModified(bool m) override { m_modified = m; }
    bool isReadOnly() const override { return m_readOnly; }
    void setReadOnly(bool r) override { m_readOnly = r; }
    QString encodingName() const override { return m_encoding; }
    void setEncodingName(const QString& n) override { m_encoding = n; }
    QString lineEndChoice() const override { return m_eol; }
    LineEnds::Layout lineEndLayout() const override { return m_layout; }
    QString key() const override { return m_key; }
    void setKey(const QString& k) override { m_key = k; }
    FileStamp stamp() const override { return m_stamp; }
    void setStamp(const FileStamp& s) override { m_stamp = s; }
    QString suggestedSaveName() const override { return m_suggested; }
    int caretPosition() const override { return m_caret; }
    int selectionStart() const override { return m_selStart; }
    int selectionLength() const override { return m_selLength; }
};

#include <QList>
#include <QPair>
#include <memory>
#include <vector>

#include "documents/save/IDocumentHost.h"

// Tabs held in a vector; records what the logic asked of them.
class FakeHost : public IDocumentHost
{
public:
    std::vector<std::unique_ptr<FakeDocument>> docs;
    int active = 0;
    QStringList bars;               // "tab:kind:text"
    QStringList events;
    QString dialogAnswer;           // save-as dialog result; empty cancels
    int dialogFilterIndex = 0;      // what the user picked, 0 keeps the offered one
    QString offeredFolder, offeredName;
    int offeredFilter = -1;
    QString filter;

    FakeDocument& add(const QString& file, const QString& text, int tag)
    {
        docs.push_back(std::make_unique<FakeDocument>());
        FakeDocument& d = *docs.back();
        d.m_file = file;
        d.m_text = text;
        d.m_tag = tag;
        d.m_caption = file.section(QLatin1Char('/'), -1);
        return d;
    }

    int tabCount() const override { return int(docs.size()); }
    int activeTab() const override { return active; }
    IDocumentState* document(int tab) override
    {
        const int i = tab < 0 ? active : tab;
        return i >= 0 && i < int(docs.size()) ? docs[size_t(i)].get() : nullptr;
    }
    void activateTab(int tab, bool) override { active = tab; }
    int tabOfFile(const QString& f) const override
    {
        for (size_t i = 0; i < docs.size(); ++i)
            if (docs[i]->m_file == f)
                return int(i);
        return -1;
    }
    void closeTab(int tab) override
    {
        events << QStringLiteral("close:") + docs[size_t(tab)]->m_file;
        docs.erase(docs.begin() + tab);
        if (active >= int(docs.size()))
            active = int(docs.size()) - 1;
        if (active < 0)
            active = 0;
    }
    void showTopMessage(int tab, const QString& text, int, int kind) override
    {
        bars << QString::number(tab) + QLatin1Char(':') + QString::number(kind) + QLatin1Char(':') + text;
    }
    void hideTopMessage(int tab) override { events << QStringLiteral("hide:") + QString::number(tab); }
    void compareFileWithDocument(const QString& f, int) override { events << QStringLiteral("compare:") + f; }
    void createLockFile(const QString& f) override { events << QStringLiteral("lock:") + f; }
    void deleteLockFile(const QString& f) override { events << QStringLiteral("unlock:") + f; }
    void refreshProgramFile(int kind, const QString&) override { events << QStringLiteral("refresh:") + QString::number(kind); }
    void documentRenamed(IDocumentState&, const QString& old) override { events << QStringLiteral("renamed:") + old; }
    QString saveFilter() const override { return filter; }
    QString askSaveFileName(const QString& folder, const QString& name, const QString&, int& index) override
    {
        offeredFolder = folder;
        offeredName = name;
        offeredFilter = index;
        if (dialogFilterIndex)
            index = dialogFilterIndex;
        return dialogAnswer;
    }
};
