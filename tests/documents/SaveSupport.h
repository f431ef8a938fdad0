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
