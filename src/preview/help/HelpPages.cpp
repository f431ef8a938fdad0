#include "preview/help/HelpPages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStackedWidget>
#include <QUrl>

#include "preview/help/ContextHelp.h"
#include "preview/help/HelpWindow.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/windows/WindowTable.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/ReferenceDocuments.h"
#include "editor/control/DocEditor.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/MessageTexts.h"
#include "platform/DesktopLauncher.h"
#include "utils/ReferenceTables.h"

void HelpPages::connectCommands(QObject* context, QWidget* window)
{
    const auto previewCommands = m_registry.forArea<Area::Preview>();
    // The menu's help opens the manual at its start; F1 asks for the help of whatever is pointed at
    // or worked in, which in a document may be a look-up of the word at the caret.
    previewCommands.handle(cmd::mi_openhelp, context, [this] { openLocalHelp(QStringLiteral("welcome")); });
    previewCommands.handle(cmd::mi_helpall, context, [this] { openHelp(); });
    // The left panel's help: the manual's page of the panel at the section of the page in front.
    previewCommands.handle(cmd::mi_lefthelp, context, [this, window = QPointer<QWidget>(window)] {
        const auto* pages = window ? window->findChild<QStackedWidget*>(QStringLiteral("pgBal")) : nullptr;
        const int page = pages ? pages->currentIndex() + 1 : 1;
        openLocalHelp(QStringLiteral("left-toolbar") + QLatin1Char('#') + QString::number(page));
    });
    for (const auto& [id, kind] : {std::pair{cmd::mi_usercomment1, 1}, std::pair{cmd::mi_usercomment2, 2}}) {
        const int feedback = kind;
        previewCommands.handle(id, context, [this, feedback] {
            nrv::launcher().openUrl(QUrl(feedbackAddress(referenceUrlAt(45), languageCode(), feedback)));
        });
    }
}

QString HelpPages::feedbackAddress(const QString& pattern, const QString& languageCode, int kind)
{
    QString address = pattern;
    address.replace(address.indexOf(QStringLiteral("%s")), 2,
                    languageCode == QLatin1String("hu") ? QStringLiteral("hu") : QStringLiteral("en"));
    address.replace(address.indexOf(QStringLiteral("%s")), 2, QString::number(kind));
    return address;
}

void HelpPages::openLocalHelp(const QString& topic)
{
    // A topic may bring its own anchor ("key#n"); another page never keeps the previous anchor.
    if (!topic.isEmpty()) {
        const qsizetype hash = topic.indexOf(QLatin1Char('#'));
        const QString key = hash < 0 ? topic : topic.left(hash);
        if (hash >= 0)
            m_helpAnchor = topic.mid(hash);
        else if (key != m_helpKey)
            m_helpAnchor.clear();
        m_helpKey = key;
    }
    if (m_helpKey.isEmpty())
        m_helpKey = QStringLiteral("welcome");
    // Help pages are plain HTML below the data folder; nothing is stripped from them.
    const QString page = ProgramFolders::dataPath(QStringLiteral("Data/help/") + m_helpKey + QStringLiteral(".html"));
    if (!QFileInfo::exists(page)) {
        nrv::messages().showOperationFailed(
            m_registry.contains(cmd::mi_openhelp) ? m_registry.hint(cmd::mi_openhelp).section(QLatin1Char('|'), -1) : QString(),
            QDir::toNativeSeparators(page), MessageLevel::Warning);
        return;
    }
    QUrl url = QUrl::fromLocalFile(page);
    if (m_helpAnchor.startsWith(QLatin1Char('#')) && m_helpAnchor.size() > 1)
        url.setFragment(m_helpAnchor.mid(1));
    if (HelpWindow* help = m_windows ? HelpWindow::madeIn(*m_windows) : nullptr) {
        help->openPage(url.toString());
        return;
    }
    // No program could show the page: say so, and which page it was, so it can be opened by hand.
    const auto noViewer = [page] {
        nrv::messages().showBox(
            QStringLiteral("Nincs program, amely megjelenítené a súgóoldalt:") + crlf() + QDir::toNativeSeparators(page), Notice::Warning);
    };
    if (!nrv::launcher().openPage(url, noViewer))
        noViewer();
}

bool HelpPages::focusInDocument(const QWidget* focus) const
{
    const QWidget* editor = m_document.editor();
    for (const QWidget* w = focus; editor && w; w = w->parentWidget())
        if (w == editor)
            return true;
    return false;
}

void HelpPages::openHelp()
{
    const auto hasPage = [](const QString& topic) {
        return QFileInfo::exists(ProgramFolders::dataPath(QStringLiteral("Data/help/") + topic + QStringLiteral(".html")));
    };
    ContextHelp::F1Request request;
    request.control = QApplication::focusWidget();
    if (m_statusText)
        request.statusText = m_statusText();
    for (QAction* a : m_registry.actions()) {
        const QString keyword = a->property("helpKeyword").toString();
        if (!keyword.isEmpty())
            request.commands.append({a->statusTip(), a->text(), keyword});
    }
    // The command under the pointer wins; then whatever list or bar is open in the document.
    if (const QString hovered = ContextHelp::topicOfHoveredCommand(request.statusText, request.commands);
        !hovered.isEmpty() && hasPage(hovered)) {
        openLocalHelp(hovered);
        return;
    }
    for (const auto& step : m_contextSteps)
        if (step && step())
            return;
    if (m_fallbackTopic)
        request.fallbackTopic = m_fallbackTopic();
    request.documentFile = m_document.fileName();
    request.dataFolder = ProgramFolders::dataDir();
    const bool inDocument = focusInDocument(request.control);
    if (inDocument)
        request.control = nullptr;
    const QString topic = ContextHelp::resolve(request, hasPage);
    ReferenceDocuments* references = nrv::referenceDocuments();
    if (inDocument && topic == ContextHelp::noTopic() && references && references->lookUpDocument())
        return;
    openLocalHelp(topic);
}
