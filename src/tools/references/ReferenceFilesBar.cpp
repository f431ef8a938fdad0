/*
 * Fills a tool bar with one quick help file and a drop-down button for each help group. The
 * constructor restores the quick item from the settings and rebuild() replaces the group buttons.
 * A choice in a group menu goes through chooseFile(), which updates the quick item, stores the
 * path and opens the file.
 */
#include "tools/references/ReferenceFilesBar.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/settings/Settings.h"
#include "tools/references/ReferenceMenu.h"
#include "utils/TextPlaces.h"

namespace {
constexpr int kQuickCaptionLength = 15;
}

ReferenceFilesBar::ReferenceFilesBar(QToolBar* bar) : QObject(bar), m_bar(bar)
{
    m_quick = new QAction(QIcon::fromTheme(QStringLiteral("help-contents")), QString(), bar);
    m_quick->setObjectName(QStringLiteral("tbchmref1"));
    connect(m_quick, &QAction::triggered, this, [this] { openQuickFile(); });
    bar->addAction(m_quick);
    bar->addSeparator();
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QString stored = nrv::settings().text(Setting::EditorActualCHMFile);
    setQuickFile(stored, quickCaption(stored));
}

void ReferenceFilesBar::rebuild(const QList<ReferenceMenu::Group>& groups)
{
    for (QAction* a : std::as_const(m_groups)) {
        m_bar->removeAction(a);
        // The action owns the button that addWidget() wrapped, so button and menu go with it;
        // deferring this spares a menu that is still handling a click.
        a->deleteLater();
    }
    m_groups.clear();
    for (const ReferenceMenu::Group& group : groups) {
        auto* button = new QToolButton(m_bar);
        button->setText(group.name);
        button->setToolTip(group.name);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        auto* menu = new QMenu(button);
        // The group's files as they are when the menu opens.
        const QString name = group.name;
        // The name is captured by value because the loop's group is gone when the menu opens.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, name] {
            menu->clear();
            for (const QString& path : ReferenceMenu::helpFiles(QDir(ReferenceMenu::folder()).filePath(name)))
                connect(ReferenceMenu::addFileItem(menu, path), &QAction::triggered, this, [this, path] { chooseFile(path); });
        });
        button->setMenu(menu);
        m_groups << m_bar->addWidget(button);
    }
}

QString ReferenceFilesBar::quickFile() const
{
    // The status tip holds the bare path; the tool tip may hold a hint instead.
    return m_quick->statusTip();
}

QString ReferenceFilesBar::quickCaption(const QString& path)
{
    // Only the last suffix is dropped before the cut: "Script.Reference.Guide.chm" gives
    // "Script.Referenc".
    return path.isEmpty() ? QString() : QFileInfo(path).completeBaseName().left(kQuickCaptionLength);
}

void ReferenceFilesBar::setQuickFile(const QString& path, const QString& caption)
{
    // A single "&" would be taken as a shortcut mark, so "C & D" is set as "C && D".
    m_quick->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // Without a file the item stays, disabled, so the bar never shows as an empty grip.
    if (caption.isEmpty())
        m_quick->setToolTip(QStringLiteral("Még nincs kiválasztott súgóállomány; a súgóállományok (.chm, .hlp) mappája:\n")
                            + ReferenceMenu::folder());
    else
        m_quick->setToolTip(path);
    m_quick->setStatusTip(path);
    m_quick->setEnabled(!caption.isEmpty());
    m_bar->setToolTip(path.isEmpty() ? m_bar->windowTitle() : fillPlaces(nrv::texts().general(279), QFileInfo(path).fileName()));
}

bool ReferenceFilesBar::openQuickFile()
{
    // An empty caption means that there is no quick file, the same test that disables the item.
    if (m_quick->text().isEmpty())
        return false;
    ReferenceMenu::open(quickFile());
    return true;
}

void ReferenceFilesBar::chooseFile(const QString& path)
{
    // A path that no longer exists is neither shown nor stored, so the previous quick file stays;
    // the path still goes to ReferenceMenu::open().
    if (QFileInfo::exists(path)) {
        setQuickFile(path, quickCaption(path));
        // setQuickFile() stores nothing, so the choice is saved here for the constructor to read
        // at the next start.
        nrv::settings().setText(Setting::EditorActualCHMFile, path);
    }
    ReferenceMenu::open(path);
}
