/*
 * Runs a two-page dialog: one page edits the body of a single code template, the other works on
 * the template files of a folder. showEntry() or showFiles() resets the last result and picks the
 * page; the buttons then mostly end in finish(), which stores a result code for the opener to read
 * and closes the window. The editor's modified flag decides whether there is something to save, so
 * each path that loads, saves or drops text has to keep it right. A saved body goes into the
 * shared CodeTemplates first and from there through the saveTemplates hook.
 */
#include "editor/templates/TemplateEditorDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/settings/CodeTemplates.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "editor/templates/TemplateFiles.h"
#include "editor/templates/TemplateVariants.h"
#include "utils/TextPlaces.h"

namespace {
const QString kTemplateCrLf = QStringLiteral("\r\n");

// A hint "short|long": the short part as the tool tip (the long one below it), the long one
// on the status line.
void setHints(QWidget* w, const QString& hint)
{
    // Only the first bar separates. "Megnyitás|Megnyitás a szerkesztőben" gives a two-line tool
    // tip and the long part as status tip; "[Ctrl+Enter]|" has an empty long part, so the short
    // one serves for both.
    const QString shortHint = hint.section(QLatin1Char('|'), 0, 0);
    const QString longHint = hint.section(QLatin1Char('|'), 1);
    w->setToolTip(longHint.isEmpty() ? shortHint : shortHint + QLatin1Char('\n') + longHint);
    w->setStatusTip(longHint.isEmpty() ? shortHint : longHint);
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& hint, const char* icon = nullptr)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (icon)
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    // Push buttons in a QDialog are auto-default otherwise, and a plain Enter could then press one
    // of them.
    b->setAutoDefault(false);
    setHints(b, hint);
    return b;
}

bool yes(const QString& question)
{
    return nrv::messages().ask(question, Question::YesNo) == Answer::Yes;
}
} // namespace

// The templates are held by reference and must outlive the dialog. Either hook may be left empty;
// both are tested before they are called.
TemplateEditorDialog::TemplateEditorDialog(CodeTemplates& templates, Hooks hooks, QWidget* parent)
    : QDialog(parent), m_templates(templates), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("frmcdemodify"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("pcdeModify"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(frame);
    m_pages->setObjectName(QStringLiteral("pgsrc"));
    frameLayout->addWidget(m_pages);
    layout->addWidget(frame);
    // The order fixes the page numbers: the entry page becomes index 0 and the files page index 1,
    // which showEntry(), showFiles() and saveEntryAfterQuestion() rely on.
    buildEntryPage();
    buildFilesPage();
}

void TemplateEditorDialog::buildEntryPage()
{
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("pgsrc1"));
    auto* t = new QVBoxLayout(page);
    t->setContentsMargins(0, 0, 0, 0);
    m_variantRow = new QWidget(page);
    m_variantRow->setObjectName(QStringLiteral("pnlcdes"));
    auto* v = new QHBoxLayout(m_variantRow);
    v->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("A TAG forrássablonja:"), m_variantRow);
    label->setObjectName(QStringLiteral("lbl_cde2"));
    const QString familyHint =
        QStringLiteral("Az aktuális TAG-hez több forrássablon is tartozik. Válaszd ki, melyiket szeretnéd módosítani");
    label->setToolTip(familyHint);
    m_variantRow->setToolTip(familyHint);
    v->addWidget(label);
    m_variants = new QComboBox(m_variantRow);
    m_variants->setObjectName(QStringLiteral("lcdes"));
    v->addWidget(m_variants, 1);
    t->addWidget(m_variantRow);
    auto* body = new QWidget(page);
    body->setObjectName(QStringLiteral("pcde"));
    auto* b = new QVBoxLayout(body);
    b->setContentsMargins(0, 0, 0, 0);
    m_editor = new DocEditor(body);
    m_editor->setObjectName(QStringLiteral("syncdemodify"));
    m_editor->look().setMarginWidth(0, 0);
    m_editor->look().setMarginWidth(1, 0);
    b->addWidget(m_editor);
    t->addWidget(body, 1);

    auto* row = new QHBoxLayout;
    auto* save = button(page, "btn_opt4", QString(), QStringLiteral("Mentés"), "document-save");
    auto* open = button(page, "btnopt1", QString(), QStringLiteral("Megnyitás|Megnyitás a szerkesztőben"), "document-open");
    auto* files = button(page, "btn_opt3", QString(), QStringLiteral("Forrásfájlok kezelése|"), "folder");
    auto* restore = button(page, "btn_opt1", QString(), QStringLiteral("Alapértelmezett értékre visszaállítás|"), "edit-undo");
    auto* append = button(page, "btn_opt2", QString(), QStringLiteral("Alapértelmezett érték beszúrása|"), "list-add");
    auto* insert = button(page, "btninsert01", nrv::texts().word(36), QStringLiteral("[Ctrl+Enter]|"));
    auto* cancel = button(page, "btncancel01", nrv::texts().word(2), QStringLiteral("[ESC]"));
    for (QPushButton* p : {save, open, files, restore, append})
        row->addWidget(p);
    row->addStretch(1);
    row->addWidget(insert);
    row->addWidget(cancel);
    t->addLayout(row);
    m_pages->addWidget(page);

    // This signal also fires when code changes the index, so such changes block the combo box's
    // signals first.
    connect(m_variants, &QComboBox::currentIndexChanged, this, &TemplateEditorDialog::variantChosen);
    connect(save, &QPushButton::clicked, this, &TemplateEditorDialog::saveEntry);
    connect(open, &QPushButton::clicked, this, &TemplateEditorDialog::openActiveFile);
    connect(files, &QPushButton::clicked, this, [this] {
        // Asking here clears the modified flag, so done(), reached through finish(), does not ask
        // a second time.
        saveEntryAfterQuestion();
        m_filesAsked = true;
        finish(NothingTaken);
    });
    connect(restore, &QPushButton::clicked, this, &TemplateEditorDialog::restoreDefault);
    connect(append, &QPushButton::clicked, this, &TemplateEditorDialog::appendDefault);
    connect(insert, &QPushButton::clicked, this, &TemplateEditorDialog::insertEntry);
    connect(cancel, &QPushButton::clicked, this, [this] { finish(NothingTaken); });
    // Qt tells the main Return key from the Enter key of the number pad, so each needs its own
    // shortcut.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(keys, page);
        // Keeps the shortcut to this page: it works only while the page or one of its children has
        // the focus.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &TemplateEditorDialog::insertEntry);
    }
}

void TemplateEditorDialog::buildFilesPage()
{
    auto* page = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("pgsrc2"));
    auto* f = new QVBoxLayout(page);
    f->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Dupla kattintás a listán > A kijelölt sablon alkalmazása"), page);
    label->setObjectName(QStringLiteral("lbl_cde1"));
    label->setWordWrap(true);
    f->addWidget(label);
    m_files = new QListWidget(page);
    m_files->setObjectName(QStringLiteral("lstcodes"));
    m_files->setToolTip(label->text());
    // Lets eventFilter() see Enter before the list handles the key itself.
    m_files->installEventFilter(this);
    f->addWidget(m_files, 1);
    auto* row = new QHBoxLayout;
    auto* apply = button(page, "btn_cde6", QStringLiteral("Alkalmazása"),
                         QStringLiteral("Alkalmazása|A program használja ezt a sablonfájlt a kódok elkészítéséhez a Varázslóiban"));
    auto* copy = button(page, "btn_cde2", QString(), QStringLiteral("Másolása|Megadott néven másolat készítése"), "edit-copy");
    auto* remove = button(page, "btn_cde5", QString(), QStringLiteral("Törlése|Sablonfájl törlése"), "edit-delete");
    auto* open = button(page, "btn_cde", QString(), QStringLiteral("Megnyitás|Megnyitás a szerkesztőben"), "document-open");
    // Kept as a member because setNewFromOtherTemplateAvailable() shows or hides it later.
    m_newFromOtherTemplate =
        button(page, "btn_cde7", QStringLiteral("Új dokumentum..."), QStringLiteral("Új dokumentum egy másik sablontípusból|"));
    auto* close = button(page, "btnclose", nrv::texts().word(10), QStringLiteral("[ESC]"));
    for (QPushButton* p : {apply, copy, remove, open, m_newFromOtherTemplate})
        row->addWidget(p);
    row->addStretch(1);
    row->addWidget(close);
    f->addLayout(row);
    m_pages->addWidget(page);

    connect(apply, &QPushButton::clicked, this, [this] { finish(ApplyFile); });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { finish(ApplyFile); });
    connect(copy, &QPushButton::clicked, this, &TemplateEditorDialog::copyFile);
    connect(remove, &QPushButton::clicked, this, &TemplateEditorDialog::deleteFile);
    connect(open, &QPushButton::clicked, this, [this] {
        // OpenFile is reported only with a file selected, so the opener finds a name in
        // selectedFile().
        if (!selectedFile().isEmpty())
            finish(OpenFile);
    });
    connect(m_newFromOtherTemplate, &QPushButton::clicked, this, [this] { finish(NewFromOtherTemplate); });
    connect(close, &QPushButton::clicked, this, [this] { finish(NothingTaken); });
}

void TemplateEditorDialog::showEntry(int number, const QString& fallbackCaption)
{
    // The same dialog can be shown again, so the answer of an earlier run must not remain.
    m_result = NothingTaken;
    m_filesAsked = false;
    const TemplateVariants family = templateVariants(m_templates.templates, number);
    m_headers = family.headers;
    m_numbers = family.numbers;
    resize(519, 205);
    {
        // Filling the box would otherwise call variantChosen(), which would work with the new
        // headers while m_number still names the entry shown before.
        const QSignalBlocker block(m_variants);
        m_variants->clear();
        m_variants->addItems(family.descriptions);
        m_variants->setCurrentIndex(family.selected);
    }
    // With a single entry there is nothing to choose, so the whole row disappears, label included.
    m_variantRow->setVisible(family.descriptions.size() > 1);
    loadEntry(number);
    setWindowTitle(family.description.isEmpty() ? fallbackCaption : family.description);
    m_pages->setCurrentIndex(0);
    m_editor->setFocus();
}

// Replaces the editor's text without asking; a caller with unsaved changes has to offer them for
// saving first. The flag is cleared after setText() so that loading does not count as an edit.
void TemplateEditorDialog::loadEntry(int number)
{
    m_number = number;
    m_editor->buffer().setText(m_templates.templateBody(number));
    m_editor->setModified(false);
}

void TemplateEditorDialog::showFiles(const QString& folder, const QString& activeName, const QString& caption)
{
    m_result = NothingTaken;
    m_filesAsked = false;
    m_folder = folder;
    // Remembered so that deleteFile() can select the active file again after the list is rebuilt.
    m_activeFile = activeName;
    refreshFiles(activeName);
    resize(305, 203);
    setWindowTitle(caption);
    m_pages->setCurrentIndex(1);
    m_files->setFocus();
}

void TemplateEditorDialog::setNewFromOtherTemplateAvailable(bool available)
{
    m_newFromOtherTemplate->setVisible(available);
}

QString TemplateEditorDialog::text() const
{
    return m_editor->buffer().text();
}

QString TemplateEditorDialog::selectedFile() const
{
    const QListWidgetItem* item = m_files->currentItem();
    // A list's current item need not be selected, so both are required before its name counts.
    return item && item->isSelected() ? item->text() : QString();
}

void TemplateEditorDialog::variantChosen(int index)
{
    // An empty combo box reports index -1; the check also protects the access to m_headers below.
    if (index < 0 || index >= m_headers.size())
        return;
    // Must come before loadEntry(): m_number and the editor still belong to the old entry here, so
    // the save goes to the right place.
    saveEntryAfterQuestion();
    // The entry is looked up by its header line after the possible save; a negative number means
    // it was not found.
    const int number = variantNumber(m_headers[index]);
    if (number < 0) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Error);
        const QSignalBlocker block(m_variants);
        // Puts the box back on the entry that is still in the editor. With signals on, this would
        // call variantChosen() again.
        m_variants->setCurrentIndex(int(m_numbers.indexOf(m_number)));
        return;
    }
    m_variants->setToolTip(m_variants->currentText());
    setWindowTitle(m_variants->currentText());
    loadEntry(number);
}

void TemplateEditorDialog::saveEntry()
{
    if (m_number < 0)
        return;
    m_templates.templates = replaceTemplateBody(m_templates.templates, m_number, m_editor->buffer().text());
    // Without a hook the change stays in memory and counts as a success.
    const QString error = m_hooks.saveTemplates ? m_hooks.saveTemplates() : QString();
    if (!error.isEmpty())
        nrv::messages().showInfo(nrv::texts().message(2) + error, MessageLevel::Error);
    m_editor->setModified(false);
}

void TemplateEditorDialog::saveEntryAfterQuestion()
{
    // The tests run from left to right, so the question appears only for a changed entry on the
    // entry page.
    if (m_pages->currentIndex() == 0 && m_number >= 0 && m_editor->modified() && yes(nrv::texts().message(157)))
        saveEntry();
    // Cleared after a "no" as well; otherwise done() would repeat the question for the same text.
    m_editor->setModified(false);
}

void TemplateEditorDialog::restoreDefault()
{
    m_editor->buffer().setText(CodeTemplates::defaultBody(m_number));
    // The default stands only in the editor so far; the flag makes sure it is offered for saving
    // like a typed change.
    m_editor->setModified(true);
    m_editor->setFocus();
}

void TemplateEditorDialog::appendDefault()
{
    const QString defaultText = CodeTemplates::defaultBody(m_number);
    m_editor->setSelStart(m_editor->buffer().textLength());
    // A line break is put in only behind existing text: "abc" with the default "x" becomes "abc",
    // CR LF, "x", while an empty editor gets just "x".
    m_editor->replaceSelectedText(m_editor->buffer().textLength() > 0 ? kTemplateCrLf + defaultText : defaultText);
    m_editor->setModified(true);
    m_editor->setFocus();
}

void TemplateEditorDialog::openActiveFile()
{
    const QString body = m_editor->buffer().text();
    if (body.isEmpty())
        return;
    // The first line is the search text. Splitting at LF leaves the CR of a CR LF line end behind,
    // so it is removed: "ab\r\ncd" sends "ab".
    emit activeFileWanted(body.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')));
    m_editor->setModified(false);
    finish(NothingTaken);
}

void TemplateEditorDialog::insertEntry()
{
    // Using an entry saves its changes without a question, and the cleared flag keeps done() from
    // asking one.
    if (m_editor->modified())
        saveEntry();
    finish(UseEntry);
}

void TemplateEditorDialog::copyFile()
{
    const QString from = selectedFile();
    if (from.isEmpty())
        return;
    QString name = from;
    // The hook gets the old name as a starting value and changes it in place; false means the user
    // cancelled.
    if (!m_hooks.askName || !m_hooks.askName(name))
        return;
    // Trimmed before the name is used for a path, and a name of blanks alone ends the copy like a
    // cancel.
    name = name.trimmed();
    if (name.isEmpty())
        return;
    nrv::messages().showInfo(fillPlaces(nrv::texts().general(83), name), MessageLevel::Plain, {.toStatus = false});
    const TemplateFiles files(m_folder);
    switch (files.copy(from, name)) {
    // An existing file is not overwritten; the user sees its full path and has to start again with
    // another name.
    case TemplateFiles::Copy::Exists:
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(143), {files.path(name), kTemplateCrLf}), MessageLevel::Warning);
        return;
    case TemplateFiles::Copy::Failed:
        nrv::messages().showInfo(nrv::texts().message(2) + kTemplateCrLf + files.path(name), MessageLevel::Plain);
        return;
    case TemplateFiles::Copy::Copied:
        break;
    }
    // Selects the new copy, but the active file stays the one given to showFiles().
    refreshFiles(name);
    nrv::messages().showInfo(QString(), MessageLevel::Plain, {.toStatus = false});
}

void TemplateEditorDialog::deleteFile()
{
    const QString name = selectedFile();
    if (name.isEmpty() || !nrv::messages().confirm(name, true, 1, QStringLiteral("\"")))
        return;
    const QString error = TemplateFiles(m_folder).remove(name);
    if (!error.isEmpty())
        nrv::messages().showInfo(error, MessageLevel::Warning);
    // The list is read from the folder again even after an error. If the active file itself was
    // deleted, no name matches and refreshFiles() sets no current item.
    refreshFiles(m_activeFile);
}

void TemplateEditorDialog::refreshFiles(const QString& select)
{
    m_files->clear();
    m_files->addItems(TemplateFiles(m_folder).names());
    // Compares the whole name without regard to letter case, so "Alap" also finds "alap".
    const auto found = m_files->findItems(select, Qt::MatchFixedString);
    if (!found.isEmpty())
        m_files->setCurrentItem(found.first());
}

void TemplateEditorDialog::finish(int result)
{
    // Stored before accept(), which runs done() and ends the dialog. Leaving by Esc does not come
    // through here, so the result stays NothingTaken.
    m_result = result;
    accept();
}

// Both accept() and reject() end here, so the buttons and Esc share one place for the question.
void TemplateEditorDialog::done(int r)
{
    // However the window closes, a changed entry is offered for saving.
    saveEntryAfterQuestion();
    // Comes last, because it hides the window and lets the opener go on, which should find the
    // entry already saved.
    QDialog::done(r);
}

bool TemplateEditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_files && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Without a selection the key goes on to the list as usual; returning true keeps it from
        // being handled twice.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !selectedFile().isEmpty()) {
            finish(ApplyFile);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
