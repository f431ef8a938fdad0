/*
 * Shows a file's attributes, document counts, caret character and document switches in one modal
 * dialog, and writes back what can change. showFor finds the panel and calls run, which keeps the
 * path, the active document, the history rows and the key dialogs for the handlers; fillPage fills
 * the page on show and runs again at each page change. The path in m_name ties these steps
 * together: sameDocument compares it with the active document, and the save, MD5 and copy steps
 * read it. A typed key waits in the panel until the switches are saved. A download-size request
 * outlives the dialog as a tag on the first page.
 */
#include "documents/save/FilePropertiesPanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/window/DocumentWorkspace.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "core/panels/PanelForm.h"
#include "documents/model/DocProperties.h"
#include "documents/model/Document.h"
#include "documents/save/FileProperties.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "editor/control/DocEditor.h"
#include "documents/save/FileStamp.h"
#include "utils/FileDates.h"
#include "utils/FileRoutines.h"
#include "utils/NumberWords.h"
#include "utils/TextPlaces.h"

// Builds the four pages in code. An entry's place in m_pageList is also its page number in m_pages
// and in fillPage, so a new or moved page must change in all three places.
FilePropertiesPanel::FilePropertiesPanel(InputPanelHost& host) : InputPanel(host)
{
    using R = FormRow;
    setObjectName(QStringLiteral("pFileProperties"));
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pageList = new QComboBox(this);
    m_pageList->setObjectName(QStringLiteral("lst_fileprop1"));
    m_pageList->addItems({QStringLiteral("Állomány attribútumai"), QStringLiteral("Statisztikák"),
                          QStringLiteral("Aktuális / kijelölt karakter"), QStringLiteral("Állomány programbeállításai")});
    layout->addWidget(m_pageList);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgfileprop"));
    layout->addWidget(m_pages, 1);
    // Adds an empty named page to the stack. Pages take their index from the order of these calls,
    // so the buildForm calls below must follow the order of the list entries.
    auto page = [this](const char* name) {
        auto w = new QWidget(m_pages);
        w->setObjectName(QString::fromLatin1(name));
        m_pages->addWidget(w);
        return w;
    };
    buildForm(page("pgfileprop1"),
              {
                  {R::Edit, "edt_prp1", "Állomány:"},
                  {R::Check, "chk_prp1", "Írásvédett"},
                  {R::Check, "chk_prp2", "Rejtett"},
                  {R::Check, "chk_prp3", "Archív"},
                  {R::Edit, "edt_prp2", "Méret:"},
                  {R::Edit, "edtprp2", "Létrehozás:"},
                  {R::Edit, "edtprp3", "Utolsó hozzáférés:"},
                  {R::Edit, "edtprp4", "Utolsó írás:"},
                  {R::Edit, "edtprp5", "Utolsó mód.(átírható):"},
                  {R::Button, "lbl_prp6", "Aktuális időpont beállítása"},
                  {R::Edit, "edtprp6", "MD5:"},
                  {R::Buttons, "btnprp1=MD5,btn_prp2=Letöltési összméret,btn_prp3=Vágólapra,btn_prp1=Bővebb"},
                  {R::Buttons, "btnsave02=Mentés,btncancel_prp=Bezár"},
              });
    buildForm(page("pgfileprop2"), {{R::Memo, "mfile", nullptr}, {R::Buttons, "btncancel_prp2=Bezár"}});
    buildForm(page("pgfileprop3"), {{R::Memo, "mfileact", nullptr}, {R::Buttons, "btncancel_prp3=Bezár"}});
    buildForm(page("pgfileprop4"),
              {
                  {R::Check, "chk_file1", "Biztonsági mentés készítése automatikusan"},
                  {R::Check, "chk_file2", "Titkosított mentés"},
                  {R::Stretch, nullptr, nullptr},
                  {R::Buttons, "btn_file1=Kulcs módosítása,btnsave09=Mentés,btncancel_prp4=Mégse"},
              });
    // The members are looked up by object name, so this must come after the buildForm calls that
    // create the widgets. A name changed in a form row must change here, in prepareAtCreation and
    // in fillPage too.
    m_name = controls::findNamedAs<QLineEdit>(this, QStringLiteral("edt_prp1"));
    m_statistics = controls::findNamedAs<QPlainTextEdit>(this, QStringLiteral("mfile"));
    m_character = controls::findNamedAs<QPlainTextEdit>(this, QStringLiteral("mfileact"));
    m_autoBackup = controls::findNamedAs<QCheckBox>(this, QStringLiteral("chk_file1"));
    m_encrypted = controls::findNamedAs<QCheckBox>(this, QStringLiteral("chk_file2"));
    // The read-only mark and the last-write time can be set; Linux keeps no settable creation
    // time, the hidden mark is the name's leading dot and there is no archive bit.
    for (const char* name : {"edt_prp1", "edt_prp2", "edtprp2", "edtprp3", "edtprp4", "edtprp6"})
        controls::findNamedAs<QLineEdit>(this, QString::fromLatin1(name))->setReadOnly(true);
    for (const char* name : {"chk_prp2", "chk_prp3"})
        controls::findNamedAs<QCheckBox>(this, QString::fromLatin1(name))->setEnabled(false);
    // These two fields stay editable because they are the ones saveAttributes hands to
    // applyAttributes.
    m_readOnly = controls::findNamedAs<QCheckBox>(this, QStringLiteral("chk_prp1"));
    m_modified = controls::findNamedAs<QLineEdit>(this, QStringLiteral("edtprp5"));
    m_statistics->setReadOnly(true);
    m_character->setReadOnly(true);
}

// Connects the buttons and the page list to their handlers. It belongs to a single call per panel,
// since a second one would connect each handler twice.
void FilePropertiesPanel::prepareAtCreation()
{
    // A name without a matching button is skipped silently, so a mistyped name shows up only as a
    // button that does nothing.
    auto button = [this](const char* name, auto slot) {
        if (auto b = controls::findNamedAs<QAbstractButton>(this, QString::fromLatin1(name)))
            connect(b, &QAbstractButton::clicked, this, slot);
    };
    for (const char* name : {"btncancel_prp", "btncancel_prp2", "btncancel_prp3", "btncancel_prp4"})
        button(name, [this] { host().dialog()->close(); });
    button("btnprp1", [this] { showMd5(); });
    button("btn_prp2", [this] { askDownloadSize(); });
    button("btn_prp3", [this] { copyFacts(); });
    button("btn_prp1", [this] { FileProperties::showPropertiesDialog(m_name->text(), true); });
    button("btnsave09", [this] { saveSwitches(); });
    button("btn_file1", [this] { askNewKey(); });
    button("btnsave02", [this] { saveAttributes(); });
    // setText clears the line edit's modified flag, so the flag is set by hand afterwards. Without
    // it saveAttributes would take the field as untouched and leave the file's time alone.
    button("lbl_prp6", [this] {
        m_modified->setText(FileProperties::timeText(QDateTime::currentDateTime()));
        m_modified->setModified(true);
    });
    // Switching pages refills the page from the file and the document, so an edited time, a
    // computed MD5 or switches not yet saved are lost when the user leaves the page and returns.
    connect(m_pageList, &QComboBox::currentIndexChanged, this, [this](int page) {
        m_pages->setCurrentIndex(page);
        fillPage(page);
    });
}

bool FilePropertiesPanel::showFor(const std::function<InputPanel*(const QString&)>& panels, const QString& path, Document* active,
                                  DocumentWorkspace& documents, ActionRegistry& actions)
{
    // Folders are handled before the panel is looked up, so they work even when `panels` is empty.
    if (QFileInfo(path).isDir()) {
        FileProperties::showPropertiesDialog(path, false);
        return true;
    }
    // Calling an empty std::function would throw, hence the test first. The cast gives null both
    // for no panel and for a panel of another class.
    auto* panel = panels ? qobject_cast<FilePropertiesPanel*>(panels(QStringLiteral("pFileProperties"))) : nullptr;
    if (!panel)
        return false;
    const bool shown = panel->run(path, active, documents.history(), documents.dialogs());
    // The request is read only after the modal run has returned, so the link checker starts with
    // the dialog closed. A disabled or unregistered action is passed over without changing the
    // result.
    if (panel->downloadSizeAsked())
        if (QAction* check = actions.action(cmd::milinkcontrol1); check && check->isEnabled())
            check->trigger();
    return shown;
}

// Prepares the panel for one showing. The pointers are kept, not owned, and the button handlers
// use them while the dialog is open, so the document, rows and dialogs must outlive this call.
bool FilePropertiesPanel::run(const QString& path, Document* active, DocProperties& rows, DocumentDialogs& dialogs)
{
    m_active = active;
    m_rows = &rows;
    m_dialogs = &dialogs;
    // The panel can be shown again for another file, so a key typed during an earlier showing is
    // dropped here and cannot reach the next document.
    m_keyTyped = false;
    m_typedKey.clear();
    m_name->setText(path);
    // Clears the download-size request of an earlier showing; otherwise downloadSizeAsked would
    // report it again.
    controls::setTag(m_pages->widget(0), 0);
    // The page chosen last time is kept. The combo box sends no change signal when its index stays
    // the same, so the page is filled explicitly. An index of -1, meaning no choice, becomes page
    // 0.
    const int page = qMax(0, m_pageList->currentIndex());
    m_pages->setCurrentIndex(page);
    fillPage(page);
    QString caption = nrv::texts().general(123);
    if (caption.isEmpty())
        caption = QStringLiteral("A dokumentum tulajdonságai");
    return runOnDialog(caption, QStringLiteral("properties"), true);
}

// Gives the active document only if it has an editor and its path equals the shown one exactly;
// otherwise null. Callers may use editor() on the result without another test.
Document* FilePropertiesPanel::sameDocument() const
{
    return m_active && m_active->editor() && m_active->path() == m_name->text() ? m_active : nullptr;
}

// Fills one page from the current state of the file and the document. Page 0 needs just the file,
// so it works for a file that is not open; pages 1 and 2 stay empty without the matching document.
void FilePropertiesPanel::fillPage(int page)
{
    Messages& messages = nrv::messages();
    const QString path = m_name->text();
    Document* same = sameDocument();
    FileProperties::Attributes attributes;
    if (page == 0) {
        // Cleared first so that a missing file shows empty fields and not the values of the file
        // shown before.
        for (const char* name : {"edt_prp2", "edtprp2", "edtprp3", "edtprp4", "edtprp5", "edtprp6"})
            controls::findNamedAs<QLineEdit>(this, QString::fromLatin1(name))->clear();
        messages.showInfo(nrv::texts().general(22), MessageLevel::Plain);
        attributes = FileProperties::attributesOf(path);
        controls::findNamedAs<QCheckBox>(this, QStringLiteral("chk_prp1"))->setChecked(attributes.readOnly);
        controls::findNamedAs<QCheckBox>(this, QStringLiteral("chk_prp2"))->setChecked(attributes.hidden);
        controls::findNamedAs<QCheckBox>(this, QStringLiteral("chk_prp3"))->setChecked(attributes.archive);
        if (attributes.found) {
            controls::findNamedAs<QLineEdit>(this, QStringLiteral("edt_prp2"))->setText(sizeToText(0, attributes.size));
            const QFileInfo info(path);
            // Entry i goes to field edtprp(i + 2): entry 0 to edtprp2, entry 3 to edtprp5. The
            // last-write time appears twice, once read-only in edtprp4 and once in edtprp5, where
            // it can be edited. setText also marks edtprp5 as unedited.
            const QDateTime times[] = {fileDate(path, 2), info.lastRead(), info.lastModified(), info.lastModified()};
            for (int i = 0; i < 4; ++i)
                controls::findNamedAs<QLineEdit>(this, QStringLiteral("edtprp%1").arg(i + 2))->setText(FileProperties::timeText(times[i]));
        }
        // Puts the cursor at the end without selecting, so a path longer than the field shows its
        // file name.
        m_name->end(false);
        messages.showInfo(QString(), MessageLevel::Plain);
    } else {
        // The other pages need only to know whether the file exists, for the message at the end.
        attributes.found = QFileInfo(path).isFile();
    }
    m_statistics->clear();
    m_character->clear();
    FileProperties::TextView view;
    if (same) {
        DocEditor* e = same->editor();
        view.text = same->text();
        view.caret = e->caretIndex();
        // The caret may stand at either end of the selection: with the anchor at 12 and the caret
        // at 5 the selection starts at 5 and is 7 long. Without a selection both are equal and the
        // length is 0.
        view.selectionStart = qMin(e->caretIndex(), e->anchorIndex());
        view.selectionLength = qAbs(e->caretIndex() - e->anchorIndex());
    }
    QString message;
    if (page == 1 && same) {
        if (view.text.isEmpty())
            message = nrv::texts().message(161);
        else
            m_statistics->setPlainText(FileProperties::statisticsText(view));
    }
    if (page == 2 && same)
        m_character->setPlainText(FileProperties::characterText(view));
    if (page == 3) {
        // A missing row and a row with an empty cell are different cases, so hasRow is passed
        // along with the cell text.
        const bool hasRow = m_rows && m_rows->hasRow(path);
        m_autoBackup->setChecked(
            FileProperties::autoBackupTicked(hasRow ? m_rows->cell(path, DocProperties::ColAutoBackup) : QString(), hasRow));
        // The tick follows the open document and not its history row; a file that is not the
        // active document shows it unticked.
        m_encrypted->setChecked(same && same->isScrambled());
    }
    // The empty-text message of page 1 comes first; the general page message is asked for only
    // when there is none. Files other than the active document show neither.
    if (message.isEmpty())
        message = FileProperties::pageMessage(attributes.found, same);
    if (!message.isEmpty() && same)
        messages.showInfo(message, MessageLevel::Information);
}

// Guards the actions that need an open document with a file behind it, and tells the user when
// there is none. After true, sameDocument() is not null.
bool FilePropertiesPanel::requireSavedDocument() const
{
    Document* same = sameDocument();
    if (same && same->hasFile())
        return true;
    nrv::messages().showInfo(nrv::texts().message(64), MessageLevel::Plain);
    return false;
}

// Asks for a new key but only remembers it; the document keeps its present key until saveSwitches.
// A cancelled dialog leaves a key typed earlier in place.
void FilePropertiesPanel::askNewKey()
{
    if (!sameDocument() || !m_encrypted->isChecked() || !m_dialogs)
        return;
    QString key;
    const QString prompt = fillPlaces(nrv::texts().general(44), QStringLiteral("\n\n"));
    if (!m_dialogs->askKey(prompt, key))
        return;
    m_typedKey = key;
    m_keyTyped = true;
}

void FilePropertiesPanel::saveSwitches()
{
    if (!requireSavedDocument() || !m_rows)
        return;
    Document& doc = *sameDocument();
    // m_keyTyped goes along with the text because an empty typed key and no typed key both look
    // like an empty string.
    FileProperties::applySwitches(doc, *m_rows, m_autoBackup->isChecked(),
                                  FileProperties::chosenKey(doc.key(), m_encrypted->isChecked(), m_keyTyped, m_typedKey));
    host().dialog()->close();
}

// Writes the read-only mark and the time to the file. On an error the dialog stays open, so the
// user can correct the text and try again.
void FilePropertiesPanel::saveAttributes()
{
    // The file panel shows any file's properties, so a saved file is what counts here.
    const QString path = m_name->text();
    if (path.isEmpty() || (sameDocument() && !sameDocument()->hasFile())) {
        nrv::messages().showInfo(nrv::texts().message(64), MessageLevel::Plain);
        return;
    }
    Messages& messages = nrv::messages();
    if (!QFileInfo(path).isFile()) {
        messages.showInfo(nrv::texts().message(26) + QLatin1Char('\n') + path, MessageLevel::Information);
        return;
    }
    // An unedited time field passes a null string, so changing only the read-only mark leaves the
    // last-write time as it is.
    const QString error =
        FileProperties::applyAttributes(path, m_readOnly->isChecked(), m_modified->isModified() ? m_modified->text() : QString());
    if (!error.isEmpty()) {
        messages.showInfo(error, MessageLevel::Error);
        return;
    }
    // The new time is the program's own doing, not a change made outside.
    if (Document* same = sameDocument()) {
        // The stamp is read after applyAttributes, so it holds the new time. A history row is
        // updated if there is one, but none is created.
        same->setStamp(FileStamp::of(path));
        if (m_rows && m_rows->hasRow(path))
            m_rows->setCell(path, DocProperties::ColStamp, fileDateText(path, nrv::settings().text(Setting::ProgramDateFormat)));
    }
    m_modified->setModified(false);
    host().dialog()->close();
}

void FilePropertiesPanel::askDownloadSize()
{
    // The link checker counts the sizes of the active document's links once the dialog is closed.
    if (!requireSavedDocument())
        return;
    const QString path = m_name->text();
    if (!QFileInfo(path).isFile()) {
        nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + path, MessageLevel::Information);
        return;
    }
    // The tag carries the request past the closing of the dialog; showFor reads it through
    // downloadSizeAsked.
    controls::setTag(m_pages->widget(0), 1);
    host().dialog()->close();
}

bool FilePropertiesPanel::downloadSizeAsked() const
{
    return controls::tagOf(m_pages->widget(0)) == 1;
}

// Computed on request only, since the whole file has to be read. The text shown meanwhile is
// replaced by an empty message at the end.
void FilePropertiesPanel::showMd5()
{
    const QString path = m_name->text();
    if (!QFileInfo(path).isFile()) {
        nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + path, MessageLevel::Information);
        return;
    }
    nrv::messages().showInfo(nrv::texts().general(22), MessageLevel::Plain);
    controls::findNamedAs<QLineEdit>(this, QStringLiteral("edtprp6"))->setText(fileMd5(path));
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
}

void FilePropertiesPanel::copyFacts()
{
    // The page's facts as "label value" lines.
    QStringList lines{m_name->text()};
    // Empty fields are left out, so the MD5 line is copied only after showMd5 has filled it. The
    // tooltip serves as the label.
    for (const char* name : {"edt_prp2", "edtprp2", "edtprp3", "edtprp4", "edtprp5", "edtprp6"}) {
        auto edit = controls::findNamedAs<QLineEdit>(this, QString::fromLatin1(name));
        if (!edit->text().isEmpty())
            lines << edit->toolTip() + QLatin1String(": ") + edit->text();
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}
