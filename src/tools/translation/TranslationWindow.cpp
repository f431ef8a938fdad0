/*
 * Shows source texts and their translations in paired grids, one pair for the windows' components
 * and one for each numbered text table, with the selected cell's texts in two memos below. The
 * constructor builds the widgets and restores the settings; start() must follow to make the rows,
 * into which the loaders then put a file's texts by window and component name. m_source, m_target
 * and m_tab stand for the pair on view and must change together. A row index means the same text
 * in both grids of a pair. Typing goes from the memo to the target grid, and save() writes all
 * pairs to one file.
 */
#include "tools/translation/TranslationWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"

namespace {
constexpr int kFirstText = 2; // columns 0 and 1 name the window and the component
constexpr int kColumns = 5;

// A cell may have no item yet, as in rows just made by setRowCount(); it reads as empty.
QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Makes the item if the cell has none; the grid then owns it. Only the text is set, so a caller
// that changes a translation has to repaint the row.
void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    if (column < kFirstText)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setText(text);
}

QTableWidget* makeGrid(QWidget* parent, const char* name)
{
    auto* grid = new QTableWidget(0, kColumns, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels({QStringLiteral("Window"), QStringLiteral("Type_Name"), QStringLiteral("Caption"),
                                     QStringLiteral("Hint"), QStringLiteral("TextLines")});
    // Texts are edited in the lower memo, whose handler converts line breaks and repaints the row;
    // typing into a cell would go round both.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // The texts, not the component names, get the room: a caption or a hint reads whole.
    const int letter = grid->fontMetrics().averageCharWidth();
    // With letters 7 pixels wide the columns get 70, 126, 238, 238 and 140 pixels.
    const int widths[kColumns] = {letter * 10, letter * 18, letter * 34, letter * 34, letter * 20};
    for (int column = 0; column < kColumns; ++column)
        grid->setColumnWidth(column, widths[column]);
    return grid;
}

// The setting holds the digits without "#": "FFFF00" becomes "#FFFF00". An empty or unreadable
// setting gives the fallback, which must itself be valid.
QColor translationSettingColour(Setting s, const char* fallback)
{
    const QString hex = nrv::settings().text(s);
    const QColor c(QLatin1Char('#') + (hex.isEmpty() ? QString::fromLatin1(fallback) : hex));
    return c.isValid() ? c : QColor(QLatin1Char('#') + QString::fromLatin1(fallback));
}
} // namespace

TranslationWindow::TranslationWindow(QWidget* owner, TranslationTargets& targets) : QWidget(owner, Qt::Window), m_targets(targets)
{
    setObjectName(QStringLiteral("frmtranslate"));
    setWindowTitle(QStringLiteral("Norvane fordítása"));
    // Two grids side by side: the window opens wide enough for their captions.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size().boundedTo(QSize(1280, 800)) * 9 / 10);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusbar"));
    layout->addWidget(m_status);

    // The editing page: the two grids side by side, the memos below.
    auto* editing = new QSplitter(Qt::Vertical, m_pages);
    editing->setObjectName(QStringLiteral("tab"));
    // Two notebooks of the same tabs: the windows' components, then the numbered text tables.
    auto* grids = new QSplitter(Qt::Horizontal, editing);
    auto* sourceTabs = new QTabWidget(grids);
    sourceTabs->setObjectName(QStringLiteral("page"));
    auto* targetTabs = new QTabWidget(grids);
    targetTabs->setObjectName(QStringLiteral("page2"));
    const struct
    {
        const char* caption;
        const char* grid;
        const char* section;
    } tabs[] = {{"Látható összetevők", "sg", ""},
                {"Üzenetek", "sgmes", "Messages"},
                {"Szövegek", "sgegy", "Texts"},
                {"Szavak", "sgwords", "Words"}};
    // The components' pair has to stay first: it has no section name, m_grids.first() is used for
    // it elsewhere, and start() lines up its row sets by this order. The target grid takes the
    // source grid's name with a "2", such as "sgmes2".
    for (const auto& tab : tabs) {
        GridPair pair{QString::fromLatin1(tab.section), makeGrid(sourceTabs, tab.grid),
                      makeGrid(targetTabs, (QByteArray(tab.grid) + '2').constData())};
        sourceTabs->addTab(pair.source, QString::fromUtf8(tab.caption));
        targetTabs->addTab(pair.target, QString::fromUtf8(tab.caption));
        m_grids.append(pair);
    }
    m_source = m_grids.first().source;
    m_target = m_grids.first().target;
    // Connected after the tabs are in place, because adding the first tab already changes the
    // current index and would call showTab() during the build.
    for (QTabWidget* notebook : {sourceTabs, targetTabs})
        connect(notebook, &QTabWidget::currentChanged, this, [this, sourceTabs, targetTabs](int index) {
            // Switching one notebook switches the other.
            sourceTabs->setCurrentIndex(index);
            // The signal comes only on a real change. Choosing tab 2 in one notebook sets the
            // other to 2, whose signal runs this handler once more; both then stand at 2 and the
            // exchange ends.
            targetTabs->setCurrentIndex(index);
            showTab(index);
        });
    auto* memos = new QSplitter(Qt::Horizontal, editing);
    m_memo = new QPlainTextEdit(memos);
    m_memo->setObjectName(QStringLiteral("memo"));
    m_memo->setReadOnly(true);
    m_memo2 = new QPlainTextEdit(memos);
    m_memo2->setObjectName(QStringLiteral("memo2"));
    m_pages->addWidget(editing);

    // The options page.
    auto* options = new QWidget(m_pages);
    options->setObjectName(QStringLiteral("tabopt"));
    auto* form = new QVBoxLayout(options);
    auto* sourceGroup = new QGroupBox(QStringLiteral("Forrás"), options);
    auto* sourceLayout = new QVBoxLayout(sourceGroup);
    m_builtIn = new QRadioButton(QStringLiteral("Beépített magyar szövegek"), sourceGroup);
    m_builtIn->setObjectName(QStringLiteral("chkhun"));
    auto* english = new QRadioButton(QStringLiteral("Beépített angol szövegek"), sourceGroup);
    english->setObjectName(QStringLiteral("chken"));
    english->setEnabled(false);
    m_fromFile = new QRadioButton(QStringLiteral("Nyelvi állomány"), sourceGroup);
    m_fromFile->setObjectName(QStringLiteral("chksource"));
    m_sourceFile = new QLineEdit(sourceGroup);
    m_sourceFile->setObjectName(QStringLiteral("edtsource"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_builtIn, english, m_fromFile, m_sourceFile})
        sourceLayout->addWidget(w);
    auto* destinationGroup = new QGroupBox(QStringLiteral("Célállomány"), options);
    destinationGroup->setObjectName(QStringLiteral("grpdest"));
    auto* destinationLayout = new QVBoxLayout(destinationGroup);
    m_destination = new QLineEdit(destinationGroup);
    m_destination->setObjectName(QStringLiteral("edtdest"));
    destinationLayout->addWidget(m_destination);
    auto* saving = new QHBoxLayout;
    m_autoSave = new QCheckBox(QStringLiteral("Automatikus mentés (mp)"), options);
    m_autoSave->setObjectName(QStringLiteral("chkautosave"));
    m_interval = new QLineEdit(options);
    m_interval->setObjectName(QStringLiteral("edtautosave"));
    saving->addWidget(m_autoSave);
    saving->addWidget(m_interval);
    m_autoCommit = new QCheckBox(QStringLiteral("Érvényesítés továbblépéskor (Ctrl+Enter)"), options);
    m_autoCommit->setObjectName(QStringLiteral("chkautocommit"));
    m_wordWrap = new QCheckBox(QStringLiteral("Hosszú sorok törése"), options);
    m_wordWrap->setObjectName(QStringLiteral("chkwordwrap"));
    m_wordWrap->setChecked(true);
    form->addWidget(sourceGroup);
    form->addWidget(destinationGroup);
    form->addLayout(saving);
    form->addWidget(m_autoCommit);
    form->addWidget(m_wordWrap);
    form->addStretch();
    m_pages->addWidget(options);

    // Adding the action to the window as well makes its shortcut work without a toolbar button,
    // which the moving commands below rely on.
    const auto makeAction = [this](const char* name, const QString& caption, const QKeySequence& key, auto slot) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, slot);
        this->addAction(a);
        return a;
    };
    bar->addAction(makeAction("misave", QStringLiteral("Mentés (Ctrl+S)"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(true); }));
    bar->addAction(makeAction("miopen", QStringLiteral("Betöltés"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { loadSource(); }));
    bar->addAction(makeAction("miopendest", QStringLiteral("Célállomány betöltése"), QKeySequence(), [this] { loadDestination(); }));
    bar->addAction(makeAction("mioptions", QStringLiteral("Beállítások"), QKeySequence(), [this] { m_pages->setCurrentIndex(1); }));
    // On the options page the first Escape only returns to the grids; the next one closes the
    // window.
    bar->addAction(makeAction("miclose", QStringLiteral("Bezárás"), QKeySequence(Qt::Key_Escape), [this] {
        if (m_pages->currentIndex() == 1)
            m_pages->setCurrentIndex(0);
        else
            close();
    }));
    bar->addSeparator();
    makeAction("minext", QStringLiteral("Következő"), QKeySequence(Qt::CTRL | Qt::Key_Return), [this] {
        // The row is committed before the move, since commitCurrentRow() works on the current row
        // and nextUntranslated() changes it.
        if (m_autoCommit->isChecked())
            setStatus(commitCurrentRow() ? QStringLiteral("Érvényesítés sikeres") : QStringLiteral("Érvényesítés sikertelen!"));
        nextUntranslated();
    });
    makeAction("mileft", QString(), QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { moveCell(0, -1); });
    makeAction("miright", QString(), QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { moveCell(0, 1); });
    makeAction("miup", QString(), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { moveCell(-1, 0); });
    makeAction("midown", QString(), QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { moveCell(1, 0); });
    const struct
    {
        const char* name;
        const char* caption;
        const char* text;
    } keys[] = {{"btnkey1", "%s", "%s"}, {"btnkey2", "|", "|"}, {"btnkey3", "&&", "&"}};
    // In a button's caption "&" marks a shortcut letter, so "&&" is needed to show one; the
    // inserted text is a single "&". Inserting sets off the memo's textChanged, which carries the
    // text into the grid.
    for (const auto& key : keys) {
        auto* b = new QPushButton(QString::fromLatin1(key.caption), bar);
        b->setObjectName(QString::fromLatin1(key.name));
        const QString text = QString::fromLatin1(key.text);
        connect(b, &QPushButton::clicked, this, [this, text] { m_memo2->insertPlainText(text); });
        bar->addWidget(b);
    }

    for (const GridPair& pair : m_grids)
        for (QTableWidget* grid : {pair.source, pair.target})
            connect(grid, &QTableWidget::currentCellChanged, this, [this, grid](int row, int column) {
                // selectCell() works on the pair on view, so a change of cell in another pair must
                // not reach it.
                if (grid == m_source || grid == m_target)
                    selectCell(row, column);
            });
    connect(m_memo2, &QPlainTextEdit::textChanged, this, [this] {
        // selectCell() also fills this memo, and m_selecting keeps that from counting as typing.
        // Without a current cell, or on a name column, there is nothing to write to.
        if (m_selecting || m_target->currentRow() < 0 || m_target->currentColumn() < kFirstText)
            return;
        QString text = m_memo2->toPlainText();
        // The memo gives LF between lines, while the grids hold CR LF as the language file's
        // values do.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        setCell(m_target, m_target->currentRow(), m_target->currentColumn(), text);
        // The colour depends on the text just changed: the first letter typed into an empty
        // translation already ends its "missing" state.
        paintRow(m_grids.at(m_tab), m_target->currentRow());
        setStatus(QString());
        m_edited = true;
    });
    // The box was ticked before this connection was made, which agrees with QPlainTextEdit's own
    // default of wrapping at the widget's width, so no first call is needed.
    connect(m_wordWrap, &QCheckBox::toggled, this, [this](bool on) {
        for (QPlainTextEdit* memo : {m_memo, m_memo2})
            memo->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_edited) {
            // Saving without the prompt keeps the timer from switching to the options page or
            // opening a message while the user types.
            save(false);
            m_edited = false;
        }
    });
    // clicked() comes only from the user, not from setChecked(), so restoring the box below shows
    // no warning; it also means the timer has to be started there separately.
    connect(m_autoSave, &QCheckBox::clicked, this, [this](bool on) {
        bool ok = false;
        int seconds = m_interval->text().toInt(&ok);
        // Text that is no number, zero or a negative number brings the warning and is replaced by
        // 60, which gives an interval of 60000 milliseconds.
        if (!ok || seconds <= 0) {
            nrv::messages().showBox(nrv::texts().message(92) + QLatin1Char(' ') + m_autoSave->text(), Notice::Warning);
            seconds = 60;
            m_interval->setText(QString::number(seconds));
        }
        m_timer->setInterval(seconds * 1000);
        if (on)
            m_timer->start();
        else
            m_timer->stop();
    });

    // The stored choices.
    const Settings& s = nrv::settings();
    // Only "0" chooses the file; an empty or other value means the built-in texts. storeSettings()
    // writes "0" or "1" to match.
    const QString type = s.text(Setting::TranslateSourceType);
    (type == QLatin1String("0") ? m_fromFile : m_builtIn)->setChecked(true);
    m_sourceFile->setText(s.text(Setting::TranslateSourceFile));
    m_destination->setText(s.text(Setting::TranslateDestinationFile));
    const QString interval = s.text(Setting::TranslateAutosaveInterval);
    // An empty setting means 60 seconds with autosave on. Zero, which an unreadable number also
    // gives, means off; the field then shows 60 as a proposal.
    const int seconds = interval.isEmpty() ? 60 : interval.toInt();
    m_autoSave->setChecked(seconds > 0);
    m_interval->setText(QString::number(seconds > 0 ? seconds : 60));
    // The lower limit keeps the interval positive when autosave is off. The timer is not started
    // then, and ticking the box sets the interval anew.
    m_timer->setInterval(qMax(1, seconds) * 1000);
    if (seconds > 0)
        m_timer->start();
    // Anything but "0" counts as on, an empty setting included.
    m_autoCommit->setChecked(s.text(Setting::TranslateAutoCommit) != QLatin1String("0"));
    // A stored text that is no number gives the fallback; a negative position is accepted.
    const auto bound = [&s](Setting which, int fallback) {
        bool ok = false;
        const int n = s.text(which).toInt(&ok);
        return ok ? n : fallback;
    };
    // A size never chosen (the table's 500 x 500) is too narrow for the two grids: the window
    // then opens at the size it asks for itself.
    const auto sized = [&s, &bound](Setting which, int own) {
        // With an own width of 1152, a stored 900 gives 900, a stored 120 is raised to 300, and an
        // empty, default or unreadable value gives 1152.
        const QString stored = s.text(which);
        return stored.isEmpty() || stored == s.defaultText(which) ? own : qMax(300, bound(which, own));
    };
    setGeometry(bound(Setting::TranslateLeft, 200), bound(Setting::TranslateTop, 200), sized(Setting::TranslateWidth, width()),
                sized(Setting::TranslateHeight, height()));
}

void TranslationWindow::start()
{
    setStatus(QStringLiteral("Az összetevők adatainak betöltése..."));
    // The windows have to be made before collectedRows() is asked, because their texts are
    // collected as they are made.
    m_targets.createAllWindows();
    setStatus(QString());
    // Entry 0 holds the components' rows; the loop appends one set for each further pair, so that
    // entry t belongs to m_grids[t].
    QVector<QVector<QStringList>> rowsOfTabs{m_targets.collectedRows()};
    // The text tables' rows: their built-in lines by number, as the program was made.
    for (int t = 1; t < m_grids.size(); ++t) {
        const QString section = m_grids.at(t).section;
        const QStringList lines = TextTables::designLines(TextTables::Table(LanguageFile::textTableOf(section)));
        QVector<QStringList> rows;
        // Empty lines get no row, so a row's index is not its text number. The number stands in
        // column 1: message 92 becomes {"Messages", "92", text}.
        for (int n = 0; n < lines.size(); ++n)
            if (!lines.at(n).isEmpty())
                rows.append({section, QString::number(n), lines.at(n)});
        rowsOfTabs.append(rows);
    }
    const bool fileSource = m_fromFile->isChecked();
    for (int t = 0; t < m_grids.size(); ++t) {
        const GridPair& pair = m_grids.at(t);
        const QVector<QStringList>& rows = rowsOfTabs.at(t);
        for (QTableWidget* grid : {pair.source, pair.target})
            grid->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < kColumns; ++c) {
                // value() gives an empty string beyond the end, which the table rows need: they
                // have three entries for five columns.
                const QString text = rows.at(r).value(c);
                // With a file as the source only the names are set here. loadSource() fills in the
                // texts and finds the rows by those names.
                setCell(pair.source, r, c, c >= kFirstText && fileSource ? QString() : text);
                setCell(pair.target, r, c, c >= kFirstText ? QString() : text);
            }
        }
    }
    // The rows must exist by now, because loading a file fills rows but never adds any.
    m_sourceLoaded = loadSource();
    m_destinationLoaded = loadDestination();
    // A cell's colour depends on both the source and the translation, so the rows are painted
    // after both loads.
    for (const GridPair& pair : m_grids)
        for (int r = 0; r < pair.target->rowCount(); ++r)
            paintRow(pair, r);
    if (m_sourceLoaded && m_destinationLoaded) {
        nextUntranslated();
        m_memo2->moveCursor(QTextCursor::Start);
    }
}

void TranslationWindow::showTab(int index)
{
    // A tab widget without a current tab reports -1.
    if (index < 0 || index >= m_grids.size())
        return;
    // The three members are set together before any cell is selected, as selectCell() and
    // commitCurrentRow() take them to mean the same pair.
    m_tab = index;
    m_source = m_grids.at(index).source;
    m_target = m_grids.at(index).target;
    if (auto* notebook = findChild<QTabWidget*>(QStringLiteral("page")); notebook && notebook->currentIndex() != index)
        notebook->setCurrentIndex(index); // the notebooks' signal comes back here
    // Brings the memos to the cell last chosen on this tab. If there is none the row is -1, and
    // selectCell() returns at once.
    selectCell(m_target->currentRow(), m_target->currentColumn());
}

QTableWidget* TranslationWindow::tableSourceGrid(const QString& section) const
{
    // The components' pair has an empty section name; the check keeps an empty argument from
    // finding it.
    for (const GridPair& pair : m_grids)
        if (!section.isEmpty() && pair.section == section)
            return pair.source;
    return nullptr;
}

QTableWidget* TranslationWindow::tableTranslationGrid(const QString& section) const
{
    for (const GridPair& pair : m_grids)
        if (!section.isEmpty() && pair.section == section)
            return pair.target;
    return nullptr;
}

bool TranslationWindow::loadSource()
{
    // Until a destination is loaded the target grids do not hold its texts, so nothing is written
    // at this point.
    if (m_destinationLoaded)
        save(false);
    if (m_builtIn->isChecked()) {
        // The built-in texts are the collected ones.
        m_sourceLoaded = true;
    } else {
        m_sourceLoaded = loadFile(m_sourceFile->text(), false);
    }
    // The options page is left only when both sides are ready; after a failed load the user stays
    // where the path can be corrected.
    if (m_sourceLoaded && m_destinationLoaded)
        m_pages->setCurrentIndex(0);
    return m_sourceLoaded;
}

bool TranslationWindow::loadDestination()
{
    if (m_destinationLoaded)
        save(false);
    m_destinationLoaded = loadFile(m_destination->text(), true);
    if (m_sourceLoaded && m_destinationLoaded)
        m_pages->setCurrentIndex(0);
    return m_destinationLoaded;
}

bool TranslationWindow::loadFile(const QString& path, bool translation)
{
    // No path chosen yet is no error: the load fails without a message.
    if (path.isEmpty())
        return false;
    const QString quoted = QLatin1Char('"') + path + QLatin1Char('"');
    QStringList lines;
    if (!QFileInfo::exists(path) || !LanguageFile::read(path, &lines)) {
        nrv::messages().showBox(QStringLiteral("Az állomány nem található:\r\n") + quoted, Notice::Warning);
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    setStatus(name + QStringLiteral(" betöltése..."));
    if (!LanguageFile::isValid(lines)) {
        nrv::messages().showBox(QStringLiteral("Az állomány nem érvényes:\r\n") + quoted, Notice::Warning);
        return false;
    }
    // Reached only with a readable and valid file, so a failed load leaves the grids untouched.
    // Clearing first keeps texts of an earlier file from staying where this one has none.
    for (const GridPair& pair : m_grids) {
        QTableWidget* target = translation ? pair.target : pair.source;
        for (int r = 0; r < target->rowCount(); ++r)
            for (int c = kFirstText; c < kColumns; ++c)
                setCell(target, r, c, QString());
    }
    for (const LanguageText& t : LanguageFile::parse(lines)) {
        // A text table's section goes to its own tab, every window's to the components.
        const GridPair* pair = &m_grids.first();
        for (const GridPair& p : m_grids)
            if (!p.section.isEmpty() && p.section == t.window)
                pair = &p;
        // The names are the same in both grids, so the row found in the source grid serves the
        // target too. "92.Caption=Text" under "[Messages]" goes to column 2 of the row named
        // "Messages" and "92".
        int row = -1;
        for (int r = 0; r < pair->source->rowCount() && row < 0; ++r)
            if (cellText(pair->source, r, 0) == t.window && cellText(pair->source, r, 1) == t.component)
                row = r;
        // A text whose window and component have no row is passed over; the load goes on and still
        // returns true.
        if (row < 0)
            continue;
        const int column = t.property == QLatin1String("Caption") ? 2 : t.property == QLatin1String("Hint") ? 3 : 4;
        setCell(translation ? pair->target : pair->source, row, column, t.value);
        // Applied after each line with what the row holds so far. A component with a caption and a
        // hint is applied twice, and the second time has both. Source texts are never applied.
        if (translation)
            applyRow(*pair, row);
    }
    setStatus(QString());
    return true;
}

// Puts one row's translation into the running program: a table row replaces its numbered line, a
// component row goes to the targets with all three texts.
bool TranslationWindow::applyRow(const GridPair& pair, int row)
{
    if (!pair.section.isEmpty()) {
        const QString text = cellText(pair.target, row, 2);
        bool ok = false;
        const int n = cellText(pair.target, row, 1).toInt(&ok);
        // An empty translation leaves the program's present line in place instead of blanking it.
        if (!ok || text.isEmpty())
            return false;
        TextTables::instance().setLine(TextTables::Table(LanguageFile::textTableOf(pair.section)), n, text);
        return true;
    }
    return m_targets.apply({cellText(pair.target, row, 0), cellText(pair.target, row, 1), cellText(pair.target, row, 2),
                            cellText(pair.target, row, 3), cellText(pair.target, row, 4)});
}

QVector<LanguageRow> TranslationWindow::translationRows() const
{
    // The pairs follow one another whole, so compose() sees each table's rows together and opens
    // one section for them. Untranslated rows are included; compose() writes no line for an empty
    // text.
    QVector<LanguageRow> rows;
    for (const GridPair& pair : m_grids)
        for (int r = 0; r < pair.target->rowCount(); ++r)
            rows.append({cellText(pair.target, r, 0), cellText(pair.target, r, 1), cellText(pair.target, r, 2), cellText(pair.target, r, 3),
                         cellText(pair.target, r, 4)});
    return rows;
}

// Writes the whole file anew from all pairs, whichever tab is on view. `prompt` tells a save the
// user asked for, which may open the options page to get a path, from one that must not interrupt.
bool TranslationWindow::save(bool prompt)
{
    if (m_destination->text().isEmpty()) {
        if (prompt) {
            m_pages->setCurrentIndex(1);
            nrv::messages().showBox(QStringLiteral("A mentéshez add meg a célállományt."));
        }
        return false;
    }
    // A grid the windows' texts did not fill would lose the translation.
    if (translationGrid()->rowCount() < LanguageFile::kMinimumRows)
        return false;
    QString error;
    const bool written = LanguageFile::write(m_destination->text(), LanguageFile::compose(translationRows()), &error);
    setStatus(written ? QStringLiteral("Állomány elmentve") : error);
    return written;
}

bool TranslationWindow::commitCurrentRow()
{
    const int row = m_target->currentRow();
    // Without a current cell the row is -1 and nothing is applied. The short-circuit keeps
    // applyRow() from seeing that row.
    return row >= 0 && applyRow(m_grids.at(m_tab), row);
}

void TranslationWindow::nextUntranslated()
{
    // The search begins behind the current cell: from column 2 of row 4 it looks at columns 3 and
    // 4, then at column 2 of row 5. With no current cell it begins at row 0, column 2. It does not
    // wrap round, and finding nothing leaves the selection as it was.
    int row = qMax(0, m_target->currentRow());
    int column = qMax(kFirstText - 1, m_target->currentColumn());
    while (row < m_target->rowCount()) {
        ++column;
        if (column >= kColumns) {
            column = kFirstText;
            ++row;
        }
        // The step to the next row may have passed the last one, which the loop's own condition
        // would notice only after the cells were read.
        if (row >= m_target->rowCount())
            break;
        if (!cellText(m_source, row, column).isEmpty() && cellText(m_target, row, column).isEmpty()) {
            // The grid's signal calls selectCell(), which brings the memos along.
            m_target->setCurrentCell(row, column);
            return;
        }
    }
}

void TranslationWindow::moveCell(int dRow, int dColumn)
{
    // The inner qMax() keeps the upper bound from falling below the lower one when the grid is
    // empty.
    const int row = qBound(0, m_target->currentRow() + dRow, qMax(0, m_target->rowCount() - 1));
    // The name columns cannot be reached: moving left from column 2 stays at 2, moving right from
    // column 4 stays at 4.
    const int column = qBound(kFirstText, m_target->currentColumn() + dColumn, kColumns - 1);
    if (m_target->rowCount() > 0)
        m_target->setCurrentCell(row, column);
}

void TranslationWindow::selectCell(int row, int column)
{
    // Setting the current cell of either grid below signals back into this method; the flag drops
    // those calls and makes the memo's handler ignore the texts filled in here.
    if (m_selecting || row < 0 || column < 0)
        return;
    m_selecting = true;
    m_source->setCurrentCell(row, column);
    m_target->setCurrentCell(row, column);
    const QString source = cellText(m_source, row, column);
    m_memo->setPlainText(source);
    m_memo2->setPlainText(cellText(m_target, row, column));
    // The names, and cells whose source is empty, offer nothing to translate, so both memos are
    // disabled for them.
    const bool editable = !source.isEmpty() && column >= kFirstText;
    m_memo->setEnabled(editable);
    m_memo2->setEnabled(editable);
    m_edited = false;
    m_memo2->moveCursor(QTextCursor::End);
    m_selecting = false;
    // start() selects a cell before the window is shown, when there is no focus to move yet.
    if (editable && isVisible())
        m_memo2->setFocus();
}

// Rates one cell: 3 is nothing to translate, 2 a missing translation, 1 a mark of the source
// absent from the translation, and 0 none of these. The empty source comes first, so an unused
// cell is not reported as missing. "Open %s" against "Open" gives 1; a mark found only in the
// translation gives 0.
int TranslationWindow::cellState(const QString& source, const QString& translation)
{
    if (source.isEmpty())
        return 3;
    if (translation.isEmpty())
        return 2;
    for (const char* mark : {"%s", "|", "&"})
        if (source.contains(QLatin1String(mark)) && !translation.contains(QLatin1String(mark)))
            return 1;
    return 0;
}

void TranslationWindow::paintRow(const GridPair& pair, int row)
{
    const QColor warning = translationSettingColour(Setting::ProgramWarningColor, "FFFF00");
    const QColor error = translationSettingColour(Setting::ProgramErrorColor, "FF0000");
    // Cells with nothing to translate take the button colour, which sets them apart in both grids.
    const QColor fixed = palette().color(QPalette::Button);
    for (int c = kFirstText; c < kColumns; ++c) {
        const QString source = cellText(pair.source, row, c);
        const int state = cellState(source, cellText(pair.target, row, c));
        QTableWidgetItem* item = pair.target->item(row, c);
        // State 0 gets an empty brush, which takes away a colour left from an earlier state.
        if (item)
            item->setBackground(state == 1 ? warning : state == 2 ? error : state == 3 ? fixed : QBrush());
        if (QTableWidgetItem* s = pair.source->item(row, c))
            s->setBackground(source.isEmpty() ? QBrush(fixed) : QBrush());
    }
}

void TranslationWindow::setStatus(const QString& text)
{
    m_status->setText(text);
}

QString TranslationWindow::statusText() const
{
    return m_status->text();
}

// Writes back what the constructor reads, in the same forms, so the two have to change together.
void TranslationWindow::storeSettings()
{
    Settings& s = nrv::settings();
    s.setText(Setting::TranslateSourceType, m_builtIn->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    s.setText(Setting::TranslateSourceFile, m_sourceFile->text());
    s.setText(Setting::TranslateDestinationFile, m_destination->text());
    bool ok = false;
    const int seconds = m_interval->text().toInt(&ok);
    // "0" stands for autosave switched off, so the number in the field is kept only while the box
    // is ticked. A ticked box with an unusable number stores 60.
    s.setText(Setting::TranslateAutosaveInterval,
              m_autoSave->isChecked() ? QString::number(ok && seconds > 0 ? seconds : 60) : QStringLiteral("0"));
    s.setFlag(Setting::TranslateAutoCommit, m_autoCommit->isChecked());
    s.setInteger(Setting::TranslateLeft, x());
    s.setInteger(Setting::TranslateTop, y());
    s.setInteger(Setting::TranslateWidth, width());
    s.setInteger(Setting::TranslateHeight, height());
}

void TranslationWindow::closeEvent(QCloseEvent* event)
{
    // Saved without the prompt, and the result is not awaited: closing goes on whether or not a
    // file was written.
    save(false);
    storeSettings();
    QWidget::closeEvent(event);
}
