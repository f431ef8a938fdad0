/*
 * Shows the characters of the legacy code page in a grid and inserts the chosen one. Two grids,
 * one for each page, are filled from the same character table and differ in their font. The label
 * m_chosen holds the choice: clicks, cursor moves and page changes write it, and insertChosen
 * reads it. run shows the dialog or, during a replay, inserts at once what the label already
 * holds. The insertion goes through m_markup as a numeric reference on the plain page and through
 * m_templates as a font template on the symbol page.
 */
#include "html/formatting/CharacterPanel.h"

#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "html/formatting/CharacterTable.h"
#include "core/operations/UserOperationRun.h"
#include "html/insertion/MarkupInserter.h"
#include "html/insertion/TemplateInsertion.h"
#include "utils/LegacyCodePage.h"

namespace {
// The template of a text in the symbol font: a font tag around the character.
constexpr int kSymbolFontTemplate = 29;
constexpr int kCellSize = 24;

QTableWidget* characterGrid(QWidget* parent, const char* name, const QString& family)
{
    auto* grid = new QTableWidget(characterTable::kRows, characterTable::kColumns, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Every code in view: the cells share the grid's fixed size, whatever the style's minimum.
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
    // The text of a cell is what gets inserted, so the user must not be able to change it.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // 16 columns of 24 pixels make 384 and 14 rows make 336; the frame takes its width on both
    // sides, so it is added twice.
    grid->setFixedSize(kCellSize * characterTable::kColumns + 2 * grid->frameWidth(),
                       kCellSize * characterTable::kRows + 2 * grid->frameWidth());
    QFont font(family);
    font.setPointSize(11);
    grid->setFont(font);
    return grid;
}
} // namespace

CharacterPanel::CharacterPanel(InputPanelHost& host, MarkupInserter& markup, TemplateInsertion& templates)
    : InputPanel(host), m_markup(markup), m_templates(templates)
{
    setObjectName(QStringLiteral("pKarakter"));
    auto* lay = new QVBoxLayout(this);
    auto* pages = new QHBoxLayout;
    m_plain = new QRadioButton(QStringLiteral("ASCII"), this);
    m_plain->setObjectName(QStringLiteral("chk_chr1"));
    // Set before the toggled signal is connected below, so showPage does not run while the grids
    // are still missing.
    m_plain->setChecked(true);
    m_symbols = new QRadioButton(QStringLiteral("Wingdings"), this);
    m_symbols->setObjectName(QStringLiteral("chk_chr2"));
    pages->addWidget(m_plain);
    pages->addWidget(m_symbols);
    pages->addStretch(1);
    lay->addLayout(pages);
    // Without the symbol font its page would show plain letters: it is not offered.
    const bool symbolsInstalled = !symbolFont().isEmpty();
    // With both buttons hidden m_plain stays checked, so insertChosen keeps to the numeric
    // reference.
    m_plain->setVisible(symbolsInstalled);
    m_symbols->setVisible(symbolsInstalled);

    auto* body = new QHBoxLayout;
    m_grid = characterGrid(this, "tblchr1", QStringLiteral("Tahoma"));
    // The second grid is built even without the symbol font, so that the other methods can use it
    // without a null check.
    m_symbolGrid = characterGrid(this, "tblchr2", symbolsInstalled ? symbolFont() : QStringLiteral("Tahoma"));
    m_symbolGrid->hide();
    body->addWidget(m_grid);
    body->addWidget(m_symbolGrid);
    auto* side = new QVBoxLayout;
    m_chosen = new QLabel(this);
    m_chosen->setObjectName(QStringLiteral("lblchr1"));
    m_chosen->setAlignment(Qt::AlignCenter);
    m_chosen->setFixedSize(96, 96);
    m_chosen->setFrameShape(QFrame::StyledPanel);
    QFont big(QStringLiteral("Tahoma"));
    big.setPointSize(40);
    m_chosen->setFont(big);
    side->addWidget(m_chosen);
    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("lblchr2"));
    m_warning->setWordWrap(true);
    side->addWidget(m_warning);
    side->addStretch(1);
    body->addLayout(side);
    lay->addLayout(body);
    auto* ok = addActionAndCancel(lay, nrv::texts().word(3), QStringLiteral("btninsert12"), QStringLiteral("btncancel01"));
    connect(ok, &QPushButton::clicked, this, [this] { insertChosen(); });

    for (QTableWidget* grid : {m_grid, m_symbolGrid}) {
        // A click on the cell that is already current does not raise currentCellChanged, yet it
        // must fill the label again after run has cleared it. The second signal covers moves by
        // keyboard.
        connect(grid, &QTableWidget::cellClicked, this, [this, grid] { showCurrent(grid); });
        connect(grid, &QTableWidget::currentCellChanged, this, [this, grid] { showCurrent(grid); });
        // insertChosen reads the label, so the label has to be set first.
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid] {
            showCurrent(grid);
            insertChosen();
        });
    }
    // The two radio buttons exclude each other, so m_plain toggles on every change of page and one
    // connection is enough.
    connect(m_plain, &QRadioButton::toggled, this, [this](bool on) { showPage(!on); });
}

QString CharacterPanel::symbolFont()
{
    const QString wanted = QStringLiteral("Wingdings");
    // The name is matched without regard to case, but the installed spelling is returned.
    for (const QString& family : QFontDatabase::families())
        if (family.compare(wanted, Qt::CaseInsensitive) == 0)
            return family;
    return {};
}

void CharacterPanel::fill(QTableWidget* grid)
{
    // Deletes the old cells, so pointers to them are no longer valid after this.
    grid->clearContents();
    const QStringList characters = characterTable::codePageCharacters(LegacyCodePage::name());
    for (int i = 0; i < characters.size(); ++i) {
        // An undefined code leaves its cell without an item; showCurrent then finds none and
        // empties the label.
        if (characters.at(i).isEmpty())
            continue;
        auto* cell = new QTableWidgetItem(characters.at(i));
        cell->setTextAlignment(Qt::AlignCenter);
        // Entry i belongs to code 33 + i: "A", code 65, has index 32 and lands in row 2, column 0.
        // The 223 codes leave the last of the 224 cells free. The grid takes ownership of the
        // item.
        grid->setItem(i / characterTable::kColumns, i % characterTable::kColumns, cell);
    }
}

void CharacterPanel::run(const QString& caption)
{
    // A replay found its character in the panel already: it goes in without the dialog.
    if (nrv::userOperationRun().replaying()) {
        insertChosen();
        return;
    }
    // Filled on each run, so the grid follows the code page in force now. The hidden grid is left
    // alone, since showPage fills it when it is its turn.
    fill(m_plain->isChecked() ? m_grid : m_symbolGrid);
    m_warning->clear();
    // The choice of an earlier run is dropped, so OK does nothing until a cell is chosen.
    m_chosen->clear();
    runOnDialog(caption, QStringLiteral("tag-specchars"), true);
}

void CharacterPanel::showPage(bool symbols)
{
    QTableWidget* shown = symbols ? m_symbolGrid : m_grid;
    QTableWidget* hidden = symbols ? m_grid : m_symbolGrid;
    // The label takes over just the family of the page's font and keeps its own large size.
    QFont font = m_chosen->font();
    font.setFamily(shown->font().family());
    m_chosen->setFont(font);
    // Must come before showCurrent, which reads the new cell at the current position.
    fill(shown);
    hidden->hide();
    shown->show();
    shown->setFocus();
    // A replay sets the page and the chosen character in any order: the character stays.
    if (!nrv::userOperationRun().replaying())
        showCurrent(shown);
}

void CharacterPanel::showCurrent(QTableWidget* grid)
{
    // Null when no cell is current or the current one has no character; the label is then emptied,
    // which clears the choice.
    const QTableWidgetItem* cell = grid->currentItem();
    m_chosen->setText(cell ? cell->text() : QString());
}

QString CharacterPanel::chosenCharacter() const
{
    // The choice has no field of its own. Whatever sets the label's text sets the choice, which is
    // how a replay can supply it without a click.
    return m_chosen->text();
}

void CharacterPanel::insertChosen()
{
    const QString character = chosenCharacter();
    if (character.isEmpty())
        return;
    m_markup.setExtraAttributes(QString(), false);
    // Recorded while the dialog is still up: the recorder reads the choice from the shown panel.
    if (nrv::UserOperationRecorder* recorder = nrv::userOperationRecorder())
        recorder->capture(nullptr, QStringLiteral("mi_character"));
    // A replay runs without showing the dialog, so there may be none to close. The character was
    // copied above, so the insertion no longer needs the label.
    if (QDialog* d = host().dialog())
        d->close();
    // Like the entity menu's, a character is not left selected: the next one goes after it.
    if (m_symbols->isChecked())
        m_templates.insertTemplate(kSymbolFontTemplate, QString(), {.wrap = character, .select = false});
    else
        m_markup.insertMarkup({.code = characterTable::characterReference(character), .select = false});
}

void CharacterPanel::closing()
{
    // While a recorded insertion is being edited, the recorder takes the panel's choice now.
    if (nrv::UserOperationRecorder* recorder = nrv::userOperationRecorder())
        recorder->panelClosed(this);
}

// The name is that of the OK button, "btninsert12", with "Click" added, so the two must change
// together. The modifiers are not looked at: Enter means the same with or without them.
PanelCommand CharacterPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btninsert12Click"), QString()};
}

void registerCharacterPanel(PanelRegistry& registry, MarkupInserter& markup, TemplateInsertion& templates)
{
    // The factory keeps references to both inserters, so they must live as long as the registry
    // can still create the panel.
    registry.add({QStringLiteral("pKarakter"), QSize(520, 420), QStringLiteral("tag-specchars"), PanelPlacement::Origin,
                  [&markup, &templates](InputPanelHost& host) { return new CharacterPanel(host, markup, templates); }});
}
