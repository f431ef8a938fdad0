/*
 * Asks for two marks in a modal dialog and opens the texts found between them as a new document.
 * Control runs from run into the dialog, then through acceptMarks, and back to run once the dialog
 * has closed. The m_confirmed flag carries the answer across that gap, since closing alone does
 * not tell acceptance from cancelling. The marks and options are read from the controls only at
 * collection time, after the dialog.
 */
#include "textops/panels/SearchBetweenPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/messages/DisplayTextRules.h"
#include "core/panels/InputPanelHost.h"
#include "editor/control/TextBuffer.h"
#include "utils/TextSearch.h"

namespace {
// NoInsert keeps Qt from adding entries by itself; keepInHistory does so once the marks are
// accepted.
QComboBox* markBox(QWidget* parent, const char* name, const QString& hint)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip(hint);
    return box;
}

QCheckBox* option(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

void keepInHistory(QComboBox* box, const QString& text)
{
    // MatchFixedString alone ignores case. With the case flag added, "Begin" and "begin" are
    // separate marks with an entry each.
    if (box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
        box->insertItem(0, text);
    // The field is set last so that it shows the accepted mark whatever the insertion did to the
    // current entry, because collect reads the field later.
    box->setEditText(text);
}
} // namespace

SearchBetweenPanel::SearchBetweenPanel(InputPanelHost& host, ActiveDocument& document, DocumentOpener& opener)
    : InputPanel(host), m_document(document), m_opener(opener)
{
    setObjectName(QStringLiteral("pSearchBetween"));
    auto* lay = new QVBoxLayout(this);
    const QString startCaption = QStringLiteral("Tartomány kezdete (nyitó)");
    const QString endCaption = QStringLiteral("Tartomány vége (lezáró)");
    auto* startLabel = new QLabel(startCaption, this);
    startLabel->setObjectName(QStringLiteral("lbl_search1"));
    m_start = markBox(this, "lstsearch1", startCaption);
    auto* endLabel = new QLabel(endCaption, this);
    endLabel->setObjectName(QStringLiteral("lbl_search2"));
    m_end = markBox(this, "lstsearch2", endCaption);
    startLabel->setBuddy(m_start);
    endLabel->setBuddy(m_end);
    lay->addWidget(startLabel);
    lay->addWidget(m_start);
    lay->addWidget(endLabel);
    lay->addWidget(m_end);
    m_trim = option(this, "chk_search4", QStringLiteral("Sor eleji, végi szóközök kihagyása"));
    m_skipBlank = option(this, "chk_search3", QStringLiteral("Üres sorok, soremelések kihagyása"));
    m_lineNumbers = option(this, "chk_search1", QStringLiteral("Sorszám beszúrása"));
    m_unique = option(this, "chk_search2", QStringLiteral("Egyedi sorok"));
    for (QCheckBox* box : {m_trim, m_skipBlank, m_lineNumbers, m_unique})
        lay->addWidget(box);
    lay->addStretch(1);
    auto* save = addActionAndCancel(lay, QStringLiteral("Mentés"), QStringLiteral("btnsave10"), QStringLiteral("btncancel60"));
    connect(save, &QPushButton::clicked, this, [this] { acceptMarks(); });
}

void SearchBetweenPanel::prepareToShow()
{
    m_start->setFocus();
}

// Enter saves whatever modifiers are held. The second name must match the one given to the save
// button in the constructor.
PanelCommand SearchBetweenPanel::enterCommand(Qt::KeyboardModifiers) const
{
    return {QStringLiteral("btnsave10Click"), QStringLiteral("btnsave10")};
}

bool SearchBetweenPanel::acceptMarks()
{
    const QString start = m_start->currentText();
    const QString end = m_end->currentText();
    // The marks are not trimmed, so a single space is a valid mark. On refusal the dialog stays
    // open and the histories are unchanged.
    if (start.isEmpty() || end.isEmpty())
        return false;
    keepInHistory(m_start, start);
    keepInHistory(m_end, end);
    // Set before the dialog closes, because run looks at it as soon as the modal call returns.
    m_confirmed = true;
    if (QDialog* d = host().dialog())
        d->close();
    return true;
}

QString SearchBetweenPanel::collect(const QString& text) const
{
    // The options go in as 0 or 1 in the order unique, line numbers, skip blank, trim, which is
    // not their order on the panel. A swap would still compile, as all four are plain numbers.
    return collectBetween(text, m_start->currentText(), m_end->currentText(), m_unique->isChecked() ? 1 : 0,
                          m_lineNumbers->isChecked() ? 1 : 0, m_skipBlank->isChecked() ? 1 : 0, m_trim->isChecked() ? 1 : 0);
}

void SearchBetweenPanel::run(const QString& caption)
{
    if (!m_document.buffer()) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information);
        return;
    }
    // Cleared before each showing; a confirmation left from an earlier run would make a cancelled
    // dialog open a document.
    m_confirmed = false;
    const bool shown = runOnDialog(frame::cleanCaption(caption), QStringLiteral("searchbetween"), true);
    if (shown && m_confirmed) {
        // The document may have been closed while the dialog showed.
        if (TextBuffer* now = m_document.buffer())
            m_opener.openText(collect(now->text()));
    }
    // Reached after a cancelled dialog too, so the focus goes back to the editor either way.
    m_document.focusEditor();
}
