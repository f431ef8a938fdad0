#include "app/ContextHelpSteps.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "app/HelpPages.h"
#include "app/MainWindow.h"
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

bool windowShows(MainWindow& window, const char* name)
{
    const QWidget* w = window.secondaryWindows().tableWindow(QString::fromLatin1(name));
    return w && w->isVisible();
}

// The hint the status bar shows for a command, as a dialog takes it for its caption.
QString hintOf(MainWindow& window, ActionId id)
{
    const QAction* a = window.action(id);
    if (!a)
        return {};
    const QString hint = a->statusTip().isEmpty() ? frame::cleanCaption(a->text()) : a->statusTip();
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}
} // namespace

QString contextHelp::fallbackTopic(MainWindow& window)
{
    QString topic;
    if (windowShows(window, "frmruler"))
        topic = QStringLiteral("ruler");
    if (windowShows(window, "frmupdate"))
        topic = QStringLiteral("update");
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const QWidget* scripts = top->isVisible() ? top->findChild<QWidget*>(QStringLiteral("pscripts")) : nullptr;
        if (!scripts || !scripts->isVisible())
            continue;
        const QString caption = top->windowTitle();
        if (caption == hintOf(window, cmd::mi_scriptopen))
            topic = QStringLiteral("source-open");
        else if (caption == hintOf(window, cmd::mi_scriptnew))
            topic = QStringLiteral("source-create");
    }
    return topic;
}

void contextHelp::installSteps(MainWindow& window)
{
    HelpPages& help = window.help();
    MainWindow* frm = &window;
    // The tag completion list: its tag in the quick reference.
    help.addContextStep([frm] {
        CompletionFeature* completion = frm->features().completion;
        ReferenceDocuments* references = nrv::referenceDocuments();
        if (!completion || !references || !completion->command().tagListShows())
            return false;
        const QString tag = completion->command().currentReferenceTag();
        completion->command().tagList()->cancel();
        references->openReference(kQuickList, tag);
        return true;
    });
    // The bar of a file changed outside: the comparison with the file on disk.
    help.addContextStep([frm] { return frm->messageCentre().compareChangedOutside(); });
    // The Emmet list: the Emmet reference.
    help.addContextStep([frm] {
        EmmetCommand* emmet = frm->features().emmet;
        ReferenceDocuments* references = nrv::referenceDocuments();
        if (!emmet || !references || !emmet->completionList() || !emmet->completionList()->isVisible())
            return false;
        emmet->completionList()->cancel();
        references->openReference(kEmmetPage);
        return true;
    });
    help.setFallbackTopic([frm] { return fallbackTopic(*frm); });
}
