/*
 * Runs a wizard that starts browsers on the active document, lets the user check their windows in
 * a list and tiles those beside the main window. next() does the work of the page being left:
 * startRow() launches the programs of the table, after which collectWindows() fills the window
 * list; the checked lines then become records in registeredBrowsers(), and the last page turns
 * these into rectangles through tileWindows(). Records and rectangles are matched by index, main
 * window first, so both must keep that order.
 */
#include "preview/TestBrowsersPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "documents/names/RemoteWebAddress.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelForm.h"
#include "platform/DesktopLauncher.h"
#include "platform/DesktopWindows.h"
#include "utils/CommandLine.h"
#include "core/routines/CommandConsent.h"
#include "core/routines/FailureMessages.h"
#include "utils/TextPlaces.h"

namespace {
using R = FormRow;
int g_startDelay = 10000;
} // namespace

// ---- registered browsers ----

QVector<BrowserWindowRecord>& registeredBrowsers()
{
    // One list for the whole program, handed out by reference: it outlives the panel, and a reader
    // sees the records of the last pass until next() clears them.
    static QVector<BrowserWindowRecord> list;
    return list;
}

// Reads back the number that collectWindows() put at the end of a line. Taking the last bracket
// lets titles hold brackets of their own: "News [2] [4711]" gives 4711. Without a bracket the
// conversion of the empty text fails, and `ok` tells that from a real 0.
quint64 handleOfLine(const QString& line, bool* ok)
{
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

CommandArgs testerCommand(const QString& program, const QString& paramTemplate, const QString& address)
{
    return expandCommandArguments(program, paramTemplate, {{QStringLiteral("$file_name$"), address}});
}

// The main window keeps between two and eight tenths of the screen: 0 gives 2, 5 stays 5, 12 gives
// 8.
int clampShareFactor(int f)
{
    return f < 3 ? 2 : f > 8 ? 8 : f;
}

// The main window takes `factor` tenths of the width or height, and the browsers share the other
// side evenly. With layout 1, 1920 x 1080, factor 3 and two browsers the main window is 576 wide
// at x 1344, and the browsers are 1344 x 540 at y 0 and y 540. The rectangles count from 0,0, so
// the caller has to shift them to the work area.
QVector<QRect> tileWindows(int layout, int factor, int W, int H, int B)
{
    const int f = clampShareFactor(factor);
    QVector<QRect> out;
    // Keeps the divisions by B below from dividing by zero.
    if (B <= 0)
        B = 1;
    switch (layout) {
    case 1: { // main window right, browsers stacked on the left
        // Dividing first rounds down to whole tenths: 1366 gives 136 * 3 = 408, and the browsers
        // get the remaining 958 pixels.
        const int mw = W / 10 * f;
        out << QRect(W - mw, 0, mw, H);
        for (int k = 0; k < B; ++k)
            out << QRect(0, k * (H / B), W - mw, H / B);
        break;
    }
    case 3: { // main window left, browsers on the right
        const int mw = W / 10 * f;
        out << QRect(0, 0, mw, H);
        for (int k = 0; k < B; ++k)
            out << QRect(mw, k * (H / B), W - mw, H / B);
        break;
    }
    case 2: { // browsers on top, main window at the bottom
        const int mh = H / 10 * f;
        out << QRect(0, H - mh, W, mh);
        for (int k = 0; k < B; ++k)
            out << QRect(k * (W / B), 0, W / B, H - mh);
        break;
    }
    default: { // browsers at the bottom, main window on top
        const int mh = H / 10 * f;
        out << QRect(0, 0, W, mh);
        for (int k = 0; k < B; ++k)
            out << QRect(k * (W / B), H - mh, W / B, H - mh);
        break;
    }
    }
    return out;
}

// ---- the wizard ----

TestBrowsersPanel::TestBrowsersPanel(InputPanelHost& host, ActiveDocument& document) : InputPanel(host), m_document(document)
{
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgbrws"));
    auto p1 = new QWidget(m_pages);
    buildForm(p1,
              {
                  {R::Label, "lbl_brws0", "A dokumentum megtekintése a %s programon kívül"},
                  {R::Grid, "sgbrws1", nullptr},
                  {R::Buttons, "btn_brws1=Felderítés,btn_brws2=Hozzáadás,btn_brws3=Eltávolítás"},
              });
    auto p2 = new QWidget(m_pages);
    buildForm(p2,
              {
                  {R::Group, "grp_brws3", "Böngészőablakok"},
                  {R::CheckList, "lstbrw1", nullptr},
                  {R::End},
                  {R::Buttons, "btn_brws4=Felderítés"},
              });
    auto p3 = new QWidget(m_pages);
    buildForm(p3,
              {
                  {R::Radio, "chk_brws1", "Bal oldal (függőleges)"},
                  {R::Radio, "chk_brws3", "Jobb oldal (függőleges)"},
                  {R::Radio, "chk_brws2", "Felül (vízszintes)"},
                  {R::Radio, "chk_brws4", "Alul (vízszintes)"},
                  {R::Edit, "edtbrw1", "@lbl_brw1 Arány (2-8):"},
                  {R::Stretch},
              });
    // next() decides by page index, so this order is fixed: programs 0, windows 1, arrangement 2.
    m_pages->addWidget(p1);
    m_pages->addWidget(p2);
    m_pages->addWidget(p3);
    auto outer = new QVBoxLayout(this);
    outer->addWidget(m_pages, 1);
    auto row = new QHBoxLayout;
    row->addStretch(1);
    for (const char* n : {"btnprev08", "btnnext06", "btncancel40"}) {
        auto b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(n));
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
        row->addWidget(b);
    }
    outer->addLayout(row);
    m_programs = controls::control<QTableWidget>(this, "sgbrws1");
    m_programs->setColumnCount(2);
    m_programs->setRowCount(1);
    m_windows = controls::control<QListWidget>(this, "lstbrw1");
    m_next = controls::control<QPushButton>(this, "btnnext06");
    controls::control<QRadioButton>(this, "chk_brws1")->setChecked(true);
    controls::control<QLineEdit>(this, "edtbrw1")->setText(QStringLiteral("3"));
}

// Fills the list from scratch, so checks made earlier are lost. Where windows can't be listed the
// user is told, and the loop adds whatever list() returned.
void TestBrowsersPanel::collectWindows()
{
    m_windows->clear();
    QList<DesktopWindow> windows = DesktopWindows::list();
    if (!DesktopWindows::available())
        nrv::messages().showInfo(QStringLiteral("Más programok ablakai ezen a felületen nem érhetők el."), MessageLevel::Information);
    for (const DesktopWindow& w : windows) {
        // The number in brackets is the only link from a line back to its window: next() parses it
        // with handleOfLine(), so the format must stay the same in both.
        auto it = new QListWidgetItem(w.title + QStringLiteral(" [") + QString::number(w.id) + QLatin1Char(']'), m_windows);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        // Browsers the user most likely wants stand out.
        const QString t = w.title.toLower();
        if (t.contains(QLatin1String("firefox")) || t.contains(QLatin1String("chrom")) || t.contains(QLatin1String("opera")))
            it->setForeground(QColor(0x1a, 0x4f, 0x9c));
    }
}

// Starts the wizard's programs one row at a time; after each row, once one has started, the
// dialog waits without blocking, comes to the front and goes on; the window list follows.
void TestBrowsersPanel::startRow(int row, bool anyStarted)
{
    // Past the last row the chain ends: Next works again, the waiting message goes, and only now,
    // after the waits, are the windows listed.
    if (row >= m_programs->rowCount()) {
        m_next->setEnabled(true);
        nrv::messages().showInfo(QString(), MessageLevel::Plain);
        collectWindows();
        return;
    }
    // The window page already shows while rows are still starting; a disabled Next keeps the user
    // from leaving it before the list is filled.
    m_next->setEnabled(false);
    const QString file = m_document.fileName();
    const QString program = m_programs->item(row, 0) ? m_programs->item(row, 0)->text() : QString();
    if (!program.isEmpty() && QFileInfo(program).isFile()) {
        const QString params = m_programs->item(row, 1) ? m_programs->item(row, 1)->text() : QString();
        // A working copy of a remote site is tested at its web address.
        const CommandArgs command = testerCommand(program, params, documentWebAddress(file, false));
        // A refused start leaves anyStarted as it was, so the row counts as skipped.
        if (commandconsent::mayRun(command, program + QLatin1Char('\n') + params)) {
            nrv::launcher().startDetached(command.program, command.arguments, QFileInfo(file).absolutePath());
            anyStarted = true;
        }
    }
    // Until a program has started there is nothing to wait for, and blank rows are passed at once.
    // Afterwards blank rows wait too: with rows blank, browser, blank and a delay of 10 seconds,
    // the list is filled after 20.
    if (!anyStarted) {
        startRow(row + 1, false);
        return;
    }
    nrv::messages().showInfo(nrv::texts().general(22), MessageLevel::Plain);
    QPointer<TestBrowsersPanel> guard(this);
    // The timer gives control back to the event loop, so the dialog stays usable; the guard drops
    // the step if the panel is deleted meanwhile.
    QTimer::singleShot(g_startDelay, this, [guard, row] {
        if (!guard)
            return;
        guard->host().dialog()->raise();
        guard->host().dialog()->activateWindow();
        nrv::messages().showInfo(QString(), MessageLevel::Plain);
        guard->startRow(row + 1, true);
    });
}

// Finishes the current page and moves on. Returning early keeps the wizard where it is, which is
// how a missing choice or a bad number is refused; on the last page success closes the dialog.
void TestBrowsersPanel::next()
{
    const int page = m_pages->currentIndex();
    QWidget* main = host().dialog()->parentWidget() ? host().dialog()->parentWidget()->window() : nullptr;
    if (page == 0) {
        // Returns at the first wait; the remaining rows run from timers after the page has changed
        // below.
        startRow(0, false);
    } else if (page == 1) {
        QVector<BrowserWindowRecord>& reg = registeredBrowsers();
        reg.clear();
        BrowserWindowRecord mainRec;
        mainRec.fileName = m_document.fileName();
        mainRec.refreshKey = QStringLiteral("F5");
        if (main) {
            mainRec.line = main->windowTitle();
            mainRec.handle = main->winId();
            mainRec.rect = main->frameGeometry();
            mainRec.showState = main->isMaximized() ? 3 : main->isMinimized() ? 2 : 1;
        }
        // The main window must be record 0, since tileWindows() returns its rectangle first.
        reg.append(mainRec);
        int added = 0;
        for (int i = 0; i < m_windows->count(); ++i) {
            if (m_windows->item(i)->checkState() != Qt::Checked)
                continue;
            bool ok = false;
            const quint64 h = handleOfLine(m_windows->item(i)->text(), &ok);
            if (!ok)
                continue;
            BrowserWindowRecord r;
            r.line = m_windows->item(i)->text();
            r.handle = h;
            r.refreshKey = QStringLiteral("F5");
            r.rect = DesktopWindows::geometry(h);
            r.showState = 1;
            reg.append(r);
            ++added;
        }
        if (added == 0) {
            nrv::messages().showInfo(nrv::texts().message(11) + QLatin1Char('\n')
                                         + controls::control<QGroupBox>(this, "grp_brws3")->title(),
                                     MessageLevel::Information);
            return;
        }
    } else {
        auto e = controls::control<QLineEdit>(this, "edtbrw1");
        auto label = controls::control<QLabel>(this, "lbl_brw1");
        qint32 f = 0;
        if (!parseIntOrWarn(e->text(), label->text(), f))
            return;
        f = clampShareFactor(f);
        e->setText(QString::number(f));
        host().dialog()->close();
        // Placing windows of other programs needs the window manager; our own main window
        // takes its place.
        const QRect work = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1024, 768);
        // The number in the button's name is the layout number of tileWindows(); 1 stands if none
        // is checked.
        int layout = 1;
        for (int i = 1; i <= 4; ++i)
            if (controls::control<QAbstractButton>(this, QStringLiteral("chk_brws%1").arg(i).toLatin1().constData())->isChecked())
                layout = i;
        const QVector<BrowserWindowRecord>& reg = registeredBrowsers();
        // The main record is not a browser: three records make two rectangles beside it.
        const int browsers = qMax(1, int(reg.size()) - 1);
        const QVector<QRect> rects = tileWindows(layout, f, work.width(), work.height(), browsers);
        // A maximised or minimised window has to return to its normal state before a new geometry
        // can take effect.
        if (main)
            main->showNormal();
        // Record k and rectangle k belong together. The shift keeps clear of desktop panels: with
        // a 30 pixel bar on top, y 0 becomes 30.
        for (int k = 1; k < reg.size(); ++k)
            DesktopWindows::place(reg[k].handle, rects[k].translated(work.topLeft()));
        if (main) {
            main->setGeometry(rects[0].translated(work.topLeft()));
            main->raise();
            main->activateWindow();
        }
        return;
    }
    if (page + 1 == m_pages->count() - 1)
        m_next->setText(nrv::texts().word(89));
    m_pages->setCurrentIndex(page + 1);
}

// Goes back without undoing anything: started browsers keep running, and leaving the first page
// again starts the programs once more.
void TestBrowsersPanel::previous()
{
    if (m_pages->currentIndex() > 0)
        m_pages->setCurrentIndex(m_pages->currentIndex() - 1);
    m_next->setText(nrv::texts().word(42));
}

void TestBrowsersPanel::run(const QString& caption)
{
    // The wizard starts on its first page every time.
    m_pages->setCurrentIndex(0);
    runOnDialog(controls::cleanCaption(caption), QStringLiteral("previewout"), true);
}

void TestBrowsersPanel::prepareAtCreation()
{
    m_programs->setHorizontalHeaderLabels({nrv::texts().word(155), nrv::texts().word(160)});
    auto intro = controls::control<QLabel>(this, "lbl_brws0");
    intro->setText(fillPlaces(intro->text(), QStringLiteral("Norvane")));
    auto click = [this](const char* name, auto f) {
        connect(controls::control<QAbstractButton>(this, name), &QAbstractButton::clicked, this, f);
    };
    click("btn_brws1", [this] {
        QTableWidget* g = m_programs;
        const QPair<const char*, const char*> known[] = {{"firefox", "-new-window $file_name$"},
                                                         {"firefox-esr", "-new-window $file_name$"},
                                                         {"chromium", "--new-window $file_name$"},
                                                         {"google-chrome", "--new-window $file_name$"},
                                                         {"opera", "$file_name$"},
                                                         {"epiphany", "$file_name$"}};
        for (const auto& k : known) {
            const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(k.first));
            // Detection can be pressed repeatedly: a path already in the table isn't added twice.
            if (exe.isEmpty() || !g->findItems(exe, Qt::MatchExactly).isEmpty())
                continue;
            int row = g->rowCount();
            // A lone blank row is used first: with two browsers found, the first lands in row 0
            // and the second in a new row 1.
            if (row == 1 && (!g->item(0, 0) || g->item(0, 0)->text().isEmpty()))
                row = 0;
            else
                g->setRowCount(row + 1);
            g->setItem(row, 0, new QTableWidgetItem(exe));
            g->setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(k.second)));
        }
    });
    click("btn_brws2", [this] {
        QTableWidget* g = m_programs;
        const int last = g->rowCount() - 1;
        // A row is added only if the last one is filled or the table is empty, so repeated presses
        // don't pile up blank rows.
        if (last < 0 || (g->item(last, 0) && !g->item(last, 0)->text().isEmpty()))
            g->setRowCount(g->rowCount() + 1);
        g->setCurrentCell(g->rowCount() - 1, 0);
        g->editItem(g->item(g->rowCount() - 1, 0));
    });
    click("btn_brws3", [this] {
        if (m_programs->currentRow() >= 0)
            m_programs->removeRow(m_programs->currentRow());
    });
    click("btn_brws4", [this] { collectWindows(); });
    connect(m_next, &QPushButton::clicked, this, &TestBrowsersPanel::next);
    click("btnprev08", [this] { previous(); });
    m_next->setText(nrv::texts().word(42));
}
