/*
 * Finds the highlighter entry of a document and puts the matching lexer on its editor. An entry is
 * a single digit for a built-in highlighter, a longer text for a definition file, or empty when
 * nothing is decided. decideHighlighter asks the stored entries first, then on request the rows of
 * other documents, then the extension table, and leaves the swap to putLexer. applyHighlighter
 * calls it before and after configuring the editor and builds the display texts from the result.
 * The entry store and the modifier keys sit behind pointers that are not owned here, so whoever
 * installs them must keep them alive.
 */
#include "editor/highlight/HighlighterChoice.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"

#include "editor/highlight/HighlighterIniFile.h"
#include "editor/highlight/HtmlEditorConfig.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/HighlighterStore.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "utils/TextPlaces.h"
#include "core/SoftAssert.h"

namespace {

class MemoryEntries : public IHighlighterEntries
{
public:
    QString entry(const QString& f) const override { return m_map.value(f); }
    void setEntry(const QString& f, const QString& e) override
    {
        // Only a new name joins the order; a changed entry keeps its old row, which matters to the
        // backward search in decideHighlighter.
        if (!m_map.contains(f))
            m_order << f;
        m_map[f] = e;
    }
    QStringList fileNames() const override { return m_order; }

private:
    QHash<QString, QString> m_map;
    QStringList m_order;
};

IHighlighterEntries* g_entries = nullptr;

QString extensionOf(const QString& file)
{
    const QString name = QFileInfo(file).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.tar.gz" gives "gz", ".htaccess" gives "htaccess", and a name
    // without a dot gives an empty string.
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool highlightOn()
{
    return HtmlEditorConfig::intSetting(Setting::EditorHighLight, 1) == 1;
}

void putLexer(DocEditor* editor, QsciLexer* lexer, const QString& entry)
{
    QsciLexer* old = editor->look().lexer();
    // Painting stays off until the lexer, the recorded entry and the base font and colours belong
    // together.
    editor->setUpdatesEnabled(false);
    editor->look().setLexer(lexer);
    // Only a lexer whose parent is this editor is deleted, since one with another parent belongs
    // elsewhere. deleteLater puts it off until the event loop runs again, when the new lexer is
    // already in place.
    if (old && old != lexer && old->parent() == editor)
        old->deleteLater();
    // decideHighlighter compares this record with the wanted entry to skip a needless swap, so it
    // must change together with the lexer.
    HighlighterStore::setEditorEntry(editor, entry);
    HtmlEditorConfig::applyLexerBase(editor);
    editor->setUpdatesEnabled(true);
}

} // namespace

namespace {
const HighlighterChoice::ModifierKeys* g_keys = nullptr;

bool shiftDown()
{
    return g_keys ? g_keys->shiftHeld() : QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}
} // namespace

void HighlighterChoice::setModifierKeys(const ModifierKeys* keys)
{
    g_keys = keys;
}

bool HighlighterChoice::starting = false;

IHighlighterEntries& HighlighterChoice::entries()
{
    // Lives until the program ends. Entries written here are not carried over when setEntries
    // installs another store.
    static MemoryEntries memory;
    return g_entries ? *g_entries : memory;
}

void HighlighterChoice::setEntries(IHighlighterEntries* e)
{
    g_entries = e;
}

QString HighlighterChoice::builtinCaption(int code)
{
    // The position is the code that entries store, so "2" means JavaScript. A new order would
    // change the meaning of entries already stored.
    static const char* const captions[] = {"HTML+JS+PHP+STYLE", "HTML", "JavaScript", "PHP", "Style Sheet", "Java", "XML", "Text"};
    return code >= 0 && code < 8 ? QString::fromLatin1(captions[code]) : QString();
}

int HighlighterChoice::decideHighlighter(HighlighterStore& store, QString& entry, bool apply, bool useHistory, bool assign,
                                         DocEditor* editor, const QString& fileNameIn, const QString& newKind, bool shiftPlain)
{
    QString fileName = fileNameIn;
    if (fileName.isEmpty()) {
        if (!editor)
            return -1;
        fileName = editor->property("nrvFileName").toString();
    }
    bool plain = false;
    if (shiftPlain && shiftDown()) {
        // Holding Shift changes the stored entry too, not just this one call: the document stays
        // with the built-in text highlighter, code 7.
        entries().setEntry(fileName, QStringLiteral("7"));
        entry = QStringLiteral("7");
        plain = true;
    }
    nrv::messages().showInfo(fillPlaces(nrv::texts().general(289), QFileInfo(fileName).fileName()), MessageLevel::Plain);
    bool reported = false;

    // A new document has no telling extension yet, so its kind supplies one: "j" leads to a name
    // ending in " 1.js". The made-up name serves only the choice by extension; the entry is still
    // looked up under fileName.
    QString decideName = fileName;
    if (!newKind.isEmpty()) {
        const QString ext = newKind == QLatin1String("h") ? QStringLiteral(".html")
            : newKind == QLatin1String("j")               ? QStringLiteral(".js")
            : newKind == QLatin1String("p")               ? QStringLiteral(".php")
                                                          : QString();
        decideName = nrv::texts().word(37) + QLatin1String(" 1") + ext;
    }
    // Whatever the caller passed in entry is overwritten here, so a new choice must go through
    // setEntry before this call.
    if (!plain)
        entry = entries().entry(fileName);

    if (entry.isEmpty()) {
        if (useHistory) {
            const QString ext = extensionOf(decideName);
            const QStringList rows = entries().fileNames();
            // Searching from the last row makes the latest added document with the same extension
            // win. The search ends there even if that row's entry is empty, and then the extension
            // table decides.
            for (int i = int(rows.size()) - 1; i >= 0; --i) {
                if (rows.at(i) == fileName)
                    continue;
                if (extensionOf(rows.at(i)) == ext) {
                    entry = entries().entry(rows.at(i));
                    break;
                }
            }
        }
        if (entry.isEmpty())
            entry = languageFileFor(decideName);
    }

    int code = -1;
    bool isNumber = false;
    const int number = entry.toInt(&isNumber);
    // A text such as "php.ini" is a definition file and "3" is a built-in highlighter. A number of
    // several digits or a single letter fits neither branch, so the code stays -1 and no lexer
    // changes.
    if (entry.size() > 1 && !isNumber) {
        if (!highlightOn()) {
            if (editor && editor->look().lexer())
                putLexer(editor, nullptr, QString());
        } else if (apply) {
            QString name = entry;
            const QString dir = HighlighterStore::folder() + QLatin1Char('/');
            // Only the local name falls back; entry still returns the name that was asked for. A
            // highlighter the store has already loaded is used under its own name, even when its
            // file is no longer there.
            if (!QFileInfo(dir + name).isFile() || shiftDown())
                name = QStringLiteral("Text files.ini");
            if (QFileInfo(dir + name).isFile() || store.isLoaded(entry)) {
                const QString useName = store.isLoaded(entry) ? entry : name;
                if (assign && editor && HighlighterStore::editorEntry(editor) != useName)
                    putLexer(editor, store.lexerFor(useName, editor), useName);
                else
                    store.highlighter(useName);
            } else {
                if (!starting) {
                    nrv::messages().showInfo(fillPlaces(nrv::texts().message(170), QStringLiteral("\n") + entry),
                                             MessageLevel::Information);
                    reported = true;
                }
                // An empty entry together with -1 tells the caller that no highlighter was found,
                // whereas a definition file returns -1 with its name.
                entry.clear();
            }
        }
    } else if (entry.size() == 1 && isNumber) {
        code = number;
        if (highlightOn() && apply && code >= 0 && editor && HighlighterStore::editorEntry(editor) != entry) {
            putLexer(editor, HighlighterStore::builtinLexer(code, editor), entry);
        }
    }
    // The "applying the highlighter" line goes when the work is done, unless a report replaced it.
    if (!reported)
        nrv::messages().showInfo(QString(), MessageLevel::Plain);
    return code;
}

HighlighterChoice::Applied HighlighterChoice::applyHighlighter(HighlighterStore& store, bool reset, DocEditor* editor,
                                                               const QString& fileName, bool assign)
{
    Applied a;
    NRV_CHECK(editor, return a);
    QString entry;
    // With apply off this run puts no lexer on; it gives the tag its first value. The run after
    // configureForHtml does the assignment, so the lexer comes on top of the finished editor
    // settings.
    const int r = decideHighlighter(store, entry, false, false, assign, editor, fileName);
    // A tag of 0 stands for built-in highlighter 0 as well as for a definition file; code tells
    // the two apart.
    a.tag = r >= 0 && r <= 7 ? r : 0;
    HtmlEditorConfig::configureForHtml(editor, reset);
    a.code = decideHighlighter(store, entry, true, false, assign, editor, fileName);
    a.entry = entry;
    QString display;
    if (a.code == -1) {
        display = QFileInfo(entry).completeBaseName();
        if (entry.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
            display = entry.left(entry.size() - 4);
    } else {
        display = builtinCaption(a.code);
        a.tag = a.code;
    }
    display.remove(QLatin1String("...")).remove(QLatin1Char('&'));
    const QString tail = QLatin1String(". ") + fillPlaces(nrv::texts().general(312), QStringLiteral("[SHIFT]"));
    // An entry longer than the caption gets its display name in front of the bar. "Text files.ini"
    // has 14 characters and gives "Text files|...", while "php.ini" gives a hint that begins with
    // the bar.
    if (entry.size() > 13)
        a.hint = display + QLatin1Char('|') + fillPlaces(nrv::texts().general(216), entry) + tail;
    else
        a.hint = QLatin1Char('|') + fillPlaces(nrv::texts().general(216), display) + tail;
    a.name = display;
    // Cut or padded to exactly 13 characters: "HTML+JS+PHP+STYLE" becomes "HTML+JS+PHP+S", and
    // "XML" gets ten blanks.
    a.caption = display.left(13).leftJustified(13, QLatin1Char(' '));
    return a;
}

bool HighlighterChoice::writeIniValue(const QString& documentFileName, const QString& section, const QString& key, const QString& value)
{
    const QString entry = entries().entry(documentFileName);
    if (entry.isEmpty())
        return false;
    const QString path = ProgramFolders::dataPath(QStringLiteral("Modules/Highlighters/") + entry);
    // The entry is taken as a file name as it stands, so the digit of a built-in highlighter ends
    // here unless a file of that name exists.
    if (!QFileInfo(path).isFile())
        return false;
    QString error;
    if (!HighlighterIniFile::writeValue(path, section, key, value, &error)) {
        nrv::messages().showInfo(error, MessageLevel::Error);
        return false;
    }
    return true;
}
