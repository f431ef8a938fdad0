/*
 * Shows the built-in highlighters and the definition files in one list and gives the document the
 * chosen one. The code relies on the built-in rows coming first and starting with "<": their row
 * number is the stored entry, while a file row stores its text. Choosing a row can preview it at
 * once, which already changes the stored entry. A modal run therefore remembers the entry it began
 * with and puts it back unless the panel's tag says the choice was accepted. The buttons also
 * edit, copy, rescan and download files or forget their assignments.
 */
#include "editor/highlight/HighlighterChooserPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include "editor/control/DocEditor.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/ComponentDownloads.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/OptionsUi.h"
#include "core/panels/PanelForm.h"
#include "core/panels/PanelRegistry.h"
#include "editor/highlight/HighlighterChoice.h"
#include "editor/highlight/HighlighterList.h"
#include "editor/highlight/HighlighterStore.h"
#include "utils/FileRoutines.h"
#include "utils/TextPlaces.h"

namespace {
using R = FormRow;

// Listed in code order, because the row number of a built-in highlighter is later stored as its
// code.
QStringList builtinHighlighters()
{
    QStringList out;
    for (int code = 0; code < 8; ++code)
        out.append(HighlighterChoice::builtinCaption(code));
    return out;
}
} // namespace

HighlighterChooserPanel::HighlighterChooserPanel(InputPanelHost& host, ActiveDocument& document, DocumentOpener& opener,
                                                 HighlighterStore& store)
    : InputPanel(host), m_document(document), m_opener(opener), m_store(store)
{
    // The controls must exist before the lookups below and the connections in prepareAtCreation,
    // which find them by these names.
    buildForm(this,
              {
                  {R::List, "lHighs", nullptr},
                  {R::Label, "lblacthighexts", nullptr},
                  {R::Check, "chk_high1", "Kiválasztott színkiemelő előnézet"},
                  {R::Check, "chk_high2", "Csak a színkiemelőhöz beállított típusok"},
                  {R::Buttons, "btn_high1=Szerkesztés,btn_high4=Másolás"},
                  {R::Buttons, "btn_high2=Frissítés,btn_high3=Alaphelyzet,btnhigh6=Letöltés"},
                  {R::Buttons, "btnok3,btncancel36"},
              });
    m_list = controls::control<QListWidget>(this, "lHighs");
    m_types = controls::control<QLabel>(this, "lblacthighexts");
    m_preview = controls::control<QCheckBox>(this, "chk_high1");
    m_onlyForType = controls::control<QCheckBox>(this, "chk_high2");
    m_refresh = controls::control<QAbstractButton>(this, "btn_high2");
}

QString HighlighterChooserPanel::code() const
{
    const QString key = m_document.key();
    return key.isEmpty() ? QString() : HighlighterChoice::entries().entry(key);
}

void HighlighterChooserPanel::setCode(const QString& code)
{
    const QString key = m_document.key();
    DocEditor* editor = m_document.editor();
    if (key.isEmpty() || !editor)
        return;
    // Stored before deciding, because decideHighlighter reads the entry back from the store and
    // overwrites the argument it is given.
    HighlighterChoice::entries().setEntry(key, code);
    // decideHighlighter falls back on this property when it is called without a file name. A name
    // already set is left alone.
    if (editor->property("nrvFileName").toString().isEmpty())
        editor->setProperty("nrvFileName", key);
    // A copy is needed since decideHighlighter takes the entry by reference and may clear it.
    QString entry = code;
    HighlighterChoice::decideHighlighter(m_store, entry, true, false, true, editor, key);
}

int HighlighterChooserPanel::builtinLines() const
{
    int n = 0;
    // Counts the leading "<" rows and stops at the first other one. The result is also the offset
    // between a list row and its place in m_entries, and it is 0 for an empty list.
    while (n < m_list->count() && m_list->item(n)->text().startsWith(QLatin1Char('<')))
        ++n;
    return n;
}

void HighlighterChooserPanel::refresh(QObject* sender)
{
    auto senderWidget = qobject_cast<QWidget*>(sender);
    // The sender decides what happens: the dialog window means the panel is opening, a button
    // means a rescan. A check box is a QAbstractButton too, so toggling the type filter also
    // rebuilds the list.
    const bool form = senderWidget && senderWidget->isWindow();
    const bool button = qobject_cast<QAbstractButton*>(sender) != nullptr;
    QString ext;
    const QString file = m_document.fileName();
    if (m_onlyForType->isChecked() && !file.isEmpty())
        ext = QFileInfo(file).suffix();
    if (!QDir(HighlighterStore::folder()).exists()) {
        // The highlighters come with the download centre.
        host().dialog()->close();
        requestDownload();
        return;
    }
    // Opening the panel again keeps the rows it has; only an empty list or a button reads the
    // folder.
    if (m_list->count() == 0 || button) {
        const HighlighterList h = Highlighters::build(builtinHighlighters(), HighlighterStore::folder(), m_onlyForType->isChecked(), ext);
        m_list->clear();
        m_list->addItems(h.lines);
        // Must be replaced along with the rows, or lineChosen would show the file types of another
        // highlighter.
        m_entries = h.entries;
    }
    const bool selects = form || (button && sender->objectName() != QLatin1String("btn_high4"));
    if (m_list->count() > 0 && selects) {
        int index = 0;
        if (!file.isEmpty()) {
            QStringList lines;
            for (int i = 0; i < m_list->count(); ++i)
                lines << m_list->item(i)->text();
            index = Highlighters::lineForCode(lines, code());
        }
        m_list->setCurrentRow(index);
        // Opening only marks the current row. Calling lineChosen then could already assign a
        // highlighter through the preview before the user has picked anything.
        if (!form)
            lineChosen();
    }
}

void HighlighterChooserPanel::lineChosen()
{
    // Emptied first so that a built-in row, or an early return, does not leave the types of the
    // previous row on show.
    m_types->clear();
    m_types->setToolTip(QString());
    if (m_list->count() == 0 || m_list->currentRow() < 0)
        return;
    const QString file = m_document.fileName();
    if (file.isEmpty()) {
        nrv::messages().showBox(nrv::texts().message(161));
        return;
    }
    nrv::messages().showInfo(fillPlaces(nrv::texts().general(289), QFileInfo(file).fileName()), MessageLevel::Plain);
    const int n = builtinLines();
    const int i = m_list->currentRow();
    if (i >= n) {
        // File entries are counted without the built-in rows: with 8 of those, row 10 belongs to
        // entry 2.
        const QString mask = Highlighters::fileTypesMask(m_entries.value(i - n));
        m_types->setText(mask);
        m_types->setToolTip(mask);
    }
    // The preview goes through setCode and so changes the stored entry as well as the editor; run
    // puts the old one back on cancel.
    if (m_preview->isChecked())
        setCode(i < n ? QString::number(i) : m_list->item(i)->text());
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
}

void HighlighterChooserPanel::editSelected(bool copy)
{
    if (!m_list->currentItem())
        return;
    const QString line = m_list->currentItem()->text();
    // Built-in highlighters have no file that could be opened or copied.
    if (line.startsWith(QLatin1Char('<'))) {
        nrv::messages().showBox(nrv::texts().message(169));
        return;
    }
    const QString folder = HighlighterStore::folder();
    const QString file = folder + QLatin1Char('/') + line;
    if (!QFileInfo::exists(file)) {
        nrv::messages().showBox(nrv::texts().message(26) + QLatin1Char('\n') + file);
        return;
    }
    if (!copy) {
        m_opener.openFile(file);
        return;
    }
    bool ok = false;
    const QString answer = userInput::input(nrv::texts().word(79), fillPlaces(nrv::texts().general(233), QStringLiteral("\n")),
                                            QFileInfo(line).completeBaseName(), ok)
                               .trimmed();
    if (!ok || answer.isEmpty())
        return;
    // Folders and the last extension typed by the user are dropped: "my.php" becomes "my.ini". The
    // copy thus lands in the highlighter folder with the ending of a definition file.
    const QString name = QFileInfo(answer).completeBaseName() + QStringLiteral(".ini");
    const QString target = folder + QLatin1Char('/') + name;
    // An existing file is refused, so a copy does not overwrite another highlighter.
    if (QFileInfo::exists(target) || !isValidFileName(name)) {
        nrv::messages().showBox(fillPlaces(nrv::texts().message(15), QStringLiteral("\n")));
        return;
    }
    const bool invert = nrv::messages().ask(nrv::texts().message(34), Question::YesNo) == Answer::Yes;
    nrv::messages().showInfo(nrv::texts().general(22), MessageLevel::Plain);
    if (!copyHighlighterFile(file, target, invert)) {
        nrv::messages().showOperationFailed(nrv::texts().word(79), target, MessageLevel::Warning);
        return;
    }
    // Passing the refresh button forces a rescan; without it the filled list would stay as it is
    // and lack the new file.
    refresh(m_refresh);
    for (int i = 1; i < m_list->count(); ++i) {
        // Finds the copy by its name, since the rebuilt list may hold it at any row. If the name
        // is not in the list, the copy stays on disk and is not opened.
        if (m_list->item(i)->text() == name) {
            m_list->setCurrentRow(i);
            lineChosen();
            // Runs this method once more for the row just selected; with copy false it opens the
            // file and goes no deeper.
            editSelected(false);
            break;
        }
    }
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
}

void HighlighterChooserPanel::forgetAssignedFiles()
{
    const QString q = QLatin1Char('"') + fillPlaces(nrv::texts().message(145), QStringLiteral("\n\n")) + QLatin1Char('"');
    if (nrv::messages().ask(q, Question::OkCancel) != Answer::Ok)
        return;
    IHighlighterEntries& entries = HighlighterChoice::entries();
    // fileNames returns a list of its own, so entries can be changed while walking through it.
    for (const QString& file : entries.fileNames()) {
        const QString e = entries.entry(file);
        bool digit = false;
        e.toInt(&digit);
        // Only definition files are forgotten: "php.ini" is emptied and "7" stays. An emptied
        // entry makes decideHighlighter choose by extension next time; the lexers of open editors
        // are not touched here.
        if (!e.isEmpty() && !digit)
            entries.setEntry(file, QString());
    }
}

void HighlighterChooserPanel::requestDownload()
{
    if (ComponentDownloads* downloads = nrv::componentDownloads())
        downloads->request(33, nrv::texts().word(129), true, true, QStringLiteral("mi_highligtersall"));
    else
        controls::sayComingLater(nrv::texts().word(129));
}

bool HighlighterChooserPanel::run(bool modal)
{
    // The dialog as sender marks this as opening, so the current row is selected without a
    // preview.
    refresh(host().dialog());
    // Clears the 1 that an earlier accepted run may have left, which would make a cancelled run
    // look accepted.
    controls::setTag(this, 0);
    // Has to be read before the user can preview anything, and before the refresh below, which
    // runs lineChosen.
    const QString before = code();
    if (!host().showPanel(nrv::texts().word(129), objectName(), QStringLiteral("highlight")))
        return false;
    // The opening refresh keeps rows that are already there, and those may have been filtered for
    // another document's type. This call filters them again for the present one.
    if (m_onlyForType->isChecked())
        refresh(m_refresh);
    if (!modal) {
        host().dialog()->show();
        // A non-modal run returns before the user has chosen, so false does not mean cancelled
        // here.
        return false;
    }
    host().dialog()->exec();
    if (controls::tagOf(this) == 1 && m_list->currentItem()) {
        const int n = builtinLines();
        // Rows are turned into entries as in lineChosen: row 2 among the built-in ones stores "2",
        // a file row stores its name.
        setCode(m_list->currentRow() < n ? QString::number(m_list->currentRow()) : m_list->currentItem()->text());
        return true;
    }
    // Only a preview can have changed the entry by now. Putting it back also restores the editor's
    // lexer; an empty entry lets the extension decide again.
    if (code() != before)
        setCode(before);
    return false;
}

void HighlighterChooserPanel::prepareAtCreation()
{
    auto button = [this](const char* name, const char* hint) {
        auto b = controls::control<QAbstractButton>(this, name);
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    auto edit = button("btn_high1", "Szerkesztés|A színkiemelő állomány megnyitása új lapon");
    auto copy = button("btn_high4", "Másolás|A kijelölt színkiemelőről másolat készítése, majd szerkesztése");
    button("btn_high2", "Frissítés|Színkiemelő állományok keresése");
    auto forget = button("btn_high3", "Színkiemelők alaphelyzetre|A dokumentumokhoz rendelt színkiemelő állományok elfelejtése");
    // The highlighter download opens once this dialog has closed.
    connect(controls::control<QAbstractButton>(this, "btnhigh6"), &QAbstractButton::clicked, this, [this] {
        host().dialog()->close();
        requestDownload();
    });
    connect(edit, &QAbstractButton::clicked, this, [this] { editSelected(false); });
    connect(copy, &QAbstractButton::clicked, this, [this] { editSelected(true); });
    connect(m_refresh, &QAbstractButton::clicked, this, [this] { refresh(m_refresh); });
    connect(forget, &QAbstractButton::clicked, this, &HighlighterChooserPanel::forgetAssignedFiles);
    // Accepting only sets the tag and closes the dialog. run reads the tag after exec returns and
    // assigns the highlighter there, so the OK button and a double click share one path.
    auto accept = [this] {
        controls::setTag(this, 1);
        host().dialog()->close();
    };
    connect(controls::control<QAbstractButton>(this, "btnok3"), &QAbstractButton::clicked, this, accept);
    // The check box passes itself as sender, which refresh treats like a button: the list is
    // rebuilt and a row selected.
    connect(m_onlyForType, &QAbstractButton::toggled, this, [this] { refresh(m_onlyForType); });
    connect(m_list, &QListWidget::itemClicked, this, &HighlighterChooserPanel::lineChosen);
    connect(m_list, &QListWidget::itemDoubleClicked, this, accept);
}

PanelCommand HighlighterChooserPanel::enterCommand(Qt::KeyboardModifiers) const
{
    // Enter names the command of the OK button, whatever modifier keys are held.
    return {QStringLiteral("btnok3Click"), QString()};
}

void registerEditorPanels(PanelRegistry& registry, ActiveDocument& document, DocumentOpener& opener, HighlighterStore& highlighters)
{
    // The factory keeps references, not copies, so document, opener and store must live as long as
    // the registry can create panels.
    registry.add({QStringLiteral("pHighs"), QSize(296, 375), QStringLiteral("highlight"), PanelPlacement::Origin,
                  [&document, &opener, &highlighters](InputPanelHost& host) {
                      return new HighlighterChooserPanel(host, document, opener, highlighters);
                  }});
}
