#include "search/files/FileSearchFeature.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <QMainWindow>
#include <QUrl>

#include "core/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/windows/WindowTable.h"
#include "editor/control/DocEditor.h"
#include "search/files/FileSearchResults.h"

namespace {
const QString kDialog = QStringLiteral("frmsearchthread");
}

FileSearchFeature::FileSearchFeature(QMainWindow* window, ActionRegistry& actions, WindowTable& windows, ActiveDocument& document,
                                     DocumentOpener& opener, FileSearchDialog::Sources sources)
    : QObject(window), m_actions(actions), m_windows(windows), m_document(document), m_opener(opener)
{
    m_dock = new QDockWidget(QStringLiteral("Keresési eredmények"), window);
    m_dock->setObjectName(QStringLiteral("pnl_search"));
    m_results = new FileSearchResults(m_dock);
    m_dock->setWidget(m_results);
    window->addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    m_dock->hide();

    windows.setFactory(kDialog, [this, window, sources]() -> QWidget* {
        auto* d = new FileSearchDialog(sources, window);
        connect(d, &FileSearchDialog::startRequested, this, &FileSearchFeature::start);
        return d;
    });
    actions.handle(cmd::mi_searchfile1, this, [this] { openDialog(); });
    if (QAction* show = actions.action(cmd::mi_showsearched)) {
        show->setCheckable(true);
        connect(show, &QAction::triggered, this, [this](bool on) { showResults(on); });
        connect(m_dock, &QDockWidget::visibilityChanged, show, [this, show](bool) { show->setChecked(m_dock->isVisible()); });
    }
    connect(m_results, &FileSearchResults::rowChosen, this, &FileSearchFeature::openRow);
}

FileSearchFeature::~FileSearchFeature() = default;

FileSearchDialog* FileSearchFeature::dialog()
{
    if (!m_windows.create(kDialog))
        return nullptr;
    return qobject_cast<FileSearchDialog*>(m_windows.window(kDialog));
}

bool FileSearchFeature::searchRunning() const
{
    return m_results->isRunning(-1);
}

void FileSearchFeature::stopAll()
{
    m_results->closeTab(-2);
}

void FileSearchFeature::searchFor(const QString& text, bool showDialog)
{
    FileSearchDialog* d = dialog();
    if (!d)
        return;
    if (showDialog) {
        d->setSearchText(text);
        openDialog();
        return;
    }
    if (const std::optional<FileSearchRequest> request = d->request(text))
        start(*request);
}

void FileSearchFeature::showResults(bool on)
{
    m_dock->setVisible(on);
    if (QAction* show = m_actions.action(cmd::mi_showsearched))
        show->setChecked(on);
}

void FileSearchFeature::openDialog()
{
    FileSearchDialog* d = dialog();
    if (!d)
        return;
    if (d->searchText().isEmpty())
        d->setSearchText(m_document.selectedText().section(QLatin1Char('\n'), 0, 0));
    if (!d->isVisible()) {
        d->adjustSize();
        // Centred on the mouse, kept on its screen.
        QRect place(QCursor::pos() - QPoint(d->width() / 2, d->height() / 2), d->size());
        if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
            const QRect area = screen->availableGeometry();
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
    showResults(true);
    m_results->start(request);
}

void FileSearchFeature::openRow(const FileSearchRow& row, const QString& searchText)
{
    if (row.kind == FileSearchRow::Kind::MissingFolder) {
        // The nearest folder that exists opens in the desktop's file manager.
        QString folder = row.cells[4];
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
    DocEditor* editor = m_document.editor();
    if (row.kind != FileSearchRow::Kind::Hit || !editor || QFileInfo(m_document.fileName()) != QFileInfo(file)) {
        if (editor)
            editor->setFocus();
        return;
    }
    const int line = row.cells[3].section(QLatin1Char(' '), 0, 0).toInt();
    const int column = row.cells[3].section(QLatin1Char(' '), 1, 1).toInt();
    editor->setBlockBegin({column, line});
    editor->setBlockEnd({column + int(searchText.size()), line});
    // The file changed since the search: the place is kept, the selection dropped.
    if (editor->selectedText().toLower() != searchText.toLower())
        editor->clearSelection();
    editor->setFocus();
}
