#pragma once
// The text of one document, held in a Scintilla document of its own: read and written with or
// without an editor showing it. Every editor that shows the document shows this very text, so
// an edit in one is seen here and in the others.
#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <memory>

#include "utils/LineEnd.h"

class DocEditor;
class QsciScintilla;

class TextBuffer : public QObject
{
    Q_OBJECT
public:
    explicit TextBuffer(QObject* parent = nullptr);
    ~TextBuffer() override;

    QString text() const;
    // The bytes (UTF-8, NUL bytes and all) read in place: valid until the text next changes.
    QByteArray bytes() const;
    qsizetype length() const; // in bytes
    bool isEmpty() const { return length() == 0; }
    // A whole new text: no undo step, at its save point.
    void load(QByteArrayView utf8);
    // The same in pieces of whole characters (a big text filled between the window's events):
    // room for all of it first, no notice until endLoad.
    void beginLoad(qsizetype totalBytes);
    void appendLoad(QByteArrayView utf8);
    void endLoad();
    // An edit made by a command: `length` bytes from `start` become `utf8`, one undo step.
    void replace(qsizetype start, qsizetype length, QByteArrayView utf8);

    // Changed since the save point, or marked so until the next save.
    bool isModified() const;
    void setModified(bool modified);
    // Hands over the mark set by a command (to a view that carries it from now on).
    bool takeModifiedMark();

    // The end a new line gets, in every view.
    LineEnd lineEndMode() const;
    void setLineEndMode(LineEnd end);

    // The editor shows this text from now on.
    void show(DocEditor& editor);
    // This buffer takes the text the editor holds (an editor filled before its document had a
    // view), and shows it from now on.
    void adopt(DocEditor& editor);
    bool shownBy(const DocEditor& editor) const;

signals:
    // The text left or came back to its save point.
    void modificationChanged(bool modified);

private:
    // Scintilla is reached only through a view: a hidden one that never paints keeps the
    // document referenced and answers for it while no editor shows it.
    std::unique_ptr<QsciScintilla> m_carrier;
    bool m_forcedModified = false;
    bool m_loadingReadOnly = false;
};
