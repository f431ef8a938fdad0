/*
 * Builds a dock of six tabbed pages and wires their controls to handlers inside the constructor.
 * Most of what the pages show is read when a tab is opened, a row is picked or a filter changes,
 * so it is a snapshot and does not follow later changes. What the panel cannot do alone, such as
 * opening a document or the developer window, leaves as a signal. The mode switch lives on the
 * main window's status bar, and its toggling is what announces the start or end of developer mode.
 * Page positions matter: handlers and showSwitches address the pages by number.
 */
#include "app/frame/DeveloperPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include "editor/control/DocEditor.h"

#include "app/SecondaryWindows.h"
#include "app/frame/TipQueue.h"
#include "app/frame/WindowPreview.h"
#include "app/settings/SettingsLifecycle.h"
#include "core/messages/EventLog.h"
#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/windows/PopupWindows.h"
#include "core/Trace.h"
#include "core/settings/SettingsGrid.h"
#include "core/routines/DesktopActions.h"
#include "core/ProgramFolders.h"
#include "core/commands/ActionRegistry.h"
#include "editor/highlight/IniHighlighter.h"

// The lambdas keep the `stored` pointer, so the object must outlive the panel. With null the save
// buttons only reveal the files and both grids stay empty.
DeveloperPanel::DeveloperPanel(QMainWindow* window, SettingsLifecycle* stored)
    : QDockWidget(QStringLiteral("tooldebug"), window), m_window(window)
{
    setObjectName(QStringLiteral("tooldebug"));
    auto* pg = new QTabWidget(this);
    // showSwitches finds the tab widget by this name and uses the result at once, so the two
    // strings must stay equal.
    pg->setObjectName(QStringLiteral("pgdebug"));
    setWidget(pg);

    // A layout made with a widget as its parent installs itself there, which is why the code below
    // can reach it through layout(). The order of these calls fixes the page numbers: history is
    // 0, the switches are 2 and the windows are 5.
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
    // The rows are saved before the folder opens, so the file the user is led to has just been
    // written.
    connect(p1, &QPushButton::clicked, this, [stored] {
        if (stored)
            stored->save(2);
        revealInFileManager(ProgramFolders::dataPath(QStringLiteral("Data/history.lst")));
    });
    // 1: settings grid.
    auto* options = page(QStringLiteral("options"));
    auto* ogrid = new QTableWidget(options);
    ogrid->setObjectName(QStringLiteral("sgoptDebug"));
    options->layout()->addWidget(ogrid);
    auto* p2 = new QPushButton(QStringLiteral("Aktuális állapot mentése"), options);
    options->layout()->addWidget(p2);
    connect(p2, &QPushButton::clicked, this, [stored] {
        if (stored)
            stored->save(1);
        // The settings file lives in the program folder.
        revealInFileManager(ProgramFolders::programPath(QStringLiteral("config.ini")));
    });
    // The grids are filled only when their page becomes current. The first addTab made page 0
    // current before this connection existed, so the history fills when the user comes to it from
    // another page.
    connect(pg, &QTabWidget::currentChanged, this, [hgrid, ogrid, stored](int i) {
        if (i == 0 && stored) {
            const auto& rows = stored->records().history;
            hgrid->setColumnCount(17);
            hgrid->setRowCount(rows.size());
            // A key that is present becomes "***" and an empty one stays empty, so the grid still
            // tells which documents have a key. setItem owns the new cell and deletes the one it
            // replaces, so the grid can be refilled on each visit.
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < 17; ++c)
                    hgrid->setItem(r, c,
                                   new QTableWidgetItem(c == 14 && !rows[r].value(c).isEmpty() ? QStringLiteral("***") : rows[r].value(c)));
        } else if (i == 1 && stored && stored->running()) {
            const SettingsGrid* g = &stored->grid();
            // The loops below repeat these two sizes, so a change to one needs the same change in
            // the other.
            ogrid->setColumnCount(6);
            ogrid->setRowCount(453);
            for (int r = 0; r < 453; ++r)
                for (int c = 0; c < 6; ++c)
                    ogrid->setItem(r, c, new QTableWidgetItem(g->cell(r, SettingsGrid::Column(c))));
        }
    });
    // 2: switches.
    auto* opts = page(QStringLiteral("lehetosegek"));
    m_closeBoxes = new QCheckBox(QStringLiteral("Bezáráskor hibakeresés"), opts);
    m_closeBoxes->setObjectName(QStringLiteral("cdebug"));
    auto* cdebug2 = new QCheckBox(QStringLiteral("Üzenetek mellett azok indexei [] jelek között"), opts);
    cdebug2->setObjectName(QStringLiteral("cdebug2"));
    auto* bdebug2 = new QPushButton(QStringLiteral("Összetevők betöltődési idejének mérése Vágólapra"), opts);
    bdebug2->setObjectName(QStringLiteral("bdebug2"));
    // The developer switch sits on the main window's status bar, where it brings the hidden panel
    // up; unticked it ends developer mode.
    m_modeSwitch = new QCheckBox(QStringLiteral("Fejlesztői mód"), window);
    m_modeSwitch->setObjectName(QStringLiteral("c2debug"));
    window->statusBar()->addPermanentWidget(m_modeSwitch);
    // Hidden until showSwitches is called. As a child of the status bar it stays within reach
    // while the dock itself is closed.
    m_modeSwitch->hide();
    // The casts give the braced list a single element type. Check boxes and a push button together
    // would not let the compiler deduce one.
    for (QWidget* w : {static_cast<QWidget*>(m_closeBoxes), static_cast<QWidget*>(cdebug2), static_cast<QWidget*>(bdebug2)})
        opts->layout()->addWidget(w);
    // Captions go through fromUtf8 because they hold accented letters; the object names are plain
    // Latin text. Buttons appear on the page in the order of these calls.
    auto button = [opts](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), opts);
        b->setObjectName(QString::fromLatin1(name));
        opts->layout()->addWidget(b);
        return b;
    };
    connect(button("bdebug", "Színkiemelő .ini-k elkészítése"), &QPushButton::clicked, this, [] {
        // Into the data folder: the program writes nowhere on a developer's own desktop.
        convertHighlighterSchemes(ProgramFolders::programPath(QStringLiteral("Modules/Highlighters_hgl")),
                                  ProgramFolders::dataPath(QStringLiteral("Debug/ini")));
    });
    // This and the next two buttons are passed on signal to signal, because the panel knows
    // neither the active document nor the developer window.
    connect(button("bdebug1", "Kódban kijelölt számú pUnifeltolt megjelenítése"), &QPushButton::clicked, this,
            &DeveloperPanel::sharedMenuTestRequested);
    connect(button("bdebugwindow", "Tulajdonságok szerkesztése (Debug ablak)"), &QPushButton::clicked, this,
            &DeveloperPanel::developerWindowRequested);
    connect(button("btnTest", "Test"), &QPushButton::clicked, this, &DeveloperPanel::highlighterTestRequested);
    // The whole word, general-text and message tables.
    const std::pair<const char*, TextTables::Table> tables[] = {
        {"bdebug3", TextTables::Words}, {"bdebug4", TextTables::General}, {"bdebug5", TextTables::Messages}};
    // Captions pair with the table entries by position: "GW" opens Words, "GE" General and "GM"
    // Messages. The lambda copies the table's value, since both arrays are gone by the time a
    // button is clicked.
    const char* const tableCaptions[] = {"GW", "GE", "GM"};
    for (int i = 0; i < 3; ++i)
        connect(button(tables[i].first, tableCaptions[i]), &QPushButton::clicked, this, [this, table = tables[i].second] {
            const TextTables& texts = TextTables::instance();
            QStringList lines;
            for (int n = 0; n < texts.lineCount(table); ++n)
                lines << texts.line(table, n);
            emit textTableRequested(lines.join(QLatin1Char('\n')));
        });
    connect(cdebug2, &QCheckBox::toggled, this, [](bool on) { TextTables::instance().setIdSuffix(on); });
    connect(bdebug2, &QPushButton::clicked, this,
            [] { QGuiApplication::clipboard()->setText(Trace::instance().slowLines().join(QStringLiteral("\r\n"))); });
    // "Bezáráskor hibakeresés": a box before every shutdown step.
    connect(m_closeBoxes, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            connect(
                &Trace::instance(), &Trace::shutdownStep, this, [](const QString& l) { nrv::messages().showBox(l); }, Qt::UniqueConnection);
        else
            disconnect(&Trace::instance(), &Trace::shutdownStep, this, nullptr);
    });
    // A click by the user and the untick in closeEvent both go out through this connection.
    // setModeSwitch blocks the switch's signals and so bypasses it.
    connect(m_modeSwitch, &QCheckBox::toggled, this, &DeveloperPanel::developerModeSwitched);
    // 3: components.
    auto* comps = page(QStringLiteral("kompik"));
    m_filter = new QLineEdit(comps);
    m_filter->setObjectName(QStringLiteral("edebug"));
    m_onlyEditable = new QCheckBox(QStringLiteral("Csak a módosíthatók"), comps);
    m_onlyEditable->setObjectName(QStringLiteral("c1debug"));
    // Ticked before the handler below is connected, so building the panel does not walk the
    // window's objects. The list stays empty until showSwitches brings the panel up or a filter
    // changes.
    m_onlyEditable->setChecked(true);
    m_components = new QListWidget(comps);
    m_components->setObjectName(QStringLiteral("lstdebug1"));
    comps->layout()->addWidget(m_filter);
    comps->layout()->addWidget(m_onlyEditable);
    comps->layout()->addWidget(m_components);
    auto* p4 = new QPushButton(QStringLiteral("Aktuális állapot mentése"), comps);
    comps->layout()->addWidget(p4);
    // Takes the rows as they are listed now, so the filter and the tick box also decide what goes
    // into the document.
    connect(p4, &QPushButton::clicked, this, [this] {
        QStringList items;
        for (int i = 0; i < m_components->count(); ++i)
            items << m_components->item(i)->text();
        emit textDocumentRequested(items.join(QLatin1Char('\n')));
    });
    // Setting a check state in here raises itemChanged again, and the "busy" property makes that
    // nested call return at once. The name is the part before the first colon: "abc: QAction"
    // gives "abc".
    connect(m_components, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (m_components->property("busy").toBool())
            return;
        m_components->setProperty("busy", true);
        const QString name = item->text().section(QLatin1Char(':'), 0, 0);
        showComponent(name, item->checkState() == Qt::Checked);
        // A name that belongs to no widget is an action or some other plain object, so its row is
        // ready to be ticked again. A widget keeps its tick, because unticking is what hides it.
        if (!m_window->findChild<QWidget*>(name))
            item->setCheckState(Qt::Unchecked); // actions run once; their tick does not stay
        m_components->setProperty("busy", false);
    });
    connect(m_filter, &QLineEdit::textChanged, this, &DeveloperPanel::refill);
    connect(m_onlyEditable, &QCheckBox::toggled, this, &DeveloperPanel::refill);
    // 4: internal lists.
    auto* lists = page(QStringLiteral("listák"));
    auto* ldebug = new QListWidget(lists);
    ldebug->setObjectName(QStringLiteral("ldebug"));
    // Must be set and filled before the first setListSource, which walks these rows. That first
    // call, for "DT_lines", also disables the other nineteen names until their own sources arrive.
    m_lists = ldebug;
    for (const QString& name : listNames())
        ldebug->addItem(name);
    setListSource(QStringLiteral("DT_lines"), [] { return Trace::instance().slowLines(); });
    auto* mdebug = new QPlainTextEdit(lists);
    mdebug->setObjectName(QStringLiteral("mdebug"));
    mdebug->setReadOnly(true);
    lists->layout()->addWidget(ldebug);
    lists->layout()->addWidget(mdebug);
    // The source is called anew when the current row changes, so the memo shows the list as of
    // that moment. A name without a source yields an empty function, and the memo is cleared.
    connect(ldebug, &QListWidget::currentTextChanged, this, [this, mdebug](const QString& name) {
        const ListSource source = m_listSources.value(name);
        mdebug->setPlainText(source ? source().join(QLatin1Char('\n')) : QString());
    });
    // 5: windows. While no window is chosen the list shows the program's top-level windows;
    // a chosen window's panels replace them, and a double click previews one.
    auto* windows = page(QStringLiteral("ablakok"));
    m_windowChooser = new QComboBox(windows);
    m_windowChooser->setObjectName(QStringLiteral("lstdebug2"));
    // The empty first entry means that no window is chosen. The handler for page 5 tests for it
    // before it lists the top-level windows.
    m_windowChooser->addItem(QString());
    m_windowChooser->addItems(WindowPreview::windowNames());
    m_panels = new QListWidget(windows);
    m_panels->setObjectName(QStringLiteral("ldebug2"));
    windows->layout()->addWidget(m_windowChooser);
    windows->layout()->addWidget(m_panels);
    // A second handler on the same signal as the one for the grids; both run on a page change and
    // each looks only at its own page numbers.
    connect(pg, &QTabWidget::currentChanged, this, [this](int i) {
        if (i != 5 || !m_windowChooser->currentText().isEmpty())
            return;
        // Menus and other pop-ups are windows to Qt, not to the user.
        QStringList names;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->objectName().isEmpty() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                names << w->objectName() + (w->isVisible() ? QStringLiteral(" (látható)") : QString());
        names.sort(Qt::CaseInsensitive);
        m_panels->clear();
        m_panels->addItems(names);
    });
    // textActivated comes only from a choice made by the user, so filling the box above creates no
    // windows.
    connect(m_windowChooser, &QComboBox::textActivated, this, &DeveloperPanel::chooseWindow);
    connect(m_panels, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { previewPanel(item->text()); });

    // The dock gets its place and width now but stays hidden, so showSwitches only has to show it.
    window->addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
    window->resizeDocks({this}, {300}, Qt::Horizontal);
}

// These names are also the keys of the sources: a row finds its source by its own text.
// setListSource must therefore be given the same spelling, upper and lower case included.
QStringList DeveloperPanel::listNames()
{
    return {QStringLiteral("lstencriptedfiles"),
            QStringLiteral("highfiletypes"),
            QStringLiteral("loadedfiles_inspace"),
            QStringLiteral("loadfilelist"),
            QStringLiteral("lstbck"),
            QStringLiteral("lstbcklog"),
            QStringLiteral("lstShowedTips"),
            QStringLiteral("lstShowTipsQueue"),
            QStringLiteral("lsttestprograms"),
            QStringLiteral("lstUsedActions"),
            QStringLiteral("OnlineHelp"),
            QStringLiteral("programs"),
            QStringLiteral("Status2log"),
            QStringLiteral("tagprop"),
            QStringLiteral("texts"),
            QStringLiteral("toolbars"),
            QStringLiteral("Ujranyit"),
            QStringLiteral("wcm"),
            QStringLiteral("lstShowedTipsWithCaption"),
            QStringLiteral("DT_lines")};
}

// A second source for a name replaces the first. A name that listNames does not hold is stored,
// but no row leads to it.
void DeveloperPanel::setListSource(const QString& name, ListSource source)
{
    m_listSources.insert(name, std::move(source));
    // A list comes alive once something provides it; the others say that they come later.
    for (int i = 0; i < m_lists->count(); ++i) {
        QListWidgetItem* item = m_lists->item(i);
        const bool provided = m_listSources.contains(item->text());
        // Only the enabled bit changes and the other flags stay. The walk covers the whole list,
        // so rows still without a source are disabled again by each call.
        item->setFlags(provided ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
        item->setToolTip(provided ? QString() : ActionRegistry::comingLaterText());
    }
}

// The source folder is checked first, so a missing one is reported with its path and no output
// folder is made. mkpath creates missing parents too and accepts a folder that already exists.
void DeveloperPanel::convertHighlighterSchemes(const QString& folder, const QString& outputFolder)
{
    if (!QDir(folder).exists()) {
        nrv::messages().showInfo(nrv::texts().message(26) + crlf() + folder, MessageLevel::Information);
        return;
    }
    QDir().mkpath(outputFolder);
    IniHighlighter().convertHglFolder(folder, QStringLiteral("*.hgl"), outputFolder);
    nrv::messages().showBox(QStringLiteral("Kész"));
}

// Blanks around the number are ignored, so " 12 " gives 12, while "256", "-1", "abc" and an empty
// selection give the warning and -1. Zero is a valid kind, so callers must test for a negative
// result and not for zero.
int DeveloperPanel::menuKindOf(const QString& selectedText)
{
    bool ok = false;
    const int kind = selectedText.trimmed().toInt(&ok);
    if (ok && kind >= 0 && kind <= 255)
        return kind;
    // The kind is a byte: anything else is no kind at all.
    nrv::messages().showInfo(nrv::texts().message(2) + crlf() + QStringLiteral("Kódban kijelölt számú pUnifeltolt megjelenítése: ")
                                 + selectedText,
                             MessageLevel::Warning);
    return -1;
}

void DeveloperPanel::showSwitches(bool showPanel)
{
    m_modeSwitch->setVisible(true);
    // Ticked quietly: developerModeSwitched is not emitted, so a caller that is itself turning the
    // mode on gets no echo.
    if (showPanel)
        setModeSwitch(true);
    // Only a panel that was hidden is refilled, because refill walks the whole object tree of the
    // main window and clears the ticks. A panel already on screen keeps its list.
    if (showPanel && !isVisible()) {
        show();
        refill();
    }
    // The switches page is chosen even when the panel stays hidden, so it is in front when the
    // panel is shown later.
    findChild<QTabWidget*>(QStringLiteral("pgdebug"))->setCurrentIndex(2);
}

void DeveloperPanel::setModeSwitch(bool on)
{
    // A bare setChecked would emit toggled, and with it developerModeSwitched. The blocker
    // restores the signals when the function returns.
    const QSignalBlocker quiet(m_modeSwitch);
    m_modeSwitch->setChecked(on);
}

void DeveloperPanel::chooseWindow(const QString& text)
{
    const QString name = text.toLower();
    if (name.isEmpty())
        return;
    // The old panels are dropped before anything can fail. Each early return below therefore
    // leaves an empty, disabled list and no window to preview.
    m_panels->clear();
    m_panels->setEnabled(false);
    m_previewed = nullptr;
    // The window has to be created before tableWindow can find it by the same lower-case name.
    if (!m_windows || !m_windows->createWindow(name, 0))
        return;
    // The page window builds each page when it first shows it: the preview wants them all.
    if (name == PopupWindows::kWindowName)
        for (int i = 0; i < PopupWindows::kPages; ++i)
            m_windows->popups().pageWidget(i);
    m_previewed = m_windows->tableWindow(name);
    if (!m_previewed)
        return;
    m_panels->addItems(WindowPreview::panelNames(m_previewed));
    m_panels->setEnabled(true);
}

// The chosen window is held by a QPointer, which turns null if the window is destroyed. A double
// click on a leftover row then does nothing.
void DeveloperPanel::previewPanel(const QString& panelName)
{
    // Without a chosen window the list shows the top-level windows, which are no panels.
    if (!m_previewed || !WindowPreview::showPanel(m_previewed, panelName))
        return;
    nrv::messages().showBox(WindowPreview::nextPanelText(), Notice::Information);
}

// This untick is not quiet: it emits developerModeSwitched(false). While the program is shutting
// down the switch is left alone, so that shutdown is not taken for the end of developer mode. A
// plain hide() sends no close event and does not come here.
void DeveloperPanel::closeEvent(QCloseEvent* event)
{
    QDockWidget::closeEvent(event);
    // Closing the panel unticks the switch, which ends developer mode.
    if (!nrv::closingFlag)
        m_modeSwitch->setChecked(false);
}

// The search is recursive from the main window, so the contents of docks and tool bars are
// included. Objects without a name are left out because showComponent could not find them again.
QStringList DeveloperPanel::componentList(const QString& filter, bool onlyEditable) const
{
    // Classes a developer cannot do anything with.
    static const QStringList hidden{QStringLiteral("QTimer"),      QStringLiteral("QActionGroup"), QStringLiteral("QLayout"),
                                    QStringLiteral("QVBoxLayout"), QStringLiteral("QHBoxLayout"),  QStringLiteral("QWidgetAction")};
    QStringList out;
    for (const QObject* o : m_window->findChildren<QObject*>()) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.contains(QLatin1String("debug")))
            continue;
        // The class is part of the text before the filter is applied, so typing "QAction" lists
        // the actions. The match is case-sensitive.
        const QString item = name + QStringLiteral(": ") + QString::fromLatin1(o->metaObject()->className());
        if (!filter.isEmpty() && !item.contains(filter))
            continue;
        // Class names are compared exactly, so a class derived from a hidden one is still listed.
        if (onlyEditable && hidden.contains(QString::fromLatin1(o->metaObject()->className())))
            continue;
        out.append(item);
    }
    // Objects that share both name and class become one row; ticking it reaches the first one that
    // findChild meets.
    out.removeDuplicates();
    out.sort();
    return out;
}

void DeveloperPanel::refill()
{
    // Without the blocker each setCheckState below would raise itemChanged, and its handler would
    // call showComponent(name, false), moving and hiding the listed controls one after another.
    const QSignalBlocker quiet(m_components);
    m_components->clear();
    m_components->addItems(componentList(m_filter->text(), m_onlyEditable->isChecked()));
    // A list item has no check box until a check state is set, so this is also what makes the rows
    // tickable.
    for (int i = 0; i < m_components->count(); ++i)
        m_components->item(i)->setCheckState(Qt::Unchecked);
}

// Actions and widgets part ways here. For an action only the tick counts, and it is triggered only
// after a yes; for a widget both states go through the same steps and differ in the last ones. An
// unknown or empty name does nothing.
void DeveloperPanel::showComponent(const QString& name, bool on)
{
    QObject* o = name.isEmpty() ? nullptr : m_window->findChild<QObject*>(name);
    if (!o)
        return;
    if (auto* a = qobject_cast<QAction*>(o)) {
        if (!on)
            return;
        const QString q = QStringLiteral("Futtatod ezt:?") + crlf() + QLatin1Char('"') + a->text() + QLatin1Char('"') + crlf()
            + QLatin1Char('(') + a->toolTip() + QLatin1Char(')');
        if (nrv::messages().ask(q, Question::YesNo) == Answer::Yes)
            a->trigger();
        return;
    }
    auto* w = qobject_cast<QWidget*>(o);
    // Separate windows are left alone, since giving them the main window as parent would turn them
    // into controls inside it.
    if (!w || w->isWindow())
        return;
    // A hidden control is looked at (and edited) where it can be seen: over the main window.
    if (auto* grid = qobject_cast<QTableWidget*>(w))
        grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        memo->setReadOnly(false);
    if (auto* editor = qobject_cast<DocEditor*>(w))
        editor->setReadOnly(false);
    w->setToolTip(name);
    // setParent takes the control out of its old place and hides it, so geometry and visibility
    // must be set afterwards. Its parent is the main window from then on, also once it is
    // unticked.
    w->setParent(m_window);
    QWidget* central = m_window->centralWidget();
    // The central widget's geometry is in main window coordinates, which suit the control now that
    // it is a direct child. Without a central widget it covers the whole window.
    w->setGeometry(central ? central->geometry() : m_window->rect());
    w->setEnabled(on);
    w->setVisible(on);
    // Siblings are drawn in stacking order, so without this the central widget could cover the
    // control.
    w->raise();
}
