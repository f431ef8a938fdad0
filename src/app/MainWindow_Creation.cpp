// The main window's creation (traced steps "1-0" to "1-50") and its first showing ("2-1" to
// "2-21"), the hand-over of names from a second start, and the developer and translation modes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QClipboard>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>
#include <exception>

#include "app/TfrmMain.h"
#include "app/toolbars/FrameWiring.h"
#include "app/MainWindowCapabilities.h"
#include "app/frame/StatusBar2.h"
#include "core/settings/SettingsGrid.h"
#include "app/settings/SettingsLifecycle.h"
#include "tools/userprograms/BuiltinUserCommands.h"
#include "app/startup/MainWindowServices.h"
#include "core/ProcessFlags.h"
#include "app/startup/StartMode.h"
#include "core/TextFormat.h"
#include "core/Trace.h"
#include "app/startup/Translation.h"
#include "documents/DocumentWorkspace.h"
#include "tools/userprograms/UserCommandTable.h"
#include "core/FileLists.h"
#include "editor/highlight/HighlighterStore.h"
#include "editor/lang/LangDefinitions.h"
#include "utils/ProgramFolders.h"
#include "utils/FileRoutines.h"
#include "core/TextTables.h"

namespace {
const QString developerMarker = QStringLiteral("  [FEJLESZTŐI MÓD]");
const QString translateMarker = QStringLiteral("  [FORDÍTÓ MÓD / TRANSLATE MODE]");

// Runs `onClose` when the watched window or panel is closed by the user.
class CloseWatcher : public QObject
{
public:
    CloseWatcher(QObject* watched, std::function<void()> onClose)
        : QObject(watched)
        , m_onClose(std::move(onClose))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            m_onClose();
        return false;
    }

private:
    std::function<void()> m_onClose;
};

QString shortcutText(const QAction* a)
{
    return a ? a->shortcut().toString(QKeySequence::NativeText) : QString();
}
} // namespace

int TfrmMain::OKDef(int i) const
{
    return SettingsGrid::current() ? SettingsGrid::current()->OKDef(i) : 0;
}

QString TfrmMain::OKDefStr(int i) const
{
    return SettingsGrid::current() ? SettingsGrid::current()->OKDefStr(i) : QString();
}

int TfrmMain::OBSzam(int i) const
{
    return SettingsGrid::current() ? SettingsGrid::current()->OBSzam(i) : 0;
}

void TfrmMain::OBD(int i, const QString& def, const QString& pageTag, const QString& control, const QString& section,
                   const QString& key)
{
    if (SettingsGrid::current())
        SettingsGrid::current()->OBD(i, def, pageTag, control, section, key);
}

void TfrmMain::SetClosing(bool on)
{
    m_closing = on;
    nrv::closingFlag = on;
}

void TfrmMain::createStep(const char* label, const std::function<void()>& step)
{
    TraceStartup(QString::fromUtf8(label));
    // A bad stored value never stops the start: the step is reported and the rest goes on.
    try {
        step();
    } catch (const std::exception& e) {
        ShowInfo(QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what()), QString::fromUtf8(label)), 2);
    } catch (...) {
        ShowInfo(QStringLiteral("Indítási hiba (%1)").arg(QString::fromUtf8(label)), 2);
    }
}

void TfrmMain::FormCreate()
{
    if (m_created)
        return;
    m_created = true;
    m_services = std::make_unique<MainWindowServices>(this);
    SettingsLifecycle* life = SettingsLifecycle::instance();
    const StoredRecords* rec = nullptr;

    createStep("1-0", [&] {
        setAcceptDrops(true);
        // Nothing runs on half-built state: every enabled command waits for "2-20".
        for (QAction* a : findChildren<QAction*>()) {
            if (a->objectName().isEmpty() || !a->isEnabled())
                continue;
            m_disabledCommands.append(a->objectName());
            a->setEnabled(false);
        }
    });
    createStep("1-1", [&] {
        SetClosing(false);
        // Documents come from the first showing; the frame's stand-in tab goes.
        while (m_page->count() > 0)
            delete m_page->widget(0);
        m_baseCaption = QStringLiteral("Norvane v") + QStringLiteral(NORVANE_VERSION);
        setWindowTitle(m_baseCaption);
        m_documents->tabs().updateVisibility();
    });
    createStep("1-3", [&] {
        TextTables::instance().extendTips(shortcutText(Action(QStringLiteral("mi_usedactions"))),
                                          shortcutText(Action(QStringLiteral("mi_searchtag"))),
                                          shortcutText(Action(QStringLiteral("mi_searchinstag"))));
        // The exit command closes the topmost tool window first.
        if (QAction* exit = Action(QStringLiteral("mi_exit"))) {
            QObject::disconnect(exit, &QAction::triggered, this, nullptr);
            connect(exit, &QAction::triggered, this, [this] { mi_exitExecute(); });
        }
    });
    createStep("1-4", [&] {
        if (life && SettingsGrid::current() != &life->grid())
            life->start();
        Trace::instance().setDebugFolder(ProgramFolders::dataPath(QStringLiteral("Debug")));
        if (SettingsGrid* g = SettingsGrid::current())
            g->setClosingFlag(&nrv::closingFlag);
    });
    createStep("1-5", [&] {
        const QString prog = ProgramFolders::programDir();
        DebugModeOnOff(QFileInfo::exists(QDir(prog).filePath(QStringLiteral("teszt.modi"))) || nrv::developerMode, false);
        TranslateModeOn(QFileInfo::exists(QDir(prog).filePath(QStringLiteral("translate.modi"))));
        nrv::firstRun = life ? life->firstRun() : !QFileInfo::exists(QDir(prog).filePath(QStringLiteral("config.ini")));
        FileLists::deleteListed(ProgramFolders::dataPath(QStringLiteral("Data/tmpfiles.lst")));
    });
    createStep("1-6", [&] {
        const QStringList locks = FileLists::deleteListed(ProgramFolders::dataPath(QStringLiteral("Data/lockfiles.lst")));
        if (!locks.isEmpty()) {
            ShowInfoLong(LangEgy(86) + crlf() + locks.join(crlf()), QString(), false, true, 0);
            m_lockFilesLeft = true;
        }
    });
    createStep("1-7", [] {});
    createStep("1-8", [&] { QDir::setCurrent(ProgramFolders::dataDir()); });
    createStep("1-9", [&] {
        QDir().mkpath(ProgramFolders::dataPath(QStringLiteral("Data")));
        if (life)
            rec = &life->records();
        // The history rows and the reopen list as the settings read them.
        if (rec)
            restoreDocumentRecords(rec->history, rec->reopen);
        if (rec && rec->leftWidth) {
            const int w = *rec->leftWidth < 50 ? 217 : *rec->leftWidth;
            if (m_toolLeft)
                resizeDocks({m_toolLeft}, {w}, Qt::Horizontal);
        }
    });
    createStep("1-10", [] {});
    createStep("1-12-5", [&] { emit startupStep(LangWords(140)); });
    createStep("1-11", [&] {
        emit startupStep(LangWords(28));
        WindowBounds b{15, 15, 750, 550, false};
        if (rec && rec->mainWindow)
            b = *rec->mainWindow;
        if (b.width < 100 || b.height < 100) {
            b.width = 750;
            b.height = 550;
        }
        setGeometry(b.left, b.top, b.width, b.height);
        if (b.maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
    });
    for (const char* l : {"1-12", "1-12-1", "1-12-2", "1-12-3", "1-12-4", "1-13", "1-13-1", "1-13-2", "1-13-3", "1-14",
                          "1-14-1", "1-14-2", "1-14-3", "1-15", "1-16", "1-17", "1-18", "1-19", "1-20", "1-21", "1-22", "1-23"})
        createStep(l, [] {});
    createStep("1-24", [&] {
        QVector<QStringList> commands = rec ? rec->userCommands : QVector<QStringList>();
        if (commands.isEmpty())
            for (const QString& r : builtinUserCommands())
                commands.append(r.split(QLatin1Char('|')));
        // A name taken twice keeps its first command.
        UserCommandTable& table = m_capabilities->userCommandTable();
        for (QStringList cols : commands) {
            while (cols.size() < UserCommandTable::ColumnCount)
                cols.append(QString());
            table.store(cols, 1, QString());
        }
        showUserCommandsOnPalette();
    });
    createStep("1-25", [] {});
    createStep("1-26", [] {});
    createStep("1-27", [] {});
    createStep("1-28", [] {});
    createStep("1-29", [] {});
    for (const char* l : {"1-30", "1-30-1", "1-30-2-3", "1-31-4", "1-31-5", "1-32", "1-33"})
        createStep(l, [] {});
    createStep("1-34", [] {});
    createStep("1-35", [] {});
    createStep("1-36", [] {});
    createStep("1-37", [&] {
        // The event log as setting 92 keeps it, now that the settings are read.
        if (settingInt(92, 1) == 1)
            m_log.load(ProgramFolders::dataPath(QStringLiteral("Data/events.log")));
        if (QAction* captions = Action(QStringLiteral("mi_toolcaption"))) {
            captions->setChecked(settingInt(452, 1) == 1);
            mi_toolcaptionClick(this);
        }
        applyLevelColors();
        // Skin, theme colours, tool-bar locks and visibility, Alt+digit jumps; every window is
        // themed on its first showing from here on.
        m_look->AtCreation();
    });
    for (const char* l : {"1-38", "1-39", "1-40", "1-41", "1-42"})
        createStep(l, [] {});
    createStep("1-43", [] {});
    createStep("1-44", [] {});
    createStep("1-44-1", [] {});
    createStep("1-44-2", [] { LangDefinitions::instance().LoadLangDefinitions(0); });
    createStep("1-44-3", [] {});
    createStep("1-45", [] {});
    createStep("1-46", [] {});
    createStep("1-47", [&] { m_services->registerAll(); });
    createStep("1-48", [] {});
    createStep("1-49", [] {});
    createStep("1-50", [&] {
        // Translation mode collects the texts of every window made from now on.
        m_collectTranslations = nrv::translateMode;
    });
}

void TfrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (m_created && !m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    createStep("2-1", [] {});
    emit startupStep(fillS(LangMes(25), {LangWords(129)}));
    createStep("2-2", [&] {
        QAction* space = Action(QStringLiteral("mi_space"));
        emit startupStep(fillS(LangMes(25), {space ? space->text().remove(QLatin1String("...")).remove(QLatin1Char('&')) : QString()}));
        m_shiftAtStart = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
        if (OKI(390) == 1)
            HighlighterStore::instance().setDarkLook(true);
    });
    createStep("2-3", [&] {
        if (!m_commandLine.isEmpty())
            OpenPassedFile(m_commandLine.first(), 0);
    });
    createStep("2-4", [] {});
    createStep("2-5", [&] {
        const QChar kind = StartMode::newDocumentKind(OKI(28), m_documents->tabs().count());
        if (!kind.isNull())
            m_documents->opener().openNew(kind);
    });
    createStep("2-6", [this] {
        SettingsLifecycle* life = SettingsLifecycle::instance();
        m_capabilities->testPrograms().setPrograms(life ? life->records().testers : m_capabilities->testPrograms().programs());
        m_capabilities->rebuildReopenMenu(false);
    });
    createStep("2-7", [&] { emit startupStep(fillS(LangMes(25), {LangWords(85)})); });
    createStep("2-8-10", [] {});
    createStep("2-11", [] {});
    createStep("2-12", [this] { m_documents->tabs().updateVisibility(); });
    createStep("2-13", [] {});
    createStep("2-14", [] {});
    createStep("2-15", [this] { m_documents->tabs().refreshActive(); });
    createStep("2-16", [&] { emit startupShown(); });
    createStep("2-17", [&] {
        if (QsciScintilla* e = Html(-1); e && e->isVisible())
            e->setFocus();
    });
    createStep("2-18", [] {});
    createStep("2-19", [] {});
    createStep("2-20", [&] {
        for (const QString& name : std::as_const(m_disabledCommands))
            if (QAction* a = findChild<QAction*>(name))
                a->setEnabled(true);
        m_disabledCommands.clear();
    });
    createStep("2-21", [] {});
    m_timerNrvLoaded.setSingleShot(true);
    m_timerNrvLoaded.setInterval(100);
    connect(&m_timerNrvLoaded, &QTimer::timeout, this, &TfrmMain::Timer_nrvloadedTimer, Qt::UniqueConnection);
    m_timerNrvLoaded.start();
    nrv::startingUp = false;
    m_startupDone = true;
    // Names a second start handed over meanwhile open now, as tabs of their own.
    const QStringList queued = std::exchange(m_pendingHandOvers, {});
    for (const QString& n : queued)
        OpenPassedFile(n, 0);
}

void TfrmMain::Timer_nrvloadedTimer()
{
    m_timerNrvLoaded.stop();
    for (const QString& p : std::as_const(m_commandLine))
        OpenPassedFile(p, 1);
}

void TfrmMain::HandOver(const QStringList& names)
{
    if (m_closing)
        return;
    if (nrv::startingUp || !m_startupDone) {
        m_pendingHandOvers.append(names);
        return;
    }
    for (const QString& n : names)
        OpenPassedFile(n, 0);
}

void TfrmMain::BringToFront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    QApplication::alert(this);
}

void TfrmMain::DebugModeOnOff(bool on, bool showPanel)
{
    nrv::developerMode = on;
    QString caption = windowTitle();
    if (on) {
        if (!caption.contains(developerMarker))
            setWindowTitle(caption + developerMarker);
        buildDeveloperPanel();
        m_c2debug->setVisible(true);
        if (showPanel && !m_toolDebug->isVisible()) {
            m_toolDebug->show();
            developerRefill();
        }
        m_toolDebug->findChild<QTabWidget*>(QStringLiteral("pgdebug"))->setCurrentIndex(2);
    } else {
        const int at = caption.indexOf(developerMarker);
        if (at >= 0)
            setWindowTitle(caption.left(at));
        if (m_toolDebug) {
            m_c2debug->blockSignals(true);
            m_c2debug->setChecked(false);
            m_c2debug->blockSignals(false);
            m_toolDebug->hide();
        }
    }
}

void TfrmMain::TranslateModeOn(bool on)
{
    nrv::translateMode = on;
    if (on && !windowTitle().contains(translateMarker))
        setWindowTitle(windowTitle() + translateMarker);
}

QStringList TfrmMain::DeveloperComponentList(const QString& filter, bool onlyEditable) const
{
    // Classes a developer cannot do anything with.
    static const QStringList hidden{QStringLiteral("QTimer"), QStringLiteral("QActionGroup"), QStringLiteral("QLayout"),
                                    QStringLiteral("QVBoxLayout"), QStringLiteral("QHBoxLayout"), QStringLiteral("QWidgetAction")};
    QStringList out;
    for (const QObject* o : findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.contains(QLatin1String("debug")))
            continue;
        const QString item = name + QStringLiteral(": ") + QString::fromLatin1(o->metaObject()->className());
        if (!filter.isEmpty() && !item.contains(filter))
            continue;
        if (onlyEditable && hidden.contains(QString::fromLatin1(o->metaObject()->className())))
            continue;
        out.append(item);
    }
    out.removeDuplicates();
    out.sort();
    return out;
}

void TfrmMain::developerRefill()
{
    const QSignalBlocker quiet(m_lstdebug1);
    m_lstdebug1->clear();
    m_lstdebug1->addItems(DeveloperComponentList(m_edebug->text(), m_c1debug->isChecked()));
    for (int i = 0; i < m_lstdebug1->count(); ++i)
        m_lstdebug1->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmMain::DeveloperShowComponent(const QString& name, bool on)
{
    QObject* o = name.isEmpty() ? nullptr : findChild<QObject*>(name);
    if (!o)
        return;
    if (auto* a = qobject_cast<QAction*>(o)) {
        if (!on)
            return;
        const QString q = QStringLiteral("Futtatod ezt:?") + crlf() + QLatin1Char('"') + a->text() + QLatin1Char('"') + crlf()
                          + QLatin1Char('(') + a->toolTip() + QLatin1Char(')');
        if (nrv::messages().ShowM(q, QStringLiteral("confirm")) == 1)
            a->trigger();
        return;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow())
        return;
    // A hidden control is looked at (and edited) where it can be seen: over the main window.
    if (auto* grid = qobject_cast<QTableWidget*>(w))
        grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        memo->setReadOnly(false);
    if (auto* editor = qobject_cast<QsciScintilla*>(w))
        editor->setReadOnly(false);
    w->setToolTip(name);
    w->setParent(this);
    w->setGeometry(centralWidget() ? centralWidget()->geometry() : rect());
    w->setEnabled(on);
    w->setVisible(on);
    w->raise();
}

void TfrmMain::buildDeveloperPanel()
{
    if (m_toolDebug)
        return;
    m_toolDebug = new QDockWidget(QStringLiteral("tooldebug"), this);
    m_toolDebug->setObjectName(QStringLiteral("tooldebug"));
    auto* pg = new QTabWidget(m_toolDebug);
    pg->setObjectName(QStringLiteral("pgdebug"));
    m_toolDebug->setWidget(pg);
    addDockWidget(Qt::RightDockWidgetArea, m_toolDebug);
    m_toolDebug->hide();
    resizeDocks({m_toolDebug}, {300}, Qt::Horizontal);

    auto page = [pg](const QString& caption) {
        auto* w = new QWidget(pg);
        new QVBoxLayout(w);
        pg->addTab(w, caption);
        return w;
    };
    // 0: document history; the document keys (column 14) never show.
    auto* history = page(QStringLiteral("history"));
    auto* hgrid = new QTableWidget(history);
    hgrid->setObjectName(QStringLiteral("sghstyDebug"));
    history->layout()->addWidget(hgrid);
    auto* p1 = new QPushButton(QStringLiteral("Aktuális állapot mentése"), history);
    history->layout()->addWidget(p1);
    connect(p1, &QPushButton::clicked, this, [] {
        if (SettingsLifecycle* s = SettingsLifecycle::instance())
            s->save(2);
        ShowInExplorer(ProgramFolders::dataPath(QStringLiteral("Data/history.lst")));
    });
    // 1: settings grid.
    auto* options = page(QStringLiteral("options"));
    auto* ogrid = new QTableWidget(options);
    ogrid->setObjectName(QStringLiteral("sgoptDebug"));
    options->layout()->addWidget(ogrid);
    auto* p2 = new QPushButton(QStringLiteral("Aktuális állapot mentése"), options);
    options->layout()->addWidget(p2);
    connect(p2, &QPushButton::clicked, this, [this] {
        if (SettingsLifecycle* s = SettingsLifecycle::instance())
            s->save(1);
        // The settings file lives in the program folder.
        ShowInExplorer(ProgramFolders::programPath(QStringLiteral("config.ini")));
    });
    connect(pg, &QTabWidget::currentChanged, this, [hgrid, ogrid](int i) {
        if (i == 0 && SettingsLifecycle::instance()) {
            const auto& rows = SettingsLifecycle::instance()->records().history;
            hgrid->setColumnCount(17);
            hgrid->setRowCount(rows.size());
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < 17; ++c)
                    hgrid->setItem(r, c, new QTableWidgetItem(c == 14 && !rows[r].value(c).isEmpty() ? QStringLiteral("***") : rows[r].value(c)));
        } else if (i == 1 && SettingsGrid::current()) {
            SettingsGrid* g = SettingsGrid::current();
            ogrid->setColumnCount(6);
            ogrid->setRowCount(453);
            for (int r = 0; r < 453; ++r)
                for (int c = 0; c < 6; ++c)
                    ogrid->setItem(r, c, new QTableWidgetItem(g->cell(r, SettingsGrid::Column(c))));
        }
    });
    // 2: switches.
    auto* opts = page(QStringLiteral("lehetosegek"));
    m_cdebug = new QCheckBox(QStringLiteral("Bezáráskor hibakeresés"), opts);
    m_cdebug->setObjectName(QStringLiteral("cdebug"));
    auto* cdebug2 = new QCheckBox(QStringLiteral("Üzenetek mellett azok indexjei [] jelek között"), opts);
    cdebug2->setObjectName(QStringLiteral("cdebug2"));
    auto* bdebug2 = new QPushButton(QStringLiteral("Összetevők betöltődési idejének mérése Vágólapra"), opts);
    bdebug2->setObjectName(QStringLiteral("bdebug2"));
    m_c2debug = new QCheckBox(QStringLiteral("Fejlesztői mód"), opts);
    m_c2debug->setObjectName(QStringLiteral("c2debug"));
    m_c2debug->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(m_c2debug), static_cast<QWidget*>(m_cdebug), static_cast<QWidget*>(cdebug2),
                       static_cast<QWidget*>(bdebug2)})
        opts->layout()->addWidget(w);
    connect(cdebug2, &QCheckBox::toggled, this, [](bool on) { TextTables::instance().setIdSuffix(on); });
    connect(bdebug2, &QPushButton::clicked, this, [] {
        QGuiApplication::clipboard()->setText(Trace::instance().slowLines().join(QStringLiteral("\r\n")));
    });
    // "Bezáráskor hibakeresés": a box before every shutdown step.
    connect(m_cdebug, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            connect(&Trace::instance(), &Trace::shutdownStep, this, [this](const QString& l) { ShowM(l, QStringLiteral("info")); },
                    Qt::UniqueConnection);
        else
            disconnect(&Trace::instance(), &Trace::shutdownStep, this, nullptr);
    });
    connect(m_c2debug, &QCheckBox::toggled, this, [this](bool on) { DebugModeOnOff(on, true); });
    // Closing the panel unticks the switch, which ends developer mode.
    new CloseWatcher(m_toolDebug, [this] {
        if (!m_closing)
            m_c2debug->setChecked(false);
    });
    // 3: components.
    auto* comps = page(QStringLiteral("kompik"));
    m_edebug = new QLineEdit(comps);
    m_edebug->setObjectName(QStringLiteral("edebug"));
    m_c1debug = new QCheckBox(QStringLiteral("Csak a módosíthatók"), comps);
    m_c1debug->setObjectName(QStringLiteral("c1debug"));
    m_c1debug->setChecked(true);
    m_lstdebug1 = new QListWidget(comps);
    m_lstdebug1->setObjectName(QStringLiteral("lstdebug1"));
    comps->layout()->addWidget(m_edebug);
    comps->layout()->addWidget(m_c1debug);
    comps->layout()->addWidget(m_lstdebug1);
    auto* p4 = new QPushButton(QStringLiteral("Aktuális állapot mentése"), comps);
    comps->layout()->addWidget(p4);
    connect(p4, &QPushButton::clicked, this, [this] {
        QStringList items;
        for (int i = 0; i < m_lstdebug1->count(); ++i)
            items << m_lstdebug1->item(i)->text();
        const int tab = NewDocumentTab();
        Html(tab)->setText(items.join(QLatin1Char('\n')));
    });
    auto refill = [this] { developerRefill(); };
    connect(m_lstdebug1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_lstdebug1->property("busy").toBool())
            return;
        m_lstdebug1->setProperty("busy", true);
        const QString name = item->text().section(QLatin1Char(':'), 0, 0);
        DeveloperShowComponent(name, item->checkState() == Qt::Checked);
        if (!findChild<QWidget*>(name))
            item->setCheckState(Qt::Unchecked);   // actions run once; their tick does not stay
        m_lstdebug1->setProperty("busy", false);
    });
    connect(m_edebug, &QLineEdit::textChanged, this, refill);
    connect(m_c1debug, &QCheckBox::toggled, this, refill);
    // 4: internal lists.
    auto* lists = page(QStringLiteral("listák"));
    auto* ldebug = new QListWidget(lists);
    ldebug->setObjectName(QStringLiteral("ldebug"));
    ldebug->addItems({QStringLiteral("lstShowedTips"), QStringLiteral("Status2log"), QStringLiteral("DT_lines")});
    auto* mdebug = new QPlainTextEdit(lists);
    mdebug->setObjectName(QStringLiteral("mdebug"));
    mdebug->setReadOnly(true);
    lists->layout()->addWidget(ldebug);
    lists->layout()->addWidget(mdebug);
    connect(ldebug, &QListWidget::currentTextChanged, this, [this, mdebug](const QString& name) {
        if (name == QLatin1String("Status2log"))
            mdebug->setPlainText(m_log.lines().join(QLatin1Char('\n')));
        else if (name == QLatin1String("DT_lines"))
            mdebug->setPlainText(Trace::instance().slowLines().join(QLatin1Char('\n')));
        else
            mdebug->setPlainText(m_tips.shown().join(QLatin1Char('\n')));
    });
    // 5: windows.
    auto* windows = page(QStringLiteral("ablakok"));
    auto* ldebug2 = new QListWidget(windows);
    ldebug2->setObjectName(QStringLiteral("ldebug2"));
    windows->layout()->addWidget(ldebug2);
    connect(pg, &QTabWidget::currentChanged, this, [ldebug2](int i) {
        if (i != 5)
            return;
        ldebug2->clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->objectName().isEmpty())
                ldebug2->addItem(w->objectName() + (w->isVisible() ? QStringLiteral(" (látható)") : QString()));
    });
}
