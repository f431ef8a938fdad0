// Secondary windows made on demand, window placement, local help and name checks.
#include "app/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <Qsci/qsciscintilla.h>

#include "app/frame/FormsTable.h"
#include "app/frame/FrameText.h"
#include "app/frame/OperationFailed.h"
#include "app/frame/WindowPlacement.h"
#include "utils/ProgramFolders.h"
#include "utils/TextTables.h"

namespace {
QString statusLabel(const TfrmMain& w, const FormRow& row)
{
    if (!row.labelAction.isEmpty()) {
        QAction* a = w.Action(row.labelAction);
        return a ? frame::cleanCaption(a->text()) : row.className;
    }
    if (row.labelWord >= 0)
        return LangWords(row.labelWord);
    return row.labelText;
}
} // namespace

bool TfrmMain::FormsCreate(const QString& name, int keepSelection)
{
    int selFrom = -1, selIndexFrom = -1, selTo = -1, selIndexTo = -1;
    QsciScintilla* editor = Html(-1);
    const bool keep = keepSelection == 1 && editor && editor->hasSelectedText();
    if (keep)
        editor->getSelection(&selFrom, &selIndexFrom, &selTo, &selIndexTo);
    try {
        if (name.isEmpty() && prepareForm)
            prepareForm(this);
        for (const FormRow& row : FormsTable::rows()) {
            if (!(name.isEmpty() || name == row.name) || m_forms.value(row.name))
                continue;
            ShowInfo(LangMes(25).replace(QStringLiteral("%s"), statusLabel(*this, row)), 0, false, true, false,
                     false, true, false);
            // Let the bar repaint, but run no user command inside the creation.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            QWidget* w = nullptr;
            if (auto factory = FormsTable::factory(row.name))
                w = factory();
            if (!w) {
                // Stand-in until the part that owns the window provides it.
                w = new QWidget(this, Qt::Window);
                w->setProperty("placeholder", true);
                w->setWindowTitle(statusLabel(*this, row));
                w->resize(480, 320);
            }
            w->setObjectName(row.name);
            w->setProperty("className", row.className);
            w->hide();
            m_forms.insert(row.name, w);
            if (row.name != QLatin1String("frmruler") && prepareForm)
                prepareForm(w);
        }
        if (name != QLatin1String("frmtab"))
            ShowTip(3);
        if (keep && Html(-1) == editor)
            editor->setSelection(selFrom, selIndexFrom, selTo, selIndexTo);
        ShowInfo(QString(), 0, false, true, false, false, true, false);
    } catch (const std::exception& e) {
        ShowOperationFailed(LangWords(115), QStringLiteral("Create ") + name + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()), 3);
        return false;
    } catch (...) {
        ShowOperationFailed(LangWords(115), QStringLiteral("Create ") + name, 3);
        return false;
    }
    return true;
}

void TfrmMain::WindowPosition(QWidget* window, int left, int top)
{
    if (!window)
        return;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    window->move(WindowPlacement::place(window->frameGeometry().size(), left, top, frameGeometry(), work));
}

void TfrmMain::LocalHelp(const QString& topic)
{
    if (!topic.isEmpty())
        m_helpKey = topic;
    if (m_helpKey.isEmpty())
        m_helpKey = QStringLiteral("welcome");
    // Help pages are plain HTML below the data folder; nothing is stripped from them.
    const QString page = ProgramFolders::dataPath(QStringLiteral("Data/help/") + m_helpKey + QStringLiteral(".html"));
    if (!QFileInfo::exists(page)) {
        QAction* help = Action(QStringLiteral("mi_openhelp"));
        ShowOperationFailed(help ? help->statusTip() : QString(), QDir::toNativeSeparators(page), 2);
        return;
    }
    QUrl url = QUrl::fromLocalFile(page);
    if (m_helpAnchor.startsWith(QLatin1Char('#')) && m_helpAnchor.size() > 1)
        url.setFragment(m_helpAnchor.mid(1));
    if (urlOpener)
        urlOpener(url);
}

QString TfrmMain::SubDir(const QString& name, const QString& fallback) const
{
    const QString dir = QDir(ProgramFolders::dataDir()).filePath(name);
    if (QFileInfo(dir).isDir())
        return dir;
    if (!fallback.isEmpty())
        return fallback;
    return ProgramFolders::dataDir();
}

bool TfrmMain::UresString(const QString& value, const QString& fieldCaption, int level)
{
    const QString message = frame::requiredNameMessage(value, fieldCaption, level);
    if (message.isEmpty())
        return true;
    ShowM(message, QStringLiteral("info"));
    return false;
}

bool TfrmMain::UresString2(const QString& value, const QString& fieldCaption)
{
    if (!value.isEmpty())
        return true;
    ShowInfo(LangMes(105) + QStringLiteral("\r\n") + fieldCaption, 0, true, false, false, false, true, false);
    return false;
}

bool TfrmMain::StringKeres(const QString& text, bool fromStart)
{
    // The search-only form of the find window is prepared by the find part once it exists.
    if (!FormsCreate(QStringLiteral("frmkeres"), 1))
        return false;
    QWidget* find = Form(QStringLiteral("frmkeres"));
    if (!find || find->isVisible() || !Html(-1) || find->property("placeholder").toBool())
        return false;
    m_helpKey = QStringLiteral("find-replace");
    find->setProperty("searchText", text);
    find->setProperty("fromStart", fromStart);
    find->setWindowTitle(LangEgy(67));
    find->setWindowModality(Qt::ApplicationModal);
    find->show();
    return false;
}

void TfrmMain::ShowPopupWindows(int page, const QString& name, const QString& caption, int width, int height,
                                const QString& label, const QString& data)
{
    if (!FormsCreate(QStringLiteral("frmpopupwindows"), 1))
        return;
    QWidget* w = Form(QStringLiteral("frmpopupwindows"));
    w->setProperty("page", page);
    w->setProperty("data", data);
    w->setProperty("name", name);
    if (page == 0) {
        w->resize(440, 240);
    } else if (page == 1) {
        w->setWindowTitle(LangEgy(87));
        w->resize(310, 156);
    } else if (page == 8) {
        w->setProperty("label", label);
        w->setWindowTitle(caption);
        w->resize(width, height);
    }
    // The pages themselves belong to the popup window's part; a stand-in is not shown.
    if (page != 0 && !w->property("placeholder").toBool()) {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}

void TfrmMain::mi_windowsortExecute()
{
    QAction* a = Action(QStringLiteral("mi_windowsort"));
    const QString caption = a ? a->text() : QString();
    // Placing other programs' windows needs the X11 window manager's help.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        ShowOperationFailed(caption, QStringLiteral("Wayland alatt ez a funkció nem érhető el."), 2);
        return;
    }
    ShowOperationFailed(caption, QStringLiteral("Az ablakkezelő nem ad hozzáférést a többi program ablakaihoz."), 2);
}
