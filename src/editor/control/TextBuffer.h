#pragma once
// The text of one document, held in a Scintilla document of its own: read and written with or
// without an editor showing it. Every editor that shows the document shows this very text, so
// an edit in one is seen here and in the others.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <Qsci/qscidocument.h>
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
    // Scintilla is reached only through a view. An editor that shows the text answers for it;
    // while none does, a hidden view of the buffer's own that never paints (a whole editor's
    // worth of memory, so it goes again as soon as an editor shows the text).
    QsciScintilla& answering() const;
    QsciScintilla* editorView() const; // the first editor still showing the text
    void follow(QsciScintilla& view);  // the save point's notices, from that view
    void dropCarrier();

    mutable long m_documentPointer = 0;
    QList<QPointer<QsciScintilla>> m_views;
    mutable std::unique_ptr<QsciScintilla> m_carrier;
    // The line-end mode last known: a carrier made after the editors went puts its own on the
    // text otherwise.
    mutable long m_eolMode = -1;
    bool m_forcedModified = false;
    bool m_loadingReadOnly = false;
    // Holds the Scintilla document, shown by a view or not (empty until a view first shows it).
    // Declared last, so it lets go first, while the carrier is still there.
    QsciDocument m_document;
};
