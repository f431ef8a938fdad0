#include "search/find/FindReplaceEngine.h"

#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <string_view>

#include "core/routines/FailureMessages.h"
#include "utils/MathExpression.h"
#include "utils/TextSearch.h"
#include "core/SoftAssert.h"

namespace {
const QString kNumTag = QStringLiteral("$NUM$");

// The find window's side of the editor's search: the attribute filter and the prompt.
class WindowGuide : public DocEditor::SearchGuide
{
public:
    WindowGuide(DocEditor* editor, const FindReplaceEngine::AttributeFilter& filter, ReplacePrompt* prompt, const QString& numberTemplate)
        : m_editor(editor), m_filter(filter), m_prompt(prompt), m_template(numberTemplate)
    {}
    bool accepts(int line, int column) override { return !m_filter || m_filter(line, column); }
    ReplaceAction askReplace(const QString&, const QString& replace, int, int) override
    {
        if (!m_prompt)
            return ReplaceAction::Replace;
        QString shown = replace;
        if (!m_template.isEmpty()) { // the value the template gives this number, quietly
            QString expr = m_template;
            expr.replace(kNumTag, m_editor->selText(), Qt::CaseInsensitive);
            QString value;
            if (tryEvaluateExpression(expr, value))
                shown = value;
        }
        return m_prompt->ask(shown, m_editor);
    }

private:
    DocEditor* m_editor;
    const FindReplaceEngine::AttributeFilter& m_filter;
    ReplacePrompt* m_prompt;
    QString m_template;
};

// Where the literal search text occurs in `text`, as (position, length), by the replace-all's
// case and whole-word rules (a Unicode word boundary, so accented letters are word characters).
QList<std::pair<qsizetype, qsizetype>> literalMatches(const QString& text, const QString& what, bool matchCase, bool wholeWord)
{
    QList<std::pair<qsizetype, qsizetype>> found;
    if (what.isEmpty())
        return found;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (!wholeWord) {
        for (qsizetype at = text.indexOf(what, 0, cs); at >= 0; at = text.indexOf(what, at + what.size(), cs))
            found.append({at, what.size()});
        return found;
    }
    QRegularExpression::PatternOptions opts = QRegularExpression::UseUnicodePropertiesOption;
    if (!matchCase)
        opts |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression re(QStringLiteral("\\b") + QRegularExpression::escape(what) + QStringLiteral("\\b"), opts);
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found.append({m.capturedStart(), m.capturedLength()});
    }
    return found;
}

QStringList splitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

// The code of the character at i (a surrogate pair counts as one); its length in `width`.
char32_t codeAt(const QString& text, int i, int& width)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        width = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    width = 1;
    return c.unicode();
}
} // namespace

SearchEngine* FindReplaceEngine::engineFor(bool regex)
{
    return regex ? static_cast<SearchEngine*>(&m_regex) : static_cast<SearchEngine*>(&m_plain);
}

SearchOutcome FindReplaceEngine::searchReplace(DocEditor* editor, const QString& search, const QString& replacement, int options,
                                               bool regex, const QString& numberTemplate, ReplacePrompt* prompt)
{
    SearchOutcome out;
    if (!editor)
        return out;
    SearchEngine* previous = editor->searchEngine();
    const bool numbers = !numberTemplate.isEmpty();
    editor->setSearchEngine(engineFor(regex || numbers));
    WindowGuide guide(editor, m_filter, prompt, numberTemplate);
    editor->setSearchGuide(&guide);
    if (!prompt)
        options &= ~FindPrompt;
    try {
        out.count = editor->searchAndReplace(numbers ? QStringLiteral("\\d+") : search, replacement, options, numberTemplate);
    } catch (const std::exception& e) {
        out.ok = false;
        out.error = QString::fromUtf8(e.what());
    }
    editor->setSearchGuide(nullptr);
    editor->setSearchEngine(previous);
    return out;
}

SearchOutcome FindReplaceEngine::findNext(DocEditor* editor, const FindRequest& r, int options)
{
    const int searchOnly = options & (FindMatchCase | FindWholeWord | FindBackwards | FindEntireScope | FindSelectedOnly);
    return searchReplace(editor, r.pattern(), QString(), searchOnly, r.usesRegex());
}

QString FindReplaceEngine::evaluateTemplate(const QString& numberTemplate, const QString& matched, const QString& fallback)
{
    QString expr = numberTemplate;
    expr.replace(kNumTag, matched, Qt::CaseInsensitive);
    QString value;
    return evaluateExpressionOrWarn(expr, value, true) ? value : fallback;
}

bool FindReplaceEngine::replaceSelection(DocEditor* editor, const FindRequest& r, bool languageCaseSensitive)
{
    if (!editor || editor->isReadOnly())
        return false;
    // An empty match that find next stopped at selects nothing, and is replaced all the same.
    if (!editor->selAvail() && !(r.regularExpression && !r.usesNumberTemplate() && emptyMatchAtCaret(editor, r, languageCaseSensitive)))
        return false;
    QString text = r.decodedReplacement();
    if (r.usesNumberTemplate())
        text = evaluateTemplate(r.numberTemplate, editor->selText(), text);
    else if (r.regularExpression)
        text = replacementForSelectedMatch(editor, r, languageCaseSensitive);
    editor->setSelText(text);
    return true;
}

bool FindReplaceEngine::emptyMatchAtCaret(DocEditor* editor, const FindRequest& r, bool languageCaseSensitive)
{
    m_regex.setPattern(r.pattern(), generalSearchOptions(r, languageCaseSensitive) & (FindMatchCase | FindWholeWord));
    const BufferCoord caret = editor->caretXY();
    const QList<SearchEngine::Match> found = m_regex.findAll(editor->lineText(caret.Line));
    return std::any_of(found.begin(), found.end(), [&](const SearchEngine::Match& m) { return m.length == 0 && m.position == caret.Char; });
}

QString FindReplaceEngine::replacementForSelectedMatch(DocEditor* editor, const FindRequest& r, bool languageCaseSensitive)
{
    // The groups come from the match as find next found it in its line: the selected text alone
    // loses what lookarounds and anchors saw around it.
    m_regex.setPattern(r.pattern(), generalSearchOptions(r, languageCaseSensitive) & (FindMatchCase | FindWholeWord));
    const BufferCoord begin = editor->blockBegin();
    const BufferCoord end = editor->blockEnd();
    if (begin.Line == end.Line)
        for (const SearchEngine::Match& m : m_regex.findAll(editor->lineText(begin.Line)))
            if (m.position == begin.Char && m.position + m.length == end.Char)
                return m_regex.replace(m, r.decodedReplacement());
    // A selection that is no match of its line, as the user may have made it: its own text.
    const QString selected = editor->selText();
    const QList<SearchEngine::Match> own = m_regex.findAll(selected);
    if (!own.isEmpty() && own.first().position == 1 && own.first().length == selected.size())
        return m_regex.replace(own.first(), r.decodedReplacement());
    return r.decodedReplacement();
}

SearchOutcome FindReplaceEngine::count(const QString& text, const FindRequest& r, bool languageCaseSensitive)
{
    SearchOutcome out;
    SearchEngine* engine = engineFor(r.usesRegex());
    engine->setPattern(r.pattern(), generalSearchOptions(r, languageCaseSensitive));
    if (const QString error = engine->patternError(); !error.isEmpty()) {
        out.ok = false;
        out.error = error;
        return out;
    }
    if (r.pattern().isEmpty())
        return out;
    for (const QString& line : splitLines(text))
        out.count += int(engine->findAll(line).size());
    return out;
}

ReplaceAllOutcome FindReplaceEngine::replaceAll(DocEditor* editor, const FindRequest& r, bool languageCaseSensitive, ReplacePrompt* prompt)
{
    ReplaceAllOutcome out;
    if (!editor || editor->isReadOnly()) {
        out.status = ReplaceAllOutcome::Status::NoEditor;
        return out;
    }
    const QString search = r.decodedSearch();
    const bool caseSensitive = r.matchCaseWith(languageCaseSensitive);
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;

    // A general replace-all first checks that the text occurs at all, by the rule it replaces with.
    if (r.type == SearchType::General && !r.usesNumberTemplate()) {
        bool present = false;
        if (r.regularExpression) {
            SearchEngine* engine = engineFor(r.usesRegex());
            engine->setPattern(r.pattern(), generalSearchOptions(r, languageCaseSensitive));
            if (const QString error = engine->patternError(); !error.isEmpty()) {
                out.error = error;
                return out;
            }
            // Line by line up to the first match: the whole text as one string costs more.
            for (int line = 1, lines = editor->lineCount(); line <= lines && !present && !r.pattern().isEmpty(); ++line)
                present = !engine->findAll(editor->lineText(line)).isEmpty();
        } else {
            // In the editor's own bytes: a copy of a 10 MB text as UTF-16 costs more than the search.
            present = editor->containsText(search, cs);
        }
        if (!present) {
            out.status = ReplaceAllOutcome::Status::NotFound;
            return out;
        }
    }

    // The selection is the scope when it was chosen as one; a selection that is just the searched
    // text (after find next, or the word the window opened on) is no scope: all the text is.
    const bool plainText = !r.usesRegex();
    const bool inSelection =
        r.scope == SearchScope::Selection && editor->selAvail() && !(plainText && editor->selText().compare(search, cs) == 0);
    int options = replaceAllOptions(r, languageCaseSensitive);
    if (!inSelection)
        options &= ~FindSelectedOnly;

    if (r.confirmEach && prompt) {
        // The editor asks before each replacement and goes on to the next match until the end.
        // A run from the caret starts where the selection does: a match found last and still
        // selected is asked about too.
        if (!inSelection && editor->selAvail())
            editor->setCaretXY(r.backwards ? editor->blockEnd() : editor->blockBegin());
        options |= FindReplaceOne | FindReplaceAll;
        editor->beginUndoAction();
        const SearchOutcome o = searchReplace(editor, r.pattern(), r.decodedReplacement(), options, r.usesRegex(),
                                              r.usesNumberTemplate() ? r.numberTemplate : QString(), prompt);
        editor->endUndoAction();
        out.count = o.ok ? o.count : 0;
        out.error = o.error;
        return out;
    }
    return replaceAllUnconfirmed(editor, r, options, inSelection);
}

ReplaceAllOutcome FindReplaceEngine::replaceAllUnconfirmed(DocEditor* editor, const FindRequest& r, int options, bool inSelection)
{
    ReplaceAllOutcome out;
    const QString search = r.decodedSearch();
    const QString replacement = r.decodedReplacement();
    const BufferCoord caret = editor->caretXY();
    const int top = editor->topLine();
    const int selStart = editor->selStart();
    const int selLength = editor->selLength();
    const BufferCoord blockBegin = editor->blockBegin();
    const BufferCoord blockEnd = editor->blockEnd();
    const SelectionMode mode = editor->selectionMode();
    const int lengthBefore = editor->textLength();

    // Literal text over a normal selection or the whole text is replaced as one string; patterns,
    // numbers, the attribute filter and line or column selections go through the editor's search.
    const bool literal = !r.usesRegex() && !m_filter && (!inSelection || mode == SelectionMode::Normal);
    if (literal) {
        const int start = inSelection ? selStart : 0;
        const int length = inSelection ? selLength : lengthBefore;
        const Qt::CaseSensitivity cs = (options & FindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const std::optional<int> inBytes =
            (options & FindWholeWord) ? std::nullopt : editor->replaceLiteralMatches(start, length, search, replacement, cs);
        if (inBytes) {
            out.count = *inBytes;
        } else {
            const QString before = editor->textRange(start, length);
            const auto matches = literalMatches(before, search, options & FindMatchCase, options & FindWholeWord);
            editor->replaceMatches(start, before, matches, replacement);
            out.count = int(matches.size());
        }
    } else {
        const int engineOptions = (options & (FindMatchCase | FindWholeWord | FindSelectedOnly)) | FindEntireScope | FindReplaceAll;
        editor->beginUpdate();
        const SearchOutcome o = searchReplace(editor, r.pattern(), replacement, engineOptions, r.usesRegex(),
                                              r.usesNumberTemplate() ? r.numberTemplate : QString());
        editor->endUpdate();
        out.count = o.ok ? o.count : 0;
        out.error = o.error;
    }

    if (inSelection && mode == SelectionMode::Column) {
        // A column keeps its place only while every line kept its length.
        if (editor->textLength() == lengthBefore) {
            editor->setBlockBegin(blockBegin);
            editor->setBlockEnd(blockEnd);
        } else {
            out.columnScopeDropped = true;
            editor->setCaretXY(caret);
        }
    } else if (inSelection) {
        editor->setSelStart(selStart);
        editor->setSelLength(std::max(0, selLength + editor->textLength() - lengthBefore));
    } else {
        editor->setCaretXY(caret);
    }
    editor->setTopLine(top);
    return out;
}

void FindReplaceEngine::goToLineColumn(DocEditor* editor, LineColumn position)
{
    NRV_CHECK(editor, return );
    const int line = std::clamp(position.line, 1, std::max(1, editor->lineCount()));
    editor->setCaretXY({std::max(1, position.column), line});
    editor->ensureCursorPosVisible();
}

void FindReplaceEngine::goToIndex(DocEditor* editor, int index)
{
    NRV_CHECK(editor, return );
    editor->setSelStart(std::clamp(index, 0, editor->textLength()));
    editor->ensureCursorPosVisible();
}

int FindReplaceEngine::findInRange(const QString& text, int from, bool forward, int low, int high)
{
    auto wanted = [&](char32_t code) {
        // Line breaks are where lines end, not characters one looks for.
        return code != u'\r' && code != u'\n' && code >= char32_t(std::max(0, low)) && code <= char32_t(std::max(0, high));
    };
    int width = 1;
    if (forward) {
        for (int i = std::max(0, from); i < text.size(); i += width)
            if (wanted(codeAt(text, i, width)))
                return i;
        return -1;
    }
    for (int i = std::min(from, int(text.size()) - 1); i >= 0; --i) {
        if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
            --i;
        if (wanted(codeAt(text, i, width)))
            return i;
    }
    return -1;
}

std::optional<CharacterRange> CharacterRange::parse(const QString& text)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'), 1); // a leading "-" is the character itself
    if (dash < 0)
        return std::nullopt;
    auto bound = [](const QString& part) -> std::optional<int> {
        const QString t = part.trimmed();
        if (t.isEmpty())
            return std::nullopt;
        qsizetype digits = 0;
        while (digits < t.size() && t.at(digits).isDigit() && t.at(digits).unicode() < 128)
            ++digits;
        // A number, maybe followed by a label after a blank ("127 (ASCII)").
        if (digits > 0 && (digits == t.size() || t.at(digits) == QLatin1Char(' '))) {
            bool ok = false;
            const int v = t.left(digits).toInt(&ok);
            if (ok)
                return v;
        }
        return int(t.toUcs4().value(0));
    };
    const auto a = bound(text.left(dash));
    const auto b = bound(text.mid(dash + 1));
    if (!a || !b)
        return std::nullopt;
    return CharacterRange{std::min(*a, *b), std::max(*a, *b)};
}
