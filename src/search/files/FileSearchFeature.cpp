/*
 * Joins the find-in-files dialog, the results panel and the editor. A request comes from the
 * dialog's startRequested signal or, for a repeated text, is built from the settings the dialog
 * holds at that moment; both ways end in start(), which records the text, shows the panel and
 * hands the request to it. A row chosen in the panel comes back through openRow(), which opens the
 * file and selects the hit. The texts in m_history, newest first, feed the dialog and both kinds
 * of repeat box. Dialog and panel contents are made on first need, so searchRunning() and
 * stopAll() ask contentsMade() before touching the results.
 */
#include "search/files/FileSearchFeature.h"

#include <QPointer>
#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTableView>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>
#include <QWidgetAction>

#include "editor/capabilities/ActiveDocument.h"
#include "core/widgets/LazyDockWidget.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/windows/WindowTable.h"
#include "editor/control/EditorView.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/routines/DesktopActions.h"
#include "core/settings/Settings.h"
#include "search/files/FileSearchResultTab.h"
#include "search/files/FileSearchResults.h"

namespace {
// The key of the dialog in the window table; the factory, create() and window() must all use the
// same one.
const QString kDialog = QStringLiteral("frmsearchthread");
} // namespace

FileSearchFeature::FileSearchFeature(QMainWindow* window, ActionRegistry& actions, WindowTable& windows, ActiveDocument& document,
                                     DocumentOpener& opener, DocumentRegistry* documents, FileSearchDialog::Sources sources)
    : QObject(window), m_actions(actions), m_windows(windows), m_document(document), m_opener(opener)
{
    const auto searchCommands = actions.forArea<Area::Search>();
    m_dock = new MadeByOwnerDockWidget(QStringLiteral("Keresési eredmények"), window, [this] { return makeResults(); });
    // QMainWindow::saveState() identifies a dock by its object name.
    m_dock->setObjectName(QStringLiteral("pnl_search"));
    window->addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    m_dock->hide();

    // The signal is connected inside the factory, so a dialog made at any later time is already
    // joined to start().
    windows.setFactory(kDialog, [this, window, documents, sources]() -> QWidget* {
        auto* d = new FileSearchDialog(m_document, documents, sources, window);
        connect(d, &FileSearchDialog::startRequested, this, &FileSearchFeature::start);
        return d;
    });
    searchCommands.handle(cmd::mi_searchfile1, this, [this] { openDialog(); });
    searchCommands.handle(cmd::mi_showsearched, this, [this](bool on) { showResults(on); });
    // The tick follows the panel from when the command is a QAction; until then nothing shows it.
    actions.whenMade(cmd::mi_showsearched, this, [this](QAction* show) {
        show->setChecked(m_dock->isVisible());
        // The signal also fires when the dock's tab is selected or unselected, so its argument is
        // ignored and isVisible() decides. The connection lives as long as this object, hence the
        // QPointer for an action that may go first.
        connect(m_dock, &QDockWidget::visibilityChanged, this, [this, show = QPointer<QAction>(show)](bool) {
            if (show)
                show->setChecked(m_dock->isVisible());
        });
    });
}

// Run by the dock when its contents are first wanted. m_toolbarBox is set here, so other methods
// test it before use.
FileSearchResults* FileSearchFeature::makeResults()
{
    auto* results = new FileSearchResults(m_dock);
    m_dock->setWidget(results);
    m_toolbarBox = repeatBox("misearchfiletoolbar", results);
    results->pages()->setCornerWidget(m_toolbarBox, Qt::TopRightCorner);
    connect(results, &FileSearchResults::rowChosen, this, &FileSearchFeature::openRow);
    // The results panel's own menu: close or stop the active search, move between files, open
    // the report as a document.
    results->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew each time, so the enabled states and the captured tab and file are
    // those of the moment it opens.
    connect(results, &QWidget::customContextMenuRequested, this, [this, results](const QPoint& at) {
        QMenu menu;
        FileSearchResultTab* tab = results->activeTab();
        const bool running = tab && results->isRunning(tab->slot());
        menu.addAction(QStringLiteral("Keresés állományban..."), this, [this] { openDialog(); });
        if (!m_history.isEmpty()) {
            auto* repeat = new QWidgetAction(&menu);
            // This second box belongs to the menu and goes with it; m_toolbarBox stays the one
            // that remember() updates.
            QComboBox* box = repeatBox("mi_searchfile", &menu);
            if (tab)
                box->setEditText(tab->searchText());
            // A widget inside a menu does not close it when used, so choosing an item and pressing
            // Enter both do so explicitly.
            connect(box, &QComboBox::activated, &menu, &QMenu::close);
            connect(box->lineEdit(), &QLineEdit::returnPressed, &menu, &QMenu::close);
            repeat->setDefaultWidget(box);
            menu.addAction(repeat);
        }
        // Stopping and closing both end in closeTab(-1); only closeActiveTab() goes on to hide a
        // panel left empty.
        QAction* stop = menu.addAction(QStringLiteral("Megszakítás"), this, [results] { results->closeTab(-1); });
        stop->setEnabled(running);
        QAction* close = menu.addAction(QStringLiteral("Keresőlap bezárása"), this, [this] { closeActiveTab(); });
        menu.addSeparator();
        QAction* next = menu.addAction(QStringLiteral("Következő fájl"), this, [results] { results->moveToFile(true); });
        QAction* previous = menu.addAction(QStringLiteral("Előző fájl"), this, [results] { results->moveToFile(false); });
        QAction* log = menu.addAction(QStringLiteral("Napló megnyitása"), this, [this, tab] {
            if (tab && !tab->report().isEmpty())
                m_opener.openText(tab->report());
        });
        // The file of the current row in the desktop's file manager.
        const int current = tab ? tab->grid()->currentIndex().row() : -1;
        // With no current row the index is -1 and the file stays empty, which disables the two
        // file entries below.
        const QString file = current >= 0 && current < tab->model()->rowCount() ? tab->model()->row(current).cells[2] : QString();
        QAction* reveal = menu.addAction(QStringLiteral("Megjelenítés fájlkezelőben"), this, [file] { revealInFileManager(file); });
        reveal->setEnabled(!file.isEmpty());
        QAction* properties = menu.addAction(QStringLiteral("Tulajdonságok"), this, [this, file] {
            // The message appears in three cases: the file is gone, no properties function is set,
            // or that function returns false.
            if (!QFileInfo::exists(file) || !m_fileProperties || !m_fileProperties(file))
                nrv::messages().showInfo(nrv::texts().message(26) + QStringLiteral("\r\n") + file, MessageLevel::Information);
        });
        properties->setObjectName(QStringLiteral("misearchfile4"));
        properties->setEnabled(!file.isEmpty());
        for (QAction* a : {close, next, previous, log})
            a->setEnabled(tab != nullptr);
        // Overrides the loop above for this one entry: the report opens only once the search has
        // ended.
        log->setEnabled(tab && !running);
        menu.exec(results->mapToGlobal(at));
    });
    return results;
}

void FileSearchFeature::closeActiveTab()
{
    if (results()->count() == 0) {
        showResults(false);
        return;
    }
    results()->closeTab(-1);
    // Looked up without create(), so closing a tab does not build the dialog; without one the
    // stored setting decides, and any value but "0" hides the panel.
    FileSearchDialog* d = qobject_cast<FileSearchDialog*>(m_windows.window(kDialog));
    const bool hide = d ? d->hidesEmptyPanel() : nrv::settings().text(Setting::FindFilesAutoHidePanel) != QLatin1String("0");
    if (results()->count() == 0 && hide)
        showResults(false);
}

FileSearchFeature::~FileSearchFeature() = default;

FileSearchResults* FileSearchFeature::results() const
{
    // The unchecked cast relies on makeResults() being the maker given to the dock.
    return static_cast<FileSearchResults*>(m_dock->contents());
}

QComboBox* FileSearchFeature::repeatBox(const char* objectName, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumContentsLength(20);
    box->setToolTip(QStringLiteral("Újra(keresés)"));
    box->lineEdit()->setPlaceholderText(QStringLiteral("Újra(keresés)"));
    box->addItems(m_history);
    // Filling an empty box selects its first item and copies it into the edit; clearing it lets
    // the placeholder show.
    box->setEditText(QString());
    // The text is taken now and searched once the menu that may hold the box has closed.
    const auto repeatLater = [this](const QString& text) { QTimer::singleShot(0, this, [this, text] { repeatSearch(text); }); };
    connect(box, &QComboBox::textActivated, this, repeatLater);
    connect(box->lineEdit(), &QLineEdit::returnPressed, this, [box, repeatLater] { repeatLater(box->currentText()); });
    return box;
}

void FileSearchFeature::remember(const QString& text)
{
    // A repeated text moves to the front instead of appearing twice: with a, b, c stored,
    // remembering b gives b, a, c.
    m_history.removeAll(text);
    m_history.prepend(text);
    if (!m_toolbarBox)
        return;
    const QSignalBlocker quiet(m_toolbarBox);
    m_toolbarBox->clear();
    m_toolbarBox->addItems(m_history);
    m_toolbarBox->setEditText(text);
}

void FileSearchFeature::repeatSearch(const QString& text)
{
    // Trimming serves only this test; the text is searched with its spaces kept.
    if (text.trimmed().isEmpty())
        return;
    if (FileSearchDialog* d = dialog())
        if (const std::optional<FileSearchRequest> request = d->request(text))
            start(*request);
}

FileSearchDialog* FileSearchFeature::dialog()
{
    if (!m_windows.create(kDialog))
        return nullptr;
    return qobject_cast<FileSearchDialog*>(m_windows.window(kDialog));
}

bool FileSearchFeature::searchRunning() const
{
    return m_dock->contentsMade() && results()->isRunning(-1);
}

void FileSearchFeature::stopAll()
{
    if (m_dock->contentsMade())
        results()->closeTab(-2);
}

void FileSearchFeature::searchFor(const QString& text, bool showDialog, bool regularExpression)
{
    FileSearchDialog* d = dialog();
    if (!d)
        return;
    // Set on every call, so a plain search does not inherit the pattern mode of an earlier one.
    d->setRegularExpression(regularExpression);
    if (showDialog) {
        d->setSearchText(text);
        openDialog();
        return;
    }
    repeatSearch(text);
}

void FileSearchFeature::showResults(bool on)
{
    m_dock->setVisible(on);
    m_actions.setChecked(cmd::mi_showsearched, on);
}

void FileSearchFeature::openDialog()
{
    FileSearchDialog* d = dialog();
    if (!d)
        return;
    if (!m_history.isEmpty())
        d->setSearchHistory(m_history);
    // The text is filled in only while empty: first from the toolbar box, then from the first line
    // of the selection. A text set by searchFor() therefore survives.
    if (d->searchText().isEmpty() && m_toolbarBox)
        d->setSearchText(m_toolbarBox->currentText());
    if (d->searchText().isEmpty())
        d->setSearchText(m_document.selectedText().section(QLatin1Char('\n'), 0, 0));
    // A dialog already open keeps the place the user gave it.
    if (!d->isVisible()) {
        d->adjustSize();
        // Centred on the mouse, kept on its screen.
        QRect place(QCursor::pos() - QPoint(d->width() / 2, d->height() / 2), d->size());
        if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
            const QRect area = screen->availableGeometry();
            // On a screen spanning 0 to 1919, a dialog 400 wide with the mouse at 1900 would start
            // at 1700 and is pulled back to 1519. The max() keeps the upper bound from falling
            // below the lower one, which std::clamp requires, when the dialog is larger than the
            // screen.
            place.moveLeft(std::clamp(place.left(), area.left(), std::max(area.left(), area.right() - place.width())));
            place.moveTop(std::clamp(place.top(), area.top(), std::max(area.top(), area.bottom() - place.height())));
        }
        d->move(place.topLeft());
    }
    d->show();
    d->raise();
    d->activateWindow();
}

void FileSearchFeature::start(const FileSearchRequest& request)
{
    // Made after remember(), the box would list the text but leave its edit blank.
    results(); // its box takes the text
    if (!request.text.isEmpty())
        remember(request.text);
    showResults(true);
    results()->start(request);
}

void FileSearchFeature::openRow(const FileSearchRow& row, const QString& searchText)
{
    if (row.kind == FileSearchRow::Kind::MissingFolder) {
        // The nearest folder that exists opens in the desktop's file manager.
        QString folder = row.cells[4];
        // With only /a present, /a/b/c goes to /a/b and then /a. A root is its own parent, so
        // there the folder is emptied and the loop ends.
        while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
            const QString up = QFileInfo(folder).path();
            folder = up == folder ? QString() : up;
        }
        if (!folder.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        return;
    }
    const QString file = row.cells[2];
    if (file.isEmpty())
        return;
    m_opener.openFile(file);
    EditorView* editor = m_document.view();
    // If the active document is not the wanted file after opening, the hit's position must not be
    // applied to it.
    if (row.kind != FileSearchRow::Kind::Hit || !editor || QFileInfo(m_document.fileName()) != QFileInfo(file)) {
        if (editor)
            editor->takeFocus();
        return;
    }
    const int line = row.cells[3].section(QLatin1Char(' '), 0, 0).toInt();
    const int column = row.cells[3].section(QLatin1Char(' '), 1, 1).toInt();
    editor->setBlockBegin({column, line});
    const int length = row.hitLength > 0 ? row.hitLength : int(searchText.size());
    editor->setBlockEnd({column + length, line});
    // The file changed since the search: the place is kept, the selection dropped. The hit is
    // compared as found, not with the search text, which a pattern's hit never equals.
    if (!row.stillHolds(editor->selectedText()))
        editor->clearSelection();
    editor->takeFocus();
}
