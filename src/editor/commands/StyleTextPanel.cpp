/*
 * Builds the options panel for collecting text of one style and carries out the command. run()
 * finds the style at the caret, lets the user confirm the choices if asked to, and passes them to
 * collect(). That method has the text highlighted, copies the lines and their styles out of the
 * buffer, leaves the grouping to StyleTextCollector, and then shows, copies or removes the pieces
 * as the options say. The widgets themselves hold the choices between runs; options() and
 * setOptions() translate them to and from a plain struct.
 */
#include "editor/commands/StyleTextPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/ProcessFlags.h"
#include "core/TextFormat.h"
#include "core/TextTables.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "core/messages/DisplayTextRules.h"
#include "editor/commands/AccentPanel.h"
#include "editor/commands/EditCommands.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "utils/TextPlaces.h"
#include "core/widgets/NamedWidget.h"

namespace {
using controls::named;

// The styles of one line, one per UTF-16 unit.
QList<int> lineStyles(DocEditor* e, int line0)
{
    QList<int> styles = e->buffer().stylesOf(e->buffer().indexFromCoord({1, line0 + 1}), int(e->buffer().lineText(line0 + 1).size()));
    // Only the low byte is kept, and collect() compares it for equality, so a style number above
    // 255 would match nothing.
    for (int& style : styles)
        style &= 0xff;
    return styles;
}

} // namespace

StyleTextPanel::StyleTextPanel(InputPanelHost& host) : InputPanel(host)
{
    setObjectName(QStringLiteral("pActualStyle"));
    auto* lay = new QVBoxLayout(this);
    m_sample = named(new QLabel(QStringLiteral("Aktuális szövegstílus"), this), "lbl_actstyl1");
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setAutoFillBackground(true);
    m_sample->setMinimumHeight(28);
    m_sample->setFrameShape(QFrame::StyledPanel);
    lay->addWidget(m_sample);

    auto* outputs = new QHBoxLayout;
    m_toDisplay = named(new QCheckBox(QStringLiteral("Jegyzetek"), this), "chk_actstyl1");
    m_toDisplay->setChecked(true);
    m_toClipboard = named(new QCheckBox(QStringLiteral("Vágólap"), this), "chk_actstyl2");
    outputs->addWidget(m_toDisplay);
    outputs->addWidget(m_toClipboard);
    outputs->addStretch(1);
    lay->addLayout(outputs);

    // The three radio buttons have this box as their parent, which is what makes Qt treat them as
    // one exclusive set.
    auto* grouping = new QGroupBox(this);
    auto* g = new QVBoxLayout(grouping);
    m_runTogether = named(new QRadioButton(QStringLiteral("Nincs, ömlesztve"), grouping), "chk_actstyl4");
    m_perLine = named(new QRadioButton(QStringLiteral("Soronként csoportosítva"), grouping), "grp_actstyl1");
    m_perLine->setChecked(true);
    auto* numberRow = new QHBoxLayout;
    numberRow->setContentsMargins(20, 0, 0, 0);
    m_numbering = named(new QCheckBox(QStringLiteral("Sorszámozás elválasztó karakter"), grouping), "chk_actstyl6");
    m_numberSeparator = named(new QLineEdit(QStringLiteral("|"), grouping), "edtactstyl2");
    // One character at most, since the recorded form of the options has a single position for it.
    m_numberSeparator->setMaxLength(1);
    m_numberSeparator->setFixedWidth(40);
    numberRow->addWidget(m_numbering);
    numberRow->addWidget(m_numberSeparator);
    numberRow->addStretch(1);
    m_eachPiece = named(new QRadioButton(QStringLiteral("Minden találat külön sorba"), grouping), "chk_actstyl7");
    g->addWidget(m_runTogether);
    g->addWidget(m_perLine);
    g->addLayout(numberRow);
    g->addWidget(m_eachPiece);
    lay->addWidget(grouping);
    // Numbering applies to the per-line grouping only, so its controls follow that button. The
    // button was ticked before this connection, which does no harm because the controls start
    // enabled.
    connect(m_perLine, &QRadioButton::toggled, this, [this](bool on) {
        m_numbering->setEnabled(on);
        m_numberSeparator->setEnabled(on);
    });

    auto* sepRow = new QHBoxLayout;
    m_separatorOn = named(new QCheckBox(QStringLiteral("Találat elválasztó karakter"), this), "chk_actstyl5");
    m_separatorOn->setChecked(true);
    m_separator = named(new QLineEdit(QStringLiteral(" "), this), "edtactstyl1");
    m_separator->setMaxLength(1);
    m_separator->setFixedWidth(40);
    sepRow->addWidget(m_separatorOn);
    sepRow->addWidget(m_separator);
    sepRow->addStretch(1);
    lay->addLayout(sepRow);

    m_remove = named(new QCheckBox(QStringLiteral("Eltávolítás a fájlból"), this), "chk_actstyl3");
    lay->addWidget(m_remove);
    lay->addStretch(1);

    auto* ok = addActionAndCancel(lay, nrv::texts().word(3), QStringLiteral("btnok9"), QStringLiteral("btncancel45"));
    // The flag must be set before the dialog closes, because run() reads it as soon as the modal
    // call returns. Closing the dialog in another way leaves it false.
    connect(ok, &QPushButton::clicked, this, [this] {
        m_accepted = true;
        if (QDialog* d = this->host().dialog())
            d->close();
    });
}

// An emptied separator box gives an empty string here, so nothing is written between pieces; only
// the recorded form turns it into a blank.
StyleTextOptions StyleTextPanel::options() const
{
    StyleTextOptions o;
    o.toDisplay = m_toDisplay->isChecked();
    o.toClipboard = m_toClipboard->isChecked();
    o.remove = m_remove->isChecked();
    o.grouping = m_runTogether->isChecked() ? StyleTextOptions::Grouping::RunTogether
        : m_eachPiece->isChecked()          ? StyleTextOptions::Grouping::EachPiece
                                            : StyleTextOptions::Grouping::PerLine;
    o.separatorOn = m_separatorOn->isChecked();
    o.pieceSeparator = m_separator->text().left(1);
    o.numbering = m_numbering->isChecked();
    o.numberSeparator = m_numberSeparator->text().left(1);
    return o;
}

// Ticking one radio button unticks the other two, and the toggled signal then enables or disables
// the numbering controls, so they need no handling here. The boxes' length limit cuts a longer
// separator to one character.
void StyleTextPanel::setOptions(const StyleTextOptions& o)
{
    m_toDisplay->setChecked(o.toDisplay);
    m_toClipboard->setChecked(o.toClipboard);
    m_remove->setChecked(o.remove);
    (o.grouping == StyleTextOptions::Grouping::RunTogether     ? m_runTogether
         : o.grouping == StyleTextOptions::Grouping::EachPiece ? m_eachPiece
                                                               : m_perLine)
        ->setChecked(true);
    m_separatorOn->setChecked(o.separatorOn);
    m_separator->setText(o.pieceSeparator);
    m_numbering->setChecked(o.numbering);
    m_numberSeparator->setText(o.numberSeparator);
}

void StyleTextPanel::showStyle(const TokenAttribute& a)
{
    QPalette p = m_sample->palette();
    if (a.background.isValid())
        p.setColor(QPalette::Window, a.background);
    if (a.foreground.isValid())
        p.setColor(QPalette::WindowText, a.foreground);
    m_sample->setPalette(p);
    QFont f = m_sample->font();
    // fontStyle is a set of bits: 1 bold, 2 italic, 4 underlined, 8 struck out. A value of 5 thus
    // shows bold and underlined.
    f.setBold(a.fontStyle & 1);
    f.setItalic(a.fontStyle & 2);
    f.setUnderline(a.fontStyle & 4);
    f.setStrikeOut(a.fontStyle & 8);
    m_sample->setFont(f);
    m_sample->setText(a.name.isEmpty() ? QStringLiteral("Aktuális szövegstílus") : a.name);
}

// Names the OK button's click as the command for Enter, whichever modifiers are held.
PanelCommand StyleTextPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnok9Click"), QStringLiteral("btnok9")};
}

void StyleTextPanel::run(DocEditor* e, const QString& fileName, const QString& caption, bool ask)
{
    // The null test has to come first, as the other conditions read from the editor.
    if (!e || fileName.isEmpty() || e->buffer().textLength() == 0 || e->selStart() == 0 || !e->look().lexer())
        return;
    const BufferCoord caret = e->caretXY();
    TokenAttribute attribute = e->look().attributeAt(caret.Line, caret.Char);
    if (!attribute.valid && caret.Char > 1) // at a line's end: the character before the caret
        attribute = e->look().attributeAt(caret.Line, caret.Char - 1);
    if (!attribute.valid) {
        nrv::messages().showInfo(nrv::texts().message(99), MessageLevel::Information);
        return;
    }
    if (ask) {
        showStyle(attribute);
        // The panel keeps this flag between runs; a true left by an earlier OK would let a
        // cancelled dialog pass as accepted.
        m_accepted = false;
        if (!runOnDialog(frame::cleanCaption(caption), QStringLiteral("searchactualstyle"), true) || !m_accepted) {
            e->setFocus();
            return;
        }
    }
    // Without asking, the choices come from the widgets as they stand, whether set by the user or
    // by setOptions().
    collect(e, attribute.style, fileName, options(), caption);
    e->setFocus();
}

StyleTextResult StyleTextPanel::collect(DocEditor* e, int style, const QString& fileName, const StyleTextOptions& o, const QString& caption)
{
    nrv::messages().showInfo(fillPlaces(nrv::texts().general(197), {frame::cleanCaption(caption)}), MessageLevel::Plain);
    // Highlighting is requested before the loop, because the loop takes whatever styles the buffer
    // holds at that moment.
    e->look().highlightRange();
    QStringList lines;
    QList<QList<int>> styles;
    for (int line = 0; line < e->buffer().lineCount() && !nrv::closingFlag; ++line) {
        lines.append(e->buffer().lineText(line + 1));
        styles.append(lineStyles(e, line));
    }
    // The collector counts lines and columns from 1, these lists from 0. A column beyond the
    // stored styles yields -1 instead of reading out of range, so it matches no real style.
    const StyleTextResult r = StyleTextCollector::collect(
        lines, [&](int line, int column) { return styles[line - 1].value(column - 1, -1) == style; }, o);
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
    if (o.toDisplay)
        nrv::messages().showReport(r.text, fileName, MessageLevel::Plain);
    if (o.toClipboard)
        QApplication::clipboard()->setText(r.text);
    // With no piece found the document stays untouched, so it gains no needless undo step.
    if (o.remove && r.pieces > 0) {
        // One undo step; the bookmarks stay at their lines and columns.
        const BufferCoord caret = e->caretXY();
        e->beginUpdate();
        e->selectAll(true);
        // The lines are joined with the document's own line end, unlike the report text, where the
        // collector puts CR LF.
        e->replaceSelectionKeepingBookmarks(r.lines.join(EditCommands::lineEndOf(e)));
        e->endUpdate();
        // Replacing the whole text moves the caret. Its old line still exists, since the collector
        // returns a line for each one it was given, though that line may now be shorter.
        e->setCaretXY(caret);
    }
    return r;
}

// The accent panel's factory captures the document by reference, so the document must outlive any
// later creation of that panel. The panels are made only when a factory is called.
void registerEditCommandPanels(PanelRegistry& registry, ActiveDocument& document)
{
    registry.add({QStringLiteral("pEkezetatiras"), QSize(294, 230), QStringLiteral("national_chars"), PanelPlacement::Origin,
                  [&document](InputPanelHost& host) { return new AccentPanel(host, document); }});
    registry.add({QStringLiteral("pActualStyle"), QSize(330, 330), QStringLiteral("searchactualstyle"), PanelPlacement::Origin,
                  [](InputPanelHost& host) { return new StyleTextPanel(host); }});
}
