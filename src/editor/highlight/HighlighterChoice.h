#pragma once
// Which highlighter a document uses and putting it on its editor: a built-in one by code 0-7 or
// a definition file of "Modules/Highlighters", remembered per document as its highlighter entry.
#include <QString>
#include <QStringList>

class HighlighterStore;
class DocEditor;

// The per-document highlighter entries (column 1 of the document property rows). The document
// layer installs its own; the default keeps them in memory.
class IHighlighterEntries
{
public:
    virtual ~IHighlighterEntries() = default;
    virtual QString entry(const QString& fileName) const = 0;
    virtual void setEntry(const QString& fileName, const QString& entry) = 0;
    virtual QStringList fileNames() const = 0; // rows in order, first to last
};

class HighlighterChoice
{
public:
    static IHighlighterEntries& entries();
    static void setEntries(IHighlighterEntries* e); // nullptr: the in-memory default

    // The highlighter file the extension table gives ("<language>.ini", else "Text files.ini").
    // Kept behind this one function so it can use the shared language table.
    static QString languageFileFor(const QString& fileName);

    // Decides (and with apply puts on the editor) the highlighter of a document. See the
    // options in the order they are given; returns the code 0-7 or -1 for a file / nothing.
    // Definition files come from `store`.
    static int decideHighlighter(HighlighterStore& store, QString& entry, bool apply, bool useHistory, bool assign, DocEditor* editor,
                                 const QString& fileName, const QString& newKind = QString(), bool shiftPlain = false);

    // Highlighter choice and editor settings for a document's editor; fills the caption (13
    // characters), the hint and the tag of the current-highlighter item.
    // `name` is the whole display name; `caption` the same cut to 13 characters for narrow places.
    struct Applied
    {
        int code = -1;
        QString entry;
        QString name;
        QString caption;
        QString hint;
        int tag = 0;
    };
    static Applied applyHighlighter(HighlighterStore& store, bool reset, DocEditor* editor, const QString& fileName, bool assign = true);

    // The captions of the built-in highlighters by code.
    static QString builtinCaption(int code);
    // Writes [section] key=value into the highlighter file the document uses (its highlighter
    // entry), when that file exists below "Modules/Highlighters".
    static bool writeIniValue(const QString& documentFileName, const QString& section, const QString& key, const QString& value);

    // Whether Shift is held now (Shift asks for the plain highlighter). Tests hand in their
    // own keys; nullptr: the keyboard.
    class ModifierKeys
    {
    public:
        virtual ~ModifierKeys() = default;
        virtual bool shiftHeld() const = 0;
    };
    static void setModifierKeys(const ModifierKeys* keys);
    static bool starting; // m[170] is not shown while the program starts
};
