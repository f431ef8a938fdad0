/*
 * Turns the completion key into a choice among pop-up lists, filled from the loaded clip library,
 * the tag reference, the highlighter's keywords and the user's own words, and puts the chosen text
 * into the active editor. run() picks a list from the text before the caret. Each list has a
 * handler that prepares it and may rewrite the chosen value; the list's completed signal then
 * finishes the job by moving the caret, inserting a clip or opening a follow-up list. The lists'
 * tag fields tell these later steps what was filled in.
 */
#include "editor/completion/CompletionCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>

#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/MarkupInsertion.h"
#include "core/routines/FailureMessages.h"
#include "core/routines/TemplateFilling.h"
#include "editor/templates/DocumentTemplateValues.h"
#include "editor/clips/ClipExpansion.h"
#include "editor/clips/ClipLibraryLoader.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/IniHighlighter.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/lang/LangEditorCommands.h"
#include "utils/IniFile.h"
#include "utils/TextPlaces.h"

namespace {

QChar firstChar(const QString& s, QChar fallback)
{
    return s.isEmpty() ? fallback : s.at(0);
}

QString delimiter()
{
    return nrv::settings().text(Setting::EdithelpAutoCompletionParamDelimiter);
}

// Null without an editor, with another kind of lexer, or with a scanner that is not an
// IniHighlighter; refreshTagList() then builds its list without keywords.
std::shared_ptr<const IniHighlighter> completionHighlighterOf(DocEditor* e)
{
    auto* lexer = e ? qobject_cast<ScannerLexer*>(e->look().lexer()) : nullptr;
    return lexer ? std::dynamic_pointer_cast<const IniHighlighter>(lexer->scanner()) : nullptr;
}

// QString::split() gives one empty string for an empty text, which would become a blank row, so
// that case returns no lines at all.
QStringList linesOf(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace

// ---- the lists' handlers ------------------------------------------------------------------

class CompletionCommand::TagHandler : public CompletionProposal::Handler
{
public:
    explicit TagHandler(CompletionCommand& c) : m_command(c) {}
    bool prepareList(QString& input, int, int) override { return m_command.prepareTagList(input); }
    void adjustInsert(QString& value, QChar, int index) override { m_command.tagInsert(value, index); }
    bool keyDown(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
            // Copied before cancel(), because the closed signal's handler empties m_referenceTag
            // and openReference() would get nothing.
            const QString tag = m_command.m_referenceTag;
            m_command.m_tagList->cancel();
            m_command.m_host.openReference(tag);
            return true;
        }
        if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
            m_command.m_tagList->cancel();
            m_command.m_host.openTagOptions();
            return true;
        }
        return false;
    }

private:
    CompletionCommand& m_command;
};

// Inserts no text by itself: the chosen entry is turned into a library row, kept in the list's
// tag, and the value is emptied. The completed signal then passes that row to clipChosen().
class CompletionCommand::ClipHandler : public CompletionProposal::Handler
{
public:
    explicit ClipHandler(CompletionCommand& c) : m_command(c) {}
    bool prepareList(QString&, int, int) override { return !m_command.library().isEmpty(); }
    void adjustInsert(QString& value, QChar, int) override
    {
        // The entry names a clip: it is inserted after the list closed.
        const QString name = m_command.library().params().simple ? value : value.mid(1);
        // A simple library's entries are plain names; otherwise the first character is cut before
        // the lookup, so "<table" is looked up as "table".
        m_command.m_clipList->tag = m_command.library().find(name);
        value.clear();
    }
    bool keyDown(QKeyEvent*) override { return false; }

private:
    CompletionCommand& m_command;
};

// Serves two contents told apart by the list's tag. At 0 the rows are parameter values, inserted
// as text; at 1 they are names, looked up as clips and inserted once the choice is completed.
class CompletionCommand::ClipTagHandler : public CompletionProposal::Handler
{
public:
    explicit ClipTagHandler(CompletionCommand& c) : m_command(c) {}
    bool prepareList(QString&, int, int) override { return true; }
    void adjustInsert(QString& value, QChar, int) override
    {
        if (m_command.m_clipTagList->tag < 1) {
            // A value: it goes in with the library's ending.
            value += m_command.library().params().valueEnding;
            return;
        }
        // Kept apart from the tag, which the completed handler still has to read as "names". A
        // negative row, for a name not found, is ignored by clipChosen().
        m_command.m_clipTagChosen = m_command.library().find(value);
        value.clear();
    }
    bool keyDown(QKeyEvent*) override { return false; }

private:
    CompletionCommand& m_command;
};

class CompletionCommand::CodeHandler : public CompletionProposal::Handler
{
public:
    explicit CodeHandler(CompletionCommand& c) : m_command(c) {}
    bool prepareList(QString&, int, int) override { return true; }
    void adjustInsert(QString& value, QChar, int) override
    {
        DocEditor* e = m_command.m_host.activeEditor();
        if (e && e->selAvail())
            e->replaceSelectedText(QString());
        value = m_command.expandTemplateVars(e, value);
    }
    bool keyDown(QKeyEvent*) override { return false; }

private:
    CompletionCommand& m_command;
};

// ---- the command ------------------------------------------------------------------------------

CompletionCommand::CompletionCommand(LangDefinitions& defs, CompletionHost& host, ClipLibraryLoader& loader, TagDescriptions& reference,
                                     QObject* parent)
    : QObject(parent),
      m_defs(defs),
      m_host(host),
      m_loader(loader),
      m_tagList(new CompletionProposal(this)),
      m_clipList(new CompletionProposal(this)),
      m_clipTagList(new CompletionProposal(this)),
      m_codeList(new CompletionProposal(this)),
      m_tagHandler(std::make_unique<TagHandler>(*this)),
      m_clipHandler(std::make_unique<ClipHandler>(*this)),
      m_clipTagHandler(std::make_unique<ClipTagHandler>(*this)),
      m_codeHandler(std::make_unique<CodeHandler>(*this)),
      m_reference(reference)
{
    m_tagList->setHandler(m_tagHandler.get());
    m_tagList->triggerChars = QStringLiteral(" ");
    m_tagList->options &= ~CompletionProposal::CaseSensitive;

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (CompletionProposal* list : {m_clipList, m_clipTagList}) {
        list->linesInWindow = 9;
        list->font = fixed;
        list->endOfTokenChars = QStringLiteral("()[]. ");
    }
    m_clipList->setHandler(m_clipHandler.get());
    m_clipList->triggerChars = QStringLiteral("<");
    m_clipList->options &= ~CompletionProposal::UsePrettyText;
    m_clipTagList->setHandler(m_clipTagHandler.get());
    m_clipTagList->triggerChars = QStringLiteral(".");
    m_clipTagList->timerEnabled = false; // opened by the command and the clips only
    m_clipTagList->options &= ~CompletionProposal::UsePrettyText;
    m_codeList->setHandler(m_codeHandler.get());

    m_doublePress.setSingleShot(true);
    m_doublePress.setInterval(500);

    // Escape is switched off in the host while the tag list is up and switched on again by the
    // closed handler, so the two must stay a pair.
    connect(m_tagList, &CompletionProposal::shown, this, [this] {
        m_host.setEscapeEnabled(false);
        if (library().params().simple)
            return;
        nrv::messages().showInfo(m_tagList->title, MessageLevel::Plain, {.toStatus = false});
        m_referenceTag = m_tagList->title.section(QLatin1Char(' '), 0, 0).toLower();
    });
    connect(m_tagList, &CompletionProposal::closed, this, [this] {
        m_referenceTag.clear();
        nrv::messages().showInfo(QString(), MessageLevel::Plain, {.toStatus = false});
        m_host.setEscapeEnabled(true);
    });
    connect(m_tagList, &CompletionProposal::completed, this, [this] { tagInserted(); });
    connect(m_clipList, &CompletionProposal::completed, this, [this] { clipChosen(m_clipList, m_clipList->tag); });
    // Row and tag are reset before clipChosen(), since inserting a clip may refill this very list
    // with parameter values. With tag 0 the value went in as text and nothing is left to do.
    connect(m_clipTagList, &CompletionProposal::completed, this, [this] {
        if (m_clipTagList->tag > 0) {
            const int row = m_clipTagChosen;
            m_clipTagChosen = -1;
            m_clipTagList->tag = 0;
            clipChosen(m_clipTagList, row);
        }
    });
    connect(m_codeList, &CompletionProposal::completed, this, [this](const QString& value) {
        // The caret goes right after the pattern's first ">".
        DocEditor* e = m_host.activeEditor();
        // For "<b></b>" the first ">" is at index 2 of 7 characters, so the caret goes back 7 - 2
        // - 1 = 4, between the two tags. This relies on the caret standing at the end of the
        // inserted value.
        const qsizetype gt = value.indexOf(QLatin1Char('>'));
        if (e && gt >= 0)
            e->setSelStart(e->selStart() - int(value.size() - gt - 1));
    });
    for (CompletionProposal* list : {m_tagList, m_clipList, m_clipTagList, m_codeList})
        connect(list, &CompletionProposal::closed, this, [this] {
            if (DocEditor* e = m_host.activeEditor())
                e->setFocus();
        });
    connect(&m_loader, &ClipLibraryLoader::finished, this, &CompletionCommand::libraryLoaded);
    reloadWords();
}

// The lists are children of this object, and QObject deletes children only after the derived
// class's members, handlers included, are gone. Clearing the pointers here keeps a closing list
// from calling a destroyed handler.
CompletionCommand::~CompletionCommand()
{
    // The lists go first: they call the handlers while they close.
    for (CompletionProposal* list : {m_tagList, m_clipList, m_clipTagList, m_codeList})
        list->setHandler(nullptr);
}

QString CompletionCommand::referenceFile()
{
    return ProgramFolders::dataPath(QStringLiteral("Patterns/htmltagreference.lst"));
}

const ClipLibrary& CompletionCommand::library() const
{
    return m_loader.library();
}

void CompletionCommand::attach(DocEditor* editor)
{
    for (CompletionProposal* list : {m_tagList, m_clipList, m_clipTagList, m_codeList})
        list->addEditor(editor);
}

void CompletionCommand::detach(DocEditor* editor)
{
    for (CompletionProposal* list : {m_tagList, m_clipList, m_clipTagList, m_codeList})
        list->removeEditor(editor);
}

void CompletionCommand::reloadWords()
{
    QString error;
    if (!m_words.load(nrv::settings().text(Setting::ProgramCustomCompletionFile), &error))
        nrv::messages().showInfo(m_words.fileName() + QStringLiteral(": ") + error, MessageLevel::Warning);
    emit wordListChanged();
}

void CompletionCommand::closeLists()
{
    for (CompletionProposal* list : {m_codeList, m_tagList, m_clipList, m_clipTagList})
        list->cancel();
}

// Emits only on a real change, so insertClipByName() and insertClip() can both set the same row
// and listeners hear of it once.
void CompletionCommand::setCurrentEntry(int entry)
{
    if (m_currentEntry == entry)
        return;
    m_currentEntry = entry;
    emit currentEntryChanged(entry);
}

// ---- the completion key ------------------------------------------------------------------

void CompletionCommand::run()
{
    const bool rerun = m_rerun;
    m_rerun = false;
    DocEditor* e = m_host.activeEditor();
    if (!e) {
        if (!rerun) // a run asked again after the document went says nothing
            showNoDocument();
        return;
    }
    // With a selection the key edits the user's word list and nothing else: the selected text is
    // added or removed, and no list opens.
    if (e->selAvail()) {
        QString error;
        const QString word = e->selText();
        switch (m_words.toggle(word, true, &error)) {
        case CompletionWordList::Change::Added:
            nrv::messages().showInfo(fillPlaces(QStringLiteral("Saját szavak: \"%s\" felvéve."), word));
            emit wordListChanged();
            break;
        case CompletionWordList::Change::Removed:
            nrv::messages().showInfo(fillPlaces(QStringLiteral("Saját szavak: \"%s\" törölve."), word));
            emit wordListChanged();
            break;
        case CompletionWordList::Change::None:
            if (!error.isEmpty())
                nrv::messages().showInfo(m_words.fileName() + QStringLiteral(": ") + error, MessageLevel::Warning);
            break;
        }
        return;
    }
    // The timer still runs from a press less than half a second ago, so the lists are closed and
    // the clip libraries shown instead. Stopping it makes a third press start afresh.
    if (m_doublePress.isActive()) {
        m_doublePress.stop();
        closeLists();
        m_host.showClipLibraries(e);
        return;
    }
    if (nrv::closingFlag)
        return;
    if (m_host.followsLanguage()) {
        // A caret beyond the line's end comes back to it.
        const BufferCoord caret = e->caretXY();
        // Columns count from 1: a line of 5 characters ends at column 6, and a caret at column 9
        // is moved back to 6.
        const int end = int(e->buffer().lineText(caret.Line).size()) + 1;
        if (caret.Char > end)
            e->setCaretXY({end, caret.Line});
        const QString fileName = m_host.activeFileName();
        const QString language = LangEditorCommands::detectLanguage(m_defs, e, fileName, !fileName.isEmpty());
        if (!language.isEmpty()) {
            m_codeList->triggerChars = m_defs.languageDefinitionValue(language, QStringLiteral("AutoCompetiton_FireChar"));
            // If the loader accepts the language's clip file, this run ends, and libraryLoaded()
            // can run the command again with m_rerun set. That second run skips the load, so the
            // two cannot go round in circles.
            const QString clip = m_defs.languageDefinitionValue(language, QStringLiteral("Clip_Filename"));
            // A fixed list keeps its clips; the command goes on with them.
            if (!rerun && !m_loader.fixed() && !clip.isEmpty() && clip != m_loader.loadedName() && m_loader.load(clip, false, true))
                return;
        }
        if (language != m_announced) {
            nrv::messages().showInfo(fillPlaces(nrv::texts().general(314), {m_announced, language.toUpper()}), MessageLevel::Plain,
                                     {.toStatus = false});
            m_announced = language;
        }
    }
    const ClipLibrary& lib = library();
    // The empty check must come first, as first() needs at least one entry. A library whose first
    // entry has no name is treated as empty.
    if (lib.isEmpty() || lib.entries().first().name.isEmpty())
        return;
    const ClipLibraryParams& p = lib.params();
    bool opened = false;
    if (!p.simple) {
        opened = m_tagList->activate(e);
    } else {
        // In a simple library the line up to the caret is searched backwards for the nearest
        // character of paramEqual or valueEnding. With "=" and ";" the text "width=5;" stops at
        // ";", so the value is finished and no values are offered.
        const QString line = e->buffer().lineText(e->caretY()).left(e->caretX() - 1);
        qsizetype i = line.size() - 1;
        while (i >= 0 && !p.paramEqual.contains(line.at(i)) && !(!p.valueEnding.isEmpty() && p.valueEnding.contains(line.at(i))))
            --i;
        if (i >= 0 && !p.paramEqual.isEmpty() && line.at(i) == p.paramEqual.at(0)) {
            // The name lies between the equals character and the nearest delimiter before it. For
            // "a width=" with a space as delimiter, i is 7 and j stops at 1, so mid(2, 5) gives
            // "width". Without a delimiter j ends at -1 and the name starts at index 0.
            qsizetype j = i - 1;
            while (j >= 0 && !p.delimiters.contains(line.at(j)))
                --j;
            QString word = line.mid(j + 1, i - j - 1).trimmed();
            if (p.caseSensitive == QLatin1String("0"))
                word = word.toLower();
            const int row = lib.find(word, p.caseSensitive == QLatin1String("0") ? Qt::CaseInsensitive : Qt::CaseSensitive);
            if (row >= 0) {
                setCurrentEntry(row);
                const ClipEntry& entry = lib.entries().at(row);
                if (!entry.name.isEmpty() && !entry.preview.isEmpty())
                    offerParameterValues(entry.name);
                opened = true;
            }
        }
    }
    if (!opened) {
        // The nearest block character within 1000 characters decides: in a tag the names the
        // tag lacks, elsewhere the clips.
        const QChar begin = firstChar(p.blockBegin, QChar()), end = firstChar(p.blockEnd, QChar());
        const int caret = e->selStart();
        const QString before = e->buffer().textRange(qMax(0, caret - 1000), qMin(caret, 1000));
        qsizetype i = before.size() - 1;
        // A null begin or end means the library does not define that side, and the loop passes
        // over it. With neither found, i ends at -1 and the clips are offered.
        while (i >= 0 && !nrv::closingFlag && (begin.isNull() || before.at(i) != begin) && (end.isNull() || before.at(i) != end))
            --i;
        // The opening character came up first, so the caret is inside a tag. Everything after it
        // is the tag's text, from which unusedNames() works out what is left to offer.
        if (i >= 0 && !begin.isNull() && before.at(i) == begin) {
            m_clipTagList->clearLists();
            for (const QString& n : lib.unusedNames(before.mid(i + 1)))
                m_clipTagList->addItem(n, n);
            m_clipTagList->tag = 1;
            m_clipTagList->activate(e);
        } else {
            m_clipList->activate(e);
        }
    }
    nrv::messages().showTip(12, nrv::texts().word(84));
    // Started last, so a press that returned early, for instance with a selection, does not count
    // as the first of two.
    m_doublePress.start();
}

// The clip list is filled here and not when it opens, because its handler only checks that the
// library has entries. A new library has to pass through this method before the list shows its
// clips.
void CompletionCommand::libraryLoaded(const QString& name, bool runCompletion)
{
    const ClipLibrary& lib = library();
    const ClipLibraryParams& p = lib.params();
    m_clipList->clearLists();
    for (const QString& item : lib.completionItems())
        m_clipList->addItem(item, item);
    m_clipList->triggerChars = p.blockBegin.isEmpty() ? QStringLiteral("<") : p.blockBegin;
    m_clipTagList->endOfTokenChars = QStringLiteral("()[]. ") + p.paramEqual + p.valueEnding;
    // Rows of the previous library no longer apply. The field is set directly, so no signal goes
    // out, and the next setCurrentEntry() emits even for a row number used before.
    m_currentEntry = -1;
    if (!name.isEmpty() && lib.name() == name) {
        if (p.blockBegin.isEmpty()) {
            nrv::messages().showInfo(QString(), MessageLevel::Plain, {.toStatus = false});
        } else if (nrv::settings().integer(Setting::ProgramAutoReplace) == 1) {
            QStringList names;
            for (int i = 0; i < lib.entries().size() && i < 5; ++i)
                names.append(lib.entries().at(i).name);
            QString examples = names.join(QLatin1Char(','));
            if (lib.entries().size() > 5)
                examples += QStringLiteral(",...");
            nrv::messages().showInfo(fillPlaces(nrv::texts().general(313), {p.blockBegin, examples}), MessageLevel::Plain,
                                     {.toStatus = false});
        }
    }
    if (runCompletion) {
        m_rerun = true;
        run();
    }
}

// ---- clips ------------------------------------------------------------------------------------

QString CompletionCommand::clipTrigger() const
{
    // The empty check also guards first(), which must not be called on an empty list.
    if (nrv::settings().integer(Setting::ProgramAutoReplace) != 1 || library().isEmpty())
        return {};
    return library().entries().first().trigger;
}

bool CompletionCommand::hasClip(const QString& name) const
{
    return library().find(name) >= 0;
}

bool CompletionCommand::insertClipByName(const QString& name)
{
    const int row = library().find(name);
    if (row < 0)
        return false;
    setCurrentEntry(row);
    return insertClip(row);
}

QString CompletionCommand::expandTemplateVars(DocEditor* e, const QString& text) const
{
    return fillTemplateVariables(text, documentTemplateValues(e, e ? m_host.activeFileName() : QString(), m_defs.ActualProgLanguage));
}

// The checks and the repeat question come before the text is touched, so false means that no clip
// was inserted. The current entry may have changed by then.
bool CompletionCommand::insertClip(int entry)
{
    DocEditor* e = m_host.activeEditor();
    const ClipLibrary& lib = library();
    if (!e || !m_markup || e->isReadOnly() || entry < 0 || entry >= lib.entries().size())
        return false;
    e->setFocus();
    setCurrentEntry(entry);
    QString text = lib.clipText(entry);
    const ClipExpansion::RepeatBlock block = ClipExpansion::findRepeat(text);
    if (block.found) {
        const QString caption = nrv::texts().general(307);
        QString answer;
        if (!m_host.askText(caption, answer))
            return false;
        int count = 0;
        switch (ClipExpansion::readCount(answer, count)) {
        case ClipExpansion::CountCheck::Empty:
            return false;
        case ClipExpansion::CountCheck::NotANumber: {
            qint32 unused = 0;
            parseIntOrWarn(answer, caption, unused); // says what is wrong
            return false;
        }
        case ClipExpansion::CountCheck::Confirm:
            if (nrv::messages().ask(fillPlaces(QStringLiteral("%s ismétlés beszúrása? (Legfeljebb %s.)"),
                                               {QString::number(count), QString::number(ClipExpansion::kMaxRepeats)}),
                                    Question::YesNo)
                != Answer::Yes)
                return false;
            break;
        case ClipExpansion::CountCheck::Ok:
            break;
        }
        text = ClipExpansion::applyRepeat(block, count);
    }
    // A clip goes into the text the user sees: a preview over the editor goes first.
    m_host.leavePreview();
    // Variables are filled in before the selected text is placed, so a template code inside the
    // user's own selection is not expanded here.
    text = expandTemplateVars(e, text);
    const ClipExpansion::Placed placed = ClipExpansion::placeSelection(text, e->selText(), lib.params().valuePrefix);
    // The caret goes to the clip's "|"; a clip without one leaves it after the text.
    m_markup->insertMarkup({.code = placed.text, .caretBack = placed.placeCaret ? placed.caretBack : 0, .select = placed.placeCaret});
    e->setFocus();
    const ClipEntry& c = lib.entries().at(entry);
    if (lib.params().simple && !c.name.isEmpty() && !c.preview.isEmpty())
        offerParameterValues(c.name);
    return true;
}

// Takes back the letters typed to filter the list, so that the clip does not land behind them. The
// text is compared first: for token "tab" and caret 10, positions 7 to 9 must read "tab",
// otherwise nothing is deleted.
void CompletionCommand::removeTypedToken(CompletionProposal* list)
{
    DocEditor* e = m_host.activeEditor();
    const QString token = list->currentString();
    if (!e || token.isEmpty())
        return;
    const int caret = e->selStart();
    if (caret >= token.size() && e->buffer().textRange(caret - int(token.size()), int(token.size())) == token) {
        e->setSelStart(caret - int(token.size()));
        e->setSelLength(int(token.size()));
        e->replaceSelectedText(QString());
    }
}

// The row is checked before the token is removed, so a choice that matches no clip leaves the
// typed text alone.
void CompletionCommand::clipChosen(CompletionProposal* list, int row)
{
    if (row < 0 || row >= library().entries().size())
        return;
    removeTypedToken(list);
    insertClip(row);
}

// With a name, offers that parameter's values (tag 0); with an empty one, the names the tag at the
// caret still lacks (tag 1). The tag must match the rows, since the handler reads it to tell text
// from clips.
bool CompletionCommand::offerParameterValues(const QString& name)
{
    DocEditor* e = m_host.activeEditor();
    const ClipLibrary& lib = library();
    m_clipTagList->clearLists();
    if (!name.isEmpty()) {
        bool found = false;
        const QStringList values = lib.parameterValues(name, &found);
        if (!found)
            return false;
        for (const QString& v : values)
            m_clipTagList->addItem(v, v);
        m_clipTagList->tag = 0;
    } else {
        if (!e)
            return false;
        const QChar begin = firstChar(lib.params().blockBegin, QLatin1Char('<'));
        const int caret = e->selStart();
        const QString before = e->buffer().textRange(0, caret);
        // If no opening character precedes the caret, lastIndexOf() gives -1, the cut starts at 0
        // and the whole text before the caret counts as the tag. Unlike run(), this looks back to
        // the document's start.
        const QString tagText = before.mid(before.lastIndexOf(begin) + 1);
        for (const QString& n : lib.unusedNames(tagText))
            m_clipTagList->addItem(n, n);
        m_clipTagList->tag = 1;
    }
    return e && m_clipTagList->activate(e);
}

// ---- the tag list -------------------------------------------------------------------------

bool CompletionCommand::loadReference()
{
    const QString file = referenceFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    nrv::messages().showInfo(fillPlaces(nrv::texts().general(83), file), MessageLevel::Plain, {.toStatus = false});
    // The result tells only whether the file exists. If it cannot be opened, the error is shown
    // and m_reference keeps its former content.
    const bool exists = QFileInfo(file).isFile();
    if (exists) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            m_reference.setText(IniFile::decode(f.readAll()));
        else
            nrv::messages().showInfo(f.errorString(), MessageLevel::Plain);
    }
    nrv::messages().showInfo(QString(), MessageLevel::Plain, {.toStatus = false});
    return exists;
}

bool CompletionCommand::refreshTagList(const QString& input)
{
    DocEditor* e = m_host.activeEditor();
    m_tagList->clearLists();
    if (!e)
        return false;
    const ClipLibraryParams& p = library().params();
    TagListRequest r;
    const int caret = e->selStart();
    r.before = e->buffer().textRange(0, caret);
    r.lineToCaret = e->buffer().lineText(e->caretY()).left(e->caretX() - 1);
    r.input = input;
    // Without a library the HTML characters hold; a library's missing character matches nothing.
    const bool own = !library().name().isEmpty();
    r.blockBegin = firstChar(p.blockBegin, own ? QChar() : QLatin1Char('<'));
    r.blockEnd = firstChar(p.blockEnd, own ? QChar() : QLatin1Char('>'));
    r.separator = firstChar(p.paramEqual, QLatin1Char('='));
    r.showUserWords = nrv::settings().flag(Setting::EdithelpShowCustomWordsInCompletionList);
    r.userWords = m_words.words();
    r.showKeywords = nrv::settings().flag(Setting::EdithelpShowKeywordsInCompletionList);
    if (const auto high = completionHighlighterOf(e)) {
        r.hasKeywords = true;
        r.keywords.shown = linesOf(high->completionItems(false));
        r.keywords.insert = linesOf(high->completionItems(true));
        r.keywords.format = linesOf(high->completionFormats());
        // The three keyword lists belong together by index, so missing insert texts and formats
        // are padded with empty strings up to the number of shown rows.
        while (r.keywords.insert.size() < r.keywords.shown.size())
            r.keywords.insert.append(QString());
        while (r.keywords.format.size() < r.keywords.shown.size())
            r.keywords.format.append(QString());
        r.widestKeyword = high->widestWord();
    }
    r.referenceTitleHint = fillPlaces(nrv::texts().general(252), {QStringLiteral("F1"), QStringLiteral("F2")});
    // The builder gets the loading step as a callback beside the reference object; loadReference()
    // fills that same object, so the file is read only if the builder asks for it.
    const TagList list = TagListBuilder::build(r, m_reference, [this] {
        nrv::messages().showInfo(nrv::texts().word(31) + QStringLiteral("..."), MessageLevel::Plain, {.toStatus = false});
        loadReference();
    });
    m_tagList->itemList = list.entries.shown;
    m_tagList->insertList = list.entries.insert;
    m_tagList->formatList = list.entries.format;
    m_tagList->title = list.title;
    if (list.width > 0)
        m_tagList->width = list.width;
    m_tagList->linesInWindow = qMax(1, list.lines);
    // tagInsert() and tagInserted() decide by this value, so it must be set along with the rows.
    m_tagList->tag = list.tag;
    m_tagList->columnSamples = QStringList{list.columnSample};
    if (!list.info.isEmpty())
        nrv::messages().showInfo(list.info, MessageLevel::Plain, {.toStatus = false});
    if (list.keywordTip && nrv::settings().flag(Setting::ProgramTips))
        nrv::messages().showInfo(nrv::texts().general(85), MessageLevel::Plain, {.toStatus = false});
    return list.entries.size() > 0;
}

// A simple library has no tag list. If nothing was found after an equals sign, a pair of
// delimiters is written and the caret put between them: with a double quote as delimiter, two
// quotes go in and the caret steps back one.
bool CompletionCommand::prepareTagList(QString& input)
{
    if (library().params().simple)
        return false;
    const bool found = refreshTagList(input);
    const QString delim = delimiter();
    if (!found && !input.isEmpty() && input.endsWith(QLatin1Char('=')) && !delim.isEmpty()) {
        if (DocEditor* e = m_host.activeEditor()) {
            e->replaceSelectedText(delim + delim);
            e->setSelStart(e->selStart() - int(delim.size()));
        }
    }
    return found;
}

// Reworks the chosen text in a fixed order: delimiters, variables, caret mark, format, doubled
// quotes. The mark is looked for after the variables are filled in, because their values change
// the distance to the end.
void CompletionCommand::tagInsert(QString& value, int index)
{
    const QString delim = delimiter();
    if (m_tagList->tag == 0 && value.contains(QLatin1Char('=')) && !delim.isEmpty()) {
        value.insert(value.indexOf(QLatin1Char('=')) + 1, delim);
        value += delim;
    }
    m_caretStep = -1;
    value = expandTemplateVars(m_host.activeEditor(), value);
    if (const qsizetype bar = value.indexOf(QLatin1Char('|')); bar >= 0) {
        // The distance from the mark to the end, used by tagInserted(): "<b>|</b>" has 8
        // characters with the mark at 3, so the step is 8 - 3 - 1 = 4.
        m_caretStep = int(value.size() - bar - 1);
        value.remove(QLatin1Char('|'));
    }
    const QString format = index >= 0 && index < m_tagList->formatList.size() ? m_tagList->formatList.at(index) : QString();
    if (format.contains(QStringLiteral("%s")))
        value = QString(format).replace(QStringLiteral("%s"), value);
    // With a double quote as delimiter, a value that brought its own quotes got a second pair
    // above: a="x" became a=""x"" and is brought back to a="x" here.
    value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

// Runs after the text is in. Only a positive step moves the caret back; 0 means the mark came last
// and -1 that there was none, and in both cases the caret stays.
void CompletionCommand::tagInserted()
{
    DocEditor* e = m_host.activeEditor();
    if (!e)
        return;
    if (m_caretStep > 0)
        e->setSelStart(qMax(0, e->selStart() - m_caretStep));
    m_caretStep = -1;
    if (m_tagList->tag == 1) {
        // An attribute: its values follow at once.
        m_tagList->triggerChars = library().params().paramEqual.isEmpty() ? QStringLiteral("=") : library().params().paramEqual;
        m_tagList->tag = 0;
        m_tagList->activate(e);
    } else {
        m_tagList->triggerChars = QStringLiteral(" ");
    }
}

// Tests the word against the rows left from the last filling, ignoring case: "di" opens the list
// if some insert text begins like "div". One match is enough, and an open list is left alone.
void CompletionCommand::offerTagList(const QString& word)
{
    DocEditor* e = m_host.activeEditor();
    if (!e || word.isEmpty() || m_tagList->isVisible())
        return;
    for (const QString& insert : m_tagList->insertList)
        if (insert.startsWith(word, Qt::CaseInsensitive)) {
            m_tagList->activate(e);
            return;
        }
}

// Zero or a negative number leaves that dimension unchanged.
void CompletionCommand::setCodeListSize(int width, int lines)
{
    if (width > 0)
        m_codeList->width = width;
    if (lines > 0)
        m_codeList->linesInWindow = lines;
}
