/*
 * Lets the user convert the active document, or just its selection, from one code page to another.
 * Each time the panel is prepared, the boxes are refilled if the list file has changed, and then
 * the document's page and a proposed target are selected. convert reads the two numbers back from
 * the box texts, has CodePages::reread compute the new text, and touches the buffer only after
 * every check and question has passed.
 */
#include "html/convert/CodePagePanel.h"

#include <QComboBox>
#include <QDialog>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelRegistry.h"
#include "core/routines/CodePageConversion.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "html/convert/CodePages.h"
#include "core/widgets/NamedWidget.h"

namespace {
using controls::named;

// The first line of the box that begins with the number, as the box lists it.
void selectNumber(QComboBox* box, int number)
{
    // An empty result of numberOf equals no number, so lines without one are passed over. If
    // nothing matches, the box keeps its current choice.
    for (int i = 0; i < box->count(); ++i)
        if (CodePages::numberOf(box->itemText(i)) == number) {
            box->setCurrentIndex(i);
            return;
        }
}
} // namespace

CodePagePanel::CodePagePanel(InputPanelHost& host, ActiveDocument& document, ActiveCodePage& page)
    : InputPanel(host), m_document(document), m_page(page)
{
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* fromLabel = named(new QLabel(QStringLiteral("Szöveg eredeti (kiinduló) kódlapja"), this), "lbl_codepage1");
    fromLabel->setToolTip(QStringLiteral("A betöltött dokumentum jelenlegi kódlapja"));
    m_from = named(new QComboBox(this), "lstcp1");
    auto* toLabel = named(new QLabel(QStringLiteral("Kívánt kódlap"), this), "lbl_codepage2");
    m_to = named(new QComboBox(this), "lstcp2");
    for (QComboBox* box : {m_from, m_to})
        box->setMaxVisibleItems(20);
    form->addRow(fromLabel);
    form->addRow(m_from);
    form->addRow(toLabel);
    auto* toRow = new QHBoxLayout;
    toRow->addWidget(m_to, 1);
    m_system = named(new QPushButton(this), "btn_cp1");
    m_system->setToolTip(QStringLiteral("Alapértelmezett rendszer kódlap"));
    // Push buttons in a dialog are auto-default, so without this Enter could press this button in
    // place of the conversion.
    m_system->setAutoDefault(false);
    toRow->addWidget(m_system);
    form->addRow(toRow);
    lay->addLayout(form);
    // The list file opens for editing; the boxes read it again the next time the panel shows.
    auto* edit = named(new QLabel(QStringLiteral("<a href=\"edit\">Kódlapok szerkesztése</a>"), this), "lbl_codepage3");
    edit->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    edit->setToolTip(CodePageConversion::listFile());
    connect(edit, &QLabel::linkActivated, this, [this] {
        // The panel may be without a dialog, hence the test; an open one is closed before the list
        // file is brought up.
        if (QDialog* d = this->host().dialog())
            d->close();
        m_page.editCodePageList();
    });
    lay->addWidget(edit);
    lay->addStretch(1);
    QPushButton* ok = addActionAndCancel(lay, nrv::texts().word(3), QStringLiteral("btnok21"), QStringLiteral("btncancel59"));
    connect(ok, &QPushButton::clicked, this, [this] { convert(); });
    // The button's text is the number itself, set in prepareToShow, so it can be read straight
    // back.
    connect(m_system, &QPushButton::clicked, this, [this] { selectNumber(m_to, m_system->text().toInt()); });
}

void CodePagePanel::fillBoxes()
{
    // Filled again only when the list file changed since (or appeared, or went).
    const QFileInfo file(CodePageConversion::listFile());
    // The time of change and the size together stand for the file's state. A missing file gives an
    // empty stamp, which is why m_filled is needed to tell the first call from an unchanged list.
    const QString stamp = file.exists() ? file.lastModified().toString(Qt::ISODateWithMs) + QString::number(file.size()) : QString();
    if (m_filled && stamp == m_listStamp)
        return;
    m_filled = true;
    m_listStamp = stamp;
    const QStringList lines = CodePages::comboLines();
    for (QComboBox* box : {m_from, m_to}) {
        box->clear();
        box->addItems(lines);
    }
}

void CodePagePanel::prepareToShow()
{
    // Must come before the selections below, since refilling clears the boxes.
    fillBoxes();
    const int source = CodePages::documentPage(m_page.activeCodePage(), m_page.activeEncoding());
    m_system->setText(QString::number(CodePages::systemCodePage()));
    selectNumber(m_from, source);
    selectNumber(m_to, CodePages::proposedTarget(source));
    m_to->setFocus();
}

PanelCommand CodePagePanel::enterCommand(Qt::KeyboardModifiers) const
{
    // The second name is the one the constructor gives the action button, so the two must change
    // together.
    return {QStringLiteral("btnok21Click"), QStringLiteral("btnok21")};
}

// Returns true only when the text has been replaced; in the other cases the document is as it was
// and the dialog stays open.
bool CodePagePanel::convert()
{
    const std::optional<int> from = CodePages::numberOf(m_from->currentText());
    const std::optional<int> to = CodePages::numberOf(m_to->currentText());
    if (!from || !to) {
        // Names the source box's text if that one has no number, otherwise the target's.
        nrv::messages().showInfo(QStringLiteral("Nem érvényes kódlap szám: ") + (from ? m_to : m_from)->currentText(),
                                 MessageLevel::Warning, {.asDialog = true});
        return false;
    }
    EditorView* editor = m_document.view();
    if (*from == *to || !editor)
        return false;
    const bool selectionOnly = editor->selAvail();
    const int start = selectionOnly ? editor->selStart() : 0;
    const int length = selectionOnly ? editor->selLength() : editor->buffer().textLength();
    QString error;
    const std::optional<CodePages::Reread> result = CodePages::reread(editor->buffer().textRange(start, length), *from, *to, &error);
    if (!result) {
        // The document keeps its text; the dialog stays for another choice.
        nrv::messages().showInfo(error, MessageLevel::Warning, {.asDialog = true});
        return false;
    }
    // A non-empty loss text means the conversion cannot be undone by converting back, so it opens
    // the question and anything but Yes stops here.
    if (!result->loss.isEmpty()) {
        const QString question = result->loss
            + QStringLiteral("\nA fordított irányú átalakítás sem adná vissza az eredeti szöveget.\n\nMégis átalakítod %1?")
                  .arg(selectionOnly ? QStringLiteral("a kijelölést") : QStringLiteral("a dokumentumot"));
        if (nrv::messages().ask(question, Question::YesNo) != Answer::Yes)
            return false;
    }
    // Opened after the last early return, so the begin is matched by its end below and the whole
    // conversion is one undo step.
    editor->buffer().beginUndoAction();
    if (selectionOnly) {
        // The converted part stays selected; the document keeps its page.
        editor->buffer().replaceRange(start, length, result->text);
        // The new text may differ in length from the old, so the end is taken from the result.
        editor->selectRange(start, start + int(result->text.size()));
    } else {
        // Kept as line and column, because a character index could point elsewhere once the length
        // changes.
        const BufferCoord caret = editor->caretXY();
        editor->buffer().replaceRange(0, length, result->text);
        editor->setCaretXY(caret);
        m_page.recordActiveCodePage(*to);
    }
    editor->buffer().endUndoAction();
    if (QDialog* d = host().dialog())
        d->close();
    return true;
}

// The stored function keeps references to the document and the page, so both must outlive the
// registry's use of it.
void registerCodePagePanel(PanelRegistry& registry, ActiveDocument& document, ActiveCodePage& page)
{
    registry.add({QStringLiteral("pCodepage"), QSize(330, 190), QStringLiteral("codepage"), PanelPlacement::Origin,
                  [&document, &page](InputPanelHost& host) { return new CodePagePanel(host, document, page); }});
}
