// The program options' behaviour: opening at a category, the category switch, saving and
// closing, and the small commands of the pages.
#include "app/options/OptionsPanel.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "app/options/FileAssocPage.h"
#include "app/options/OptionsStorage.h"
#include "app/options/InputDialog.h"
#include "app/options/SettingsTransfer.h"
#include "app/options/SkinsList.h"
#include "app/skins/ToolBarThemes.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/OptionsPage.h"
#include "core/panels/OptionsUi.h"
#include "core/settings/SettingsGrid.h"
#include "core/windows/WindowTable.h"
#include "core/routines/FailureMessages.h"
#include "utils/FileRoutines.h"
#include "core/ProgramFolders.h"
#include "utils/TextPlaces.h"

using controls::findNamed;
using controls::findNamedAs;

namespace {
// The settings transfer of the dialog this panel lies on.
bool transfer(QWidget* dialog, int mode)
{
    auto* inputDialog = qobject_cast<InputDialog*>(dialog);
    return inputDialog && inputDialog->transferSettings(mode);
}
} // namespace

// ---- creation ----

void OptionsPanel::prepareAtCreation()
{
    const QString first = m_categoryList->count() > 0 ? m_categoryList->item(0)->text() : QString();
    m_pageFrame->setTitle(QLatin1Char(' ') + first + QLatin1Char(' '));
    m_defaults->setToolTip(fillPlaces(nrv::texts().general(200), first));
    controls::setTag(m_defaults, m_defaults->x());
    m_apply->setText(nrv::texts().word(122));
    for (OptionsPage* p : std::as_const(m_pages))
        p->prepareAtCreation();
    connectHandlers();
}

// ---- category switch ----

void OptionsPanel::showCategory()
{
    int row = m_categoryList->currentRow();
    if (row < 0 || row >= m_notebook->count())
        row = 0;
    const QString line = m_categoryList->item(row) ? m_categoryList->item(row)->text() : QString();
    QString title = line;
    QString caption = line;
    if (line.startsWith(QLatin1Char(' '))) {
        title = line.trimmed();
        for (int i = row - 1; i >= 0; --i) {
            if (!m_categoryList->item(i)->text().startsWith(QLatin1Char(' '))) {
                caption = m_categoryList->item(i)->text() + QStringLiteral(" > ") + title;
                break;
            }
        }
    }
    int word = -1;
    for (int i = 0; i < 400; ++i) {
        if (nrv::texts().word(i) == title) {
            word = i;
            break;
        }
    }
    m_pageFrame->setTitle(QLatin1Char(' ') + caption + QLatin1Char(' '));
    m_defaults->setToolTip(fillPlaces(nrv::texts().general(200), caption));
    int page = 0;
    for (int i = 0; i < m_notebook->count(); ++i)
        if (controls::tagOf(m_notebook->widget(i)) == word)
            page = i;
    m_notebook->setCurrentIndex(page);
    if (auto* declared = qobject_cast<OptionsPage*>(m_notebook->currentWidget()))
        declared->shown();
}

// ---- opening ----

bool OptionsPanel::open(int word, bool singlePage, const QString& commandCaption)
{
    if (word != 0) {
        const QString w = nrv::texts().word(word);
        QSignalBlocker block(m_categoryList);
        int row = -1;
        for (int i = 0; i < m_categoryList->count() && row < 0; ++i)
            if (m_categoryList->item(i)->text() == w)
                row = i;
        for (int i = 0; i < m_categoryList->count() && row < 0; ++i)
            if (m_categoryList->item(i)->text() == QStringLiteral("   ") + w)
                row = i;
        m_categoryList->setCurrentRow(qMax(0, row));
        showCategory();
    }
    QDialog* d = host().dialog();
    if (d->isVisible())
        d->close();
    const QString caption = controls::cleanCaption(commandCaption) + QStringLiteral(" (*= ") + nrv::texts().message(180) + QLatin1Char(')');
    if (!host().showPanel(caption, objectName(), QStringLiteral("options")))
        return false;
    for (OptionsPage* p : std::as_const(m_pages))
        p->load();
    // Single-page mode: the layout gives the category list's room to the page.
    m_categories->setVisible(!singlePage);
    return true;
}

void OptionsPanel::afterClosed(bool singlePage)
{
    if (singlePage)
        m_categories->show();
    QApplication::processEvents();
    for (OptionsPage* p : std::as_const(m_pages))
        p->closed();
}

void OptionsPanel::prepareToShow()
{
    transfer(host().dialog(), 0);
    for (OptionsPage* p : std::as_const(m_pages))
        p->prepareToShow();
}

PanelCommand OptionsPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnsave01Click"), QStringLiteral("btnsave01")};
}

// ---- saving ----

bool OptionsPanel::save(QObject* sender)
{
    Settings& s = nrv::settings();
    Messages& msg = nrv::messages();

    // 1 to 3. The pages check their own fields (a running search, a file name, the numbers ...).
    for (OptionsPage* p : std::as_const(m_pages))
        if (!p->validate())
            return false;
    // 4. Restart notice.
    if (std::any_of(m_pages.cbegin(), m_pages.cend(), [](const OptionsPage* p) { return p->needsRestart(); }))
        msg.showInfo(nrv::texts().message(180), MessageLevel::Information);
    // 5. The pages store what the settings table does not (the reopen list, the notes and
    // used-actions files move, the display mode of web pages) and note what they compare later
    // (the program colours).
    bool writeFailed = false;
    for (OptionsPage* p : std::as_const(m_pages))
        p->save();
    // 10.
    const QString oldRefs = s.text(Setting::ReferencesReferenceListDir);
    const QString oldTestView = s.text(Setting::StyleTestView);
    // 11. Every control into the grid.
    if (!transfer(host().dialog(), 2))
        writeFailed = true;
    // 14 to 19. The pages apply what follows from the stored values: the help folder, the skin
    // and the tool-bar theme, the help page's place.
    for (OptionsPage* p : std::as_const(m_pages))
        p->afterStored();
    // 12 and the rest that concern the main window, with every setting in place.
    emit applied(s.text(Setting::ReferencesReferenceListDir) != oldRefs || s.text(Setting::StyleTestView) != oldTestView);
    // 20. The settings file.
    const QStringList failed = m_storage.saveSettingsFile(1);
    writeFailed = writeFailed || !failed.isEmpty();
    // 21.
    if (sender && sender->objectName() == QLatin1String("btnsave01"))
        host().dialog()->close();
    if (writeFailed)
        msg.showInfo(nrv::texts().message(96) + QLatin1Char('\n') + nrv::texts().message(89), MessageLevel::Warning);
    // 22.
    m_storage.startFullSettingsWrite();
    return true;
}

void OptionsPanel::closeOptions()
{
    for (OptionsPage* p : std::as_const(m_pages))
        if (!p->mayClose())
            return;
    host().dialog()->close();
}

void OptionsPanel::resetPage()
{
    auto* page = qobject_cast<OptionsPage*>(m_notebook->currentWidget());
    if (page && page->restoreOwnDefaults())
        return;
    transfer(host().dialog(), 1);
    if (page)
        page->defaultsRestored();
}

// ---- handlers ----

void OptionsPanel::connectHandlers()
{
    connect(m_categoryList, &QListWidget::currentRowChanged, this, &OptionsPanel::showCategory);
    host().registerCommand(QStringLiteral("btnsave01Click"), [this](QObject* sender) { save(sender); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(m_save); });
    connect(m_apply, &QPushButton::clicked, this, [this] { save(m_apply); });
    connect(m_close, &QPushButton::clicked, this, &OptionsPanel::closeOptions);
    connect(m_defaults, &QPushButton::clicked, this, &OptionsPanel::resetPage);
}
