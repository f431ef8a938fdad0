// The tip bar and the message bars of document tabs.
#include "app/MainWindow.h"
#include "documents/Document.h"
#include "documents/DocumentWorkspace.h"
#include "editor/control/DocEditor.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/frame/PanelStatusBar.h"
#include "app/frame/TipBar.h"
#include "app/frame/TopMessageBar.h"
#include "documents/compare/ComparisonCommands.h"

// A tip passes the closing, delay, full view and disabled-list checks before it is queued. It
// starts at once only when the bar is idle; otherwise it waits until tipHidden moves the queue on.
void MainWindow::showTipNumber(int number, const QString& fileName, bool force, const QString& commandName, const QString& text,
                               const QString& logLabel)
{
    // A delay of 0 switches tips off altogether; a missing setting counts as 7.
    if (nrv::closingFlag || settingInt(Setting::ProgramTipDelay, 7) == 0)
        return;
    if (QAction* full = action(QStringLiteral("mi_fullview")); full && full->isChecked())
        return;
    if (TipQueue::isDisabled(number, nrv::settings().text(Setting::ProgramDisabledTips)))
        return;
    const QString entry = TipQueue::entry(number, fileName, commandName, text);
    if (!m_tips.request(entry, force, logLabel))
        return;
    if (!m_tipBar->busy())
        showFirstQueuedTip();
}

// Shows the head of the queue without removing it. The entry stays current while it is on the bar,
// and tipHidden takes it out afterwards.
void MainWindow::showFirstQueuedTip()
{
    if (!m_tips.hasQueued())
        return;
    const QString entry = m_tips.current();
    statusTipCaptionHint(entry);
    m_tipBar->start(m_statusBar->height(), TipQueue::showMilliseconds(settingInt(Setting::ProgramTipDelay, 7), entry));
}

void MainWindow::statusTipCaptionHint(const QString& entry)
{
    m_tipBar->setEntry(entry);
}

// Only ends the display; the queue is left alone here and moves on in tipHidden.
void MainWindow::finishTip()
{
    if (nrv::closingFlag)
        return;
    m_tipBar->finishNow();
}

void MainWindow::tipHidden()
{
    if (nrv::closingFlag)
        return;
    // Remove first, then show: in the other order the tip that has just ended would start again.
    m_tips.popCurrent();
    showFirstQueuedTip();
}

// A negative tab means the current one. The result is null when the tab does not exist or has had
// no message yet. Only direct children are searched, so a bar nested deeper in the page is not
// mistaken for the tab's own.
TopMessageBar* MainWindow::topMessage(int tab) const
{
    QWidget* sheet = m_tabs->widget(tab < 0 ? m_tabs->currentIndex() : tab);
    return sheet ? sheet->findChild<TopMessageBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Each tab has one bar, made at its first message and reused afterwards; a new message replaces
// the old text, level and kind.
void MainWindow::showTopMessage(int tab, const QString& text, int level, int kind)
{
    if (nrv::closingFlag)
        return;
    const int index = tab < 0 ? m_tabs->currentIndex() : tab;
    DocEditor* editor = editorAt(index);
    if (!editor)
        return;
    const Document* document = m_documents->tabs().documentAt(index);
    if (!document || !document->hasFile()) { // never saved: nothing about its file to tell
        editor->setFocus();
        return;
    }
    QWidget* sheet = m_tabs->widget(index);
    if (QWidget* compare = sheet->property("compareBar").value<QWidget*>())
        compare->hide();
    QString shortcut;
    if (QAction* esc = action(QStringLiteral("miglobal3")))
        shortcut = ActionRegistry::shortcutText(esc).toUpper();
    // With Esc as the shortcut the bar reads "text [ESC]" after five spaces; without the action
    // the brackets stay empty.
    const QString paintText = QStringLiteral("     ") + text + QStringLiteral(" [") + shortcut + QLatin1Char(']');
    TopMessageBar* bar = topMessage(index);
    if (!bar) {
        bar = new TopMessageBar(sheet);
        if (auto* lay = qobject_cast<QVBoxLayout*>(sheet->layout()))
            lay->insertWidget(0, bar);
        // The setting holds the colour without its leading #, so "BF0000" becomes "#BF0000". Text
        // that is no colour falls back to the same red.
        QColor closeColor(QLatin1Char('#') + settingStr(Setting::ProgramFontColorHighlighted, QStringLiteral("BF0000")));
        bar->setCloseColor(closeColor.isValid() ? closeColor : QColor(0xBF, 0, 0));
        // Connected only when the bar is made; doing it on every message would handle one click
        // several times.
        connect(bar, &TopMessageBar::barClicked, this, [this, bar](int k) { topMessageClicked(bar, k); });
        connect(bar, &TopMessageBar::closeClicked, this, [this] {
            if (nrv::closingFlag)
                return;
            if (TopMessageBar* b = topMessage(-1))
                b->hide();
        });
    }
    // Set on every message, so a reused bar also picks up changed level colours.
    bar->setLevelColors(m_levelColors);
    bar->setMessage(paintText, level, kind);
    bar->show();
}

// Kind 4 compares the file with the document, kinds 1 to 3 open a menu, and any other kind is only
// stored.
void MainWindow::topMessageClicked(TopMessageBar* bar, int kind)
{
    if (nrv::closingFlag)
        return;
    auto find = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    // Must be stored before the menu opens, because the menu's commands read the kind from this
    // action.
    if (QAction* last = find("mi_backupdirlast"))
        last->setData(kind);
    if (kind == 4) {
        const QString file = activeFileName();
        if (editorAt(-1) && !file.isEmpty() && QFileInfo::exists(file)) {
            if (m_comparison)
                m_comparison->compareFileWithDocument(file);
            bar->hide();
            if (QWidget* compare = m_tabs->currentWidget()->property("compareBar").value<QWidget*>())
                compare->hide();
        }
        return;
    }
    if (kind < 1 || kind > 3)
        return;
    // The missing-file menu: its commands belong to the documents part and read the kind.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("popFileNotFoundBar"));
    // A null name stands for the separator. Kind 1 offers the delete command, kind 2 the compare
    // command, kind 3 compare and change to backup; the other entries appear for all three.
    // Actions that are not found are left out.
    const struct
    {
        const char* name;
        bool visible;
    } items[] = {
        {"mi_backupdirlast", true},
        {"mi_backupfiledel", kind == 1},
        {"mi_backupcompare", kind == 2 || kind == 3},
        {"mi_backupchangetobackup", kind == 3},
        {"mi_reloadfile", true},
        {nullptr, true},
        {"mi_backupfileinfo", true},
    };
    for (const auto& item : items) {
        if (!item.name) {
            menu.addSeparator();
            continue;
        }
        if (QAction* a = find(item.name); a && item.visible)
            menu.addAction(a);
    }
    // Qt counts a menu holding only a separator as empty, so it is not opened.
    if (!menu.isEmpty())
        menu.exec(QCursor::pos());
}

// Flag 0 does nothing; any other value hides the current tab's bar and ends the status bar
// highlight.
void MainWindow::hideTopMessage(int flag)
{
    if (nrv::closingFlag || flag == 0)
        return;
    if (TopMessageBar* bar = topMessage(-1))
        bar->hide();
    m_blinkTag = 12; // the next tick of the highlight ends it
    m_statusBar->highlightBox()->hide();
}
