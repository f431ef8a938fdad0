/*
 * Adds steps to the F1 help that look at what is open at the moment of the key press. A step that
 * does not apply returns false; one that does closes its list, opens the page and returns true.
 * When no step names a page, fallbackTopic picks one from the open windows.
 */
#include "app/ContextHelpSteps.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "preview/help/HelpPages.h"
#include "app/FeatureSet.h"
#include "core/commands/ActionRegistry.h"
#include "app/SecondaryWindows.h"
#include "app/frame/MessageCentre.h"
#include "core/capabilities/ReferenceDocuments.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "documents/completion/CompletionFeature.h"
#include "editor/completion/CompletionCommand.h"
#include "editor/completion/CompletionProposal.h"
#include "html/emmet/EmmetCommand.h"

namespace {
const QString kQuickList = QStringLiteral("HTML_QuickList_H.html");
const QString kEmmetPage = QStringLiteral("emmet.html");

bool windowShows(const SecondaryWindows& windows, const char* name)
{
    const QWidget* w = windows.tableWindow(QString::fromLatin1(name));
    return w && w->isVisible();
}

// The hint the status bar shows for a command, as a dialog takes it for its caption.
QString hintOf(const ActionRegistry& actions, ActionId id)
{
    if (!actions.contains(id))
        return {};
    // The part after the last bar is the hint: "Open|Opens a file" gives "Opens a file".
    const QString status = actions.hint(id).section(QLatin1Char('|'), -1);
    const QString hint = status.isEmpty() ? frame::cleanCaption(actions.text(id)) : status;
    // The status part holds no bar any more, so this cut matters only when the caption stands in
    // for it.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}
} // namespace

QString contextHelp::fallbackTopic(const SecondaryWindows& windows, const ActionRegistry& actions)
{
    // Later assignments win: a visible source-code panel replaces both topics set before the loop.
    QString topic;
    if (windowShows(windows, "frmruler"))
        topic = QStringLiteral("ruler");
    if (windowShows(windows, "frmupdate"))
        topic = QStringLiteral("update");
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const QWidget* scripts = top->isVisible() ? top->findChild<QWidget*>(QStringLiteral("pscripts")) : nullptr;
        if (!scripts || !scripts->isVisible())
            continue;
        const QString caption = top->windowTitle();
        if (caption == hintOf(actions, cmd::mi_scriptopen))
            topic = QStringLiteral("source-open");
        else if (caption == hintOf(actions, cmd::mi_scriptnew))
            topic = QStringLiteral("source-create");
    }
    return topic;
}

void contextHelp::installSteps(HelpPages& help, const Sources& sources)
{
    // The steps keep the addresses of the objects behind the references, not of `sources` itself.
    // `sources` may be a temporary, but the objects must live as long as the help can call the
    // steps.
    const FeatureSet* features = &sources.features;
    MessageCentre* messages = &sources.messages;
    // The tag completion list: its tag in the quick reference.
    help.addContextStep([features] {
        // Looked up at each key press, because the completion feature may be made after the steps
        // are installed.
        CompletionFeature* completion = features->completion;
        ReferenceDocuments* references = nrv::referenceDocuments();
        if (!completion || !references || !completion->command().tagListShows())
            return false;
        // The tag is read while the list still shows; cancelling comes after it.
        const QString tag = completion->command().currentReferenceTag();
        completion->command().tagList()->cancel();
        references->openReference(kQuickList, tag);
        return true;
    });
    // The bar of a file changed outside: the comparison with the file on disk.
    help.addContextStep([messages] { return messages->compareChangedOutside(); });
    // The Emmet list: the Emmet reference.
    help.addContextStep([features] {
        EmmetCommand* emmet = features->emmet;
        ReferenceDocuments* references = nrv::referenceDocuments();
        if (!emmet || !references || !emmet->completionList() || !emmet->completionList()->isVisible())
            return false;
        emmet->completionList()->cancel();
        references->openReference(kEmmetPage);
        return true;
    });
    help.setFallbackTopic([windows = &sources.windows, actions = &sources.actions] { return fallbackTopic(*windows, *actions); });
}
