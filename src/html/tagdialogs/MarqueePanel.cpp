/*
 * Collects the settings of a scrolling text and turns them into marquee code. Opening loads either
 * a re-edited marquee or the document's selection, state() gathers the controls into one value,
 * and accepting checks that value before inserting its code. Two levels of switches govern the
 * numbers: the choice between no parameters and given ones, then a check box for each number. A
 * single routine derives all the enabled states of these controls from them, so it has to run
 * after any change to either level.
 */
#include "html/tagdialogs/MarqueePanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/capabilities/ActiveDocument.h"
#include "core/widgets/NumberEdit.h"

namespace {
constexpr int kBehaviourList = 1, kDirectionList = 2;
const QString kSizeCaption = QStringLiteral("Szélesség  /   Magasság ");
} // namespace

MarqueePanel::MarqueePanel(InputPanelHost& host, const TagDialogContext& context)
    : TagPanel(host, context, QStringLiteral("pFenyUjsag"), QStringLiteral("btninsert11"))
{
    auto* layout = new QVBoxLayout(this);
    auto* textRow = new QFormLayout;
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("edt_mrq1"));
    textRow->addRow(QStringLiteral("Szöveg:"), m_text);
    layout->addLayout(textRow);

    auto* modes = new QHBoxLayout;
    m_none = new QRadioButton(QStringLiteral("Nincs"), this);
    m_none->setObjectName(QStringLiteral("chk_mrq1"));
    m_given = new QRadioButton(QStringLiteral("Megadottak:"), this);
    m_given->setObjectName(QStringLiteral("chk_mrq2"));
    m_none->setChecked(true);
    modes->addWidget(m_none);
    modes->addWidget(m_given);
    modes->addStretch(1);
    layout->addLayout(modes);

    auto* grid = new QGridLayout;
    m_behaviour = new QComboBox(this);
    m_behaviour->setObjectName(QStringLiteral("lst_mrq1"));
    m_behaviour->addItems(offeredValues(kBehaviourList));
    m_direction = new QComboBox(this);
    m_direction->setObjectName(QStringLiteral("lst_mrq2"));
    m_direction->addItems(offeredValues(kDirectionList));
    grid->addWidget(new QLabel(QStringLiteral("Viselkedés:"), this), 0, 0);
    grid->addWidget(m_behaviour, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Irány:"), this), 1, 0);
    grid->addWidget(m_direction, 1, 1, 1, 3);
    int row = 2;
    // Builds one line of the grid: check box, number field with its default and, if names for them
    // are passed, the two unit buttons. It captures `row` by reference and advances it, so the
    // order of the calls below is the order on screen: delay in row 2, amount in 3, width in 4,
    // height in 5. Without unit names the button pointers stay null, which the other methods test
    // for.
    const auto addValue = [&](Value& v, const char* boxName, const char* caption, const char* fieldName, const char* def,
                              const char* percentName = nullptr, const char* pointsName = nullptr) {
        v.box = new QCheckBox(QString::fromUtf8(caption), this);
        v.box->setObjectName(QString::fromLatin1(boxName));
        v.field = new NumberEdit(this);
        v.field->setObjectName(QString::fromLatin1(fieldName));
        v.field->setText(QString::fromLatin1(def));
        grid->addWidget(v.box, row, 0);
        grid->addWidget(v.field, row, 1);
        if (percentName) {
            // Radio buttons with the same parent exclude each other by default. All of them here
            // are children of the panel, so without a group for each pair, choosing a unit for the
            // width would switch off the height's unit and the parameter choice.
            auto* units = new QButtonGroup(this);
            v.percent = new QRadioButton(QStringLiteral("%"), this);
            v.percent->setObjectName(QString::fromLatin1(percentName));
            v.points = new QRadioButton(QStringLiteral("pt"), this);
            v.points->setObjectName(QString::fromLatin1(pointsName));
            units->addButton(v.percent);
            units->addButton(v.points);
            v.percent->setChecked(true);
            grid->addWidget(v.percent, row, 2);
            grid->addWidget(v.points, row, 3);
        }
        connect(v.box, &QCheckBox::toggled, this, [this] { updateEnabled(); });
        ++row;
    };
    addValue(m_delay, "chkmrq3", "Késleltetés:", "edt_mrq2", "4");
    addValue(m_amount, "chkmrq4", "Lépésköz:", "edt_mrq3", "30");
    addValue(m_width, "chkmrq5", "Szélesség:", "edt_mrq4", "30", "chkmrq6", "chkmrq7");
    addValue(m_height, "chkmrq8", "Magasság:", "edt_mrq5", "30", "chkmrq9", "chkmrq10");
    layout->addLayout(grid);
    layout->addStretch(1);
    addButtons(layout);
    connect(m_given, &QRadioButton::toggled, this, [this] { updateEnabled(); });
    // The first choice was set before the signals were connected, so the starting state has to be
    // applied by hand.
    updateEnabled();
}

// A number can be edited only if parameters are given and its own box is checked. With parameters
// given and just the width checked, the width's field and units are active, while the other three
// numbers offer only their boxes. Nothing is unchecked here, so switching to no parameters and
// back brings the earlier choices back.
void MarqueePanel::updateEnabled()
{
    const bool given = m_given->isChecked();
    m_behaviour->setEnabled(given);
    m_direction->setEnabled(given);
    for (Value* v : {&m_delay, &m_amount, &m_width, &m_height}) {
        v->box->setEnabled(given);
        const bool on = given && v->box->isChecked();
        v->field->setEnabled(on);
        if (v->percent) {
            v->percent->setEnabled(on);
            v->points->setEnabled(on);
        }
    }
}

// An empty value changes nothing, so the caller sets the default entry beforehand. "Known" means
// that the value contains one of the known words in any case: " LEFT " is trimmed and selects
// "left", while a value such as "left x" counts as known and, when it is not in the list, keeps
// the current entry. A value without a known word, such as "other", is appended and selected; it
// stays in the list, so a second opening finds it instead of adding it again.
void MarqueePanel::selectOrAdd(QComboBox* list, const QString& value, const QStringList& known)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return;
    for (const QString& k : known)
        if (v.contains(k, Qt::CaseInsensitive)) {
            const int at = list->findText(v, Qt::MatchFixedString);
            if (at >= 0)
                list->setCurrentIndex(at);
            return;
        }
    int at = list->findText(v, Qt::MatchFixedString);
    if (at < 0) {
        list->addItem(v);
        at = list->count() - 1;
    }
    list->setCurrentIndex(at);
}

// Both lists go back to their first entry on each opening. For a new marquee the check boxes,
// numbers, units and parameter choice are left as they stand, so the previous settings are offered
// again; a re-edited one sets them all, except that the field of a number switched off keeps its
// text.
void MarqueePanel::open(const QString& caption, const tagCode::MarqueeState* reEdited)
{
    setModifyMode(reEdited != nullptr);
    showError(QString());
    m_behaviour->setCurrentIndex(0);
    m_direction->setCurrentIndex(0);
    if (reEdited) {
        selectOrAdd(m_direction, reEdited->direction,
                    {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("up"), QStringLiteral("down")});
        selectOrAdd(m_behaviour, reEdited->behaviour, {QStringLiteral("slide"), QStringLiteral("scroll"), QStringLiteral("alternate")});
        const auto fill = [](Value& v, bool on, const QString& value, bool percent) {
            v.box->setChecked(on);
            if (on)
                v.field->setText(value);
            // Delay and amount have no unit buttons, so the `false` passed for them below has no
            // effect.
            if (v.percent)
                (percent ? v.percent : v.points)->setChecked(true);
        };
        fill(m_delay, reEdited->delayOn, reEdited->delay, false);
        fill(m_amount, reEdited->amountOn, reEdited->amount, false);
        fill(m_width, reEdited->widthOn, reEdited->width, reEdited->widthPercent);
        fill(m_height, reEdited->heightOn, reEdited->height, reEdited->heightPercent);
        (reEdited->parameters ? m_given : m_none)->setChecked(true);
        m_text->clear();
    } else {
        m_text->setText(m_context.document().selectedText());
    }
    // The text belongs to new marquees only; accept() relies on this disabled field to let an
    // empty text through.
    m_text->setEnabled(!modifyMode());
    // The toggled signals fire only when a button really changes, so they cannot be relied on to
    // refresh the enabled states here.
    updateEnabled();
    m_text->setFocus();
    runDialog(caption, QStringLiteral("tag-marquee"));
}

// Takes over every control, also those switched off. A number counts only together with its "On"
// flag, and the flags only with `parameters`, as accept() treats them too.
tagCode::MarqueeState MarqueePanel::state() const
{
    tagCode::MarqueeState s;
    s.parameters = m_given->isChecked();
    s.direction = m_direction->currentText();
    s.behaviour = m_behaviour->currentText();
    s.delayOn = m_delay.box->isChecked();
    s.delay = m_delay.field->text();
    s.amountOn = m_amount.box->isChecked();
    s.amount = m_amount.field->text();
    s.widthOn = m_width.box->isChecked();
    s.width = m_width.field->text();
    s.widthPercent = !m_width.points->isChecked();
    s.heightOn = m_height.box->isChecked();
    s.height = m_height.field->text();
    s.heightPercent = !m_height.points->isChecked();
    s.text = m_text->text();
    s.modify = modifyMode();
    return s;
}

void MarqueePanel::accept()
{
    const tagCode::MarqueeState s = state();
    // A size is checked only if it will be used, so a bad number behind an unchecked box does not
    // block the dialog. If the width fails, the height is not looked at until the next attempt.
    if (s.parameters
        && ((s.widthOn && !wholeNumberChecked(s.width, kSizeCaption)) || (s.heightOn && !wholeNumberChecked(s.height, kSizeCaption))))
        return;
    // In modify mode the field is disabled and empty, and the marquee is accepted without a text.
    if (s.text.isEmpty() && m_text->isEnabled()) { // nothing to scroll: the dialog stays open
        m_text->setFocus();
        return;
    }
    closeDialog();
    m_context.insert(tagCode::marqueeCode(s, TagDialogContext::templates()));
}
