/*
 * Lists the extensions of Setting::ProgramFileAssoc in a three-column grid and turns button clicks
 * into changes of the desktop's associations. The setting decides which rows appear; the ticks and
 * programs beside them are asked from the shared FileAssociations object at each refill and are
 * not stored with it. Adding and removing an extension change the desktop first and the setting
 * only after that succeeded, then the grid is filled again. Applying the ticks and the two
 * all-files buttons change the desktop alone. prepareAtCreation() has to run before the first
 * fill, as it creates the columns the rows are written into.
 */
#include "app/options/FileAssocPage.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>

#include "app/options/FileAssociations.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"
#include "core/panels/OptionsUi.h"
#include "core/settings/OptionsPageDeclaration.h"

namespace {
QString cell(QTableWidget* g, int row, int col)
{
    auto it = g->item(row, col);
    return it ? it->text() : QString();
}

// Column 0 is special: its text goes into Qt::UserRole and shows as a check box, ticked for "1"
// and unticked for anything else. cell() therefore gives an empty string there, and rowChecked()
// is the way to read it.
void setCell(QTableWidget* g, int row, int col, const QString& text)
{
    auto it = g->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        // Typing into a cell is ruled out, otherwise a row's extension could drift from the one in
        // the setting.
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        g->setItem(row, col, it);
    }
    it->setText(text);
    if (col == 0) {
        it->setText(QString());
        it->setData(Qt::UserRole, text);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    }
}

// A row without an item in column 0, such as the blank row of an empty list, counts as unticked.
bool rowChecked(QTableWidget* g, int row)
{
    auto it = g->item(row, 0);
    return it && it->checkState() == Qt::Checked;
}

using R = FormRow;

const OptionLine kFileAssocLines[] = {
    // Reset with the editing page's defaults; this page's own button removes the associations.
    {{R::Grid, "sgopt1", nullptr}, Setting::ProgramFileAssoc},
    {{R::Buttons, "btnopt1=Frissítés,btn_opt23=+,btn_opt24=-"}},
    {{R::CheckGroup, "grp_opt34", "Társítás csak a bejelölt típusokkal"}},
    {{R::Button, "btn_opt33", "Módosítások alkalmazása"}},
    {{R::End}},
    {{R::Buttons, "btn_opt37=Társítás minden állományhoz,btn_opt36=Társítások törlése"}},
};
const OptionsPageDeclaration kFileAssocPage{133, "opt18", kFileAssocLines};

void failed(MessageLevel level)
{
    nrv::messages().showInfo(nrv::texts().message(2) + QLatin1Char('\n') + nrv::texts().message(89), level);
}
} // namespace

// Built at the first call and kept for the rest of the run. The program path is taken at that
// moment, so the QCoreApplication must exist by then.
FileAssociations& fileAssociations()
{
    static FileAssociations assoc;
    return assoc;
}

const OptionsPageDeclaration& FileAssocPage::declaration()
{
    return kFileAssocPage;
}

FileAssocPage::FileAssocPage()
    : DeclaredOptionsPage(kFileAssocPage),
      m_grid(controls::control<QTableWidget>(this, "sgopt1")),
      m_onlyTicked(controls::control<QGroupBox>(this, "grp_opt34"))
{}

void FileAssocPage::prepareAtCreation()
{
    m_grid->setColumnCount(3);
    m_grid->setHorizontalHeaderLabels({QString(), nrv::texts().word(22), nrv::texts().general(248)});
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    controls::control<QAbstractButton>(this, "btn_opt23")->setToolTip(QStringLiteral("Új kiterjesztés"));
    m_onlyTicked->setChecked(true);
    // The inner lambda copies `f`, because the connection lives on after this function has
    // returned.
    auto click = [&](const char* name, void (FileAssocPage::*f)()) {
        QObject::connect(controls::control<QAbstractButton>(this, name), &QAbstractButton::clicked, this, [this, f] { (this->*f)(); });
    };
    click("btnopt1", &FileAssocPage::refill);
    click("btn_opt23", &FileAssocPage::addExtension);
    click("btn_opt24", &FileAssocPage::removeExtension);
    click("btn_opt33", &FileAssocPage::applyTicks);
    click("btn_opt37", &FileAssocPage::registerAllFiles);
    click("btn_opt36", &FileAssocPage::unregisterAllFiles);
    QTableWidget* g = m_grid;
    // The hint shows a program path too long for its column. It belongs to the whole grid, so it
    // keeps the text of the row clicked last.
    QObject::connect(g, &QTableWidget::cellClicked, this, [g](int row, int) { g->setToolTip(cell(g, row, 2)); });
}

void FileAssocPage::prepareToShow()
{
    m_grid->setColumnWidth(0, 18);
    m_grid->setColumnWidth(1, 40);
    // 60 is the two fixed columns (18 + 40) and 2 to spare: a grid 300 wide leaves 240. A grid
    // narrower than 60 gives 0, not a negative width.
    m_grid->setColumnWidth(2, qMax(0, m_grid->width() - 60));
}

void FileAssocPage::shown()
{
    refillWhenEmpty();
}

bool FileAssocPage::restoreOwnDefaults()
{
    // Asked even when confirmations are switched off; the defaults button's hint says what goes.
    const auto* button = controls::findNamedAs<QWidget>(window(), QStringLiteral("btn_opt16"));
    // Searched from the window, not from this page. Without the button the question shrinks to an
    // empty pair of quotes and a question mark.
    const QString what = button ? button->toolTip() : QString();
    if (nrv::messages().ask(QLatin1Char('"') + what + QStringLiteral("\"?"), Question::YesNo) == Answer::Yes)
        resetToDefaults();
    // The result is true after a "no" as well; only the reset depends on the answer.
    return true;
}

void FileAssocPage::refill()
{
    QTableWidget* g = m_grid;
    const QString setting = nrv::settings().text(Setting::ProgramFileAssoc);
    // A setting of a single character lists nothing, which covers the lone "|" left when the last
    // extension is removed.
    const QStringList items = setting.size() > 1 ? AssocList::items(setting) : QStringList();
    // Without clearing, a list that has become empty would still show the old first extension in
    // the one row that is kept.
    g->clearContents();
    // One blank row stays for an empty list; addExtension() puts the first extension into it.
    g->setRowCount(qMax(1, int(items.size())));
    FileAssociations& a = fileAssociations();
    for (int r = 0; r < items.size(); ++r) {
        setCell(g, r, 1, items[r]);
        setCell(g, r, 2, a.openCommand(items[r]));
        setCell(g, r, 0, a.isRegistered(items[r]) ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// Only the first row's extension is looked at. A filled grid is left alone, so ticks not yet
// applied survive showing the page again.
void FileAssocPage::refillWhenEmpty()
{
    if (m_grid->rowCount() == 0 || !m_grid->item(0, 1) || m_grid->item(0, 1)->text().isEmpty())
        refill();
}

void FileAssocPage::addExtension()
{
    QTableWidget* g = m_grid;
    auto b = controls::findNamedAs<QAbstractButton>(this, QStringLiteral("btn_opt23"));
    bool ok = false;
    const QString ext = userInput::input(nrv::texts().word(79), (b ? b->toolTip() : QString()) + QLatin1Char(':'), QString(), ok).trimmed();
    if (!ok || ext.isEmpty())
        return;
    // The comparison is exact, so "HTM" and "htm" are different rows; an extension already listed
    // ends the call silently.
    for (int r = 0; r < g->rowCount(); ++r)
        if (cell(g, r, 1) == ext)
            return;
    // The new row goes below the last one: with three rows it gets index 3 and the count becomes
    // 4. The blank row of an empty list is reused as row 0.
    int row = g->rowCount();
    if (row == 1 && cell(g, 0, 1).isEmpty())
        row = 0;
    else
        g->setRowCount(row + 1);
    setCell(g, row, 1, ext);
    Settings& s = nrv::settings();
    if (AssocList::contains(s.text(Setting::ProgramFileAssoc), ext))
        return;
    if (fileAssociations().registerType(ext)) {
        s.setText(Setting::ProgramFileAssoc, AssocList::appended(s.text(Setting::ProgramFileAssoc), ext));
        // The refill replaces the provisional row by one with its real tick and program, so the
        // extension must be looked up again to select it.
        refill();
        for (int r = 0; r < g->rowCount(); ++r)
            if (cell(g, r, 1) == ext)
                g->selectRow(r);
    } else {
        // Takes the provisional row back; row 0 is only blanked, so the grid keeps its one row.
        if (row == 0)
            setCell(g, 0, 1, QString());
        else
            g->removeRow(row);
        failed(MessageLevel::Warning);
    }
}

void FileAssocPage::removeExtension()
{
    QTableWidget* g = m_grid;
    if (g->currentRow() < 0)
        return;
    const QString ext = cell(g, g->currentRow(), 1);
    if (ext.isEmpty())
        return;
    // The setting changes only after the desktop did, so after a failure the extension stays
    // listed and can be tried again.
    if (fileAssociations().unregisterType(ext)) {
        Settings& s = nrv::settings();
        s.setText(Setting::ProgramFileAssoc, AssocList::removed(s.text(Setting::ProgramFileAssoc), ext));
        refill();
    } else {
        failed(MessageLevel::Warning);
    }
}

void FileAssocPage::applyTicks()
{
    QTableWidget* g = m_grid;
    if (!m_onlyTicked->isChecked())
        return;
    FileAssociations& a = fileAssociations();
    // The all-files association goes first, since it would contradict associating the ticked types
    // only.
    bool ok = a.unregisterType(QStringLiteral("*"));
    for (int r = 0; r < g->rowCount(); ++r) {
        const QString ext = cell(g, r, 1);
        if (ext.isEmpty())
            continue;
        // The call stands before `&& ok` on purpose: the other way round, the first failure would
        // skip all later rows.
        ok = (rowChecked(g, r) ? a.registerType(ext) : a.unregisterType(ext)) && ok;
    }
    if (!ok)
        failed(MessageLevel::Warning);
}

void FileAssocPage::registerAllFiles()
{
    if (fileAssociations().registerType(QStringLiteral("*")))
        nrv::messages().showInfo(nrv::texts().word(3), MessageLevel::Information);
    else
        failed(MessageLevel::Error);
}

void FileAssocPage::unregisterAllFiles()
{
    if (fileAssociations().unregisterType(QStringLiteral("*")))
        nrv::messages().showInfo(nrv::texts().word(3), MessageLevel::Information);
    else
        failed(MessageLevel::Error);
}

void FileAssocPage::resetToDefaults()
{
    // The present rows name what to unregister, so they are walked before refill() replaces them
    // with the default list. Results are not reported; the refilled ticks show what the desktop
    // holds.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (!cell(m_grid, r, 1).isEmpty())
            fileAssociations().unregisterType(cell(m_grid, r, 1));
    Settings& s = nrv::settings();
    s.setText(Setting::ProgramFileAssoc, s.defaultText(Setting::ProgramFileAssoc));
    refill();
}
