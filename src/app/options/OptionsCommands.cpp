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
#include "editor/control/DocEditor.h"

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
QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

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
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m_skinnedFrame), static_cast<QAbstractButton*>(m_darkMode)})
        if (!b->text().endsWith(QLatin1String(" *")))
            b->setText(b->text() + QStringLiteral(" *"));
    if (m_helpPlace->count() == 0)
        m_helpPlace->addItems(nrv::texts().general(317).split(QStringLiteral("%s")));
    // The reference refresh and the downloads of help, references and skins belong to the
    // download centre, which is not built yet.
    for (const char* n : {"btnopt24", "btn_opt26", "btnopt26"})
        controls::markComingLater(controls::control<QWidget>(this, n));
    m_fileAssoc->prepare();
    for (OptionsPage* p : std::as_const(m_pages))
        p->prepareAtCreation();
    connectHandlers();
    refillSkins();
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
    if (word == 133)
        m_fileAssoc->refillWhenEmpty();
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
    Settings& s = nrv::settings();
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
    controls::setTag(m_trySkin, 0);
    controls::setTag(m_darkMode, 0);

    m_helpFolderAtOpen = m_helpFolder->text();
    if (m_toolBarThemes->count() == 0)
        m_toolBarThemes->addItems(toolBarThemeNames());
    // Unknown names and "0" mean the first theme ("Default").
    m_toolBarThemes->setCurrentIndex(qMax(0, m_toolBarThemes->findText(s.text(Setting::ProgramToolBarSkin).trimmed())));
    if (m_skins->count() == 0)
        refillSkins();
    if (s.text(Setting::ProgramSkinFile).isEmpty())
        m_skins->setCurrentIndex(0);
    else if (m_skins->findText(s.text(Setting::ProgramSkinFile)) >= 0)
        m_skins->setCurrentIndex(m_skins->findText(s.text(Setting::ProgramSkinFile)));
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
    if (m_helpFolder->text() != m_helpFolderAtOpen)
        emit referenceFolderChanged();
    if (controls::tagOf(m_trySkin) == 1) {
        // The skin tried last goes back to the saved one.
        QApplication::processEvents();
        emit skinRepaintRequested(true);
    }
}

void OptionsPanel::prepareToShow()
{
    m_helpFolder->setToolTip(m_helpFolder->text());
    m_skins->setCurrentIndex(qMax(0, m_skins->findText(nrv::settings().text(Setting::ProgramSkinFile))));
    transfer(host().dialog(), 0);
    if (auto g = findNamedAs<QTableWidget>(this, QStringLiteral("sgopt1"))) {
        g->setColumnWidth(0, 18);
        g->setColumnWidth(1, 40);
        g->setColumnWidth(2, qMax(0, g->width() - 60));
    }
    int v = nrv::settings().integer(Setting::EdithelpOnlineHelpPagePlace);
    if (v < 0 || v >= m_helpPlace->count())
        v = nrv::settings().defaultInteger(Setting::EdithelpOnlineHelpPagePlace);
    m_helpPlace->setCurrentIndex(v);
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
    const bool pageNeedsRestart = std::any_of(m_pages.cbegin(), m_pages.cend(), [](const OptionsPage* p) { return p->needsRestart(); });
    if (pageNeedsRestart || m_skinnedFrame->isChecked() != s.flag(Setting::ProgramDrawMainScreen)
        || m_darkMode->isChecked() != s.flag(Setting::ProgramDarkmode))
        msg.showInfo(nrv::texts().message(180), MessageLevel::Information);
    // 5. The declared pages store what the settings table does not (the reopen list, the notes
    // and used-actions files move, the display mode of web pages).
    bool writeFailed = false;
    for (OptionsPage* p : std::as_const(m_pages))
        p->save();
    // 6. Did the program colours change?
    const bool colorsChanged = m_ownColors->isChecked() != s.flag(Setting::ProgramCustomProgramColor)
        || m_backgroundColor->text() != s.text(Setting::ProgramColorBackground) || m_textColor->text() != s.text(Setting::ProgramColorFont)
        || m_fixedColor->text() != s.text(Setting::ProgramColorFixed);
    // The tool-bar theme and the dark palette are repainted at once as well.
    const QString themeBefore = s.text(Setting::ProgramToolBarSkin);
    const bool darkBefore = s.flag(Setting::ProgramDarkmode);
    // 10.
    const QString oldRefs = s.text(Setting::ReferencesReferenceListDir);
    const QString oldTestView = s.text(Setting::StyleTestView);
    // 11. Every control into the grid.
    if (!transfer(host().dialog(), 2))
        writeFailed = true;
    // 14.
    if (s.text(Setting::ReferencesCHMHelpDir).isEmpty())
        s.setText(Setting::ReferencesCHMHelpDir, QStringLiteral("Modules/Docs"));
    // 16. Skin (repainted after step 17 so that the new tool-bar theme comes with it).
    bool skinReloaded = false;
    const QString chosen = SkinsList::settingFor(m_skins->currentText());
    if (chosen != s.text(Setting::ProgramSkinFile)) {
        s.setText(Setting::ProgramSkinFile, chosen);
        skinReloaded = true;
    }
    // 17.
    s.setText(Setting::ProgramToolBarSkin, m_toolBarThemes->currentText());
    if (skinReloaded)
        emit skinRepaintRequested(true);
    else if (colorsChanged || s.text(Setting::ProgramToolBarSkin) != themeBefore || s.flag(Setting::ProgramDarkmode) != darkBefore)
        emit skinRepaintRequested(false);
    controls::setTag(m_trySkin, 0);
    // 19.
    s.setInteger(Setting::EdithelpOnlineHelpPagePlace, m_helpPlace->currentIndex());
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
    if (controls::tagOf(m_notebook->currentWidget()) == 133) {
        // Forced: asked even when confirmations are switched off; the button's hint says what goes.
        if (nrv::messages().ask(quoted(m_defaults->toolTip()) + QLatin1Char('?'), Question::YesNo) == Answer::Yes)
            m_fileAssoc->resetToDefaults();
        return;
    }
    transfer(host().dialog(), 1);
    if (auto* declared = qobject_cast<OptionsPage*>(m_notebook->currentWidget()))
        declared->defaultsRestored();
}

// ---- skins ----

void OptionsPanel::refillSkins()
{
    const QString kept = m_skins->currentText();
    m_skins->clear();
    m_skins->addItem(SkinsList::builtinLine());
    m_skins->addItems(SkinsList::skinNames(ProgramFolders::dataPath(QStringLiteral("Skins"))));
    const int at = m_skins->findText(kept);
    m_skins->setCurrentIndex(at >= 0 ? at : 0);
}

void OptionsPanel::trySkin()
{
    controls::setTag(m_trySkin, 1);
    Settings& s = nrv::settings();
    const QString kept = s.text(Setting::ProgramSkinFile);
    s.setText(Setting::ProgramSkinFile, SkinsList::settingFor(m_skins->currentText()));
    emit skinRepaintRequested(true);
    s.setText(Setting::ProgramSkinFile, kept);
}

// ---- page commands ----

void OptionsPanel::pickFolder(QLineEdit* e)
{
    const QString chosen = userInput::pickFolder(nrv::texts().message(3) + QLatin1Char(':'), e->text());
    if (chosen.isEmpty())
        return;
    e->setText(chosen);
}

void OptionsPanel::connectHandlers()
{
    auto click = [this](const char* name, auto f) {
        connect(controls::control<QAbstractButton>(this, name), &QAbstractButton::clicked, this, f);
    };
    connect(m_categoryList, &QListWidget::currentRowChanged, this, &OptionsPanel::showCategory);
    host().registerCommand(QStringLiteral("btnsave01Click"), [this](QObject* sender) { save(sender); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(m_save); });
    connect(m_apply, &QPushButton::clicked, this, [this] { save(m_apply); });
    connect(m_close, &QPushButton::clicked, this, &OptionsPanel::closeOptions);
    connect(m_defaults, &QPushButton::clicked, this, &OptionsPanel::resetPage);

    // Colour fields show their colour.
    for (const char* n : {"edtcolor10", "edtcolor12", "edtcolor13", "edtcolor19"})
        if (auto e = findNamedAs<QLineEdit>(this, QString::fromLatin1(n)))
            connect(e, &QLineEdit::textChanged, this, [this, e] { controls::showNamedColour(e, palette()); });

    // Folder buttons.
    click("btnopt17", [this] { pickFolder(m_helpFolder); });
    click("btnopt23", [this] { pickFolder(controls::control<QLineEdit>(this, "edtopt23")); });
    // Skins.
    auto refresh = controls::control<QAbstractButton>(this, "btn_opt29");
    refresh->setToolTip(QStringLiteral("Frissítés|Újraolvassa az elérhető felületfájlokat (Skins alkönyvtár)"));
    connect(refresh, &QAbstractButton::clicked, this, &OptionsPanel::refillSkins);
    m_trySkin->setToolTip(QStringLiteral("Tesztelés|A kiválasztott bőr átmeneti alkalmazása"));
    connect(m_trySkin, &QAbstractButton::clicked, this, &OptionsPanel::trySkin);
    m_fileAssoc->connectButtons(this);
}
