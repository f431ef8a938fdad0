/*
 * Lets the user pick one of five conversions and applies it to the active document or, during an
 * operation run, to the text that the operation carries. The radio buttons hold the only state:
 * button i stands for mode i + 1 of AccentConverter, and run() reads it through mode().
 * runCommand() either opens the dialog, whose button leads to run(), or calls run() directly in a
 * replay.
 */
#include "editor/commands/AccentPanel.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/operations/UserOperationRun.h"
#include "core/panels/InputPanelHost.h"
#include "editor/commands/AccentConverter.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

AccentPanel::AccentPanel(InputPanelHost& host, ActiveDocument& document) : InputPanel(host), m_document(document)
{
    setObjectName(QStringLiteral("pEkezetatiras"));
    auto* lay = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Miről - mire"), this);
    auto* g = new QVBoxLayout(group);
    // The order of the buttons is the order of AccentConverter::Mode, and their captions are the
    // consecutive texts 302 to 306; a change to one of these needs the others changed too.
    for (int i = 0; i < 5; ++i) {
        m_modes[i] = new QRadioButton(nrv::texts().general(302 + i), group);
        m_modes[i]->setObjectName(QStringLiteral("chkhunhtml%1").arg(i + 1));
        g->addWidget(m_modes[i]);
    }
    m_modes[0]->setChecked(true);
    lay->addWidget(group);
    lay->addStretch(1);
    auto* run = addActionAndCancel(lay, nrv::texts().word(40), QStringLiteral("btlaunch1"), QStringLiteral("btncancel12"));
    connect(run, &QPushButton::clicked, this, &AccentPanel::run);
}

int AccentPanel::mode() const
{
    for (int i = 0; i < 5; ++i)
        if (m_modes[i]->isChecked())
            return i + 1;
    return 1;
}

void AccentPanel::setMode(int mode)
{
    // Other values leave the choice as it is. Checking one button unchecks its siblings, because
    // radio buttons with the same parent exclude each other.
    if (mode >= 1 && mode <= 5)
        m_modes[mode - 1]->setChecked(true);
}

PanelCommand AccentPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btlaunch1Click"), QStringLiteral("btlaunch1")};
}

void AccentPanel::run()
{
    // A replay from the operations panel converts the operation's own text.
    nrv::UserOperationRun& op = nrv::userOperationRun();
    // This branch comes before any use of the dialog or the editor, so the open document is not
    // touched.
    if (op.mode != 0) {
        op.sourceText = AccentConverter::convert(mode(), op.sourceText);
        return;
    }
    QDialog* d = host().dialog();
    auto* e = qobject_cast<DocEditor*>(m_document.editor());
    // Without an editable document the dialog just closes, and nothing is recorded.
    if (!e || e->isReadOnly()) {
        if (d)
            d->close();
        return;
    }
    // Recorded while the dialog is still up: the recorder reads the choice from the shown panel.
    if (nrv::UserOperationRecorder* recorder = nrv::userOperationRecorder())
        recorder->capture(nullptr, QStringLiteral("mi_specchars"));
    if (d)
        d->close();
    // Taken before the edit, since replacing the whole text moves both the caret and the view.
    const int top = e->firstVisibleLine();
    const BufferCoord caret = e->caretXY();
    const bool whole = !e->selAvail();
    const QString source = whole ? e->buffer().text() : e->selText();
    const QString result = AccentConverter::convert(mode(), source);
    // An unchanged text ends here, so the document gets no edit that does nothing.
    if (result == source)
        return;
    e->beginUpdate();
    // With everything selected, a single replacement serves both cases, the whole text and the
    // user's selection.
    if (whole)
        e->selectAll(true);
    e->replaceSelectedText(result);
    e->endUpdate();
    // No replacement contains a line break, so the caret's line number still means the same line
    // after the conversion.
    if (whole) {
        e->setCaretXY(caret);
        e->setFirstVisibleLine(top);
    }
}

void AccentPanel::runCommand(const QString& caption)
{
    if (nrv::userOperationRun().replaying()) {
        run();
        return;
    }
    runOnDialog(caption, QStringLiteral("national_chars"), true);
}

void AccentPanel::closing()
{
    // While a recorded conversion is being edited, the recorder takes the panel's choice now.
    if (nrv::UserOperationRecorder* recorder = nrv::userOperationRecorder())
        recorder->panelClosed(this);
}
