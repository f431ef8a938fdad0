/*
 * Offers the controls for adding to or cutting from the ends of lines, turns their states into a
 * LineTextChange and applies it to a text. change() reads the options; applyChange() then parses
 * the number fields, fetches the source, stores the result and decides whether the dialog closes.
 * The source is the running operation's own text, or else the document's selection, or the whole
 * document when nothing is selected. A replay goes from run() straight to applyChange() without
 * showing the dialog, so the controls must hold their states by then.
 */
#include "textops/panels/LineTextPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/widgets/NamedWidget.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/messages/DisplayTextRules.h"
#include "core/operations/UserOperationRun.h"
#include "core/panels/InputPanelHost.h"
#include "core/routines/FailureMessages.h"
#include "core/widgets/ChoiceGroupBox.h"
#include "editor/control/EditorView.h"

namespace {
// Used as the tooltip of the offset field, and from there also as the text passed along when that
// field's number is parsed.
const char* const kOffsetHint = "A sorszámozás kezdőértékének eltolása (pl. Ha értéke=2, akkor 2-ről [betűnél c-ről] indul a számozás)";

using controls::named;

// NoInsert keeps Enter from adding the typed text to the list; remember() does that once a change
// is applied. The size policy keeps a long entry from widening the panel.
QComboBox* textCombo(QWidget* parent, const char* name)
{
    auto* c = named<QComboBox>(parent, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumContentsLength(12);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

// The field takes any text. Its number is parsed in applyChange(), where a wrong one is handled.
QLineEdit* numberField(QWidget* parent, const char* name, const QString& text)
{
    auto* e = named<QLineEdit>(parent, name);
    e->setText(text);
    e->setMaximumWidth(48);
    return e;
}

// A text used is offered again: new ones go to the top of the combo's list.
void remember(QComboBox* combo, const QString& text)
{
    // The search respects case, so "Abc" and "abc" are separate entries. A text already in the
    // list keeps its place.
    if (text.isEmpty() || combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    combo->insertItem(0, text);
    // Selecting the new entry keeps the combo's text the same. It does not emit activated(), so
    // choose() is not called by it.
    combo->setCurrentIndex(0);
}

// Tells a missing view from one that is there but cannot be changed.
void sayNoDocument(EditorView* e)
{
    const QString text = !e ? nrv::texts().message(161) : nrv::texts().message(82);
    nrv::messages().showInfo(text, MessageLevel::Plain, {.asDialog = true});
}
} // namespace

LineTextPanel::LineTextPanel(InputPanelHost& host, ActiveDocument& document) : InputPanel(host), m_document(document)
{
    setObjectName(QStringLiteral("pszovegkezeles"));
    auto* lay = new QVBoxLayout(this);

    auto* placeGroup = new QGroupBox(QStringLiteral("Műveletvégzés helye"), this);
    auto* place = new QGridLayout(placeGroup);
    m_atStart = named<QRadioButton>(placeGroup, "chk_str1", QStringLiteral("Sor elején"));
    m_atEnd = named<QRadioButton>(placeGroup, "chk_str2", QStringLiteral("Sor végén"));
    m_atStart->setChecked(true);
    // Both combos are kept, each with its own text and list, so switching the place does not lose
    // what was typed for the other.
    m_startText = textCombo(placeGroup, "lststr1");
    m_endText = textCombo(placeGroup, "lststr2");
    // The two text combos share one place; the chosen place's combo lies in front.
    place->addWidget(m_atStart, 0, 0);
    place->addWidget(m_atEnd, 0, 1);
    place->addWidget(m_startText, 1, 0, 1, 3);
    place->addWidget(m_endText, 1, 0, 1, 3);
    place->setColumnStretch(2, 1);
    lay->addWidget(placeGroup);

    m_extendGroup = new ChoiceGroupBox(nrv::texts().word(39), this);
    m_extendGroup->setObjectName(QStringLiteral("grp_str1"));
    m_extendGroup->setToolTip(QStringLiteral("A szöveg végeinek bővítése szöveggel és/vagy sorszámozással"));
    auto* extend = new QGridLayout(m_extendGroup);
    m_addText = named<QRadioButton>(m_extendGroup, "chk_str3", QStringLiteral("Szöveg"));
    m_addDigits = named<QRadioButton>(m_extendGroup, "chk_str4", QStringLiteral("Sorszámozás (szám)"));
    m_addLetters = named<QRadioButton>(m_extendGroup, "chk_str5", QStringLiteral("Sorszámozás (betű)"));
    m_addText->setChecked(true);
    auto* plus = new QLabel(QStringLiteral("+"), m_extendGroup);
    m_offset = numberField(m_extendGroup, "edt_str2", QStringLiteral("0"));
    m_offset->setToolTip(QString::fromUtf8(kOffsetHint));
    plus->setToolTip(m_offset->toolTip());
    m_appendText = named<QCheckBox>(m_extendGroup, "chk_str6", QStringLiteral("A megadott szöveg hozzáfűzésével"));
    m_atPosition = named<QCheckBox>(m_extendGroup, "chk_str10", QStringLiteral("Beszúrás ezen a karakteren"));
    m_position = numberField(m_extendGroup, "edtstr10", QStringLiteral("0"));
    m_position->setToolTip(m_atPosition->text());
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(plus);
    offsetRow->addWidget(m_offset);
    offsetRow->addStretch(1);
    auto* positionRow = new QHBoxLayout;
    positionRow->addWidget(m_atPosition);
    positionRow->addWidget(m_position);
    positionRow->addStretch(1);
    extend->addWidget(m_addText, 0, 0);
    extend->addWidget(m_addDigits, 1, 0);
    extend->addLayout(offsetRow, 1, 1);
    extend->addWidget(m_addLetters, 2, 0);
    extend->addWidget(m_appendText, 3, 0, 1, 2);
    extend->addLayout(positionRow, 4, 0, 1, 2);
    extend->setColumnStretch(1, 1);
    m_extendGroup->setChecked(true);
    lay->addWidget(m_extendGroup);

    m_trimGroup = new ChoiceGroupBox(QStringLiteral("Csonkítás"), this);
    m_trimGroup->setObjectName(QStringLiteral("grp_str2"));
    auto* trim = new QGridLayout(m_trimGroup);
    m_trimCount = named<QRadioButton>(m_trimGroup, "chk_str7", QStringLiteral("Ennyi darab karaktert"));
    m_trimCount->setChecked(true);
    m_count = numberField(m_trimGroup, "edtstr3", QStringLiteral("1"));
    m_count->setToolTip(m_trimCount->text());
    m_trimUpTo = named<QRadioButton>(m_trimGroup, "chk_str9", QStringLiteral("Eddig a karakterláncig"));
    m_upTo = textCombo(m_trimGroup, "edtstr4");
    m_removeString = named<QCheckBox>(m_trimGroup, "chk_str11", QStringLiteral("Karakterlánc eltávolítása"));
    m_trimEdge = named<QRadioButton>(m_trimGroup, "chk_str12", QStringLiteral("Amíg a szélső karakter ="));
    m_edge = textCombo(m_trimGroup, "edtstr5");
    m_edge->setMinimumContentsLength(3);
    // The edge is a single character, which the trimming then removes as often as it is repeated.
    m_edge->lineEdit()->setMaxLength(1);
    trim->addWidget(m_trimCount, 0, 0);
    trim->addWidget(m_count, 0, 1, Qt::AlignLeft);
    trim->addWidget(m_trimUpTo, 1, 0);
    trim->addWidget(m_upTo, 1, 1);
    trim->addWidget(m_removeString, 2, 1);
    trim->addWidget(m_trimEdge, 3, 0);
    trim->addWidget(m_edge, 3, 1, Qt::AlignLeft);
    trim->setColumnStretch(1, 1);
    m_trimGroup->setChecked(false);
    lay->addWidget(m_trimGroup);
    ChoiceGroupBox::makeChoice({m_extendGroup, m_trimGroup});

    m_stayOpen = named<QCheckBox>(this, "chk_str8", QStringLiteral("A végrehajtás után visszaugrás ide"));
    m_stayOpen->setChecked(true);
    m_stayOpen->setProperty("neverRecorded", true); // how the dialog is used, not what the operation does
    lay->addWidget(m_stayOpen);

    auto* buttons = new QHBoxLayout;
    auto* undo = named<QPushButton>(this, "btn_str1");
    undo->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo"), style()->standardIcon(QStyle::SP_ArrowBack)));
    undo->setToolTip(QStringLiteral("Visszavonás"));
    auto* redo = named<QPushButton>(this, "btn_str2");
    redo->setIcon(QIcon::fromTheme(QStringLiteral("edit-redo"), style()->standardIcon(QStyle::SP_ArrowForward)));
    redo->setToolTip(QStringLiteral("Mégis"));
    auto* ok = named<QPushButton>(this, "btnmodify03", nrv::texts().word(66));
    auto* cancel = named<QPushButton>(this, "btncancel06", nrv::texts().word(2));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press one
    // of them, such as undo. enterCommand() names the button for Enter instead.
    for (QPushButton* b : {undo, redo, ok, cancel})
        b->setAutoDefault(false);
    ok->setMinimumWidth(80);
    cancel->setMinimumWidth(80);
    buttons->addWidget(undo);
    buttons->addWidget(redo);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    lay->addStretch(1);

    connect(ok, &QPushButton::clicked, this, [this] { applyChange(); });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (QDialog* d = this->host().dialog())
            d->close();
    });
    // Undo and redo act on the document's view while the panel stays open; without a view they do
    // nothing.
    connect(undo, &QPushButton::clicked, this, [this] {
        if (EditorView* e = target())
            e->undo();
    });
    connect(redo, &QPushButton::clicked, this, [this] {
        if (EditorView* e = target())
            e->redo();
    });
    // The place decides which combo shows, whoever sets it (a replay too).
    connect(m_atStart, &QRadioButton::toggled, this, [this] { showPlaceText(); });
    // The start button was checked before the connection was made, so the first arrangement of the
    // combos has to be called for here.
    showPlaceText();
}

void LineTextPanel::prepareAtCreation()
{
    m_startText->setToolTip(nrv::texts().general(98));
    m_endText->setToolTip(nrv::texts().general(98));
    m_addText->setToolTip(nrv::texts().general(98));
    connectInterplay();
}

void LineTextPanel::connectInterplay()
{
    // Working in a group chooses it, and the option worked on; only the user's own changes count.
    for (QComboBox* c : {m_startText, m_endText}) {
        // textEdited() and activated() come from the user, not from setText() or
        // setCurrentIndex(). Filling a control from code therefore does not switch the group.
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { choose(m_extendGroup, m_addText); });
        connect(c, &QComboBox::activated, this, [this] { choose(m_extendGroup, m_addText); });
    }
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{m_addText, m_addDigits, m_addLetters, m_appendText, m_atPosition})
        connect(b, &QAbstractButton::clicked, this, [this] { choose(m_extendGroup); });
    connect(m_offset, &QLineEdit::textEdited, this, [this] { choose(m_extendGroup); });
    // A position has an effect only with its check box on, so typing one ticks the box as well.
    connect(m_position, &QLineEdit::textEdited, this, [this] {
        if (!interactive())
            return;
        m_atPosition->setChecked(true);
        choose(m_extendGroup);
    });
    connect(m_count, &QLineEdit::textEdited, this, [this] { choose(m_trimGroup, m_trimCount); });
    connect(m_upTo->lineEdit(), &QLineEdit::textEdited, this, [this] { choose(m_trimGroup, m_trimUpTo); });
    connect(m_upTo, &QComboBox::activated, this, [this] { choose(m_trimGroup, m_trimUpTo); });
    connect(m_edge->lineEdit(), &QLineEdit::textEdited, this, [this] { choose(m_trimGroup, m_trimEdge); });
    connect(m_edge, &QComboBox::activated, this, [this] { choose(m_trimGroup, m_trimEdge); });
    // clicked() is emitted by a click() call from code too; the interactive() test in choose()
    // filters that out while the dialog is hidden.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{m_trimCount, m_trimUpTo, m_trimEdge, m_removeString})
        connect(b, &QAbstractButton::clicked, this, [this] { choose(m_trimGroup); });
}

// Without a visible dialog, a change of a control is taken as set by code rather than by the user.
bool LineTextPanel::interactive() const
{
    const QDialog* d = host().dialog();
    return d && d->isVisible();
}

// `kind` may be null: the group is then chosen and its radio buttons stay as they are. This suits
// the buttons' own clicks, where the clicked one has already changed.
void LineTextPanel::choose(ChoiceGroupBox* group, QRadioButton* kind)
{
    if (!interactive())
        return;
    group->choose();
    if (kind)
        kind->setChecked(true);
}

// Asks the end button, so the start is the answer even when neither button is checked.
bool LineTextPanel::atStart() const
{
    return !m_atEnd->isChecked();
}

QComboBox* LineTextPanel::placeText() const
{
    return atStart() ? m_startText : m_endText;
}

// Raising alone would leave the covered combo reachable with Tab, and the user would type into a
// field that cannot be seen. Its focus policy is therefore switched off, and switched on again
// when it comes to the front.
void LineTextPanel::showPlaceText()
{
    QComboBox* front = placeText();
    QComboBox* back = front == m_startText ? m_endText : m_startText;
    front->raise();
    front->setFocusPolicy(Qt::StrongFocus);
    back->setFocusPolicy(Qt::NoFocus);
}

void LineTextPanel::prepareToShow()
{
    showPlaceText();
    // Follows showPlaceText(), so that the focus lands on the combo in front.
    placeText()->setFocus();
}

void LineTextPanel::closing()
{
    // While an operation is being edited, the recorder takes the panel's states now.
    if (nrv::UserOperationRecorder* recorder = nrv::userOperationRecorder())
        recorder->panelClosed(this);
}

// The modifiers make no difference: Enter runs the change with or without them.
PanelCommand LineTextPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnmodify03Click"), QStringLiteral("btnmodify03")};
}

EditorView* LineTextPanel::target() const
{
    return m_document.view();
}

bool LineTextPanel::editingOrReplaying() const
{
    const nrv::UserOperationRun& op = nrv::userOperationRun();
    return op.editing || op.replaying();
}

// Leaves `position`, `offset` and `count` at their defaults 0, 0 and 1. They need parsing that can
// warn, which applyChange() does for the fields the chosen change uses.
LineTextChange LineTextPanel::change() const
{
    LineTextChange c;
    c.place = atStart() ? LineTextChange::Place::Start : LineTextChange::Place::End;
    // Trimming needs its own group checked and the other one not; with both or neither checked the
    // change extends.
    c.operation =
        m_trimGroup->isChecked() && !m_extendGroup->isChecked() ? LineTextChange::Operation::Trim : LineTextChange::Operation::Extend;
    c.extension = m_addDigits->isChecked() ? LineTextChange::Extension::Digits
        : m_addLetters->isChecked()        ? LineTextChange::Extension::Letters
                                           : LineTextChange::Extension::Text;
    c.text = placeText()->currentText();
    c.appendText = m_appendText->isChecked();
    c.atPosition = m_atPosition->isChecked();
    c.trim = m_trimUpTo->isChecked() ? LineTextChange::Trim::UpToString
        : m_trimEdge->isChecked()    ? LineTextChange::Trim::EdgeCharacter
                                     : LineTextChange::Trim::Count;
    c.upTo = m_upTo->currentText();
    c.removeString = m_removeString->isChecked();
    c.edgeCharacter = m_edge->currentText();
    return c;
}

// Returns false when nothing was applied: no editable document, no text to add, or a bad count.
// These checks come before the selection is touched, so a refused run leaves the document and its
// selection as they were. True means the change was carried out, even if the text came out the
// same.
bool LineTextPanel::applyChange()
{
    nrv::UserOperationRun& op = nrv::userOperationRun();
    // A run from the operations panel works on its own text: no document needed then.
    const bool onOperationText = op.mode != 0;
    // May be null when an operation's text is worked on. The uses further down are therefore tied
    // to a document source or to `whole`, which stays false for an operation.
    EditorView* e = target();
    if (!onOperationText && (!e || e->isReadOnly())) {
        sayNoDocument(e);
        return false;
    }
    LineTextChange c = change();
    remember(placeText(), c.text);
    const bool extending = c.operation == LineTextChange::Operation::Extend;
    // An empty text would change no line, so it is refused with a message. With numbering it is
    // allowed, since the number is added anyway.
    if (extending && c.extension == LineTextChange::Extension::Text && c.text.isEmpty()) {
        nrv::messages().showBox(nrv::texts().message(92) + QLatin1Char('\n') + m_addText->text());
        return false;
    }
    remember(m_upTo, c.upTo);
    remember(m_edge, c.edgeCharacter);
    // The check box may still be on from earlier numbering; it has no meaning for a plain text or
    // a trim.
    if (!extending || c.extension == LineTextChange::Extension::Text)
        c.appendText = false;
    // The number fields are checked where the change uses them. A bad position or offset is
    // said and taken as 0; a bad count stops the run.
    const bool numbering = extending && c.extension != LineTextChange::Extension::Text;
    if (numbering && c.atPosition && !parseIntOrWarn(m_position->text(), m_atPosition->text(), c.position)) {
        m_position->setText(QStringLiteral("0"));
        c.position = 0;
    }
    if (numbering && !parseIntOrWarn(m_offset->text(), m_offset->toolTip(), c.offset))
        c.offset = 0;
    // A count that parses but is 0 or negative does not stop the run; the trim then leaves the
    // lines as they are.
    if (!extending && c.trim == LineTextChange::Trim::Count && !parseIntOrWarn(m_count->text(), m_trimCount->text(), c.count))
        return false;

    int top = 0;
    BufferCoord caret;
    int start = 0;
    bool whole = false;
    QString source;
    if (onOperationText) {
        source = op.sourceText;
    } else {
        // The view's position is saved before selectAll(), which would otherwise replace the caret
        // position to be restored. The selection's start is read after it, so it belongs to the
        // text that is replaced.
        top = e->topLine();
        caret = e->caretXY();
        whole = !e->selAvail();
        if (whole)
            e->selectAll(true); // nothing selected: the change is the whole document's
        start = e->selStart();
        source = e->selText();
    }
    const QString result = c.apply(source);

    // Reached only after the checks have passed, so refused runs are not captured. A run that
    // leaves the text unchanged is.
    if (nrv::UserOperationRecorder* recorder = nrv::userOperationRecorder())
        recorder->capture(nullptr, QString());
    op.proposedTitle.clear();

    if (onOperationText) {
        // The result takes the place of the operation's text, so a following change works on it
        // and not on the first source.
        op.sourceText = result;
    } else if (result != source) {
        // An unchanged text skips the replacement, so the document is not modified for nothing.
        e->beginUpdate();
        e->replaceSelectedText(result);
        e->endUpdate();
    }

    QDialog* d = host().dialog();
    const bool visible = d && d->isVisible();
    // The work ends here for a hidden or absent dialog, for an operation being edited or replayed,
    // and when the user does not want to stay. Past this block `d` is therefore not null.
    if (!visible || editingOrReplaying() || !m_stayOpen->isChecked()) {
        if (visible)
            d->close();
        // Applies to the whole-document case; a selection the user made is not put back.
        if (whole) { // the caret stays where it was rather than at the document's end
            e->setCaretXY(caret);
            e->setTopLine(top);
        }
        return true;
    }
    // Ready for the next change: the changed lines stay selected.
    if (!onOperationText) {
        // The length is that of the result, not of the source: "ab\ncd" selected at 10 and
        // extended with "x" becomes "xab\nxcd", so 7 units from 10 are selected instead of 5. The
        // next press of the button then works on the same lines.
        e->setSelStart(start);
        e->setSelLength(int(result.size()));
        // Set after the selection, so that the view ends at the line it showed before.
        e->setTopLine(top);
    }
    d->activateWindow();
    placeText()->setFocus();
    return true;
}

void LineTextPanel::run(const QString& caption)
{
    // Tested before the document, because a replay may work on its own text; applyChange() checks
    // for a document where one is needed.
    if (nrv::userOperationRun().replaying()) {
        applyChange();
        return;
    }
    // Only a missing view is refused here. With a read-only document the panel still opens, and
    // the refusal comes when the change is applied.
    if (!target()) {
        sayNoDocument(nullptr);
        return;
    }
    showPlaceText();
    runOnDialog(frame::cleanCaption(caption), QStringLiteral("rowedit"), true);
}
