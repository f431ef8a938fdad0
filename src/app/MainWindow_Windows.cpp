// Secondary windows made on demand, window placement, local help and name checks.
#include "app/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <Qsci/qsciscintilla.h>

#include "core/windows/WindowTable.h"
#include "core/messages/FrameText.h"
#include "platform/DesktopLauncher.h"
#include "app/frame/WindowPlacement.h"
#include "platform/X11Windows.h"
#include "utils/ProgramFolders.h"
#include "core/TextTables.h"

bool TfrmMain::FormsCreate(const QString& name, int keepSelection)
{
    // Creating a window may move the focus; the active document keeps its selection.
    int selFrom = -1, selIndexFrom = -1, selTo = -1, selIndexTo = -1;
    QsciScintilla* editor = Html(-1);
    const bool keep = keepSelection == 1 && editor && editor->hasSelectedText();
    if (keep)
        editor->getSelection(&selFrom, &selIndexFrom, &selTo, &selIndexTo);
    if (name.isEmpty())
        prepareWindow(this);
    const bool ok = m_windows->create(name);
    if (keep && Html(-1) == editor)
        editor->setSelection(selFrom, selIndexFrom, selTo, selIndexTo);
    return ok;
}

QWidget* TfrmMain::Form(const QString& name) const
{
    return m_windows->window(name);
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
        QAction* help = Action(QStringLiteral("mi_openhelp"));
        nrv::messages().showOperationFailed(help ? help->statusTip() : QString(), QDir::toNativeSeparators(page), 2);
        return;
    }
    QUrl url = QUrl::fromLocalFile(page);
    if (m_helpAnchor.startsWith(QLatin1Char('#')) && m_helpAnchor.size() > 1)
        url.setFragment(m_helpAnchor.mid(1));
    if (!nrv::launcher().openUrl(url)) {
        // No browser could take the page: say which page it was.
        QAction* help = Action(QStringLiteral("mi_openhelp"));
        nrv::messages().showOperationFailed(help ? help->statusTip() : QString(), QDir::toNativeSeparators(page), 2);
    }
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
    // The search-only form of the find window; the find window is not built yet.
    if (!FormsCreate(QStringLiteral("frmkeres"), 1))
        return false;
    QWidget* find = Form(QStringLiteral("frmkeres"));
    if (!find || find->isVisible() || !Html(-1))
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
    // The pages themselves belong to the popup window's part.
    if (page != 0) {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}

void TfrmMain::mi_windowsortExecute()
{
    QAction* a = Action(QStringLiteral("mi_windowsort"));
    const QString caption = frame::cleanCaption(a ? a->text() : QString());
    // Placing other programs' windows needs an X11 window manager; Wayland does not allow it.
    if (!X11Windows::available()) {
        nrv::messages().showOperationFailed(caption, QStringLiteral("Ez a funkció csak X11 alatt érhető el, Wayland alatt nem."), 2);
        return;
    }
    ShowInfo(LangMes(25).replace(QStringLiteral("%s"), caption), 0, false, true, false, false, true, false);
    const QList<X11Windows::Info> windows = X11Windows::list();
    const quint32 own = quint32(winId());

    // The window list of the input dialog's window page.
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("pWindows"));
    dlg.setWindowTitle(caption);
    auto* lay = new QVBoxLayout(&dlg);
    auto* list = new QListWidget(&dlg);
    list->setObjectName(QStringLiteral("lstwin1"));
    for (const auto& w : windows) {
        auto* item = new QListWidgetItem(w.title + QStringLiteral(" [HND=") + QString::number(w.id) + QLatin1Char(']'), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(w.id == own ? Qt::Checked : Qt::Unchecked);
        if (w.id == own)
            list->setCurrentItem(item);
    }
    ShowInfo(QString(), 0, false, true, false, false, true, false);
    lay->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    int tag = 0;
    auto addButton = [&](const QString& text, int value, bool enabled) {
        auto* b = new QPushButton(text, &dlg);
        b->setEnabled(enabled);
        connect(b, &QPushButton::clicked, &dlg, [&dlg, &tag, value] { tag = value; dlg.accept(); });
        buttons->addWidget(b);
    };
    addButton(QStringLiteral("Vízszintes"), 1, true);
    addButton(QStringLiteral("Függőleges"), 2, true);
    addButton(QStringLiteral("Visszaállítás"), 3, !m_previousArrangement.isEmpty());
    auto* cancel = new QPushButton(LangWords(2), &dlg);
    connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    m_helpKey = QStringLiteral("window-resize");
    dlg.resize(520, 360);
    dlg.exec();

    if (tag == 3) {
        for (const auto& [id, rect] : m_previousArrangement)
            X11Windows::restoreAndPlace(quint32(id), rect);
        m_previousArrangement.clear();
        return;
    }
    if (tag != 1 && tag != 2)
        return;
    QList<quint32> ticked;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString t = item->text();
        const quint32 id = t.mid(t.lastIndexOf(QLatin1Char('=')) + 1).chopped(1).toUInt();
        ticked.append(id);
        m_previousArrangement.append({id, X11Windows::geometry(id)});
    }
    if (ticked.size() < 2)
        return;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen->availableGeometry();
    for (int i = 0; i < ticked.size(); ++i)
        X11Windows::restoreAndPlace(ticked.at(i), WindowPlacement::tile(tag, i, int(ticked.size()), work));
}
