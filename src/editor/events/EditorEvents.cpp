/*
 * Handles what the user does in the attached editors: typed keys, mouse clicks and moves, gutter
 * clicks, and the marks painted over the visible text. A key passes through filterKey before the
 * editor has it and through keyProcessed afterwards; an end tag decided in the first waits in
 * m_pendingEndTag for the second. Mouse events come through eventFilter, which puts click work off
 * until the editor has moved its caret. Changes of the view go through scheduleMarks to
 * refreshMarks, which clears and repaints tags, brackets, links and the highlighted word in the
 * active editor.
 */
#include "editor/events/EditorEvents.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/routines/DesktopActions.h"
#include "editor/events/LinkRunner.h"
#include "editor/highlight/DarkLook.h"
#include "editor/highlight/ScannerLexer.h"
#include "editor/highlight/IniHighlighter.h"
#include "editor/lang/BracketPairs.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/marks/BracketMatcher.h"
#include "editor/marks/TagMatcher.h"
#include "editor/typing/TypingAids.h"
#include "utils/ColorTexts.h"
#include "utils/Hashes.h"
#include "utils/ReferenceTables.h"
#include "core/SoftAssert.h"
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"
#include "editor/control/TextBuffer.h"

namespace {

const QString kDefaultLinkPrefixes =
    QStringLiteral("http:// https:// news: gopher:// prospero:// news:// www. nntp:// ftp:// wais:// telnet://");
constexpr long kLinkColour = 0xFF0000; // blue

// A mark's colour (red in the low byte) as the look shows it: on the dark page a text colour is
// lightened and a box darkened, so that the text stays readable.
long markColour(long colour, bool box)
{
    if (!DarkLook::inUse())
        return colour;
    const QColor c = colorOfBgr(quint32(colour));
    return long(bgrOfColor(box ? DarkLook::background(c) : DarkLook::foreground(c)));
}

void tip(int number)
{
    nrv::messages().showTip(number, nrv::texts().word(84));
}

// Null for a null editor, for a lexer that is no ScannerLexer and for a scanner of another kind.
// Callers take null as "no such highlighter" and fall back to looser word rules.
std::shared_ptr<const IniHighlighter> eventHighlighterOf(DocEditor* e)
{
    auto* lexer = e ? qobject_cast<ScannerLexer*>(e->look().lexer()) : nullptr;
    return lexer ? std::dynamic_pointer_cast<const IniHighlighter>(lexer->scanner()) : nullptr;
}

// Lines are fetched one by one as a matcher asks for them, so the whole text is not copied. The
// reader keeps the bare editor pointer and must not outlive the editor.
TextLines linesOf(DocEditor* e)
{
    return {[e](int n) { return e->buffer().lineText(n); }, e->buffer().lineCount()};
}

TypingAids::TagChars tagCharsOf(LangDefinitions& d, const QString& lang)
{
    return {d.languageDefinitionItem(lang, 1), d.languageDefinitionItem(lang, 2), d.languageDefinitionItem(lang, 3),
            d.languageDefinitionItem(lang, 5)};
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Every occurrence of `what` in the lines from..to (1-based), as text indexes.
template <typename F> void forOccurrences(DocEditor* e, const QString& what, Qt::CaseSensitivity cs, int from, int to, F&& f)
{
    // An empty text is found at every offset and the search would never move on from it: the loop
    // below would not end.
    if (what.isEmpty())
        return;
    // Callers pass the first visible line minus one, which can be 0, and a line that can lie past
    // the text's end; both are clamped here.
    for (int l = qMax(1, from); l <= qMin(e->buffer().lineCount(), to); ++l) {
        const QString t = e->buffer().lineText(l);
        // The search goes on behind each match, so matches do not overlap: "aa" in "aaaa" is
        // reported at offsets 0 and 2. Offsets are 0-based, and the callers add 1 to get a column.
        for (qsizetype at = t.indexOf(what, 0, cs); at >= 0; at = t.indexOf(what, at + what.size(), cs))
            f(l, int(at));
    }
}

} // namespace

EditorEvents::EditorEvents(LangDefinitions& defs, EditorEventHost& host, QObject* parent) : QObject(parent), m_defs(defs), m_host(host)
{
    // A single shot with no delay: several view updates handled before the event loop comes round
    // again end in one refresh instead of one each.
    m_marksTimer.setSingleShot(true);
    m_marksTimer.setInterval(0);
    connect(&m_marksTimer, &QTimer::timeout, this, [this] {
        if (m_marksFor)
            refreshMarks(m_marksFor);
    });
    // Runs on repeatedly until wordTimerTick stops it; the wait before a word is highlighted is
    // counted in these ticks of 100 ms.
    m_wordTimer.setInterval(100);
    connect(&m_wordTimer, &QTimer::timeout, this, &EditorEvents::wordTimerTick);
    m_labelTimer.setSingleShot(true);
    connect(&m_labelTimer, &QTimer::timeout, this, [this] {
        if (m_label)
            m_label->hide();
    });
    reloadSettings();
}

EditorEvents::~EditorEvents()
{
    // The editors were given this object as their key hook and may live longer than it does, so
    // they have to let go of it here.
    for (DocEditor* e : std::as_const(m_editors))
        if (e)
            e->removeKeyHook(this);
    // The label's parent is an editor's viewport, not this object, so it would otherwise stay
    // behind in an editor that lives on.
    delete m_label;
}

void EditorEvents::reloadSettings()
{
    const Settings& s = nrv::settings();
    // Only "0" switches the links off; an empty or missing value leaves them on. The other on/off
    // texts in this code are read the same way.
    m_linksClickable = s.text(Setting::EditorURLClickable).trimmed() != QLatin1String("0");
    m_linkPrefixes = s.text(Setting::EditorHyperLinkBrowserPrefixes).trimmed();
    if (m_linkPrefixes.isEmpty())
        m_linkPrefixes = kDefaultLinkPrefixes;
    // Forgetting the view painted last makes the next scheduleMarks repaint even if caret, scroll
    // position and text are the same, so that new link settings show.
    m_markedView = {};
}

// Hooks one editor up; every other method here relies on this having run for it. The editor's own
// filter brings key releases and the viewport's filter the mouse events, both to eventFilter.
void EditorEvents::attach(DocEditor* editor)
{
    NRV_CHECK(editor, return );
    editor->addKeyHook(this);
    m_editors.append(editor);
    editor->installInputFilter(this);
    editor->viewport()->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is held, and mouseMoved could not
    // show the hand over a link.
    editor->viewport()->setMouseTracking(true);
    setupIndicators(editor);
    // A click in the gutter selects the clicked line without its line end.
    for (int m = 0; m < 5; ++m)
        editor->look().setMarginSensitivity(m, true);
    // The signal counts lines from 0, gutterClicked from 1.
    connect(editor, &DocEditor::marginClicked, this,
            [this, editor](int, int line, Qt::KeyboardModifiers) { gutterClicked(editor, line + 1); });
    connect(editor, &DocEditor::viewUpdated, this, [this, editor] { scheduleMarks(editor); });
    // The count is part of the view state, so an edit that leaves caret, selection and scroll
    // position as they were still gets its marks repainted.
    connect(editor, &DocEditor::textChanged, this, [this] { ++m_changes; });
    // Both maps are keyed by the editor's address. A later editor may be created at the same
    // address and would inherit the old entries. The pointer serves only as a key here, as the
    // editor is already being destroyed.
    connect(editor, &QObject::destroyed, this, [this, editor] {
        m_clickAction.remove(editor);
        m_pendingEndTag.remove(editor);
    });
}

// A link takes two indicators, one for its text colour and one for its underline. The two hidden
// ones show nothing: they record which characters the program itself put in, follow the edits of
// the text, and are asked for again when a later key is typed.
void EditorEvents::setupIndicators(DocEditor* e)
{
    using Look = EditorLook::IndicatorLook;
    e->look().setIndicatorLook(TagMark, Look::Box, 0x0000FF, true, 255);
    e->look().setIndicatorLook(LinkText, Look::TextColour, kLinkColour, false);
    e->look().setIndicatorLook(LinkLine, Look::Underline, kLinkColour, false);
    e->look().setIndicatorLook(HighlightBox, Look::Box, m_highlightBack, true, 255);
    e->look().setIndicatorLook(HighlightText, Look::TextColour, m_highlightFore, false);
    e->look().setIndicatorLook(AutoEndTag, Look::Hidden, 0, false);
    e->look().setIndicatorLook(InsertedCloser, Look::Hidden, 0, false);
}

DocEditor* EditorEvents::editorOf(QObject* watched) const
{
    return DocEditor::fromWidget(watched);
}

// Either source is enough: the mode's caption in capitals, or the actual language in lower case.
bool EditorEvents::htmlOrXml() const
{
    const LangDefinitions& d = m_defs;
    const QString caption = d.modeCaption();
    return caption == QLatin1String("HTML") || caption == QLatin1String("XML") || d.ActualProgLanguage == QLatin1String("html")
        || d.ActualProgLanguage == QLatin1String("xml");
}

// Tab goes by whatever language is actual; the other keys take the actual language only when it is
// html or xml, and the mode's caption otherwise. With the caption "HTML" and "css" as the actual
// language, Tab gets "css" and ">" gets "html".
QString EditorEvents::keyLanguage(bool forTab) const
{
    const LangDefinitions& d = m_defs;
    const QString actual = d.ActualProgLanguage;
    if (forTab ? !actual.isEmpty() : (actual == QLatin1String("html") || actual == QLatin1String("xml")))
        return actual;
    return d.modeCaption().toLower();
}

// ---- keys -----------------------------------------------------------------------------

void EditorEvents::typeKey(DocEditor* editor, QKeyEvent* event)
{
    if (editor)
        editor->typeKey(event);
}

// Returning true uses the key up; false lets the editor handle it as usual, even where text was
// already changed here. The order of the checks matters: each later one relies on the earlier ones
// having declined the key.
bool EditorEvents::filterKey(DocEditor* e, QKeyEvent* event)
{
    if (nrv::closingFlag || !e)
        return false;
    // An end tag left over from an earlier key that never reached keyProcessed must not be put in
    // after this one.
    m_pendingEndTag.remove(e);
    // Keypad keys carry a modifier of their own; without it they compare equal to the same keys of
    // the main block.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // A tag pair from the word before the caret comes first; only if there is none does Tab go
        // on to indenting.
        if (key == Qt::Key_Tab && mods == Qt::NoModifier && tabPair(e))
            return true;
        return indentLines(e, key == Qt::Key_Backtab || mods == Qt::ShiftModifier);
    }
    // Qt reports the keypad's 5 as Key_Clear while Num Lock is off.
    if (key == Qt::Key_Clear && (event->modifiers() & Qt::KeypadModifier)) {
        numpadFive(e, mods);
        return true;
    }
    if (key == Qt::Key_Backspace && mods == Qt::NoModifier && dropEmptyPair(e))
        return true;
    const QString text = event->text();
    // Only a single printable UTF-16 unit goes on to the typing aids. Function keys, shortcuts
    // with Ctrl or Alt, and characters that take a surrogate pair are left to the editor.
    if (text.size() != 1 || !text.at(0).isPrint() || (mods & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar ch = text.at(0);
    if (ch == QLatin1Char('>'))
        tip(5);
    // Has to come before pendingEndTag, which reads the line: the old automatic tag is gone by
    // then and is not taken for part of it.
    if (ch == QLatin1Char('>'))
        dropTypedOverEndTag(e);
    // The end tag is decided on the line as it was before the key.
    const QString endTag = pendingEndTag(e, ch);
    // The key ends here without being typed, so the end tag goes in at once instead of waiting for
    // keyProcessed.
    if (stepOverInsertedCloser(e, ch)) {
        insertEndTag(e, endTag);
        return true;
    }
    // True only when the key was wrapped around a selection. After putting a closer in,
    // closingPair returns false, so that the editor still types the opener itself.
    if (closingPair(e, ch))
        return true;
    // The typed character is not in the text yet. The tag waits until keyProcessed, so that it
    // lands behind that character and not before it.
    if (!endTag.isEmpty())
        m_pendingEndTag.insert(e, endTag);
    return false;
}

// With nothing waiting, take gives an empty string, which insertEndTag ignores.
void EditorEvents::keyProcessed(DocEditor* e, QKeyEvent*)
{
    insertEndTag(e, m_pendingEndTag.take(e));
}

// The tag goes in at the caret and the caret returns to stand before it: with the default mask,
// ">" typed after "<b" leaves the caret between "<b>" and "</b>". The mark lets
// dropTypedOverEndTag tell this tag from one the user wrote.
void EditorEvents::insertEndTag(DocEditor* e, const QString& endTag)
{
    if (endTag.isEmpty() || nrv::closingFlag)
        return;
    const BufferCoord caret = e->blockBegin();
    e->beginUpdate();
    e->insert(endTag);
    e->buffer().fillIndicator(AutoEndTag, caret, int(endTag.size()));
    e->setBlockBegin(caret);
    e->endUpdate();
}

// A closing tag typed by hand over one the program put in: the typed one stays, the automatic
// one goes, as the key completes the typed one.
void EditorEvents::dropTypedOverEndTag(DocEditor* e)
{
    if (e->selAvail() || e->isReadOnly())
        return;
    const int length = TypingAids::endTagTypedOver(e->buffer().lineText(e->caretY()), e->caretX(), QLatin1Char('>'),
                                                   tagCharsOf(m_defs, keyLanguage(false)));
    const int caret = e->caretIndex();
    if (length <= 0)
        return;
    // Every character to be removed must carry the mark. One without it means the user wrote or
    // changed part of the tag, and then all of it stays.
    for (int i = 0; i < length; ++i)
        if (!e->buffer().indicatorAt(AutoEndTag, caret + i))
            return;
    e->buffer().replaceRange(caret, length, QString());
}

bool EditorEvents::isInsertedCloser(const DocEditor* e, int index)
{
    return index >= 0 && e->buffer().indicatorAt(InsertedCloser, index);
}

// The character before a caret on its line ("" at the line's start). The keys' checks go by line
// and column: an index counted from the text's start would make the editor index a big text's
// lines at the first key.
namespace {
// Empty in column 1, so a line's first position never looks at the line before it.
QString charBefore(const DocEditor* e, BufferCoord caret)
{
    return caret.Char > 1 ? e->buffer().textAfter({caret.Char - 1, caret.Line}, 1) : QString();
}
} // namespace

// A character typed after a backslash is written as it stands, as the quote of a\"b in a value:
// it neither pairs nor steps over.
bool EditorEvents::escapedAtCaret(const DocEditor* e)
{
    return !e->selAvail() && charBefore(e, e->caretTextXY()) == QLatin1String("\\");
}

// A quote right after a letter or digit is an apostrophe ("it's"), and an opener typed right
// before a letter or digit opens what stands there: neither gets a closer.
bool EditorEvents::pairsHere(const DocEditor* e, QChar key)
{
    // A selection is about to be replaced or wrapped, so the characters around it do not count.
    if (e->selAvail())
        return true;
    const BufferCoord caret = e->caretTextXY();
    const QString before = charBefore(e, caret);
    const QString after = e->buffer().textAfter(caret, 1);
    const bool quote = key == QLatin1Char('\'') || key == QLatin1Char('"');
    // The text before is empty at the line's start, where a quote opens a pair like any other
    // opener.
    if (quote && before.size() == 1 && before.at(0).isLetterOrNumber())
        return false;
    // At the end of the text nothing follows, and at the end of a line the line end does; neither
    // is a letter or digit, so both places get a closer.
    return after.size() != 1 || !after.at(0).isLetterOrNumber();
}

// The closer typed where the program put one in: the caret steps over it, so the pair stays a
// pair. A closer the user wrote is typed as any other character.
bool EditorEvents::stepOverInsertedCloser(DocEditor* e, QChar key)
{
    if (e->selAvail() || e->isReadOnly() || escapedAtCaret(e))
        return false;
    const BufferCoord caret = e->caretTextXY();
    // Both must hold: the character is the one typed, and the program put it in. The mark alone is
    // not enough, as another key may be typed before an inserted closer.
    if (e->buffer().textAfter(caret, 1) != QString(key) || !e->buffer().indicatorAt(InsertedCloser, caret))
        return false;
    e->setBlockBegin({caret.Char + 1, caret.Line});
    return true;
}

// Backspace right after an opener whose inserted closer still follows it takes both.
bool EditorEvents::dropEmptyPair(DocEditor* e)
{
    if (e->selAvail() || e->isReadOnly())
        return false;
    const BufferCoord caret = e->caretTextXY();
    // In column 1 there is no opener on this line to take along.
    if (caret.Char <= 1 || !e->buffer().indicatorAt(InsertedCloser, caret))
        return false;
    const QString opener = charBefore(e, caret);
    const QString close =
        opener.size() == 1 ? BracketPairs::partnerOf(opener.at(0), nrv::settings().text(Setting::EditorBracketItems)) : QString();
    // One character is compared, so a configured closer of several characters is never dropped
    // this way.
    if (close.isEmpty() || e->buffer().textAfter(caret, 1) != close)
        return false;
    // Opener and closer go in a single edit, so one undo brings both back. The index is counted
    // only now, after all the cheaper checks by line and column.
    e->buffer().replaceRange(e->caretIndex() - 1, 2, QString());
    return true;
}

// Two separate settings: one puts the closer behind a typed opener, the other wraps the selection
// in the pair. With both on and text selected, wrapping wins.
bool EditorEvents::closingPair(DocEditor* e, QChar key)
{
    const Settings& s = nrv::settings();
    const bool autoBracket = s.integerOrDefault(Setting::EditorAutoBracket) == 1;
    const bool wrap = s.integerOrDefault(Setting::EditorPatterntoSelText) == 1;
    if ((!autoBracket && !wrap) || e->isReadOnly())
        return false;
    const QString close = BracketPairs::partnerOf(key, s.text(Setting::EditorBracketItems));
    if (close.isEmpty())
        return false;
    if (wrap && e->selAvail()) {
        const int start = e->selStart();
        // The caret stood at the selection's start when it was selected backwards.
        const bool caretAtStart = e->caretIndex() < e->anchorIndex();
        const QString wrapped = QString(key) + e->selText() + close;
        e->beginUpdate();
        e->replaceSelectedText(wrapped);
        // The caret returns to the side it was on. With "word" selected from index 10 and "("
        // typed, the new text has 6 units, and the caret goes to 10 or to 16.
        e->setSelStart(caretAtStart ? start : start + int(wrapped.size()));
        e->endUpdate();
        return true;
    }
    if (!autoBracket || escapedAtCaret(e) || !pairsHere(e, key))
        return false;
    e->beginUpdate();
    // The selection goes first, as the opener would have replaced it; otherwise the closer would
    // be put in beside text that then disappears.
    if (e->selAvail())
        e->replaceSelectedText(QString());
    const BufferCoord caret = e->blockBegin();
    e->insert(close);
    // Marked, so that the closer typed later steps over this one and no other.
    e->buffer().fillIndicator(InsertedCloser, caret, int(close.size()));
    // Back before the closer, where the editor then types the opener: "(" lands left of the marked
    // ")", with the caret between them.
    e->setBlockBegin(caret);
    e->endUpdate();
    // False on purpose: the opener itself is not in the text yet.
    return false;
}

// Only works out the tag and changes nothing; an empty result means none is due.
QString EditorEvents::pendingEndTag(DocEditor* e, QChar key)
{
    const Settings& s = nrv::settings();
    // A read-only editor takes no end tag (nor a Tab pair), as it takes no closing pair.
    if (key != QLatin1Char('>') || e->isReadOnly() || !htmlOrXml() || s.text(Setting::EdithelpInsertEndTag).trimmed() == QLatin1String("0"))
        return QString();
    const QString line = e->buffer().lineText(e->caretY());
    if (line.isEmpty())
        return QString();
    const QString lang = keyLanguage(false);
    const auto high = eventHighlighterOf(e);
    // The highlighter's own set is used when it has one, otherwise the default set; without such a
    // highlighter the set is empty.
    const QString ident =
        high ? (high->customDelimiters().isEmpty() ? IniHighlighter::defaultCustomIdentChars() : high->customDelimiters()) : QString();
    QString mask = s.text(Setting::EditorSearchTagMask);
    if (mask.isEmpty())
        mask = QStringLiteral("</$tag$>");
    // Decided by the caption alone, although htmlOrXml also accepts the actual language.
    const bool xml = m_defs.modeCaption() == QLatin1String("XML");
    return TypingAids::endTagAfterKey(line, e->caretX(), key, tagCharsOf(m_defs, lang), ident, xml, mask);
}

// Replaces the word left of the caret with the tag pair made from it. False leaves the text as it
// was and lets Tab go on to indenting.
bool EditorEvents::tabPair(DocEditor* e)
{
    const Settings& s = nrv::settings();
    if (s.text(Setting::EdithelpInsertEndTagWithTab).trimmed() == QLatin1String("0") || e->selAvail() || e->isReadOnly() || !htmlOrXml())
        return false;
    const QString word = TypingAids::wordBeforeCaret(e->buffer().lineText(e->caretY()), e->caretX(), isWordChar);
    QString mask = s.text(Setting::EditorSearchTagMask);
    if (mask.isEmpty())
        mask = QStringLiteral("</$tag$>");
    const auto pair = TypingAids::tagPairFor(word, tagCharsOf(m_defs, keyLanguage(true)), mask);
    if (!pair)
        return false;
    // Nothing is selected at this point, so the selection's start is the caret.
    const int caret = e->selStart();
    e->beginUpdate();
    e->setSelStart(caret - int(word.size()));
    e->setSelLength(int(word.size()));
    e->replaceSelectedText(pair->text);
    // Where the closing part starts, and where the caret ends up. With the caret at 20, the word
    // "b" and the pair "<b></b>" with a tail of 4, it is 20 - 1 + 7 - 4 = 22, right between the
    // two tags. The four units from 22 on are marked as an automatic end tag.
    const int tail = caret - int(word.size()) + int(pair->text.size()) - pair->tailLength;
    e->buffer().fillIndicator(AutoEndTag, tail, pair->tailLength);
    e->setSelStart(tail);
    e->endUpdate();
    return true;
}

// The result tells the key filter whether the key is used up. With a selection it is, even if no
// line changed, as the editor must not act on the selected text too; for the caret's line alone,
// only if the text changed.
bool EditorEvents::indentLines(DocEditor* e, bool unindent, bool caretLine)
{
    if (!e || (!e->selAvail() && !caretLine) || e->isReadOnly())
        return false;
    const BufferCoord a = e->blockBegin();
    BufferCoord b = e->blockEnd();
    if (b.Char == 1 && b.Line > a.Line)
        --b.Line; // a selection ending at a line's start leaves that line alone
    const bool selected = e->selAvail();
    const QString before = e->buffer().text();
    e->beginUpdate();
    // The editor's indent counts lines from 0, the coordinates from 1.
    for (int l = a.Line; l <= b.Line; ++l)
        e->indent(l - 1, unindent);
    // The selection is widened to whole lines, from column 1 of the first to the end of the last,
    // so that pressing the key again shifts the same lines.
    if (selected) {
        e->setBlockBegin({1, a.Line});
        e->setBlockEnd({int(e->buffer().lineText(b.Line).size()) + 1, b.Line});
    }
    e->endUpdate();
    return selected || e->buffer().text() != before;
}

// Shift selects the token around the caret and opens it for editing as a tag; otherwise the word
// around the caret is selected, and with Ctrl highlighted as well.
void EditorEvents::numpadFive(DocEditor* e, Qt::KeyboardModifiers mods)
{
    const BufferCoord caret = e->caretXY();
    const QString line = e->buffer().lineText(caret.Line);
    if (mods == Qt::ShiftModifier) {
        // The whole token around the caret, for the tag dialog.
        int from = qMax(0, caret.Char - 1), to = from;
        TypingAids::widenToToken(line, from, to);
        // With no token at the caret, neither the selection nor the host is touched.
        if (to > from) {
            e->setBlockBegin({from + 1, caret.Line});
            e->setBlockEnd({to + 1, caret.Line});
            m_host.reeditSelectedTag();
        }
        return;
    }
    const auto high = eventHighlighterOf(e);
    auto wordChar = [&high](QChar c) { return high ? high->isIdentChar(c) : TypingAids::isLooseWordChar(c); };
    // The caret can stand past the line's end, so the offset is clamped before characters are
    // read. In "foo bar" with the caret in column 6 it starts at 5 and widens to 4 and 7, which
    // selects columns 5 to 8.
    int from = qMin(int(line.size()), caret.Char - 1), to = from;
    while (from > 0 && wordChar(line.at(from - 1)))
        --from;
    while (to < line.size() && wordChar(line.at(to)))
        ++to;
    e->setBlockBegin({from + 1, caret.Line});
    e->setBlockEnd({to + 1, caret.Line});
    if (!high && m_host.replacesSelectionWithClipboard() && !e->isReadOnly())
        e->replaceSelectedText(QGuiApplication::clipboard()->text());
    QString sel = e->selText();
    // A second press on the highlighted word switches it off.
    if (!sel.isEmpty() && sel == m_highlight)
        sel.clear();
    else if (high)
        tip(1);
    // An empty text is passed on too: that is how the second press clears the highlight.
    if (mods == Qt::ControlModifier)
        highlightText(sel);
    else
        tip(35);
}

// Works on release, when the typed character is already in the text and can be read back from the
// line.
void EditorEvents::keyReleased(DocEditor* e, QKeyEvent* event)
{
    if (nrv::closingFlag || !e || e != m_host.activeEditor())
        return;
    const int key = event->key();
    // Character keys have codes below Key_Escape; arrows, function keys and the like lie above it.
    // Space and the codes up to 40 are left out.
    const bool plain = key > 40 && key < Qt::Key_Escape;
    if (plain && nrv::settings().text(Setting::WordCompletionAutoCompletion).trimmed() != QLatin1String("0")) {
        const QString word = TypingAids::wordBeforeCaret(e->buffer().lineText(e->caretY()), e->caretX(), isWordChar);
        if (!word.isEmpty())
            m_host.offerTagList(word);
    }
    if (e->selAvail() || key < 48 || key >= Qt::Key_Escape)
        return;
    const QString trigger = m_host.clipTrigger();
    // Without a trigger text, clips are never called up by typing.
    if (trigger.isEmpty())
        return;
    const QString line = e->buffer().lineText(e->caretY());
    const QString run = TypingAids::runAroundCaret(line, e->caretX());
    switch (TypingAids::clipRequest(run, trigger)) {
    case TypingAids::ClipRequest::LibraryMenu: {
        const int caret = e->selStart();
        // Takes away the two characters before the caret, or just one if the caret is at index 1,
        // before the menu opens.
        e->setSelStart(qMax(0, caret - 2));
        e->setSelLength(qMin(2, caret));
        e->replaceSelectedText(QString());
        m_host.showClipLibraries();
        break;
    }
    case TypingAids::ClipRequest::ClipByName: {
        const QString word = TypingAids::wordBeforeCaret(line, e->caretX(), isWordChar);
        // A name that no clip has leaves the typed text as it is.
        if (word.isEmpty() || !m_host.hasClip(word))
            break;
        const int caret = e->selStart();
        // The word goes together with the one character before it: with the caret at 15 and the
        // word "abc", four characters from index 11 are removed, and the clip takes their place.
        e->setSelStart(caret - int(word.size()) - 1);
        e->setSelLength(int(word.size()) + 1);
        e->replaceSelectedText(QString());
        m_host.insertClip(word);
        break;
    }
    case TypingAids::ClipRequest::None:
        break;
    }
}

// ---- mouse ----------------------------------------------------------------------------

bool EditorEvents::eventFilter(QObject* watched, QEvent* event)
{
    DocEditor* e = editorOf(watched);
    if (!e || nrv::closingFlag)
        return QObject::eventFilter(watched, event);
    // The same filter watches the editor and its viewport. Key releases are taken only from the
    // editor, mouse events only from the viewport.
    const bool onViewport = watched == e->viewport();
    switch (event->type()) {
    case QEvent::KeyRelease:
        if (!onViewport)
            keyReleased(e, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseMove:
        if (onViewport) {
            auto* m = static_cast<QMouseEvent*>(event);
            mouseMoved(e, m->position().toPoint(), m->modifiers());
        }
        break;
    case QEvent::MouseButtonPress:
        // The middle button asks for completion; it never pastes the primary selection.
        if (onViewport && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (onViewport) {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::MiddleButton) {
                if (e == m_host.activeEditor())
                    m_host.runCompletion();
                // The release is swallowed like the press, in an inactive editor too, where no
                // completion is run.
                return true;
            }
            if (m->button() == Qt::LeftButton) {
                // Modifiers and position are read now, because the event no longer exists when the
                // delayed call runs. The guard covers an editor deleted in the meantime.
                const Qt::KeyboardModifiers mods = m->modifiers();
                const bool inside = e->viewport()->rect().contains(m->position().toPoint());
                QPointer<DocEditor> guard(e);
                // After the editor has put the caret where the button went up.
                QTimer::singleShot(0, this, [this, guard, mods, inside] {
                    if (guard)
                        clicked(guard, mods, inside);
                });
            }
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (onViewport && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const Qt::KeyboardModifiers mods = static_cast<QMouseEvent*>(event)->modifiers();
            QPointer<DocEditor> guard(e);
            // Delayed so that the editor has selected the double-clicked word first; doubleClicked
            // and wordActions work from that selection. Qt also sends a release after a double
            // click, so clicked runs as well.
            QTimer::singleShot(0, this, [this, guard, mods] {
                if (guard)
                    doubleClicked(guard, mods);
            });
        }
        break;
    default:
        break;
    }
    // Events not answered above go on to the editor, which still moves its caret and selects as
    // usual.
    return QObject::eventFilter(watched, event);
}

void EditorEvents::mouseMoved(DocEditor* e, const QPoint& pos, Qt::KeyboardModifiers mods)
{
    // An action holds only for the place last hovered: each move forgets it, and it is set again
    // below only when Ctrl is down over a fitting token.
    m_clickAction.remove(e);
    if (!(mods & Qt::ControlModifier))
        return;
    BufferCoord at;
    const bool inText = e->coordAtPoint(pos, at);
    if (!inText)
        return;
    m_host.showMousePosition(QStringLiteral("%1: %2").arg(at.Line).arg(at.Char));
    bool hand = !urlAtPosition(e->buffer().lineText(at.Line), at.Char, m_linkPrefixes).isEmpty();
    if (const auto high = eventHighlighterOf(e)) {
        const TokenAttribute attr = e->look().attributeAt(at.Line, at.Char);
        if (attr.valid) {
            // The highlighter finds an action by the token's text colour, so tokens shown in the
            // same colour share one.
            const QString action = high->findClickAction(bgrOfColor(attr.foreground));
            if (!action.isEmpty()) {
                m_clickAction.insert(e, action);
                hand = true;
                tip(21);
            }
        }
    }
    if (hand) {
        // The editor sets its own cursor while it handles the move: the hand follows it.
        QPointer<QWidget> viewport = e->viewport();
        QTimer::singleShot(0, this, [viewport] {
            if (viewport)
                viewport->setCursor(Qt::PointingHandCursor);
        });
    }
}

// Runs after the editor has placed the caret. With Ctrl, a web address at the caret comes first
// and ends the work; otherwise the action remembered by mouseMoved is run.
void EditorEvents::clicked(DocEditor* e, Qt::KeyboardModifiers mods, bool mouseInside)
{
    if (nrv::closingFlag || e != m_host.activeEditor())
        return;
    const bool alt = mods & Qt::AltModifier;
    if (mods & Qt::ControlModifier) {
        const QString url = urlAtPosition(e->buffer().lineText(e->caretY()), e->caretX(), m_linkPrefixes);
        if (!url.isEmpty()) {
            linkRunner().run(QStringLiteral("nrv_openwebbrowser"), url, alt);
            return;
        }
    }
    const QString action = m_clickAction.value(e);
    if (action.isEmpty() || !mouseInside)
        return;
    QString target = e->attributeSpanAtCaret(false, QString(), false);
    // A colon marks a full address or a drive path, which is used as it stands. Any other target
    // counts from the document's folder: "/img/a.png" in the folder "D:/site" becomes
    // "D:/site/img/a.png". Without a folder, only the leading slashes are removed.
    if (!target.isEmpty() && !target.contains(QLatin1Char(':'))) {
        while (target.startsWith(QLatin1Char('\\')) || target.startsWith(QLatin1Char('/')))
            target.remove(0, 1);
        const QString folder = m_host.documentFolder();
        if (!folder.isEmpty())
            target = folder + QLatin1Char('/') + target;
    }
    linkRunner().run(action.toLower(), target, alt);
    e->viewport()->update();
}

// Made anew for each use, so that it has the folder and targets of the document that is open now.
LinkRunner EditorEvents::linkRunner() const
{
    return LinkRunner(m_host.linkTargets(), m_host.documentFolder());
}

// A selection already there is kept, and the click then selects nothing. The line counts from 1.
void EditorEvents::gutterClicked(DocEditor* e, int line)
{
    if (nrv::closingFlag || e->selAvail())
        return;
    e->beginUpdate();
    e->setBlockBegin({1, line});
    e->setBlockEnd({int(e->buffer().lineText(line).size()) + 1, line});
    e->endUpdate();
}

void EditorEvents::doubleClicked(DocEditor* e, Qt::KeyboardModifiers mods)
{
    if (nrv::closingFlag)
        return;
    const bool ctrl = mods & Qt::ControlModifier;
    const QString caption = m_defs.modeCaption();
    const bool markup = caption == QLatin1String("HTML") || caption == QLatin1String("XML");
    if (markup && !ctrl)
        tip(38);
    // Only Ctrl in HTML or XML looks for a tag or another span at the caret; every other double
    // click keeps the word the editor selected.
    if (!markup || !ctrl) {
        wordActions(e, ctrl);
        return;
    }
    if (e->buffer().lineCount() == 0) {
        wordActions(e, ctrl);
        return;
    }
    const BufferCoord caret = e->caretXY();
    const TypingAids::DoubleClickSpan span = TypingAids::ctrlDoubleClickSpan(e->buffer().lineText(caret.Line), caret.Char);
    // For a plain word, too, the editor's own selection stays.
    if (span.kind == TypingAids::DoubleClickSpan::Word) {
        wordActions(e, ctrl);
        return;
    }
    e->beginUpdate();
    // The span counts from 0, columns from 1: an offset of 4 and a length of 3 select columns 5 to
    // 8.
    e->setBlockBegin({span.from + 1, caret.Line});
    e->setBlockEnd({span.from + span.length + 1, caret.Line});
    e->endUpdate();
    if (span.kind == TypingAids::DoubleClickSpan::Tag)
        m_host.reeditSelectedTag();
    else
        wordActions(e, ctrl);
}

void EditorEvents::wordActions(DocEditor* e, bool ctrl)
{
    m_host.focusDocument();
    if (!m_host.activeEditor())
        return;
    if (ctrl) {
        const int start = e->selStart();
        const QString text = e->buffer().text();
        // Past an opening character: up to its partner.
        if (start > 0 && !TypingAids::closingCharOf(text.at(qMin(start, int(text.size())) - 1)).isEmpty()) {
            // An opening character without a partner leaves the selection alone. Either way the
            // method ends here, so nothing is highlighted and the clipboard replaces nothing.
            if (const auto length = TypingAids::partnerSelectionLength(text, start)) {
                e->setSelStart(start);
                e->setSelLength(*length);
            }
            return;
        }
        highlightText(e->selText());
    } else {
        tip(35);
    }
    // Comes after the highlighting, so that the word highlighted is the one clicked and not the
    // clipboard's text.
    if (m_host.replacesSelectionWithClipboard() && e->selAvail() && !e->isReadOnly())
        e->replaceSelectedText(QGuiApplication::clipboard()->text());
    tip(0);
    if (e->selAvail())
        tip(9);
}

// ---- highlighted text, word timer and stepping ----------------------------------------

void EditorEvents::setHighlightColours(long background, long foreground)
{
    m_highlightBack = background;
    m_highlightFore = foreground;
    // Only the active editor is recoloured at once; any other takes the new colours from
    // refreshMarks once it is the active one.
    if (DocEditor* e = m_host.activeEditor()) {
        e->look().setIndicatorColour(HighlightBox, background);
        e->look().setIndicatorColour(HighlightText, foreground);
    }
}

// One text is kept for all editors, and an empty one removes the highlight. Without an active
// editor the last text stays as it was.
void EditorEvents::highlightText(const QString& text)
{
    DocEditor* e = m_host.activeEditor();
    if (!e)
        return;
    if (!text.isEmpty())
        tip(1);
    m_highlight = text;
    refreshMarks(e);
}

bool EditorEvents::stepToOccurrence(bool backward)
{
    DocEditor* e = m_host.activeEditor();
    if (!e || m_highlight.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = m_defs.ActualProgLanguageCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString text = e->buffer().text();
    const int start = e->selStart();
    // Going back needs the check for 0: lastIndexOf takes -1 as "from the last character" and
    // would jump to the end of the text. Going forward starts behind the selection, so the
    // occurrence just selected is not found again: selected at 10 with length 3, the search starts
    // at 13. Neither direction wraps around.
    const qsizetype at = backward ? (start > 0 ? text.lastIndexOf(m_highlight, start - 1, cs) : -1)
                                  : text.indexOf(m_highlight, start + (e->selAvail() ? e->selLength() : 0), cs);
    if (at < 0)
        return false;
    e->setSelStart(int(at));
    e->setSelLength(int(m_highlight.size()));
    e->ensureCursorPosVisible();
    return true;
}

void EditorEvents::caretMoved(DocEditor* e)
{
    if (!e || nrv::settings().integerOrDefault(Setting::EditorAutoHighlightWordatCursor) != 1)
        return;
    const BufferCoord c = e->caretXY();
    // A call without a real move must not start the wait again.
    if (c.Char == m_lastCaretX && c.Line == m_lastCaretY)
        return;
    int ticks = nrv::settings().integer(Setting::EditorAutoHighlightWordatCursorTimer);
    // Each tick takes 100 ms and the word is taken on the tick after the count reaches 0: 5 ticks
    // make about 600 ms, 0 about 100 ms. Every further move starts the count anew, so the word is
    // highlighted only once the caret rests.
    m_wordTicks = ticks < 0 ? 5 : ticks;
    m_wordTimer.start();
    m_lastCaretX = c.Char;
    m_lastCaretY = c.Line;
}

void EditorEvents::wordTimerTick()
{
    DocEditor* e = m_host.activeEditor();
    if (!e || nrv::closingFlag)
        return;
    if (m_wordTicks > 0) {
        --m_wordTicks;
        return;
    }
    m_wordTimer.stop();
    const QString word = e->wordAtCursor();
    // On an empty place the last highlight stays; the same word again needs no repaint.
    if (!word.isEmpty() && word != m_highlight)
        highlightText(word);
}

// ---- marks ------------------------------------------------------------------------------

EditorEvents::ViewState EditorEvents::viewStateOf(const DocEditor* e) const
{
    // By line and column: an index counted from the text's start would make the editor index a big text's lines.
    return {e, e->caretTextXY(), e->blockBegin(), e->blockEnd(), e->topLine(), e->linesInWindow(), m_changes};
}

void EditorEvents::scheduleMarks(DocEditor* e)
{
    // A view already painted is left alone. refreshMarks records the state before it paints, so an
    // update set off by the painting itself stops here instead of starting another round.
    if (e != m_host.activeEditor() || viewStateOf(e) == m_markedView)
        return;
    m_marksFor = e;
    m_marksTimer.start();
}

// Repaints everything from scratch for the visible part of the active editor. Inside an update
// bracket it does nothing, as text and caret may be only half changed.
void EditorEvents::refreshMarks(DocEditor* e)
{
    if (!e || nrv::closingFlag || e->updating() || e != m_host.activeEditor())
        return;
    m_markedView = viewStateOf(e);
    // The two hidden indicators are not in this list: they cannot be worked out again from the
    // text, and clearing them would make the program forget which closers and end tags it put in.
    for (int ind : {TagMark, LinkText, LinkLine, HighlightBox, HighlightText})
        e->buffer().clearIndicator(ind);
    const long bracket = htmlHexToColor(
        nrv::settings().text(Setting::BracketColor).isEmpty() ? QStringLiteral("ff0000") : nrv::settings().text(Setting::BracketColor));
    // Colours are set at each refresh, so a changed setting or a switch to the dark page shows
    // without attaching the editor again. The highlight's two colours are used as given.
    e->look().setIndicatorColour(TagMark, markColour(bracket, true));
    e->look().setIndicatorColour(LinkText, markColour(kLinkColour, false));
    e->look().setIndicatorColour(LinkLine, markColour(kLinkColour, false));
    e->look().setIndicatorColour(HighlightBox, m_highlightBack);
    e->look().setIndicatorColour(HighlightText, m_highlightFore);
    bool labelShown = false;
    paintTagMarks(e, labelShown);
    paintBracket(e);
    paintLinks(e);
    paintHighlight(e);
}

void EditorEvents::paintTagMarks(DocEditor* e, bool& labelShown)
{
    const Settings& s = nrv::settings();
    const QString caption = m_defs.modeCaption();
    if (!m_host.startupDone() || (caption != QLatin1String("HTML") && caption != QLatin1String("XML"))
        || s.text(Setting::EdithelpHighlightOpenEndTags).trimmed() == QLatin1String("0"))
        return;
    const QString lang = caption.toLower();
    TagLanguage language{m_defs.languageDefinitionItem(lang, 1), m_defs.languageDefinitionItem(lang, 2),
                         m_defs.languageDefinitionItem(lang, 3), m_defs.languageDefinitionItem(lang, 5),
                         [&defs = m_defs](const QString& marker) {
                             QString partner;
                             return defs.languageBlockPartner(marker, true, &partner) ? partner : QString();
                         }};
    const BufferCoord caret = e->caretXY();
    // The visible lines are passed along with the caret's place.
    const auto found = TagMatcher::enclosingElement(linesOf(e), caret.Line, caret.Char, {e->topLine(), e->linesInWindow()}, language,
                                                    s.text(Setting::EditorTextDelimiterChars));
    if (!found)
        return;
    // Shown once per tag text: while the caret moves about inside the same element, the label does
    // not come up again.
    if (found->tagText != m_lastLabelText && s.text(Setting::EdithelpOpenTagPopupShow).trimmed() != QLatin1String("0")) {
        showTagLabel(e, found->tagText);
        labelShown = true;
    }
    // An element without a found end may still get its label, but no boxes.
    if (!found->endFound)
        return;
    for (const LineRange& r : {found->openMark, found->endMark})
        e->buffer().fillIndicator(TagMark, BufferCoord{r.column, r.line}, r.length);
}

void EditorEvents::showTagLabel(DocEditor* e, const QString& text)
{
    m_lastLabelText = text;
    // The label lives inside one editor's viewport; for another editor it is made anew there.
    if (!m_label || m_label->parent() != e->viewport()) {
        delete m_label;
        m_label = new QLabel(e->viewport());
        m_label->setObjectName(QStringLiteral("lblActualtag"));
        m_label->setAutoFillBackground(true);
        // The text is a tag, which a label would otherwise take for rich text and not show as
        // written.
        m_label->setTextFormat(Qt::PlainText);
    }
    int delay = nrv::settings().integer(Setting::EdithelpOpenTagPopupShowDelay);
    if (delay < 0)
        delay = 50;
    // Longer tags stay longer: 10 characters with a delay of 50 give 50 * 10 * 2 + 300 = 1300 ms.
    m_labelTimer.start(delay * int(text.size()) * 2 + 300);
    const QColor paper = e->look().paper();
    // The page's colour becomes the text colour and its inverse the background, so the label
    // stands out on a light and a dark page.
    const int inverted = invertColor(int(bgrOfColor(paper)));
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::Window, colorOfBgr(quint32(inverted)));
    pal.setColor(QPalette::WindowText, paper);
    m_label->setPalette(pal);
    m_label->setFont(e->look().font());
    m_label->setText(text);
    // The size must be settled first, as the label's height is used to place it just above the
    // caret's line.
    m_label->adjustSize();
    moveTagLabel(nullptr);
    m_label->move(e->pointAtCoord(e->caretXY()) - QPoint(0, m_label->height()));
    m_label->show();
    m_label->raise();
}

void EditorEvents::moveTagLabel(DocEditor* e)
{
    if (!m_label || !e)
        return;
    if (m_label->isVisible() && m_label->parent() == e->viewport())
        m_label->move(e->pointAtCoord(e->caretXY()) - QPoint(0, m_label->height()));
    if (m_labelTimer.isActive()) {
        m_labelTimer.stop();
        m_label->hide();
    }
}

void EditorEvents::paintBracket(DocEditor* e)
{
    if (nrv::settings().text(Setting::BracketHightLight).trimmed() == QLatin1String("0") || e->selAvail())
        return;
    const BufferCoord caret = e->caretXY();
    const auto pair = BracketMatcher::pairAtCaret(linesOf(e), caret.Line, caret.Char, e->topLine() + e->linesInWindow());
    if (!pair)
        return;
    // Brackets share the tags' indicator, and so their colour and their clearing in refreshMarks.
    for (const LineRange& r : {pair->bracket, pair->partner})
        e->buffer().fillIndicator(TagMark, BufferCoord{r.column, r.line}, r.length);
}

void EditorEvents::paintLinks(DocEditor* e)
{
    if (!m_linksClickable)
        return;
    // One line more than shown at the top and one at the bottom; forOccurrences cuts the range to
    // the text.
    const int from = e->topLine() - 1;
    const int to = e->topLine() + e->linesInWindow();
    for (const QString& prefix : m_linkPrefixes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        forOccurrences(e, prefix, Qt::CaseInsensitive, from, to, [&](int line, int at) {
            const QString t = e->buffer().lineText(line);
            int end = at + int(prefix.size());
            while (end < t.size() && isUrlChar(t.at(end)))
                ++end;
            e->buffer().fillIndicator(LinkText, BufferCoord{at + 1, line}, end - at);
            e->buffer().fillIndicator(LinkLine, BufferCoord{at + 1, line}, end - at);
        });
    }
}

void EditorEvents::paintHighlight(DocEditor* e)
{
    if (m_highlight.isEmpty())
        return;
    // The same case rule as in stepToOccurrence, so stepping finds what is marked. Only the lines
    // around the window are painted; scrolling changes the view state and brings the next refresh.
    // Lines are searched one at a time, so a text that spans a line end gets no marks.
    const Qt::CaseSensitivity cs = m_defs.ActualProgLanguageCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    forOccurrences(e, m_highlight, cs, e->topLine() - 1, e->topLine() + e->linesInWindow(), [&](int line, int at) {
        e->buffer().fillIndicator(HighlightBox, BufferCoord{at + 1, line}, int(m_highlight.size()));
        e->buffer().fillIndicator(HighlightText, BufferCoord{at + 1, line}, int(m_highlight.size()));
    });
}
