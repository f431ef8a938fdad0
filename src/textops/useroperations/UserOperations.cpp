/*
 * Turns the controls of a dialog that has just run into an operation that can run again, and runs
 * such operations over a text. capture() reads the active window into a pending operation,
 * storePending() moves it into the store, and replay() makes the window, applies the saved states
 * and triggers the command. The text travels through the shared run state: run() fills sourceText,
 * the triggered commands work on it, and run() takes it back and delivers it. That state also
 * keeps capture() out during an edit or a replay. Operations are selected by title, so a rename
 * must select anew.
 */
#include "textops/useroperations/UserOperations.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/messages/DisplayTextRules.h"
#include "core/panels/InputPanel.h"
#include "editor/commands/EditCommands.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "platform/InputAndClipboard.h"
#include "textops/useroperations/ControlStates.h"
#include "textops/useroperations/UserOperationHost.h"
#include "textops/useroperations/UserOperationTitles.h"

namespace {
// Whatever way a replay ends, nothing is left looking as if it still ran.
class ReplayReset
{
public:
    explicit ReplayReset(UserOperationHost& host) : m_host(host) {}
    ~ReplayReset()
    {
        // Reached on the early return of replay() too, when the name is already set but the window
        // or the command is missing.
        nrv::UserOperationRun& run = nrv::userOperationRun();
        run.mode = 0;
        run.replayName.clear();
        m_host.setHistoryOverrideName(QString());
    }

private:
    UserOperationHost& m_host;
};

QString captionOfControl(const QWidget* form, const QString& name)
{
    // A null form or an unknown name fails every cast below, since qobject_cast of null gives
    // null, and ends as an empty caption.
    const QWidget* w = form ? form->findChild<QWidget*>(name) : nullptr;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return {};
}

// A tool-bar item without a caption goes by its hint up to "|".
QString commandCaption(const QAction* a)
{
    if (!a)
        return {};
    return a->text().isEmpty() ? a->toolTip().section(QLatin1Char('|'), 0, 0) : a->text();
}
} // namespace

QString UserOperations::operationsCaption()
{
    return QStringLiteral("Rögzített műveletek");
}

UserOperations::UserOperations(UserOperationHost& host, QObject* parent) : QObject(parent), m_host(host)
{}

UserOperations::~UserOperations()
{
    // Another recorder may have been registered since, so the registration is taken back only
    // while it is still this object's own.
    if (nrv::userOperationRecorder() == this)
        nrv::setUserOperationRecorder(nullptr);
}

void UserOperations::addLoaded(const QList<UserOperation>& operations)
{
    QList<UserOperation> all = operations;
    for (UserOperation o : m_store.operations()) {
        // A capture stored before the file came in keeps its place, under a title of its own.
        UserOperationStore loaded;
        // Rebuilt each round because `all` grows: a kept capture must differ from the titles of
        // the file and from the captures added before it.
        loaded.setOperations(all);
        o.title = loaded.uniqueTitle(o.title);
        all << o;
    }
    m_store.setOperations(all);
    // The feature redraws the tree and saves on this signal, so a load that brought operations is
    // followed by a write of the merged list.
    emit changed();
}

QWidget* UserOperations::panelOf(QWidget* form)
{
    if (!form)
        return nullptr;
    // isVisibleTo() asks whether the panel would show once the form does, so it is found in a form
    // that is itself still hidden.
    for (InputPanel* p : form->findChildren<InputPanel*>())
        if (!p->isHidden() && p->isVisibleTo(form))
            return p;
    for (QObject* o : form->children()) {
        // Only a direct child that holds widgets of its own counts, so a lone named button is not
        // taken for the panel.
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden() && !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))
            && !w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            return w;
    }
    return nullptr;
}

void UserOperations::capture(QObject* action, const QString& actionName)
{
    nrv::UserOperationRun& run = nrv::userOperationRun();
    // Taken out before the checks, so a title proposed for a run that is not captured cannot end
    // up on a later one.
    QString proposed = std::exchange(run.proposedTitle, QString());
    if (run.editing || run.replaying())
        return;
    QWidget* form = m_host.activeForm();
    if (!form)
        return;
    // With neither a name nor an action, the newest history entry stands in for the name. With an
    // action alone the name stays empty and the action's object name identifies the operation
    // below.
    const QString name = actionName.isEmpty() && !action ? m_host.newestHistoryEntry() : actionName;
    QAction* command = m_host.command(name);
    if (!command)
        command = m_host.userToolBarItem(name);
    if (!command)
        command = qobject_cast<QAction*>(action);
    // Nothing could run it again.
    const QString replayed = !name.isEmpty() ? name : command ? command->objectName() : QString();
    if (replayed.isEmpty())
        return;

    QWidget* panel = panelOf(form);
    QStringList states = ControlStates::panelLines(panel);
    if (panel && states.isEmpty())
        return;
    // Without a panel the command is all there is to keep, so a name that was merely taken from
    // the history is not enough.
    if (!panel && actionName.isEmpty() && !action)
        return;
    const QString formName = form->objectName();
    states = UserOperationTitles::keptStates(formName, replayed, states);
    const auto captionOf = [form](const QString& control) { return captionOfControl(form, control); };
    if (const QString accent = UserOperationTitles::accentProposal(formName, replayed, states, captionOf); !accent.isEmpty())
        proposed = accent;

    // The same command with the same states is stored already: that entry is selected instead of
    // offering a duplicate, and an older pending capture is dropped.
    if (const UserOperation* same = m_store.findByStates(replayed, states)) {
        m_pending.reset();
        m_pendingIcon = QIcon();
        emit pendingChanged();
        select(same->title);
        return;
    }
    // A proposed title is made unique too: titles are what the history and the sets find.
    const QString base = proposed.isEmpty()
        ? UserOperationTitles::baseTitle(formName, replayed, states, frame::cleanCaption(commandCaption(command)), captionOf)
        : proposed;
    m_pending = UserOperation{m_store.uniqueTitle(base.isEmpty() ? replayed : base), formName, replayed, states};
    m_pendingIcon = command ? command->icon() : QIcon();
    emit pendingChanged();
}

// Writes the panel's present states over those of the edited operation. Empty or unchanged states
// leave the store alone, so no save follows, yet the edit still ends.
void UserOperations::panelClosed(QWidget* panel)
{
    if (!nrv::userOperationRun().editing || m_editTitle.isEmpty() || !panel)
        return;
    const UserOperation* edited = m_store.find(m_editTitle);
    if (!edited)
        return;
    const QStringList states = UserOperationTitles::keptStates(edited->formName, edited->actionName, ControlStates::panelLines(panel));
    if (!states.isEmpty() && states != edited->states) {
        m_store.setStates(m_editTitle, states);
        emit changed();
    }
    // The panel was handed over: the edit is done.
    if (m_editForm)
        m_editForm->removeEventFilter(this);
    finishEdit();
}

void UserOperations::select(const QString& title)
{
    // Set before the signal, so a replay uses the new choice whatever the tree answers.
    m_selection = {title};
    emit selectRequested(m_selection);
}

bool UserOperations::storePending()
{
    if (!m_pending)
        return false;
    // Emptied before any signal goes out, so a listener that reads pending() no longer finds a
    // capture to offer.
    UserOperation o = *std::exchange(m_pending, std::nullopt);
    m_pendingIcon = QIcon();
    emit pendingChanged();
    // The store may have changed since the capture, through a rename or a loaded file, so the
    // title is checked again.
    o.title = m_store.uniqueTitle(o.title);
    m_store.add(o);
    // Has to come before select(): the listener rebuilds the tree, and the new title must be in it
    // to be selected. Renaming and copying keep the same order.
    emit changed();
    select(o.title);
    return true;
}

void UserOperations::editSelected()
{
    nrv::UserOperationRun& run = nrv::userOperationRun();
    if (run.editing || m_selection.isEmpty())
        return;
    const UserOperation* found = m_store.find(m_selection.first());
    if (!found)
        return;
    // A copy, since panelClosed() can change the store while the dialog is up.
    const UserOperation o = *found;
    emit busy(true);
    QWidget* form = m_host.createForm(o.formName.toLower());
    emit busy(false);
    QAction* command = m_host.userToolBarItem(o.actionName);
    if (!command)
        command = m_host.command(o.actionName);
    if (!form || !command)
        return;
    // Set before the trigger: it keeps capture() from recording this run and lets panelClosed()
    // write the states back. The returns above come earlier, so a window that could not be made
    // leaves no edit open.
    run.editing = true;
    run.mode = 1;
    m_editTitle = o.title;
    m_editForm = form;
    ControlStates::apply(form, o.states);
    form->installEventFilter(this);
    command->trigger();
    run.mode = 0;
    // A modal dialog has closed by now; a window that stays open ends the edit when it hides.
    if (m_editForm && !m_editForm->isVisible()) {
        m_editForm->removeEventFilter(this);
        finishEdit();
    }
}

bool UserOperations::eventFilter(QObject* watched, QEvent* event)
{
    // Hiding ends the edit without touching the store; panelClosed() is the path that writes
    // states.
    if (watched == m_editForm && event->type() == QEvent::Hide) {
        m_editForm->removeEventFilter(this);
        finishEdit();
    }
    return QObject::eventFilter(watched, event);
}

void UserOperations::finishEdit()
{
    nrv::userOperationRun().editing = false;
    m_editTitle.clear();
    m_editForm = nullptr;
}

bool UserOperations::renameSelected(const QString& text)
{
    if (m_selection.isEmpty() || text.isEmpty() || text == m_selection.first())
        return false;
    QString given;
    // `given` receives the title really used, which can differ from `text` when that is taken. The
    // selection must follow it, as the old title is gone.
    if (!m_store.rename(m_selection.first(), text, &given))
        return false;
    emit changed();
    select(given);
    return true;
}

QString UserOperations::copySelected()
{
    if (m_selection.isEmpty())
        return {};
    const QString title = m_store.copy(m_selection.first());
    if (title.isEmpty())
        return {};
    emit changed();
    select(title);
    return title;
}

int UserOperations::deleteSelected()
{
    const int removed = m_store.remove(m_selection);
    m_selection.clear();
    if (removed > 0)
        emit changed();
    return removed;
}

bool UserOperations::replay(int mode, const QString& title)
{
    nrv::UserOperationRun& run = nrv::userOperationRun();
    // An edit and a replay share one run state and may need the same window, so they cannot
    // overlap.
    if (run.editing)
        return false;
    QStringList titles;
    if (!title.isEmpty()) {
        if (!m_store.find(title))
            return false;
        select(title);
        titles = {title};
    } else {
        // Copied, because setSelection() may alter m_selection while the operations run.
        titles = m_selection;
    }
    ReplayReset reset(m_host);
    for (const QString& t : std::as_const(titles)) {
        // A closing program ends the loop and a title no longer stored is skipped; neither counts
        // as a failure.
        if (nrv::closingFlag)
            break;
        const UserOperation* found = m_store.find(t);
        if (!found)
            continue;
        const UserOperation o = *found;
        const QString name = o.title + QStringLiteral(" (") + operationsCaption() + QLatin1Char(')');
        run.replayName = name;
        m_host.setHistoryOverrideName(name);
        // An item of the user tool bar runs by itself: no window is made and the stored states are
        // not applied.
        if (QAction* item = m_host.userToolBarItem(o.actionName)) {
            item->trigger();
        } else {
            emit busy(true);
            QWidget* form = m_host.createForm(o.formName.toLower());
            emit busy(false);
            QAction* command = m_host.command(o.actionName);
            // Gives up the rest of the list too, and the false makes run() leave the editor and
            // the clipboard untouched.
            if (!form || !command)
                return false;
            run.mode = mode;
            ControlStates::apply(form, o.states);
            command->trigger();
        }
        m_host.recordInHistory(name);
        run.replayName.clear();
        m_host.setHistoryOverrideName(QString());
    }
    return true;
}

QString UserOperations::adjustLineBreak(const QString& result, bool hasSelection, int endLine, int endColumn, int caretLine,
                                        const QString& lineBreak)
{
    // Without a selection "abc\r\n" becomes "abc", and "abc\n\n" loses one break and becomes
    // "abc\n". "\r\n" is tested first, or its "\r" would stay behind.
    if (!hasSelection || (endLine == caretLine && endColumn > 1)) {
        if (result.endsWith(QStringLiteral("\r\n")))
            return result.chopped(2);
        if (result.endsWith(QLatin1Char('\n')) || result.endsWith(QLatin1Char('\r')))
            return result.chopped(1);
        return result;
    }
    if (endColumn == 1 && endLine > caretLine)
        return result + lineBreak;
    return result;
}

QString UserOperations::run(const QString& names, const QString& target, DocEditor* editor, const QString& customText)
{
    nrv::UserOperationRun& run = nrv::userOperationRun();
    QString kind = target;
    // Without an editor this becomes "line", which the check below turns away.
    if (kind == QLatin1String("selectorwhole"))
        kind = editor && editor->selAvail() ? QStringLiteral("select") : QStringLiteral("line");
    const bool intoEditor = kind == QLatin1String("select") || kind == QLatin1String("whole") || kind == QLatin1String("line");
    if (intoEditor && !editor) {
        nrv::messages().showInfo(QString());
        return {};
    }
    if (kind == QLatin1String("select"))
        run.sourceText = editor->selAvail() ? editor->selText() : QString();
    else if (kind == QLatin1String("whole"))
        run.sourceText = editor->buffer().text();
    else if (kind == QLatin1String("line"))
        run.sourceText = editor->buffer().lineText(editor->caretY());
    else if (kind == QLatin1String("clipboard"))
        run.sourceText = clipboardPlainText();
    else
        run.sourceText = customText;

    bool ran = true;
    // An empty list stands for the selected operations; if none is selected, replay() does nothing
    // and reports success.
    const QStringList list = names.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (list.isEmpty())
        ran = replay(1);
    for (QString name : list) {
        if (name.endsWith(QLatin1Char('\r')))
            name.chop(1);
        // replay() stands first in the &&, so the later operations run even after one has failed.
        ran = replay(1, name) && ran;
    }
    // Empties the shared text on failure as well, so nothing of it reaches a later run.
    QString result = std::exchange(run.sourceText, QString());
    if (!ran) {
        // The text is left as it was when an operation could not run.
        nrv::messages().showInfo(QString());
        return result;
    }
    // Goes by the editor passed in, not by the target: a clipboard run with a null editor keeps
    // its line breaks as they are.
    if (editor) {
        const bool selected = editor->selAvail();
        const BufferCoord end = editor->blockEnd();
        result = adjustLineBreak(result, selected, end.Line, end.Char, editor->caretY(), EditCommands::lineEndOf(editor));
    }
    if (kind == QLatin1String("clipboard")) {
        setClipboardText(result);
    } else if (intoEditor) {
        editor->beginUpdate();
        const BufferCoord caret = editor->caretXY();
        const int top = editor->topLine();
        if (kind == QLatin1String("select")) {
            // A replay may have dropped the selection; then the result is returned but not
            // inserted.
            if (editor->selAvail())
                editor->replaceSelectedText(result);
        } else if (kind == QLatin1String("line")) {
            editor->buffer().setLineText(caret.Line, result);
        } else {
            editor->selectAll();
            editor->replaceSelectedText(result);
        }
        // Replacing the text moves the caret and can scroll, so both are put back, except after a
        // selection, where the caret stays where the insertion leaves it.
        if (kind != QLatin1String("select")) {
            editor->setCaretXY(caret);
            editor->setTopLine(top);
        }
        editor->endUpdate();
    }
    if (editor)
        editor->setFocus();
    nrv::messages().showInfo(QString());
    return result;
}
