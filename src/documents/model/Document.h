#pragma once
// One open file as the program holds it: where it comes from, how its bytes are written
// (encoding, byte-order mark, line ends, scramble key), what the user made of it (modified,
// read-only, highlighter) and its text. It has no widget of its own: editors show it as its
// views, and its text is there with or without them.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "documents/save/FileStamp.h"
#include "documents/save/LineEnds.h"
#include "utils/Encoding.h"

class DocEditor;
class EditorView;
class TextBuffer;

class Document : public QObject
{
    Q_OBJECT
public:
    explicit Document(const QString& path, QObject* parent = nullptr);
    ~Document() override;

    // ---- Where it comes from
    // The full path; a new document's path is its generated name ("Névtelen 1.html"), which
    // names no folder.
    QString path() const { return m_path; }
    void setPath(const QString& path);
    static bool isGeneratedName(const QString& path);
    bool isNew() const { return isGeneratedName(m_path); }
    // "user@host:/path" when the file is a remote file's working copy, else empty.
    QString remoteOrigin() const;
    // Read from or saved to its file; false for a new document and once its file was lost.
    bool hasFile() const { return m_hasFile; }
    void setHasFile(bool on) { m_hasFile = on; }
    // The name its tab shows ("|| name ||" while the user keeps it read-only).
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // The name save-as offers a new document (empty: none).
    QString suggestedSaveName() const { return m_suggestedSaveName; }
    void setSuggestedSaveName(const QString& name) { m_suggestedSaveName = name; }
    // The mode of its kind (0 web page, 1 JavaScript, 2 PHP, 3 style sheet, 4 Java, 5 XML,
    // 6 other files, 7 a new text).
    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

    // ---- How its bytes are written
    Encoding encoding() const { return m_encoding; }
    void setEncoding(Encoding encoding);
    // The user switched the encoding: the document is modified. A scrambled document keeps its
    // key: the bytes of any encoding are sealed. False when the encoding stays as it was.
    bool changeEncoding(Encoding encoding);
    // The legacy 8-bit page its ANSI text uses ("1250"); empty: the program's own.
    QString codePage() const { return m_codePage; }
    void setCodePage(const QString& page) { m_codePage = page; }

    // The most frequent end of the file as read, or the one the user chose for the whole
    // document; none while unknown.
    std::optional<LineEnd> lineEnd() const { return m_lineEnd; }
    bool lineEndChosen() const { return m_lineEndChosen; }
    std::optional<LineEnd> lineEndChoice() const { return m_lineEndChosen ? m_lineEnd : std::nullopt; }
    void setLineEnd(std::optional<LineEnd> end, bool chosen);
    // The end new lines get in every view: the document's own, else the default.
    void applyLineEndMode();
    // Each line's end as the file was read; empty for a document never read from a file.
    const LineEnds::Layout& lineLayout() const { return m_layout; }
    void setLineLayout(const LineEnds::Layout& layout) { m_layout = layout; }
    // The file as last read or written, to notice changes made by other programs.
    FileStamp stamp() const { return m_stamp; }
    void setStamp(const FileStamp& stamp) { m_stamp = stamp; }
    // The scramble key: kept in memory only, never logged, shown or stored.
    QString key() const { return m_key; }
    void setKey(const QString& key);
    bool isScrambled() const { return !m_key.isEmpty(); }
    // Its file was read or last written scrambled: a save without a key asks first.
    bool fileIsScrambled() const { return m_fileScrambled; }
    void setFileScrambled(bool on) { m_fileScrambled = on; }
    // Its file is scrambled the old way, which has no check: a wrong key opens it as garbage.
    // Such a file is written again only when the text changed, and only after the user said so.
    bool fileScrambledTheOldWay() const { return m_oldScrambling; }
    void setFileScrambledTheOldWay(bool on) { m_oldScrambling = on; }
    // Opened the old way with a key the user typed: read-only until the user says the text is right.
    bool keyUnconfirmed() const { return m_keyUnconfirmed; }
    void setKeyUnconfirmed(bool on) { m_keyUnconfirmed = on; }

    // ---- What the user made of it
    bool isModified() const;
    void setModified(bool modified);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // Lines of the file too long to show whole, broken for display when it was read; a save
    // would write the breaks. 0 once the user chose to keep them (or for a text without any).
    int displayBreaks() const { return m_displayBreaks; }
    void setDisplayBreaks(int lines) { m_displayBreaks = lines; }
    // The highlighter entry: a built-in code "0"-"7" or a definition file's name; empty: none.
    QString highlighter() const { return m_highlighter; }
    void setHighlighter(const QString& entry);

    // ---- The text
    // An editor shows this document from now on, with the text every view shares; detached
    // when it goes. The first editor of a document still without text brings its own (a file
    // read into it before it had a document).
    void attachEditor(DocEditor* editor);
    void detachEditor(DocEditor* editor);
    QList<DocEditor*> editors() const;
    DocEditor* editor() const; // the first view; null without one
    EditorView* view() const;  // the same, as far as a command needs it
    // What the first view has selected; empty without one.
    QString selectedText() const;
    QString text() const;
    // The text itself: reading, positions, revisions, marks (TextBuffer.h).
    TextBuffer& buffer() const;
    // The text's bytes (UTF-8), read in place: valid until the text next changes.
    QByteArray textBytes() const;
    // A whole new text, as read from a file: no undo step, not modified. A view that shows the
    // document takes it quietly, as a new text, its caret at the start.
    void loadText(QByteArrayView utf8);
    // The same in pieces of whole characters, for a big text filled while the window answers:
    // room for the whole text first, nothing announced until endLoad.
    void beginLoad(qsizetype totalBytes);
    void appendLoad(QByteArrayView utf8);
    void endLoad();
    // An edit made by a command, with or without a view: `length` bytes of the text from
    // `start` become `utf8`, one undo step, the document modified. False for a read-only document.
    bool replaceBytes(qsizetype start, qsizetype length, QByteArrayView utf8);

    // ---- The message bar of its views
    void showMessage(const QString& text, int level, int kind);
    void hideMessage();

signals:
    void renamed(const QString& oldPath);
    void captionChanged(const QString& caption);
    void modifiedChanged(bool modified);
    void readOnlyChanged(bool readOnly);
    void encodingChanged();
    void lineEndChanged();
    void highlighterChanged(const QString& entry);
    void messageShown(const QString& text, int level, int kind);
    void messageHidden();

private:
    QString m_path;
    bool m_hasFile = false;
    QString m_caption;
    QString m_suggestedSaveName;
    int m_mode = 7;
    Encoding m_encoding;
    QString m_codePage;
    std::optional<LineEnd> m_lineEnd;
    bool m_lineEndChosen = false;
    LineEnds::Layout m_layout;
    FileStamp m_stamp;
    QString m_key;
    bool m_fileScrambled = false;
    bool m_oldScrambling = false;
    bool m_keyUnconfirmed = false;
    bool m_readOnly = false;
    int m_displayBreaks = 0;
    QString m_highlighter;
    bool m_wasModified = false; // before the load in pieces
    std::unique_ptr<TextBuffer> m_text;
    QList<QPointer<DocEditor>> m_editors;
};
