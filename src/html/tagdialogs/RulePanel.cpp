/*
 * Sets up a horizontal rule from width, height, alignment, colour and shading and inserts its
 * code. The colour list doubles as storage: its second entry shows either a placeholder word or
 * the colour picked, so opening, choosing and reading the state must agree on what that entry
 * holds. Accepting reads the state once, checks both sizes and only then closes the dialog and
 * inserts.
 */
#include "html/tagdialogs/RulePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/TextTables.h"
#include "core/widgets/ColourChoice.h"
#include "core/widgets/NumberEdit.h"

namespace {
constexpr int kAlignList = 6;
constexpr int kNone = 74, kGiven = 45;
} // namespace

RulePanel::RulePanel(InputPanelHost& host, const TagDialogContext& context)
    : TagPanel(host, context, QStringLiteral("pVonal"), QStringLiteral("btninsert04"))
{
    auto* layout = new QVBoxLayout(this);
    auto* widthGroup = new QGroupBox(QStringLiteral("Szélesség"), this);
    auto* widthRow = new QHBoxLayout(widthGroup);
    m_width = new NumberEdit(widthGroup);
    m_width->setObjectName(QStringLiteral("edt_hr1"));
    m_percent = new QRadioButton(QStringLiteral("%"), widthGroup);
    m_percent->setObjectName(QStringLiteral("chk_hr1"));
    m_points = new QRadioButton(QStringLiteral("pt"), widthGroup);
    m_points->setObjectName(QStringLiteral("chk_hr2"));
    // The two units exclude each other because they share widthGroup as parent, so checking one is
    // enough to clear the other.
    m_points->setChecked(true);
    widthRow->addWidget(m_width, 1);
    widthRow->addWidget(m_percent);
    widthRow->addWidget(m_points);
    auto* heightGroup = new QGroupBox(QStringLiteral("Magasság"), this);
    auto* heightRow = new QHBoxLayout(heightGroup);
    m_height = new NumberEdit(heightGroup);
    m_height->setObjectName(QStringLiteral("edt_hr2"));
    heightRow->addWidget(m_height);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(widthGroup, 2);
    sizes->addWidget(heightGroup, 1);
    layout->addLayout(sizes);

    auto* form = new QFormLayout;
    m_align = new QComboBox(this);
    m_align->setObjectName(QStringLiteral("lst_linealign"));
    m_align->setEditable(true);
    m_align->addItems(offeredValues(kAlignList));
    m_colour = new QComboBox(this);
    m_colour->setObjectName(QStringLiteral("lst_linecolor"));
    // Entry 0 means no colour. Entry 1 starts as a placeholder and is renamed to the chosen
    // colour, so the positions of these two must not change.
    m_colour->addItems({nrv::texts().word(kNone), nrv::texts().word(kGiven)});
    m_noshade = new QCheckBox(QStringLiteral("noshade"), this);
    m_noshade->setObjectName(QStringLiteral("chk_hr3"));
    form->addRow(QStringLiteral("Igazítás:"), m_align);
    form->addRow(QStringLiteral("Szín:"), m_colour);
    form->addRow(QString(), m_noshade);
    layout->addLayout(form);
    layout->addStretch(1);
    addButtons(layout);
    // `activated` comes only from the user's choice, also when the same entry is picked again. A
    // colour can therefore be replaced by choosing its entry once more, and setting the index in
    // open() does not bring up the colour dialog.
    connect(m_colour, &QComboBox::activated, this, [this](int index) { colourChosen(index); });
}

// The test is on the shown text, so the message appears for the placeholder as well as for a real
// colour and is cleared once there is none. "|" in the message text marks a line break.
void RulePanel::warnAboutColour()
{
    showError(m_colour->currentText() == nrv::texts().word(kNone)
                  ? QString()
                  : tagCode::formatted(nrv::texts().general(183), {QStringLiteral("Szín")}).replace(u'|', u'\n'));
}

// Choosing entry 1 asks for a colour, starting from the one it holds. The chooser works without
// the "#": an entry "#FF0000" gives the seed "FF0000", and a result "00FF00" is stored as
// "#00FF00". The placeholder gives an empty seed.
void RulePanel::colourChosen(int index)
{
    warnAboutColour();
    if (index != 1)
        return;
    QString seed = m_colour->itemText(1);
    if (seed == nrv::texts().word(kGiven))
        seed.clear();
    if (seed.startsWith(u'#'))
        seed.remove(0, 1);
    const QString chosen = colourChoice::choose(this, seed);
    const QSignalBlocker blocker(m_colour);
    // No colour came back, so the list returns to none. Entry 1 keeps its text and can serve as
    // the seed next time.
    if (chosen.isEmpty()) {
        m_colour->setCurrentIndex(0);
    } else {
        m_colour->setItemText(1, QStringLiteral("#") + chosen);
        m_colour->setCurrentIndex(1);
    }
    // The index may have changed since the first call, so the message is brought in line with the
    // final choice.
    warnAboutColour();
}

// Alignment and colour are reset on each opening, while width, height, unit and shading keep their
// last values for a new rule.
void RulePanel::open(const QString& caption, const tagCode::RuleState* reEdited)
{
    setModifyMode(reEdited != nullptr);
    m_align->setCurrentIndex(-1);
    m_align->setEditText(QString());
    // Removes the colour an earlier opening may have left in this entry.
    m_colour->setItemText(1, nrv::texts().word(kGiven));
    m_colour->setCurrentIndex(0);
    if (reEdited) {
        m_align->setEditText(reEdited->align);
        m_height->setText(reEdited->height);
        m_width->setText(reEdited->width);
        (reEdited->percent ? m_percent : m_points)->setChecked(true);
        if (!reEdited->colour.isEmpty()) {
            // The colour is taken over as written, so a name such as "red" is shown, and later
            // returned by state(), without a "#".
            m_colour->setItemText(1, reEdited->colour);
            m_colour->setCurrentIndex(1);
        }
        m_noshade->setChecked(reEdited->noshade);
    }
    warnAboutColour();
    m_width->setFocus();
    runDialog(caption, QStringLiteral("tag-hr"));
}

tagCode::RuleState RulePanel::state() const
{
    tagCode::RuleState s;
    s.align = m_align->currentText();
    s.width = m_width->text();
    s.percent = m_percent->isChecked();
    s.height = m_height->text();
    // The placeholder is no colour: if entry 1 is selected but still shows that word, the colour
    // stays empty.
    if (m_colour->currentIndex() == 1 && m_colour->currentText() != nrv::texts().word(kGiven))
        s.colour = m_colour->currentText();
    s.noshade = m_noshade->isChecked();
    return s;
}

void RulePanel::accept()
{
    const tagCode::RuleState s = state();
    // The width is checked first, and a failure skips the height; either one leaves the dialog
    // open with its values.
    if (!wholeNumberChecked(s.width, QStringLiteral("Szélesség")) || !wholeNumberChecked(s.height, QStringLiteral("Magasság")))
        return;
    closeDialog();
    m_context.insert(tagCode::ruleCode(s, TagDialogContext::templates()));
}
