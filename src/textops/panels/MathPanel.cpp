/*
 * Evaluates an arithmetic formula and sends the result to a log and, on request, into the
 * document. The formula comes from the panel's box or straight from the selection; both paths meet
 * in evaluate, which reads the formula and mask boxes, so run fills the formula box first. Whether
 * the panel is visible decides how errors are reported and whether a dialog gets closed. The last
 * good result stays in the panel for reuse by the log buttons. The end of the file registers this
 * panel and its sibling panels with factories that build them on demand.
 */
#include "textops/panels/MathPanel.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/messages/DisplayTextRules.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "editor/control/EditorView.h"
#include "textops/lineops/TextChangePanel.h"
#include "textops/panels/ColumnEditPanel.h"
#include "textops/panels/LineTextPanel.h"
#include "textops/panels/SearchBetweenPanel.h"
#include "textops/panels/TextOperationsPanel.h"
#include "utils/MathExpression.h"

namespace {
// The boxes use NoInsert, so their history grows only here. A text already listed keeps its place,
// and the comparison is exact: "2+3" and "2 + 3" become two entries.
void addOnTop(QComboBox* box, const QString& text)
{
    if (text.isEmpty() || box->findText(text) >= 0)
        return;
    box->insertItem(0, text);
    box->setCurrentIndex(0);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString())
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // An auto-default button in a QDialog would take Enter for itself; Enter is meant to follow
    // enterCommand.
    b->setAutoDefault(false);
    b->setToolTip(hint);
    return b;
}
} // namespace

MathPanel::MathPanel(InputPanelHost& host, ActiveDocument& document) : InputPanel(host), m_document(document)
{
    setObjectName(QStringLiteral("pMath"));
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_formula = new QComboBox(this);
    m_formula->setObjectName(QStringLiteral("cmath"));
    m_formula->setEditable(true);
    m_formula->setInsertPolicy(QComboBox::NoInsert);
    auto* equals = button(this, "btn_math1", QStringLiteral("="), QStringLiteral("Eredmény a Számítási Napló-ba [Shift+Enter]"));
    top->addWidget(m_formula, 1);
    top->addWidget(equals);
    lay->addLayout(top);
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("mmath"));
    m_log->setReadOnly(true);
    lay->addWidget(m_log, 1);
    auto* tools = new QHBoxLayout;
    auto* fromLog = button(this, "btn_math2", QStringLiteral("<"), QStringLiteral("A napló kijelölt szövege a képlethez"));
    auto* last =
        button(this, "btn_math3", QStringLiteral("$"), QStringLiteral("Az utolsó eredménnyel felülírja a képlet mezőt ([Shift+Ctrl])"));
    auto* calculator = button(this, "btn_math4", QStringLiteral("Számológép"));
    m_mask = new QComboBox(this);
    m_mask->setObjectName(QStringLiteral("edtmath1"));
    m_mask->setEditable(true);
    m_mask->setInsertPolicy(QComboBox::NoInsert);
    tools->addWidget(fromLog);
    tools->addWidget(last);
    tools->addWidget(calculator);
    tools->addWidget(m_mask, 1);
    lay->addLayout(tools);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = button(this, "btnok10", nrv::texts().word(3));
    auto* cancel = button(this, "btncancel46", nrv::texts().word(2));
    ok->setMinimumWidth(80);
    cancel->setMinimumWidth(80);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    lay->addLayout(buttons);
    // "=" only logs the result, while OK also writes it into the document.
    connect(equals, &QPushButton::clicked, this, [this] { evaluate(false); });
    connect(ok, &QPushButton::clicked, this, [this] { evaluate(true); });
    connect(fromLog, &QPushButton::clicked, this, [this] { logButton(2); });
    connect(last, &QPushButton::clicked, this, [this] { logButton(3); });
    connect(calculator, &QPushButton::clicked, this, [this] { logButton(4); });
}

void MathPanel::prepareAtCreation()
{
    // With no stored mask, the default keeps the formula: a selected "2+3" with the result 5
    // becomes "2+3 =5".
    const QString mask = nrv::settings().text(Setting::MathMask);
    m_mask->addItem(mask.isEmpty() ? QStringLiteral(" =$Result$") : mask);
    m_mask->setCurrentIndex(0);
}

// The second string of each pair is the object name given to the button in the constructor, so
// renaming a button means changing it here too.
PanelCommand MathPanel::enterCommand(Qt::KeyboardModifiers modifiers) const
{
    if (modifiers & Qt::ShiftModifier)
        return {QStringLiteral("btn_math1Click"), QStringLiteral("btn_math1")};
    return {QStringLiteral("btnok10Click"), QStringLiteral("btnok10")};
}

void MathPanel::run(const QString& caption)
{
    auto* e = m_document.view();
    // A selection of blanks alone trims to nothing and so counts as no selection: the dialog
    // shows.
    const QString selected = e && e->selAvail() ? e->selText().trimmed() : QString();
    if (!selected.isEmpty()) {
        // evaluate takes its formula from the box, not as an argument, so the selection has to be
        // put there first.
        m_formula->setEditText(selected);
        evaluate(true);
        if (e)
            e->takeFocus();
        return;
    }
    runOnDialog(frame::cleanCaption(caption), QStringLiteral("mathexpression"), true);
    if (e)
        e->takeFocus();
}

bool MathPanel::evaluate(bool insert)
{
    // An empty mask would make withResult return the selection unchanged and lose the result, so
    // it becomes the bare tag, which asks for the result alone.
    if (m_mask->currentText().isEmpty())
        m_mask->setEditText(QStringLiteral("$Result$"));
    const QString formula = m_formula->currentText().trimmed();
    if (formula.isEmpty())
        return false;
    QString result;
    const qint16 code = evaluateExpression(formula, result);
    // A failed formula leaves the document, the last result and the formula history as they were.
    // The log may be out of sight, hence the extra message when the panel is hidden.
    if (code != ExprOk) {
        const QString line = nrv::texts().message(2) + QLatin1Char(' ') + expressionErrorText(code);
        m_log->appendPlainText(line);
        if (!isVisible())
            nrv::messages().showInfo(nrv::texts().word(4) + QStringLiteral(": ") + formula + QStringLiteral(" :\n") + line,
                                     MessageLevel::Error);
        return false;
    }
    result = result.trimmed();
    m_lastResult = result;
    m_formula->setToolTip(result);
    if (insert) {
        auto* e = m_document.view();
        QString text = result;
        // The mask applies only to a selection, and only then is it remembered in the box and the
        // settings. Without one the bare result is passed on.
        if (e && e->selAvail()) {
            const QString mask = m_mask->currentText();
            text = withResult(e->selText(), mask, result);
            addOnTop(m_mask, mask);
            nrv::settings().setText(Setting::MathMask, mask);
        }
        // In a read-only document nothing is written, yet the run goes on: the result is logged
        // and the return value is still true. True means the formula was evaluated, not that text
        // was inserted.
        if (e && !e->isReadOnly()) {
            e->beginUpdate();
            e->replaceSelectedText(text);
            e->endUpdate();
        }
        // A run on the selection works with the panel hidden, and then a dialog that the host may
        // have must stay open.
        if (QDialog* d = host().dialog(); d && isVisible())
            d->close();
    }
    addOnTop(m_formula, formula);
    const QString line = formula + QStringLiteral(" = ") + result;
    // Whole lines are compared, not substrings: "2*0 = 0" would otherwise be found inside "12*0 =
    // 0" and never get logged. Error lines skip this check and may repeat.
    if (!m_log->toPlainText().split(QLatin1Char('\n')).contains(line))
        m_log->appendPlainText(line);
    return true;
}

// Example: selection "2+3" followed by a line break, mask " =$Result$", result "5". The mask turns
// into " =5", the scan stops after "2+3", and the text becomes "2+3 =5" with the line break still
// at its end. The tag is matched in any letter case.
QString MathPanel::withResult(const QString& selected, const QString& mask, const QString& result)
{
    const QString tag = QStringLiteral("$Result$");
    const QString masked = QString(mask).replace(tag, result, Qt::CaseInsensitive);
    // Here the whole selection gives way, its trailing line break included; blanks around the tag
    // in the mask are kept.
    if (mask.trimmed().compare(tag, Qt::CaseInsensitive) == 0)
        return masked;
    qsizetype end = selected.size();
    // For a selection of nothing but blanks the scan stops at 0, and the masked result goes in
    // front of them.
    while (end > 0 && selected.at(end - 1).isSpace())
        --end;
    return selected.left(end) + masked + selected.mid(end);
}

// Choice 2 appends to the formula, while choice 3 replaces it and does nothing to the text before
// the first good result.
void MathPanel::logButton(int which)
{
    if (which == 2)
        m_formula->setEditText(m_formula->currentText() + m_log->textCursor().selectedText());
    else if (which == 3 && !m_lastResult.isEmpty())
        m_formula->setEditText(m_lastResult);
    else if (which == 4) {
        // The first program that is both found and started ends the search; one that fails to
        // start lets the next be tried. The warning appears only when the list is used up.
        for (const char* program : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"})
            if (!QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()
                && QProcess::startDetached(QString::fromLatin1(program), {}))
                return;
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Warning);
        return;
    }
    // After a change to the formula, typing continues at its end with nothing selected.
    m_formula->setFocus();
    if (QLineEdit* line = m_formula->lineEdit())
        line->end(false);
}

// The factories hold document and opener by reference, so both must outlive every later creation
// of a panel. The first name of an entry equals the object name the panel sets for itself, as in
// "pMath", and the third is the name that run hands to runOnDialog, as in "mathexpression".
void registerSearchPanels(PanelRegistry& registry, ActiveDocument& document, DocumentOpener& opener)
{
    registry.add({QStringLiteral("pMath"), QSize(360, 240), QStringLiteral("mathexpression"), PanelPlacement::Origin,
                  [&document](InputPanelHost& host) { return new MathPanel(host, document); }});
    registry.add({QStringLiteral("pColumnEdit"), QSize(400, 300), QStringLiteral("columnedit"), PanelPlacement::Origin,
                  [&document](InputPanelHost& host) { return new ColumnEditPanel(host, document); }});
    registry.add({QStringLiteral("pszovegkezeles"), QSize(302, 223), QStringLiteral("rowedit"), PanelPlacement::Origin,
                  [&document](InputPanelHost& host) { return new LineTextPanel(host, document); }});
    registry.add({QStringLiteral("pTextChange"), QSize(420, 330), QStringLiteral("textchange"), PanelPlacement::Origin,
                  [](InputPanelHost& host) { return new TextChangePanel(host); }});
    registry.add({QStringLiteral("pSearchBetween"), QSize(257, 235), QStringLiteral("searchbetween"), PanelPlacement::Origin,
                  [&document, &opener](InputPanelHost& host) { return new SearchBetweenPanel(host, document, opener); }});
    registry.add({QStringLiteral("pTextOperations"), QSize(465, 345), QString(), PanelPlacement::Origin,
                  [](InputPanelHost& host) { return new TextOperationsPanel(host); }});
}
