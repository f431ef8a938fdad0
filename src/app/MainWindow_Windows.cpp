// Secondary windows made on demand, window placement, local help and name checks.
#include "app/MainWindow.h"
#include "search/find/FindWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include "editor/control/DocEditor.h"

#include "app/frame/ContextHelp.h"
#include "core/TextFormat.h"
#include "core/windows/WindowTable.h"
#include "core/messages/MessageTexts.h"
#include "platform/DesktopLauncher.h"
#include "core/widgets/WindowPlacement.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"

// Makes the named window through the window table, or prepares the main window itself when the
// name is empty. Only keepSelection 1 restores the selection: a start of 10 and a length of 5 are
// put back as the range 10 to 15.
bool MainWindow::createWindow(const QString& name, int keepSelection)
{
    // Creating a window may move the focus; the active document keeps its selection.
    int selFrom = -1, selTo = -1;
    DocEditor* editor = editorAt(-1);
    const bool keep = keepSelection == 1 && editor && editor->selAvail();
    if (keep) {
        selFrom = editor->selStart();
        selTo = selFrom + editor->selLength();
    }
    if (name.isEmpty())
        prepareWindow(this);
    const bool ok = m_windows->create(name);
    // Restored only if the same editor is still active. The old pointer is compared, not used, so
    // an editor that went away in the meantime is not touched.
    if (keep && editorAt(-1) == editor)
        editor->selectRange(selFrom, selTo);
    return ok;
}

QWidget* MainWindow::tableWindow(const QString& name) const
{
    return m_windows->window(name);
}

void MainWindow::placeWindow(QWidget* window, int left, int top)
{
    if (!window)
        return;
    // Without any screen a work area of 1024 by 768 is assumed. Frame sizes are used for both
    // windows, so title bars and borders count in the placement.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    window->move(WindowPlacement::place(window->frameGeometry().size(), left, top, frameGeometry(), work));
}

// Keeps the last page and anchor between calls, so an empty topic opens the same place again, or
// the welcome page at first.
void MainWindow::openLocalHelp(const QString& topic)
{
    // A topic may bring its own anchor ("key#n"); another page never keeps the previous anchor.
    if (!topic.isEmpty()) {
        // "editor#3" gives the key "editor" and the anchor "#3". A following "editor" keeps that
        // anchor, while "tables" clears it.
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
        QAction* help = action(QStringLiteral("mi_openhelp"));
        nrv::messages().showOperationFailed(help ? help->statusTip() : QString(), QDir::toNativeSeparators(page), MessageLevel::Warning);
        return;
    }
    // The anchor is added as a fragment afterwards, because fromLocalFile would treat a # as part
    // of the file name. A lone # adds nothing.
    QUrl url = QUrl::fromLocalFile(page);
    if (m_helpAnchor.startsWith(QLatin1Char('#')) && m_helpAnchor.size() > 1)
        url.setFragment(m_helpAnchor.mid(1));
    // No program could show the page: say so, and which page it was, so it can be opened by hand.
    const auto noViewer = [page] {
        nrv::messages().showBox(
            QStringLiteral("Nincs program, amely megjelenítené a súgóoldalt:") + crlf() + QDir::toNativeSeparators(page), Notice::Warning);
    };
    // The same message serves a failure reported through the callback and one returned at once.
    // The lambda holds its own copy of the path, so it stays valid after this method has returned.
    if (!nrv::launcher().openPage(url, noViewer))
        noViewer();
}

void MainWindow::openHelp()
{
    // Builds the same path as openLocalHelp; if one changes, the other must follow, or topics
    // would be chosen whose page cannot be opened.
    const auto hasPage = [](const QString& topic) {
        return QFileInfo::exists(ProgramFolders::dataPath(QStringLiteral("Data/help/") + topic + QStringLiteral(".html")));
    };
    openLocalHelp(ContextHelp::topicFor(QApplication::focusWidget(), hasPage));
}

// An existing folder below the data folder wins, then the fallback, then the data folder itself.
// The fallback is returned without checking that it exists.
QString MainWindow::dataSubfolder(const QString& name, const QString& fallback) const
{
    const QString dir = QDir(ProgramFolders::dataDir()).filePath(name);
    if (QFileInfo(dir).isDir())
        return dir;
    if (!fallback.isEmpty())
        return fallback;
    return ProgramFolders::dataDir();
}

// The rule lives in requiredNameMessage: an empty message means the name is accepted, any other
// text is shown and the check fails.
bool MainWindow::checkRequiredName(const QString& value, const QString& fieldCaption, int level)
{
    const QString message = frame::requiredNameMessage(value, fieldCaption, level);
    if (message.isEmpty())
        return true;
    showBox(message, Notice::Information);
    return false;
}

// Fails only on a truly empty value; one made of spaces passes.
bool MainWindow::checkRequiredValue(const QString& value, const QString& fieldCaption)
{
    if (!value.isEmpty())
        return true;
    showInfo(nrv::texts().message(105) + QStringLiteral("\r\n") + fieldCaption, MessageLevel::Plain,
             {.asDialog = true, .toStatus = false, .refocus = true});
    return false;
}

// Needs an active document. The find window is created with the selection kept, and false means
// that nothing was preset.
bool MainWindow::findText(const QString& text, bool fromStart)
{
    if (!editorAt(-1) || !createWindow(QStringLiteral("frmkeres"), 1))
        return false;
    auto* find = qobject_cast<FindWindow*>(tableWindow(QStringLiteral("frmkeres")));
    if (!find)
        return false;
    find->presetFind(text, fromStart);
    return true;
}

// The page number decides which arguments count: caption, label, width and height are used for
// page 8 only, while pages 0 and 1 have fixed sizes. Page 0 is prepared here but not shown.
void MainWindow::showPopupWindows(int page, const QString& name, const QString& caption, int width, int height, const QString& label,
                                  const QString& data)
{
    if (!createWindow(QStringLiteral("frmpopupwindows"), 1))
        return;
    QWidget* w = tableWindow(QStringLiteral("frmpopupwindows"));
    w->setProperty("page", page);
    w->setProperty("data", data);
    w->setProperty("name", name);
    if (page == 0) {
        w->resize(440, 240);
    } else if (page == 1) {
        w->setWindowTitle(nrv::texts().general(87));
        w->resize(310, 156);
    } else if (page == 8) {
        w->setProperty("label", label);
        w->setWindowTitle(caption);
        w->resize(width, height);
    }
    // The pages themselves belong to the popup window's part.
    if (page != 0) {
        // Modality has to be set before show(), as Qt does not apply it to a window already
        // visible. show() does not wait, so the caller goes on while the window is open.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}
