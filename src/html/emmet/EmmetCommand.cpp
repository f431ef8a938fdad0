#include "html/emmet/EmmetCommand.h"
#include <QKeySequence>
#include <QGuiApplication>
#include <QAction>
#include "editor/capabilities/ActiveDocument.h"
#include "core/commands/CommandIds.h"
#include "core/commands/ActionRegistry.h"

#include <QCursor>
#include <QFileInfo>
#include <QMenu>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/Help.h"
#include "core/messages/Messages.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/events/EditorEvents.h"
#include "html/emmet/EmmetEngine.h"
#include "html/emmet/EmmetInsertion.h"
#include "editor/lang/LangDefinitions.h"

namespace {
const QString kEmmetCaption = QStringLiteral("Emmet");

bool hasNonBlank(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 32)
            return true;
    return false;
}

// Why an abbreviation was left as it stands, after "the operation failed" and before the text.
const QString kUnpaired = QStringLiteral("Egy zárójelnek vagy idézőjelnek nincs párja a rövidítésben:");
const QString kLooseBlank =
    QStringLiteral("Ez nem Emmet-rövidítés: szóköz csak {…} szövegben, […] jellemzők között vagy idézőjelek között állhat benne.");
const QString kNothingMade = QStringLiteral("Ebből a rövidítésből nem készül kód (ismeretlen név):");
const QString kInMarkup = QStringLiteral("A kurzor HTML-kódban áll, nem Emmet-rövidítésben:");
const QString kPlainWord = QStringLiteral("Ez egy szó, nem Emmet-rövidítés: nincs ilyen nevű HTML-elem, kódrészlet vagy rövidítés:");

// A name alone, as a word of a text is: letters and digits, starting with a letter.
bool isBareName(const QString& text)
{
    if (text.isEmpty() || !text.at(0).isLetter())
        return false;
    for (QChar c : text)
        if (!c.isLetterOrNumber())
            return false;
    return true;
}

// A closer the bracket pairing put in and nothing opened belongs to no abbreviation: those at the
// end of the run go, and the abbreviation is what stands before them.
EmmetInsertion::Span withoutStrayClosers(DocEditor* ed, int line, EmmetInsertion::Span span)
{
    const int lineStart = ed->buffer().indexFromCoord({1, line});
    QString text = ed->buffer().lineText(line);
    int end = span.start + span.length;
    int stray = 0;
    EmmetInsertion::Span shorter = span;
    while (!shorter.balanced && end > span.start && EditorEvents::isInsertedCloser(ed, lineStart + end - 1)) {
        --end;
        ++stray;
        text.truncate(end);
        shorter = EmmetInsertion::abbreviationAt(text, qMin(ed->caretX() - 1, end));
    }
    if (!shorter.balanced || shorter.length == 0)
        return span;
    ed->buffer().replaceRange(lineStart + end, stray, QString());
    ed->setSelStart(lineStart + shorter.start + shorter.length);
    return shorter;
}

void reportNotExpanded(const QString& why, const QString& abbreviation)
{
    const QString lb = QStringLiteral("\r\n");
    nrv::messages().showInfo(nrv::texts().message(2) + lb + why + lb + abbreviation, MessageLevel::Warning);
}
} // namespace

EmmetCommand::EmmetCommand(LangDefinitions& defs, ActiveDocument& document, QMenu* modeMenu, Help* help, QObject* parent)
    : QObject(parent), m_defs(defs), m_document(document), m_modeMenu(modeMenu), m_help(help), m_list(new CompletionProposal(this))
{
    m_list->setObjectName(QStringLiteral("SynCompEmmet"));
    m_list->options = CompletionProposal::LimitToMatchedText | CompletionProposal::UseInsertList | CompletionProposal::UsePrettyText
        | CompletionProposal::CompleteWithTab | CompletionProposal::CompleteWithEnter;
    m_list->timerEnabled = true;
    m_list->timerInterval = 400;
    m_list->linesInWindow = 9;
    m_list->endOfTokenChars = QStringLiteral("()[]. ");
    m_list->triggerChars = QStringLiteral(".");
    m_list->title = kEmmetCaption;
    m_list->setHandler(this);
    connect(m_list, &CompletionProposal::closed, this, [this] {
        if (DocEditor* e = m_list->editor())
            e->setFocus();
    });
}

EmmetCommand::~EmmetCommand() = default;

QString EmmetCommand::snippetsFile()
{
    return ProgramFolders::dataPath(QStringLiteral("Modules/Emmet/Snippets.ini"));
}

QString EmmetCommand::loremFile()
{
    return ProgramFolders::dataPath(QStringLiteral("Modules/Emmet/Lorem.txt"));
}

QString EmmetCommand::syntaxForMode(const QString& modeCaption)
{
    if (modeCaption.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("css");
    if (isHtmlMode(modeCaption) || modeCaption.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("xml");
    return {};
}

bool EmmetCommand::isHtmlMode(const QString& modeCaption)
{
    return LangDefinitions::isGeneralMode(modeCaption) || modeCaption.compare(nrv::texts().word(130), Qt::CaseInsensitive) == 0
        || modeCaption.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
}

void EmmetCommand::fillLists(const QString& syntax)
{
    QStringList names;
    m_engine->snippetKeys(syntax, names);
    m_engine->abbreviationKeys(syntax, names);
    m_list->clearLists();
    m_names.clear();
    for (const QString& n : names) {
        m_list->addItem(n, n);
        m_names.insert(n.toLower());
    }
    m_syntax = syntax;
}

void EmmetCommand::serveCommand(ActionRegistry& actions)
{
    // Its keys are on the window.
    if (QAction* emmet = actions.actionToPlace(cmd::mi_emmet))
        emmet->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    actions.forArea<Area::Html>().handle(cmd::mi_emmet, this,
                                         [this] { run(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier); });
}

void EmmetCommand::run(bool shiftHeld)
{
    DocEditor* ed = m_document.editor();
    if (!ed) {
        nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Information);
        return;
    }
    // The snippets file ships with the program; a deleted one comes back from the shipped copy.
    if (!QFileInfo::exists(snippetsFile()))
        ProgramFolders::restoreShippedFile(QStringLiteral("Modules/Emmet/Snippets.ini"));
    if (!QFileInfo::exists(snippetsFile())) {
        nrv::messages().showOperationFailed(kEmmetCaption, snippetsFile(), MessageLevel::Error);
        return;
    }
    if (shiftHeld) {
        if (m_help) {
            m_help->setTopic(QStringLiteral("emmet"));
            m_help->openTopic();
        }
        return;
    }
    nrv::messages().showTip(37);

    const QString syntax = syntaxForMode(m_defs.modeCaption());
    if (syntax.isEmpty()) {
        QString hint = m_modeMenu ? m_modeMenu->toolTip().section(QLatin1Char('|'), 0, 0) : QString();
        hint.remove(QLatin1Char('&'));
        hint.remove(QStringLiteral("..."));
        const QString lb = QStringLiteral("\r\n");
        nrv::messages().showInfo(nrv::texts().message(2) + lb + nrv::texts().message(92) + lb + hint + lb + lb
                                     + QStringLiteral("[HTML/XML | STYLE]"),
                                 MessageLevel::Warning);
        if (m_modeMenu) {
            m_modeMenu->popup(QCursor::pos());
            emit modeMenuShown();
        }
        return;
    }
    if (syntax != m_syntax) {
        if (!m_engine)
            m_engine = std::make_unique<EmmetEngine>(snippetsFile(), loremFile());
        fillLists(syntax);
    }
    m_list->addEditor(ed);

    // The word this command selects goes back to a plain caret when nothing replaces it, so the
    // next key typed does not overwrite the abbreviation.
    const int caretBefore = ed->selAvail() ? -1 : ed->selStart();
    if (!ed->selAvail()) {
        const int line = ed->caretY();
        const QString text = ed->buffer().lineText(line);
        if (EmmetInsertion::isBlankLine(text)) {
            m_list->activate(ed);
            return;
        }
        EmmetInsertion::Span span = EmmetInsertion::abbreviationAt(text, ed->caretX() - 1);
        if (!span.balanced)
            span = withoutStrayClosers(ed, line, span);
        // A text or attribute list opened earlier on the line and never closed: the word at the
        // caret is the unfinished end of that abbreviation. (In a style sheet an open brace is
        // the rule the caret stands in.)
        const int opener = m_syntax == QLatin1String("xml") ? EmmetInsertion::unclosedOpenerBefore(text, span.start) : -1;
        if (opener >= 0)
            span = {opener, span.start + span.length - opener, false};
        if (!span.balanced) {
            // Half an abbreviation expands to garbage: nothing goes in.
            reportNotExpanded(kUnpaired, text.mid(span.start, span.length));
            return;
        }
        // Tags written out around the caret ("<li>ul>li</li>") are no part of the abbreviation.
        if (m_syntax == QLatin1String("xml") && span.length > 0) {
            const EmmetInsertion::Span piece = EmmetInsertion::betweenTags(text, span, ed->caretX() - 1);
            if (piece.length == 0 || !piece.balanced || EmmetInsertion::insideTag(text, ed->caretX() - 1)) {
                reportNotExpanded(kInMarkup, text.mid(span.start, span.length));
                return;
            }
            span = piece;
        }
        ed->setSelStart(ed->buffer().indexFromCoord({span.start + 1, line}));
        if (span.length > 0)
            ed->setSelLength(span.length);
    }
    const QString abbreviation = ed->selAvail() ? ed->selText() : QString();
    if (!hasNonBlank(abbreviation)) {
        m_list->activate(ed);
        return;
    }
    // A selection is taken as it stands: words or half an abbreviation are told, not expanded.
    if (!EmmetInsertion::isBalanced(abbreviation.trimmed())) {
        reportNotExpanded(kUnpaired, abbreviation.trimmed());
        return;
    }
    if (EmmetInsertion::hasLooseBlank(abbreviation.trimmed())) {
        reportNotExpanded(kLooseBlank, abbreviation.trimmed());
        return;
    }
    if (m_syntax == QLatin1String("xml") && EmmetInsertion::hasMarkup(abbreviation)) {
        reportNotExpanded(kInMarkup, abbreviation.trimmed());
        return;
    }
    // In a page a word that names no element, snippet or abbreviation is a word of the text: a
    // made-up tag of it is no help.
    const QString name = abbreviation.trimmed();
    if (isHtmlMode(m_defs.modeCaption()) && isBareName(name) && !EmmetInsertion::isHtmlElementName(name)
        && !m_names.contains(name.toLower())) {
        reportNotExpanded(kPlainWord, name);
        if (caretBefore >= 0)
            ed->setSelStart(caretBefore);
        return;
    }
    if (expandInDocument(abbreviation, true).isEmpty() && caretBefore >= 0) {
        ed->setSelStart(caretBefore);
    }
}

QString EmmetCommand::expandInDocument(const QString& abbreviation, bool insert, int* caretBack, bool fromList)
{
    DocEditor* ed = m_document.editor();
    QString wrap = ed && ed->selAvail() ? ed->selText().trimmed() : QString();
    const QString abbr = abbreviation.trimmed();
    if (wrap == abbr || fromList)
        wrap.clear();
    if (caretBack)
        *caretBack = 0;
    if (!m_engine)
        return {};
    if (insert && ed && ed->isReadOnly()) {
        nrv::messages().showInfo(nrv::texts().message(82), MessageLevel::Plain);
        return {};
    }
    EmmetOptions options = EmmetEngine::defaultOptions(m_syntax);
    options.literalBar = EmmetInsertion::kTextBar;
    options.htmlInline = isHtmlMode(m_defs.modeCaption());
    const QString expansion = m_engine->expandWithOptions(abbr, m_syntax, wrap, options);
    const QString lineIndent =
        ed ? EmmetInsertion::leadingBlanks(ed->buffer().lineText(ed->buffer().coordFromIndex(ed->selStart()).Line)) : QString();
    const EmmetInsertion::Insert in = EmmetInsertion::prepare(expansion, ed ? lineBreak(ed->buffer().lineEndMode()) : QStringLiteral("\n"),
                                                              lineIndent, ed ? ed->indentUnit() : QStringLiteral("\t"));
    if (caretBack)
        *caretBack = in.caretBack;
    if (insert && in.text.isEmpty())
        reportNotExpanded(kNothingMade, abbr);
    if (insert && ed && !in.text.isEmpty()) {
        if (!ed->selAvail()) {
            // The word at the caret, as a double click selects it.
            ed->selectWordAtCaret();
        }
        ed->buffer().beginUndoAction();
        ed->replaceSelectedText(in.text);
        const int end = ed->selStart();
        ed->setSelStart(end - in.caretBack);
        ed->buffer().endUndoAction();
        ed->setFocus();
    }
    return in.text;
}

bool EmmetCommand::prepareList(QString& /*currentInput*/, int /*x*/, int /*y*/)
{
    // The trigger character opens the list only where the document's language has these names.
    return m_engine && !m_syntax.isEmpty() && syntaxForMode(m_defs.modeCaption()) == m_syntax;
}

void EmmetCommand::adjustInsert(QString& value, QChar /*endChar*/, int /*index*/)
{
    // The list inserts nothing itself: the chosen name is expanded in place of what was typed.
    const QString name = value;
    value.clear();
    DocEditor* ed = m_list->editor();
    if (!ed)
        return;
    const QString typed = m_list->currentString();
    if (!typed.isEmpty() && !ed->selAvail()) {
        const int caret = ed->selStart();
        if (caret >= typed.size() && ed->buffer().textRange(caret - int(typed.size()), int(typed.size())) == typed) {
            ed->setSelStart(caret - int(typed.size()));
            ed->setSelLength(int(typed.size()));
        }
    }
    expandInDocument(name, true, nullptr, true);
}
