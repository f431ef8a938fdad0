/*
 * Runs a modal search over the history names and opens the chosen ones. Edits start a timer, the
 * searcher counts its ticks, and when the pause is over rebuild refills the list. Two control tags
 * carry the state: the list's is 1 only while it holds real hits, the OK button's only after an
 * accepted choice. accept sets the latter and closes the dialog, and run then reads the result.
 */
#include "documents/reopen/ReopenPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelForm.h"

ReopenPanel::ReopenPanel(InputPanelHost& host, DocumentOpener& opener, HistoryNames historyNames, ReopenSearch::ExistsCheck exists)
    : InputPanel(host), m_opener(opener), m_historyNames(std::move(historyNames)), m_searcher(std::move(exists))
{
    using R = FormRow;
    // The form has to be built first: the lookups below find the controls by the names given in
    // these rows.
    buildForm(this,
              {
                  {R::EditCombo, "lstreopensearch", "Keresés:"},
                  {R::List, "lstreopenlist", nullptr},
                  {R::Check, "chk_reopen1", "Csak a jelenleg is elérhetők"},
                  {R::Buttons, "btn_reopen1=Előzmények állománya,btnok13,btncancel53"},
              });
    m_search = controls::control<QComboBox>(this, "lstreopensearch");
    m_search->setInsertPolicy(QComboBox::NoInsert); // Enter accepts; the opener keeps the texts
    m_list = controls::control<QListWidget>(this, "lstreopenlist");
    m_onlyExisting = controls::control<QCheckBox>(this, "chk_reopen1");
    m_ok = controls::control<QAbstractButton>(this, "btnok13");
    m_onlyExisting->setChecked(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("TimerHistory"));
    m_timer->setInterval(ReopenSearch::TickMs);

    // Ctrl+1 .. Ctrl+9 take a hit at once.
    for (int n = 1; n <= 9; ++n) {
        auto* action = new QAction(QString::number(n), this);
        action->setObjectName(QStringLiteral("mireopen%1").arg(n));
        action->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(n)));
        // The shortcuts work only while the focus is in this page or one of its child widgets, so
        // they do not take Ctrl+digit from the rest of the window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, [this, n] { chooseLine(n); });
        addAction(action);
    }
}

void ReopenPanel::prepareAtCreation()
{
    // Tag 0 makes accept and chosenFiles ignore the list until the first search has filled it.
    controls::setTag(m_list, 0);
    connect(m_search, &QComboBox::editTextChanged, this, [this] { restartPause(); });
    connect(m_onlyExisting, &QCheckBox::toggled, this, [this] { restartPause(); });
    connect(m_timer, &QTimer::timeout, this, &ReopenPanel::tick);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item && controls::tagOf(m_list) == 1)
            nrv::messages().showInfo(item->text(), MessageLevel::Plain);
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(m_ok, &QAbstractButton::clicked, this, [this] { accept(); });
    connect(controls::control<QAbstractButton>(this, "btn_reopen1"), &QAbstractButton::clicked, this,
            [this] { m_opener.openFile(ProgramFolders::dataPath(QStringLiteral("Data/history.lst"))); });
}

PanelCommand ReopenPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnok13Click"), QStringLiteral("btnok13")};
}

void ReopenPanel::restartPause()
{
    // Starting a running QTimer begins its interval anew, and textChanged resets the tick count,
    // so the list is rebuilt 3 ticks of 500 ms, about 1.5 seconds, after the last change.
    if (m_searcher.textChanged(m_search->currentText()))
        m_timer->start();
}

void ReopenPanel::tick()
{
    if (m_searcher.tick())
        rebuild();
}

void ReopenPanel::rebuild()
{
    // The timer repeats by itself; it rests from here until the next edit starts it.
    m_timer->stop();
    controls::setTag(m_list, 0);
    m_list->clear();
    // With no history callback the history counts as empty, which leads to the "no hits" line.
    const QStringList hits =
        m_searcher.hits(m_historyNames ? m_historyNames() : QStringList(), m_search->currentText(), m_onlyExisting->isChecked());
    if (hits.isEmpty()) {
        // This line is only a message. The tag stays 0, so double-clicking it or pressing Enter
        // neither closes the page nor opens it as a file.
        m_list->addItem(nrv::texts().general(23));
        return;
    }
    m_list->addItems(hits);
    controls::setTag(m_list, 1);
}

void ReopenPanel::accept()
{
    if (controls::tagOf(m_list) != 1 || m_list->selectedItems().isEmpty())
        return;
    controls::setTag(m_ok, 1);
    host().dialog()->close();
}

void ReopenPanel::chooseLine(int number)
{
    // The earlier selection is dropped so that only the numbered line opens. Number 1 is row 0; a
    // number past the end selects nothing, and accept then leaves the page open.
    m_list->clearSelection();
    if (QListWidgetItem* item = m_list->item(number - 1)) {
        item->setSelected(true);
        m_list->setCurrentItem(item);
    }
    accept();
}

bool ReopenPanel::accepted() const
{
    return controls::tagOf(m_ok) == 1;
}

QStringList ReopenPanel::chosenFiles() const
{
    QStringList files;
    if (controls::tagOf(m_list) != 1)
        return files;
    // Going through the rows returns the files in the order shown, whatever order they were
    // selected in.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            files << ReopenSearch::fileOfLine(m_list->item(i)->text());
    return files;
}

bool ReopenPanel::run()
{
    // The page can be run again, so an OK left from the previous run must be cleared, or a later
    // cancel would count as accepted.
    controls::setTag(m_ok, 0);
    QString caption = nrv::texts().general(54);
    caption.remove(QStringLiteral("..."));
    runOnDialog(caption, QStringLiteral("reopen"), true);
    if (!accepted())
        return false;
    // The earlier texts are collected from the box itself, so a repeated search text is not
    // inserted twice. The match is exact, including letter case.
    QStringList earlier;
    for (int i = 0; i < m_search->count(); ++i)
        earlier << m_search->itemText(i);
    const QString text = m_search->currentText();
    if (!text.isEmpty() && !earlier.contains(text))
        m_search->insertItem(0, text);
    m_search->setEditText(text);
    // The files open after the dialog has closed; the list still holds its rows and selection at
    // this point.
    for (const QString& file : chosenFiles())
        m_opener.openFile(file);
    return true;
}
