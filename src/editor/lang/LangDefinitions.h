#pragma once
// The language definitions: a small INI-like text ("[global]" plus one section per language)
// that tells the code-aware commands which characters open and close tags, which markers open
// and close a language's block inside a page, how comments and strings look and how the code
// formatter lays code out. The text is the built-in default until "Data/programmodes.ini" has
// been read (or created from it); three caches make the per-keystroke look-ups cheap.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

struct LanguageBlockTags
{
    QString ProgLang;
    QString HtmlBlockBegin;
    QString HtmlBlockEnd;
};

struct DefinitionValue
{
    QString section;
    QString key;
    QString value;
};

// What the language detection needs to know about the editor (absent editor: a null pointer).
struct LangCaretInfo
{
    bool hasFile = false; // the document is saved to a file
    QString fileName;
    int caretColumn = 1; // 1-based, may lie beyond the line end (virtual space)
    int caretLineLength = 0;
};

// One per program: the composition makes it and hands it to the editors and features that read it.
class LangDefinitions : public QObject
{
    Q_OBJECT
public:
    LangDefinitions();

    static QString defaultText();
    static QString filePath(); // <data folder>/Data/programmodes.ini

    // The memo: the lines the look-ups read. Replacing them empties every cache.
    QStringList lines() const { return m_lines; }
    void setText(const QString& text);
    bool langFileLoaded() const { return m_langFileLoaded; }
    // Called after the definitions file was saved from an editor tab: the next load rereads it.
    void clearLangFileLoaded() { m_langFileLoaded = false; }

    void loadLanguageDefinitions(int clearOnly);

    QString languageDefinitionValue(const QString& section, const QString& key, bool pad = false, bool firstCharOnly = false);
    QString languageDefinitionText(const QString& name);
    QString languageDefinitionItem(const QString& name, int n);
    QString languageDefinitionItemByBlockBegin(const QString& marker, int n);
    // 1-based position; 0 none, 1 a block begin, 2 a block end starts there.
    int languageBlockMarkerAt(const QString& text, qint64 position, QString* language = nullptr);
    bool languageBlockPartner(const QString& marker, bool fromBegin, QString* partner = nullptr);
    QString sectionValues(const QString& section);

    // Language at a 0-based character position of `text` (see modeCaption()).
    QString detectLanguageAt(const QString& text, const LangCaretInfo* editor, qint64 position);

    // Language of a file extension through setting 426; empty when not listed. Whole tokens
    // are compared, so "ml" is no "html". The highlighters use this to pick their language.
    QString languageForExtension(const QString& ext) const;
    QString languageForFileName(const QString& fileName) const;

    const QList<QStringList>& itemLists();
    const QList<LanguageBlockTags>& blockTable();
    QStringList languageNames(); // item 0 of every list, in text order

    // The language in force at the caret, shared by the whole window.
    QString ActualProgLanguage;
    bool ActualProgLanguageCaseSensitive = false;

    // Caption of the editor-mode menu: a language name in upper case or one of the modes below.
    QString modeCaption() const { return m_modeCaption; }
    void setModeCaption(const QString& caption) { m_modeCaption = caption; }
    static QString autoModeCaption();        // mi_progmode1
    static QString highlighterModeCaption(); // mi_progmode3
    static QString generalModeCaption();     // lstprgmode1: "<" + w[130] + ">"
    static bool isGeneralMode(const QString& caption);

    void setClosing(bool closing) { m_closing = closing; }
    // The main window closes: every cache and the language at the caret are dropped.
    void closeDown();

signals:
    // The item lists were rebuilt: menus listing the languages refresh themselves.
    void definitionsLoaded();

private:
    void ensureLoaded();
    QStringList m_lines;
    QList<QStringList> m_itemLists;
    QList<LanguageBlockTags> m_blockTable;
    QList<DefinitionValue> m_valueCache;
    bool m_langFileLoaded = false;
    bool m_closing = false;
    QString m_modeCaption = QStringLiteral("HTML");
};

// A help search address with its placeholders filled; the values are percent-encoded so that
// document text cannot change the host or the path of the address.
QString fillHelpAddress(const QString& address, const QString& wordAtCursor, const QString& language);
