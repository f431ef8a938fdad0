/*
 * Repeats the find window's last search in the active editor. run() takes the request from the
 * window, if there is one, and goes one of three ways: a character range goes to
 * findCharacterInRange(), a text to searchText(), and with nothing to repeat the window opens.
 * Both searches start from the current selection or caret and move it to what they find, so
 * repeated calls step through the document.
 */
#include "search/find/FindNextCommand.h"

#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "search/find/FindCommands.h"
#include "search/find/FindReplaceEngine.h"
#include "search/find/FindWindow.h"
#include "utils/TextPlaces.h"
#include "core/routines/FailureMessages.h"

FindNextCommand::FindNextCommand(FindCommands& find, ActiveDocument& document) : m_find(find), m_document(document)
{}

bool FindNextCommand::findCharacterInRange(DocEditor* e, const QString& rangeText, bool backward, QString* found)
{
    const auto range = CharacterRange::parse(rangeText);
    if (!e || !range)
        return false;
    const int low = std::min(range->low, range->high);
    const int high = std::max(range->low, range->high);
    // The character found last stays selected: the search goes on past it.
    const int start = backward ? e->selStart() - 1 : e->selStart() + (e->selAvail() ? e->selLength() : 0);
    const QString all = e->buffer().text();
    // With a one-unit character selected at 5, the search starts at 6 forward and at 4 backward.
    // Selected at 0, backward starts at -1, which finds nothing.
    const int at = FindReplaceEngine::findInRange(all, start, !backward, low, high);
    if (at < 0)
        return false;
    // A character outside the basic plane takes two QChars; selecting both keeps the pair whole
    // and lets the next forward search start behind it.
    const int width = all.at(at).isHighSurrogate() && at + 1 < all.size() ? 2 : 1;
    e->setSelStart(at);
    e->setSelLength(width);
    e->ensureCursorPosVisible();
    if (found)
        *found = all.mid(at, width);
    return true;
}

void FindNextCommand::run(bool backward, const QString& caption)
{
    auto* e = qobject_cast<DocEditor*>(m_document.editor());
    if (!e) {
        showNoDocument();
        return;
    }
    FindWindow* window = m_find.existingWindow();
    // Clears the 1 or 2 that an earlier call may have left when it had nothing to repeat.
    if (window)
        window->setRequestedDirection(0);
    const FindRequest r = window ? window->request() : FindRequest();
    // The character range of the range search.
    if (window && r.type == SearchType::CharacterRange && !r.range.trimmed().isEmpty()) {
        // Parsed here as well because findCharacterInRange() gives false both for a malformed
        // range and for no match, and the two need different messages. "65-90" parses; "65" has no
        // dash and fails.
        if (!CharacterRange::parse(r.range)) {
            nrv::messages().showOperationFailed(caption, QString(), MessageLevel::Plain);
            return;
        }
        QString character;
        if (!findCharacterInRange(e, r.range, backward, &character)) {
            nrv::messages().showBox(nrv::texts().message(81) + QStringLiteral("\r\n\"") + r.range + QLatin1Char('"'));
            return;
        }
        nrv::messages().showPanelText(4, fillPlaces(nrv::texts().general(175), {character, QString::number(character.toUcs4().value(0))}));
        return;
    }
    // Nothing to repeat: the window opens and learns the direction asked for.
    if (!window || r.searchText.isEmpty()) {
        if (FindWindow* w = m_find.window())
            w->setRequestedDirection(backward ? 1 : 2);
        m_find.find();
        return;
    }
    searchText(e, r, backward);
}

void FindNextCommand::searchText(DocEditor* e, const FindRequest& request, bool backward)
{
    FindWindow* window = m_find.existingWindow();
    FindRequest r = request;
    // A request still set to a character range, but with the range left empty, is thus searched by
    // its text.
    r.type = r.type == SearchType::Special ? SearchType::Special : SearchType::General;
    r.backwards = backward;
    // From the caret; a selection that is not the searched text is where to search.
    r.scope = SearchScope::FromCaret;
    // Direction and scope flags of the last search are dropped, as this call sets its own; flags
    // such as match case stay.
    int options = window->lastSearchOptions() & ~(FindBackwards | FindEntireScope | FindSelectedOnly);
    if (backward)
        options |= FindBackwards;
    const int start = e->selStart();
    // Backwards the search starts before the occurrence found last, not at its end.
    if (backward && e->selAvail())
        e->setSelStart(start);
    const SearchOutcome found = window->engine().findNext(e, r, options);
    // An exception during the search gives `ok` false with its text in `error`; a search that
    // merely finds nothing stays `ok` with a count of 0.
    if (!found.ok) {
        nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral("\r\n\r\n") + nrv::texts().general(189) + QStringLiteral(":\r\n")
                                     + found.error,
                                 MessageLevel::Error);
        return;
    }
    if (found.count == 0) {
        e->setSelStart(start);
        nrv::messages().showBox(nrv::texts().message(81) + QStringLiteral("\r\n\"") + r.searchText + QLatin1Char('"'));
        return;
    }
    // Backwards the caret stands at the occurrence's start, nothing selected.
    if (backward)
        e->setSelStart(e->selStart());
    e->ensureCursorPosVisible();
    e->setFocus();
}
