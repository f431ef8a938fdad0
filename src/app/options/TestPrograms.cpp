/*
 * Finds and lists browsers for trying out pages, and runs the wizard that starts several of them
 * and tiles their windows around the main window. connectTestProgramsPage runs once per dialog,
 * after its controls exist; from then on button clicks and BrowserSearch signals drive the rest.
 * The search walks folders on a worker thread and hands its results to the main thread through
 * queued calls, so widgets are touched only there. The wizard starts programs row by row, lists
 * the open windows, keeps the ticked ones in RegisteredBrowsers(), and its last page reads that
 * list to place them.
 */
#include "app/options/TestPrograms.h"

#include <QAbstractButton>
#include <QPointer>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QtConcurrent>

#include "app/options/ControlTags.h"
#include "platform/DesktopWindows.h"
#include "app/options/IDialogHost.h"
#include "app/options/IOptionsHost.h"
#include "app/options/OptionsUi.h"
#include "app/options/SharedHandlers.h"
#include "app/options/TfBeker.h"
#include "utils/ColorTexts.h"
#include "platform/DesktopLauncher.h"
#include "platform/ProcessRoutines.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;

namespace {
// Milliseconds to wait between wizard rows; startWizardRow reads it anew for each wait.
int g_startDelay = 10000;
}

// ---- browser search ----

BrowserSearch& BrowserSearch::instance()
{
    // Made on first use and never deleted, so the pointer held by a running worker and its queued
    // calls stays valid.
    static BrowserSearch* s = new BrowserSearch;
    return *s;
}

// Used in two ways: btn_opt8Click looks the names up on the path, and the worker tests them in
// each folder it enters. Whole file names are compared, so firefox-esr needs its own entry beside
// firefox.
QStringList BrowserSearch::fileMask()
{
    return {QStringLiteral("firefox"), QStringLiteral("firefox-esr"), QStringLiteral("chromium"), QStringLiteral("chrome"),
            QStringLiteral("google-chrome"), QStringLiteral("opera"), QStringLiteral("vivaldi"), QStringLiteral("brave-browser"),
            QStringLiteral("microsoft-edge"), QStringLiteral("epiphany"), QStringLiteral("falkon"), QStringLiteral("konqueror"),
            QStringLiteral("seamonkey"), QStringLiteral("midori")};
}

bool BrowserSearch::start(const QString& folder)
{
    // m_running falls only when the watcher's finished signal arrives, not when stop() is called,
    // so a start right after a stop still returns false.
    if (m_running)
        return false;
    m_running = true;
    m_found = false;
    // Must be down before the worker starts: a 1 left from an earlier stop() would end the walk
    // after the top folder.
    m_stop.storeRelaxed(0);
    delete m_watcher;
    auto watcher = new QFutureWatcher<void>(this);
    m_watcher = watcher;
    connect(watcher, &QFutureWatcher<void>::finished, this, [this] {
        // Cleared before the signal goes out, because a slot may start the next walk at once, as
        // searchEnded does.
        m_running = false;
        emit finished(m_found);
    });
    const QStringList names = fileMask();
    watcher->setFuture(QtConcurrent::run([this, folder, names] {
        // Symbolic links are left out, so a link pointing back up cannot send the walk round in
        // circles.
        QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
        auto scan = [&](const QString& dir) {
            // Runs on the thread this object belongs to. The calls are posted before the worker
            // returns, so m_found is settled when the finished handler reads it.
            QMetaObject::invokeMethod(this, [this, dir] { emit folderEntered(dir); }, Qt::QueuedConnection);
            for (const QString& n : names) {
                const QFileInfo fi(dir + QLatin1Char('/') + n);
                // isFile() follows links, so a link in the folder that leads to an executable file
                // counts as a find too.
                if (fi.isFile() && fi.isExecutable())
                    QMetaObject::invokeMethod(this, [this, p = fi.absoluteFilePath()] {
                        m_found = true;
                        emit found(p);
                    }, Qt::QueuedConnection);
            }
        };
        // The iterator returns only what lies below the folder, so the folder itself is scanned
        // first. The stop flag is looked at between folders; the one in hand is still finished.
        scan(folder);
        while (it.hasNext() && m_stop.loadRelaxed() == 0)
            scan(it.next());
    }));
    return true;
}

void BrowserSearch::stop(bool quiet)
{
    if (!m_running)
        return;
    // Makes finished(true) go out, on which searchEnded returns without offering another folder.
    if (quiet)
        m_found = true;
    m_stop.storeRelaxed(1);
}

void BrowserSearch::wait()
{
    if (auto w = static_cast<QFutureWatcher<void>*>(m_watcher)) {
        // After the wait the worker's queued finds and the finished signal are still undelivered;
        // processEvents() delivers them, so the connected slots run inside this call.
        w->waitForFinished();
        QCoreApplication::processEvents();
    }
}

// ---- registered browsers ----

QVector<TRunBrowsersRec>& RegisteredBrowsers()
{
    // btnnext06Click fills the list on the wizard's second page and uses it on the last. Callers
    // get the list itself, not a copy.
    static QVector<TRunBrowsersRec> list;
    return list;
}

quint64 handleOfLine(const QString& line, bool* ok)
{
    // The last bracket counts, because a title may hold brackets too: "Notes [draft] [4711]" gives
    // 4711. Without a bracket, or with no number inside, ok becomes false and the result is 0, so
    // only ok tells a failure from a real 0.
    const int open = line.lastIndexOf(QLatin1Char('['));
    QString h = open < 0 ? QString() : line.mid(open + 1);
    if (h.endsWith(QLatin1Char(']')))
        h.chop(1);
    bool good = false;
    const quint64 v = h.toULongLong(&good);
    if (ok)
        *ok = good;
    return good ? v : 0;
}

void setWizardStartDelay(int ms)
{
    g_startDelay = ms;
}

// ---- arguments and tiling ----

QStringList testerArguments(const QString& paramTemplate, const QString& address)
{
    // The template holds parameters only, so the word x fills the program's place in front of
    // them; only the argument part of the result is returned.
    const CommandArgs c = ExpandCommandTemplate(QStringLiteral("x ") + paramTemplate, {{QStringLiteral("$file_name$"), address}});
    return c.arguments;
}

int clampShareFactor(int f)
{
    // Tenths of the screen for the main window: 1 gives 2, 6 stays 6, 12 gives 8, so neither side
    // is squeezed out.
    return f < 3 ? 2 : f > 8 ? 8 : f;
}

// Works from 0,0; the caller shifts the result to the work area. Browser k, counted from 1, has
// index k, as in RegisteredBrowsers(). Whole-number division can leave a few pixels free: 1000
// over three browsers gives 333 each and one left.
QVector<QRect> tileWindows(int layout, int factor, int W, int H, int B)
{
    const int f = clampShareFactor(factor);
    QVector<QRect> out;
    // One slot at least, so the divisions by B below cannot divide by zero.
    if (B <= 0)
        B = 1;
    switch (layout) {
    case 1: {   // main window right, browsers stacked on the left
        // For W 1024, H 768, factor 6 and three browsers: mw is 102 * 6 = 612, the main window
        // starts at 412, and the browsers are 412 wide and 256 high at tops 0, 256 and 512.
        const int mw = W / 10 * f;
        out << QRect(W - mw, 0, mw, H);
        for (int k = 0; k < B; ++k)
            out << QRect(0, k * (H / B), W - mw, H / B);
        break;
    }
    case 3: {   // main window left, browsers on the right
        const int mw = W / 10 * f;
        out << QRect(0, 0, mw, H);
        for (int k = 0; k < B; ++k)
            out << QRect(mw, k * (H / B), W - mw, H / B);
        break;
    }
    case 2: {   // browsers on top, main window at the bottom
        // For W 1200, H 800, factor 5 and two browsers: mh is 400, the browsers are 600 by 400 at
        // lefts 0 and 600, and the main window starts at top 400.
        const int mh = H / 10 * f;
        out << QRect(0, H - mh, W, mh);
        for (int k = 0; k < B; ++k)
            out << QRect(k * (W / B), 0, W / B, H - mh);
        break;
    }
    default: {   // browsers at the bottom, main window on top
        const int mh = H / 10 * f;
        out << QRect(0, 0, W, mh);
        for (int k = 0; k < B; ++k)
            out << QRect(k * (W / B), H - mh, W / B, H - mh);
        break;
    }
    }
    return out;
}

// ---- test-program page ----

namespace {
QListWidget* testers(const TfBeker& d)
{
    return findNamedAs<QListWidget>(&d, QStringLiteral("lstopt2"));
}

QString quote(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

void addTester(TfBeker& d, const QString& path)
{
    QListWidget* l = testers(d);
    // The same program can come in twice: btn_opt8Click adds what is on the path at once, and the
    // walk may then report it again. Exact text is compared, so two different paths to one file
    // both stay.
    if (!l || path.isEmpty() || !l->findItems(path, Qt::MatchExactly).isEmpty())
        return;
    l->addItem(path);
    l->setCurrentRow(l->count() - 1);
    UpdateTesterListExtent(d);
}

void setSearching(TfBeker& d, bool on)
{
    if (auto b = findNamedAs<QPushButton>(&d, QStringLiteral("btn_opt8"))) {
        // The tag is the button's state: 1 while a search runs, which btn_opt8Click reads to turn
        // the next click into a stop.
        dlg::setTag(b, on ? 1 : 0);
        b->setText(LangWords(on ? 81 : 80));
    }
    for (const char* g : {"grp_opt8", "grp_opt6", "grp_opt1"})
        if (auto w = findNamedAs<QWidget>(&d, QString::fromLatin1(g)))
            w->setEnabled(!on);
}

QString searchFolder()
{
    return QStringLiteral("/usr/bin");
}

void btn_opt8Click(TfBeker& d)
{
    BrowserSearch& search = BrowserSearch::instance();
    auto b = findNamedAs<QPushButton>(&d, QStringLiteral("btn_opt8"));
    // A second click means stop. The controls are given back at once, though the worker may still
    // be finishing its folder.
    if (search.running() || (b && dlg::tagOf(b) == 1)) {
        search.stop(false);
        search.clearFound();   // "Állj" lets the end ask for another folder
        setSearching(d, false);
        return;
    }
    // Browsers on the path come in at once.
    for (const QString& n : BrowserSearch::fileMask()) {
        const QString exe = QStandardPaths::findExecutable(n);
        if (!exe.isEmpty())
            addTester(d, exe);
    }
    const QString folder = searchFolder();
    QString q = LangMes(111);
    // Each pass replaces the first marker still left, so the position in the text decides: markers
    // 1 to 10 become line breaks, 11 a blank line, 12 the folder, later ones blank lines. The text
    // must hold at least twelve.
    for (int i = 0; i < 10; ++i)
        q.replace(q.indexOf(QStringLiteral("%s")), 2, QStringLiteral("\n"));
    q.replace(q.indexOf(QStringLiteral("%s")), 2, QStringLiteral("\n\n"));
    q.replace(q.indexOf(QStringLiteral("%s")), 2, folder + QStringLiteral("\n\n"));
    q.replace(QStringLiteral("%s"), QStringLiteral("\n\n"));
    if (nrv::messages().ShowM(q, QStringLiteral("confirm")) != 1)
        return;
    setSearching(d, true);
    search.start(folder);
}

void searchEnded(TfBeker& d, bool foundAny)
{
    setSearching(d, false);
    if (foundAny)
        return;
    QString q = LangMes(112);
    q.replace(q.indexOf(QStringLiteral("%s")), 2, QStringLiteral("\n") + searchFolder() + QStringLiteral("\n\n"));
    if (nrv::messages().ShowM(q, QStringLiteral("confirm")) != 1)
        return;
    // The end of this second walk comes back to this function, so the question repeats until
    // something is found or the user gives up.
    const QString folder = optui::pickFolder(LangMes(113), QDir::homePath());
    if (folder.isEmpty())
        return;
    // setSearching() has just reset the button, so its searching state is put back for the new
    // walk.
    if (auto b = findNamedAs<QPushButton>(&d, QStringLiteral("btn_opt8"))) {
        dlg::setTag(b, 1);
        b->setText(LangWords(81));
    }
    BrowserSearch::instance().start(folder);
}

void moveTester(TfBeker& d, int delta)
{
    QListWidget* l = testers(d);
    if (!l)
        return;
    const int r = l->currentRow();
    const int to = r + delta;
    // No current row, or a step past either end, changes nothing.
    if (r < 0 || to < 0 || to >= l->count())
        return;
    // takeItem() only detaches the item and insertItem() takes it over again. The target needs no
    // correction for the gap: in A, B, C moving row 0 down takes A out and puts it in at 1, which
    // gives B, A, C.
    auto it = l->takeItem(r);
    l->insertItem(to, it);
    l->setCurrentRow(to);
}

QString programFilter()
{
    // Gives caption and mask pairs divided by bars: texts "X%s" and "Y%s" become "X (*)|*|Y
    // (*.*)|*.*|".
    return LangEgy(128).replace(QStringLiteral("%s"), QStringLiteral(" (*)|*")) + QLatin1Char('|')
           + LangEgy(131).replace(QStringLiteral("%s"), QStringLiteral(" (*.*)|*.*|"));
}

// ---- wizard ----

void collectWindows(TfBeker& d)
{
    auto l = findNamedAs<QListWidget>(&d, QStringLiteral("lstbrw1"));
    if (!l)
        return;
    l->clear();
    QList<DesktopWindow> windows = DesktopWindows::list();
    if (!DesktopWindows::available())
        nrv::messages().ShowInfo(QStringLiteral("Más programok ablakai ezen a felületen nem érhetők el."), 1, true);
    for (const DesktopWindow& w : windows) {
        // The handle is kept only in the line's text; handleOfLine reads it back from the last
        // bracket, so the two formats must match.
        auto it = new QListWidgetItem(w.title + QStringLiteral(" [") + QString::number(w.id) + QLatin1Char(']'), l);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // A list item shows no check box until it has been given a check state.
        it->setCheckState(Qt::Unchecked);
        // Browsers the user most likely wants stand out.
        const QString t = w.title.toLower();
        if (t.contains(QLatin1String("firefox")) || t.contains(QLatin1String("chrom")) || t.contains(QLatin1String("opera")))
            it->setForeground(QColor(0x1a, 0x4f, 0x9c));
    }
}

// Starts the wizard's programs one row at a time; after each row, once one has started, the
// dialog waits without blocking, comes to the front and goes on; the window list follows.
void startWizardRow(TfBeker* d, int row, bool anyStarted)
{
    auto g = findNamedAs<QTableWidget>(d, QStringLiteral("sgbrws1"));
    auto next = findNamedAs<QWidget>(d, QStringLiteral("btnnext06"));
    // Past the last row the run is over: Next comes back and the window list is filled. An empty
    // or missing table gets here at once.
    if (!g || row >= g->rowCount()) {
        if (next)
            next->setEnabled(true);
        nrv::messages().ShowInfo(QString(), 0, true);
        collectWindows(*d);
        return;
    }
    // Off during the run, because the wizard has already turned to the window page and its list is
    // not filled yet.
    if (next)
        next->setEnabled(false);
    const QString file = nrv::dialogHost().activeFileName();
    const QString program = g->item(row, 0) ? g->item(row, 0)->text() : QString();
    if (!program.isEmpty() && QFileInfo(program).isFile()) {
        const QString params = g->item(row, 1) ? g->item(row, 1)->text() : QString();
        nrv::launcher().startDetached(program, testerArguments(params, nrv::optionsHost().webAddressOf(file)),
                                      QFileInfo(file).absolutePath());
        anyStarted = true;
    }
    // Until something has started there is nothing to wait for. Afterwards each row waits, even
    // one that starts nothing: with 10 s and the rows blank, firefox, blank, the window list is
    // filled after 20 s.
    if (!anyStarted) {
        startWizardRow(d, row + 1, false);
        return;
    }
    nrv::messages().ShowInfo(LangEgy(22), 0, true);
    // The dialog can be destroyed during the wait; guard is null then, and the timer's context d
    // cancels the call as well.
    QPointer<TfBeker> guard(d);
    QTimer::singleShot(g_startDelay, d, [guard, row] {
        if (!guard)
            return;
        guard->raise();
        guard->activateWindow();
        nrv::messages().ShowInfo(QString(), 0, true);
        startWizardRow(guard, row + 1, true);
    });
}
} // namespace

void btnnext06Click(TfBeker& d)
{
    auto pages = findNamedAs<QStackedWidget>(&d, QStringLiteral("pgbrws"));
    auto next = findNamedAs<QPushButton>(&d, QStringLiteral("btnnext06"));
    if (!pages)
        return;
    // The page index is the wizard's whole state: 0 starts programs, 1 registers windows,
    // otherwise the windows are placed. The first two go on to the page turn at the end; a return
    // stays on the page.
    const int page = pages->currentIndex();
    if (page == 0) {
        startWizardRow(&d, 0, false);
    } else if (page == 1) {
        QVector<TRunBrowsersRec>& reg = RegisteredBrowsers();
        // Filled from scratch, so going back and coming again leaves no old entries.
        reg.clear();
        TRunBrowsersRec main;
        main.fileName = nrv::dialogHost().activeFileName();
        main.refreshKey = QStringLiteral("F5");
        if (QWidget* m = nrv::dialogHost().mainWindow()) {
            main.line = m->windowTitle();
            main.handle = m->winId();
            main.rect = m->frameGeometry();
            main.showState = m->isMaximized() ? 3 : m->isMinimized() ? 2 : 1;
        }
        reg.append(main);
        auto l = findNamedAs<QListWidget>(&d, QStringLiteral("lstbrw1"));
        int added = 0;
        for (int i = 0; l && i < l->count(); ++i) {
            if (l->item(i)->checkState() != Qt::Checked)
                continue;
            bool ok = false;
            const quint64 h = handleOfLine(l->item(i)->text(), &ok);
            // A line without a readable handle does not count, as there would be no window to
            // place.
            if (!ok)
                continue;
            TRunBrowsersRec r;
            r.line = l->item(i)->text();
            r.handle = h;
            r.refreshKey = QStringLiteral("F5");
            r.rect = DesktopWindows::geometry(h);
            r.showState = 1;
            reg.append(r);
            ++added;
        }
        // With nothing to tile the wizard stays on this page. A missing list ends here too, since
        // the loop then makes no rounds.
        if (added == 0) {
            auto g = findNamedAs<QGroupBox>(&d, QStringLiteral("grp_brws3"));
            nrv::messages().ShowInfo(LangMes(11) + QLatin1Char('\n') + (g ? g->title() : QString()), 1, true);
            return;
        }
    } else {
        auto e = findNamedAs<QLineEdit>(&d, QStringLiteral("edtbrw1"));
        auto label = findNamedAs<QLabel>(&d, QStringLiteral("lbl_brw1"));
        qint32 f = 0;
        if (!StrToIntChecked(e ? e->text() : QString(), label ? label->text() : QStringLiteral("edtbrw1"), f))
            return;
        f = clampShareFactor(f);
        if (e)
            e->setText(QString::number(f));
        // Closing only hides the dialog, so its radio buttons can still be read below.
        d.close();
        // Placing windows of other programs needs the window manager; our own main window
        // takes its place.
        const QRect work = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
        // With no button checked layout 1 holds; among several the highest number wins.
        int layout = 1;
        for (int i = 1; i <= 4; ++i)
            if (auto r = findNamedAs<QAbstractButton>(&d, QStringLiteral("chk_brws%1").arg(i)); r && r->isChecked())
                layout = i;
        const QVector<TRunBrowsersRec>& reg = RegisteredBrowsers();
        // Record 0 is the main window and takes no browser slot: four records give three browsers
        // and rectangles 0 to 3, so rects[k] exists for each k below.
        const int browsers = qMax(1, int(reg.size()) - 1);
        const QVector<QRect> rects = tileWindows(layout, f, work.width(), work.height(), browsers);
        QWidget* m = nrv::dialogHost().mainWindow();
        // Back to the normal state first, because the geometry set below is meant for a window
        // that is neither maximised nor minimised.
        if (m)
            m->showNormal();
        for (int k = 1; k < reg.size(); ++k)
            DesktopWindows::place(reg[k].handle, rects[k].translated(work.topLeft()));
        if (m) {
            // The main window comes last, so it is raised after the browsers have been placed.
            m->setGeometry(rects[0].translated(work.topLeft()));
            m->raise();
            m->activateWindow();
        }
        return;
    }
    // page is still the old index: with three pages this holds on leaving page 1, so the last page
    // opens with text 89 on its button.
    if (page + 1 == pages->count() - 1 && next)
        next->setText(LangWords(89));
    pages->setCurrentIndex(page + 1);
}

void btnprev08Click(TfBeker& d)
{
    auto pages = findNamedAs<QStackedWidget>(&d, QStringLiteral("pgbrws"));
    if (pages && pages->currentIndex() > 0)
        pages->setCurrentIndex(pages->currentIndex() - 1);
    // After a step back another page follows again, so the button gets its ordinary text.
    if (auto next = findNamedAs<QPushButton>(&d, QStringLiteral("btnnext06")))
        next->setText(LangWords(42));
}

void connectTestProgramsPage(TfBeker& d)
{
    TfBeker* dp = &d;
    // Missing buttons are passed over, and each connection ends with its button. A second call for
    // one dialog would make each click act twice.
    auto click = [&d](const char* name, std::function<void()> f) {
        if (auto b = findNamedAs<QAbstractButton>(&d, QString::fromLatin1(name)))
            QObject::connect(b, &QAbstractButton::clicked, b, f);
    };
    click("btn_opt4", [dp] {
        QListWidget* l = testers(*dp);
        if (!l)
            return;
        // Only a notice; the choice goes on and a sixth program can still be added.
        if (l->count() == 5 && nrv::settings().OKB(6))
            nrv::messages().ShowInfo(LangMes(109).replace(QStringLiteral("%s"), QStringLiteral("\n")), 1, true);
        const QString f = optui::pickFile(LangWords(7), QString(), programFilter(), false);
        if (f.isEmpty())
            return;
        // addTester would drop a double silently; checking here lets the user be told.
        if (!l->findItems(f, Qt::MatchExactly).isEmpty()) {
            nrv::messages().ShowInfo(LangMes(110).replace(QStringLiteral("%s"), QStringLiteral("\n")), 1, true);
            return;
        }
        addTester(*dp, f);
    });
    click("btn_opt5", [dp] {
        QListWidget* l = testers(*dp);
        auto b = findNamedAs<QAbstractButton>(dp, QStringLiteral("btn_opt5"));
        if (!l || l->currentRow() < 0)
            return;
        if (nrv::messages().ShowM(quote(b ? b->toolTip() : QString()), QStringLiteral("confirm1")) != 1)
            return;
        const int r = l->currentRow();
        // takeItem() hands the item over, so it must be deleted here. Removing row 2 of three
        // leaves two, and min(2, 1) selects the new last row; an emptied list gives -1, no
        // selection.
        if (!l->item(r)->text().isEmpty())
            delete l->takeItem(r);
        l->setCurrentRow(qMin(r, l->count() - 1));
        UpdateTesterListExtent(*dp);
    });
    click("btn_opt6", [dp] { moveTester(*dp, -1); });
    click("btnopt7", [dp] { moveTester(*dp, +1); });
    click("btn_opt9", [dp] {
        QListWidget* l = testers(*dp);
        if (!l || !l->currentItem())
            return;
        const QString p = l->currentItem()->text();
        if (!QFileInfo(p).isFile()) {
            nrv::messages().ShowInfo(LangMes(26) + QLatin1Char('\n') + p, 1, true);
            return;
        }
        nrv::launcher().startDetached(p, {}, QFileInfo(p).absolutePath());
    });
    click("btn_opt8", [dp] { btn_opt8Click(*dp); });
    click("btnopt10", [dp] {
        auto e = findNamedAs<QLineEdit>(dp, QStringLiteral("edt_opt3"));
        if (!e)
            return;
        const QString dir = QFileInfo(e->text()).absolutePath();
        const QString f = optui::pickFile(LangWords(7), QDir(dir).exists() ? dir : QString(), programFilter(), false);
        if (!f.isEmpty())
            e->setText(f);
    });
    if (auto l = testers(d)) {
        // Several rows can be selected, yet the move, delete and start buttons act on the current
        // row alone.
        l->setDragDropMode(QAbstractItemView::InternalMove);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    // The search outlives the dialog, so the dialog is the receiver: the connections end with it
    // and dp is not used afterwards.
    BrowserSearch& s = BrowserSearch::instance();
    QObject::connect(&s, &BrowserSearch::found, &d, [dp](const QString& p) { addTester(*dp, p); });
    QObject::connect(&s, &BrowserSearch::folderEntered, &d, [](const QString& f) {
        nrv::messages().ShowInfo(LangWords(108) + QStringLiteral(": ") + f, 0, false);
    });
    QObject::connect(&s, &BrowserSearch::finished, &d, [dp](bool any) { searchEnded(*dp, any); });
    // The temporary-name group.
    click("btnok1", [dp] {
        auto e = findNamedAs<QLineEdit>(dp, QStringLiteral("edt_opt4"));
        if (!e)
            return;
        const QString name = e->text();
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
            nrv::messages().ShowInfo(LangMes(15).replace(QStringLiteral("%s"), QStringLiteral("\n")), 1, true);
            return;
        }
        // An ending is refused because .htm is added below: "proba" is stored as proba.htm, while
        // "proba.txt" is turned down.
        if (!QFileInfo(name).suffix().isEmpty()) {
            nrv::messages().ShowInfo(LangMes(114), 1, true);
            return;
        }
        if (auto g = findNamedAs<QWidget>(dp, QStringLiteral("grp_opt7")))
            g->hide();
        if (auto g = findNamedAs<QWidget>(dp, QStringLiteral("grp_opt8")))
            g->show();
        if (auto c = findNamedAs<QComboBox>(dp, QStringLiteral("lst_opt4"))) {
            c->setItemText(0, LangEgy(187) + QStringLiteral(" (\"") + name + QStringLiteral("\")"));
            c->setCurrentIndex(0);
        }
        // TfBeker::deleteTestViewTempFiles reads this setting to tell which recorded files to
        // remove.
        nrv::settings().OBS(31, name + QStringLiteral(".htm"));
    });
    click("btncancel27", [dp] {
        if (auto g = findNamedAs<QWidget>(dp, QStringLiteral("grp_opt7")))
            g->hide();
        if (auto g = findNamedAs<QWidget>(dp, QStringLiteral("grp_opt8")))
            g->show();
    });
    // Wizard.
    click("btn_brws1", [dp] {
        auto g = findNamedAs<QTableWidget>(dp, QStringLiteral("sgbrws1"));
        if (!g)
            return;
        const QPair<const char*, const char*> known[] = {
            {"firefox", "-new-window $file_name$"}, {"firefox-esr", "-new-window $file_name$"},
            {"chromium", "--new-window $file_name$"}, {"google-chrome", "--new-window $file_name$"},
            {"opera", "$file_name$"}, {"epiphany", "$file_name$"}};
        for (const auto& k : known) {
            const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(k.first));
            // Programs that are not installed or already in the table are passed over, so a second
            // click adds nothing twice.
            if (exe.isEmpty() || !g->findItems(exe, Qt::MatchExactly).isEmpty())
                continue;
            int row = g->rowCount();
            // A lone blank row is used up first: with firefox and opera found, firefox goes to row
            // 0 and the table then grows to two rows for opera.
            if (row == 1 && (!g->item(0, 0) || g->item(0, 0)->text().isEmpty()))
                row = 0;
            else
                g->setRowCount(row + 1);
            g->setItem(row, 0, new QTableWidgetItem(exe));
            g->setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(k.second)));
        }
    });
    click("btn_brws2", [dp] {
        auto g = findNamedAs<QTableWidget>(dp, QStringLiteral("sgbrws1"));
        if (!g)
            return;
        const int last = g->rowCount() - 1;
        // A blank last row is reused, so repeated clicks do not pile up empty rows.
        if (last < 0 || (g->item(last, 0) && !g->item(last, 0)->text().isEmpty()))
            g->setRowCount(g->rowCount() + 1);
        g->setCurrentCell(g->rowCount() - 1, 0);
        g->editItem(g->item(g->rowCount() - 1, 0));
    });
    click("btn_brws3", [dp] {
        auto g = findNamedAs<QTableWidget>(dp, QStringLiteral("sgbrws1"));
        if (g && g->currentRow() >= 0)
            g->removeRow(g->currentRow());
    });
    click("btn_brws4", [dp] { collectWindows(*dp); });
    if (auto l = findNamedAs<QListWidget>(&d, QStringLiteral("lstwin1")))
        QObject::connect(l, &QListWidget::itemClicked, l, [](QListWidgetItem* it) {
            nrv::messages().ShowInfo(it->text(), 0, true);
        });
    click("btnnext06", [dp] { btnnext06Click(*dp); });
    click("btnprev08", [dp] { btnprev08Click(*dp); });
    if (auto b = findNamedAs<QAbstractButton>(&d, QStringLiteral("btnnext06")))
        b->setText(LangWords(42));
}
