/*
 * Carries out commands on one editor. A typical command wraps the DocEditor in an EditorAdaptor,
 * takes the text and the selection's start, lets text-only code such as SelectionCommands,
 * TagParser or the formatter work out the result, and then writes text or selection back. The
 * selection and tag commands take their language from defs.ActualProgLanguage, so it has to fit
 * the caret before they run.
 */
#include "editor/lang/LangEditorCommands.h"

#include <algorithm>

#include <QRegularExpression>

#include <QDir>
#include <QFileInfo>
#include "editor/control/BuiltInLexers.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"

#include "editor/format/CodeFormatter.h"
#include "editor/lang/EditorAdaptor.h"
#include "editor/lang/LangDefinitions.h"
#include "editor/lang/TagParser.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/SoftAssert.h"

namespace LangEditorCommands {
bool runSelection(LangDefinitions& defs, DocEditor* editor, SelectionCommand cmd, bool ctrlHeld)
{
    NRV_CHECK(editor, return false);
    EditorAdaptor ed(editor);
    if (ed.text().isEmpty())
        return false;
    if (SelectionCommands::supportsDelimiters(cmd) && !ctrlHeld)
        nrv::messages().showInfo(nrv::texts().tip(27), MessageLevel::Information);
    // The search starts from a bare caret at the selection's start; the length of an existing
    // selection plays no part.
    TextSelection sel{ed.selStart(), 0};
    QString pairs = nrv::settings().text(Setting::EditorBracketsPairs);
    const SelectionLanguage lang = SelectionLanguage::fromDefinitions(defs, defs.ActualProgLanguage);
    const TextSelection before = sel;
    const bool ok = SelectionCommands::apply(cmd, ed.text(), sel, ctrlHeld, pairs, lang);
    // A failed bracket search may still have stepped over the bracket right of the caret. In "a(b"
    // with the caret at 1 it moves to 2 before finding no partner, and that move is shown although
    // the result is false.
    if (ok || sel.start != before.start)
        ed.setSelection(sel.start, sel.length);
    editor->setFocus();
    return ok;
}

bool searchTag(LangDefinitions& defs, DocEditor* editor, bool insertEndTag)
{
    if (!editor || editor->buffer().lineCount() == 0)
        return false;
    if (nrv::settings().integer(Setting::EditorSearchTag) == 0)
        return false;
    const QString lang = defs.ActualProgLanguage;
    if (lang != QLatin1String("html") && lang != QLatin1String("xml"))
        return false;
    EditorAdaptor ed(editor);
    nrv::messages().showInfo(QStringLiteral("Nyitó TAG keresése..."), MessageLevel::Plain);
    const TagParser::OpenTag tag = TagParser::findOpenTag(defs, ed.text().left(ed.selStart()));
    // Inside a tag, or at the very start of the text, there is nothing to report: the empty
    // message takes the search notice down again.
    if (tag.result == TagParser::OpenTag::InsideTag || ed.selStart() == 0) {
        nrv::messages().showInfo(QString(), MessageLevel::Plain);
        return false;
    }
    if (tag.result == TagParser::OpenTag::NotFound) {
        nrv::messages().showInfo(nrv::texts().general(258), MessageLevel::Information);
        return false;
    }
    nrv::messages().showInfo(QLatin1Char('<') + tag.tagText + QLatin1Char('>'), MessageLevel::Plain);
    if (insertEndTag) {
        QString mask = nrv::settings().text(Setting::EditorSearchTagMask);
        if (mask.isEmpty())
            mask = QStringLiteral("</$tag$>");
        // Every $tag$ in the mask gives way to the bare element name: for "div" the default mask
        // inserts "</div>".
        ed.insertAtCaret(mask.replace(QStringLiteral("$tag$"), tag.name));
    }
    return true;
}

bool selectActualTag(LangDefinitions& defs, DocEditor* editor)
{
    NRV_CHECK(editor, return false);
    if (LangDefinitions::isGeneralMode(defs.modeCaption())) {
        nrv::messages().showInfo(nrv::texts().message(92) + QStringLiteral("\r\n") + QStringLiteral("Szerkesztő üzemmódja"),
                                 MessageLevel::Information);
        return false;
    }
    // fromDefinitions() looks nothing up for an empty language, and without tag characters no
    // element can be found, so html stands in.
    QString lang = defs.ActualProgLanguage;
    if (lang.isEmpty())
        lang = QStringLiteral("html");
    EditorAdaptor ed(editor);
    TextSelection sel{ed.selStart(), 0};
    if (!SelectionCommands::apply(SelectionCommand::Sel3, ed.text(), sel, false, QString(), SelectionLanguage::fromDefinitions(defs, lang)))
        return false;
    ed.setSelection(sel.start, sel.length);
    return true;
}

void insertTagPair(DocEditor* editor, const QString& tag)
{
    const QString t = tag.trimmed();
    if (!editor || t.isEmpty())
        return;
    EditorAdaptor ed(editor);
    // The end tag closes the element by its name only: "span class=x" ends with "</span>".
    const QString name = t.section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
    const QString endTag = QStringLiteral("</") + name + QLatin1Char('>');
    if (ed.hasSelection()) {
        // Taken before the replacement, since the wrapped text is selected again from here, both
        // tags included.
        const qint64 start = ed.selStart();
        const QString sel = editor->selectedText();
        const QString pair = QLatin1Char('<') + t + QLatin1Char('>') + sel + endTag;
        ed.replaceSelection(pair);
        ed.setSelection(start, pair.size());
    } else {
        const qint64 start = ed.selStart();
        const QString pair = QLatin1Char('<') + t + QLatin1Char('>') + endTag;
        ed.insertAtCaret(pair);
        // The caret goes in front of the end tag: "b" at 10 inserts the 7 characters "<b></b>",
        // and 10 + 7 - 4 gives 13.
        ed.setSelection(start + pair.size() - endTag.size(), 0);
    }
    editor->setFocus();
}

bool formatCode(LangDefinitions& defs, DocEditor* editor, const QString& language)
{
    NRV_CHECK(editor, return false);
    EditorAdaptor ed(editor);
    const qint64 start = ed.selStart();
    const bool selection = ed.hasSelection();
    const QString source = selection ? editor->selectedText() : ed.text();
    // The white space around a selection belongs to the text beside it: it stays as it is.
    qsizetype lead = 0, tail = source.size();
    // For two blanks, "a{}" and a line feed, lead becomes 2 and tail 5, so only "a{}" reaches the
    // formatter. A selection of nothing but white space counts as done.
    if (selection) {
        while (lead < tail && source.at(lead).isSpace())
            ++lead;
        while (tail > lead && source.at(tail - 1).isSpace())
            --tail;
        if (lead == tail)
            return true;
    }
    QString out = formattedCode(defs, source.mid(lead, tail - lead), language);
    // An empty result counts as failure; leaving here keeps it from wiping the text.
    if (out.isEmpty())
        return false;
    // Line breaks are matched to the document before the comparison below; otherwise CRLF output
    // alone would look like a change in a document with other breaks.
    const QString eol = lineBreak(editor->buffer().lineEndMode());
    if (eol != QLatin1String("\r\n"))
        out.replace(QStringLiteral("\r\n"), eol);
    out = source.left(lead) + out + source.mid(tail);
    // Nothing to change: the document is left alone (and unmodified).
    if (out == source)
        return true;
    editor->buffer().beginUndoAction();
    if (selection)
        ed.replaceSelection(out);
    else
        ed.replaceAll(out);
    editor->buffer().endUndoAction();
    // The formatted text may be shorter than the old one, so the old start is capped at its end.
    ed.setSelection(qMin<qint64>(start, ed.text().size()), 0);
    editor->setFocus();
    return true;
}

QString detectLanguage(LangDefinitions& d, DocEditor* editor, const QString& fileName, bool savedToFile)
{
    if (!editor)
        return d.detectLanguageAt(QString(), nullptr, 0);
    // Only the text before the caret counts. The whole text is never copied: it runs on every
    // tab switch, and a big document would take seconds each time. Positions go by line and
    // column: a count from the text's start would make the editor index a big text's lines.
    const BufferCoord selStart = editor->blockBegin();
    const BufferCoord pos = editor->caretTextXY();
    QString text = editor->buffer().textBefore(selStart);
    // Measured before the look-ahead is appended, so it marks the selection's start and not the
    // end of `text`.
    const qsizetype position = text.size();
    // The four bytes after the selection's start at most, so that a text is empty only when it is.
    text += QString::fromUtf8(editor->buffer().textAfter(selStart, 4).toUtf8().left(4));
    LangCaretInfo caret;
    caret.hasFile = savedToFile;
    caret.fileName = fileName;
    // Column and line length belong to the caret, which can be at the other end of the selection
    // from `position`.
    caret.caretColumn = pos.Char;
    caret.caretLineLength = int(editor->buffer().lineText(pos.Line).size());
    return d.detectLanguageAt(text, &caret, position);
}

namespace {
// Packs red into the low byte: red 255, green 128, blue 0 becomes 255 + 128 * 256 = 33023. The
// result is never negative, so -1 stays free for "no highlighter".
int colourValue(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
} // namespace

int charColourAt(qint64 position, DocEditor* editor, bool foreground)
{
    if (!editor)
        return -1;
    EditorAdaptor ed(editor);
    // The style below is read at the caret, so the caret has to be moved first; it stays there
    // even when no lexer is found.
    ed.setSelection(position, 0);
    QsciLexer* lexer = editor->look().lexer();
    if (!lexer)
        return -1;
    editor->look().highlightRange();
    const int style = editor->buffer().styleAt(editor->caretIndex());
    return colourValue(foreground ? lexer->color(style) : lexer->paper(style));
}

int commentColour(bool fromCss)
{
    if (fromCss) {
        return colourValue(builtInCommentColour(BuiltInLexer::Css));
    }
    return colourValue(builtInCommentColour(BuiltInLexer::Html));
}

QString copyFilePathText(int tag, const QString& fileName, int line, int column, const QString& lineText)
{
    const QFileInfo fi(fileName);
    switch (tag) {
    case 1:
        return fi.fileName();
    case 2: {
        QString dir = QDir::toNativeSeparators(fi.path());
        // The size test keeps a lone root separator, which would otherwise be cut down to an empty
        // text.
        while (dir.size() > 1 && dir.endsWith(QDir::separator()))
            dir.chop(1);
        return dir;
    }
    case 3:
        return fileName;
    case 4:
        return fileName + QLatin1Char('#') + QString::number(line);
    case 5:
        return fileName + QLatin1Char('#') + QString::number(line) + QLatin1Char(';') + QString::number(column);
    case 6:
        return fileName + QLatin1Char('#') + lineText;
    default:
        return QString();
    }
}

} // namespace LangEditorCommands
