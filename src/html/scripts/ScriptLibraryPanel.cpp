/*
 * Shows and edits the script library in one panel of three stacked pages: an edit form, a list of
 * a type's stored scripts and a test view. The type and category boxes above the pages serve the
 * form and the list alike, and what they hold and do depends on the page in front, so a page is
 * switched before they are refilled. The list works on m_listing, the last reading of the type's
 * folder, while inserting, editing and testing read the chosen file again. m_editedPath tells
 * whether the form stands for a stored file; m_testFile names the page written for a test, which
 * must exist before the view or a test program can open it.
 */
#include "html/scripts/ScriptLibraryPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/TestPrograms.h"
#include "core/messages/Messages.h"
#include "core/panels/InputPanelHost.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "html/tagdialogs/TagCode.h"
#include "html/tagdialogs/TagPanel.h"
#include "platform/web/WebView.h"
#include "utils/AtomicFile.h"
#include "utils/IniFile.h"
#include "utils/TextPlaces.h"

namespace {
// Serves as the save button's tooltip and as the question before an existing file is replaced, so
// its wording has to suit both.
const QString kSaveHint = QStringLiteral("A megadott fájlnévvel és tulajdonságokkal elmenti a forráskódot a Scripts alkönyvtárába");
// Also shown twice: as the delete button's tooltip and as the question before the file is removed.
const QString kDeleteHint = QStringLiteral("Elmentett forráskód törlése");
// The pages of the notebook "scriptspage".
constexpr int kEditPage = 0;
constexpr int kListPage = 1;
constexpr int kTestPage = 2;
// The test menu's images: runnable, not available.
constexpr int kRunnableImage = 12;
constexpr int kMissingImage = 96;
// The list's columns as the column menu shows them; 5 and 6 start hidden.
constexpr int kShownWidths[] = {235, 180, 60, 35, 55, 200, 110};
constexpr int kStartHidden = 5;
const QString kWorkspaceSection = QStringLiteral("Script");

// A checkable group whose content hides when it is unticked.
QGroupBox* foldingGroup(const QString& title, const char* name, QWidget* parent)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    g->setCheckable(true);
    // Ticked before a caller has connected to toggled, so this sets off nothing. The hiding itself
    // is not done here: each page connects toggled to the content it wants hidden.
    g->setChecked(true);
    return g;
}

void onBar(const QString& text, MessageLevel level = MessageLevel::Information)
{
    nrv::messages().showInfo(text, level);
}

QString today()
{
    // The text follows the default locale's short format and is stored in the script as it is, so
    // dates saved under different locales can look different. Treat it as text to show, not as
    // something to sort or parse.
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QPlainTextEdit* memo(const char* name, QWidget* parent, int height)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    // A height of 0 means no fixed height: the code and the description then grow with their
    // layout.
    if (height > 0)
        m->setFixedHeight(height);
    return m;
}

QPushButton* libraryButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Inside a dialog Qt makes push buttons auto-default, so Enter could press whichever has the
    // focus. Switching it off leaves Enter to enterCommand.
    b->setAutoDefault(false);
    return b;
}
} // namespace

// Builds all widgets but leaves the type and category boxes empty and unconnected;
// prepareAtCreation fills and connects them, so it has to run before the panel is used.
ScriptLibraryPanel::ScriptLibraryPanel(InputPanelHost& host, ActiveDocument& document) : InputPanel(host), m_document(document)
{
    setObjectName(QStringLiteral("pscripts"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("lst_scripttypes"));
    m_type->setEditable(true);
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("lst_scripttype"));
    m_category->setEditable(true);
    top->addRow(QStringLiteral("Forráskód-típus:"), m_type);
    top->addRow(QStringLiteral("Kategória:"), m_category);
    layout->addLayout(top);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("scriptspage"));
    // Made before the pages because buildListPage hands this menu to its test button.
    m_testMenu = new QMenu(this);
    m_testMenu->setObjectName(QStringLiteral("pScriptTest"));
    // Opening the menu writes the page its items show.
    connect(m_testMenu, &QMenu::aboutToShow, this, [this] {
        fillTestMenu();
        // The result is not needed: after a failure m_testFile is empty, and the menu's actions
        // check for that before they open anything.
        prepareTestPage();
    });
    // The order of the three addWidget calls gives the pages their indexes and must match
    // kEditPage, kListPage and kTestPage.
    m_pages->addWidget(buildEditPage());
    m_pages->addWidget(buildListPage());
    // Starts with a back button alone; showTestPage adds the web view when the first test is
    // shown, so a panel that never tests creates none.
    m_testPage = new QWidget(this);
    m_testPage->setObjectName(QStringLiteral("scritpttestpage"));
    auto* testLayout = new QVBoxLayout(m_testPage);
    testLayout->setContentsMargins(0, 0, 0, 0);
    auto* backRow = new QHBoxLayout;
    m_back = libraryButton(nrv::texts().word(88), "btnprevscript", m_testPage);
    backRow->addWidget(m_back);
    backRow->addStretch(1);
    testLayout->addLayout(backRow);
    connect(m_back, &QPushButton::clicked, this, [this] { leaveTestPage(); });
    m_pages->addWidget(m_testPage);
    layout->addWidget(m_pages, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* close = libraryButton(nrv::texts().word(2), "btncancel34", this);
    close->setMinimumWidth(80);
    row->addWidget(close);
    layout->addLayout(row);
}

QWidget* ScriptLibraryPanel::buildEditPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("scriptnewpage"));
    auto* grid = new QGridLayout(page);
    m_name = lineEdit("edt_scriptname", page);
    m_source = lineEdit("edt_scriptauthor", page);
    m_version = lineEdit("edt_scriptver", page);
    m_version->setText(QStringLiteral("1.0"));
    m_browsers = lineEdit("edt_scripttest", page);
    m_date = lineEdit("edt_scriptdate", page);
    m_date->setReadOnly(true);
    m_titleEn = lineEdit("edt_scriptaddressen", page);
    m_titleHu = lineEdit("edt_scriptaddresshun", page);
    m_descriptionEn = memo("edtscriptdescriptionen", page, 44);
    m_descriptionHu = memo("edtscriptdescriptionhun", page, 44);
    m_code = memo("sescript", page, 0);
    m_code->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("Monospace"));
    // The hint makes Qt look for another fixed-width font where no family called "Monospace" is
    // installed.
    mono.setStyleHint(QFont::TypeWriter);
    m_code->setFont(mono);
    m_header = foldingGroup(QStringLiteral("Forráskód fejléce "), "grp_scriptheader", page);
    // All header fields sit in this one child widget, so a single connection to its setVisible
    // folds the whole header.
    auto* headerFields = new QWidget(m_header);
    (new QVBoxLayout(m_header))->addWidget(headerFields);
    auto* fields = new QGridLayout(headerFields);
    fields->setContentsMargins(0, 0, 0, 0);
    connect(m_header, &QGroupBox::toggled, headerFields, &QWidget::setVisible);
    int r = 0;
    // Puts a label and its field side by side in row r. r is captured by reference, so each ++r
    // below moves the following pairs down a row; columns 0 and 2 start the left and the right
    // pair.
    const auto add = [&](const QString& label, QWidget* field, int column) {
        fields->addWidget(new QLabel(label, headerFields), r, column);
        fields->addWidget(field, r, column + 1);
    };
    add(QStringLiteral("Név:"), m_name, 0);
    add(QStringLiteral("Forrás:"), m_source, 2);
    ++r;
    add(QStringLiteral("Verzió:"), m_version, 0);
    add(QStringLiteral("Tesztelt böngészők:"), m_browsers, 2);
    ++r;
    add(QStringLiteral("Cím (en):"), m_titleEn, 0);
    add(QStringLiteral("Cím (hu):"), m_titleHu, 2);
    ++r;
    add(QStringLiteral("Bővebb leírás (en):"), m_descriptionEn, 0);
    add(QStringLiteral("Bővebb leírás (hu):"), m_descriptionHu, 2);
    ++r;
    add(QStringLiteral("Módosítva:"), m_date, 0);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    // The counter starts again for the page's outer grid; the header's own grid is complete by
    // now, and add must not be called after this.
    r = 0;
    grid->addWidget(m_header, r++, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("A forráskód teljes szövege"), page), r++, 0, 1, 4);
    grid->addWidget(m_code, r++, 0, 1, 4);
    // r already points past the code field, so r - 1 is its row: header 0, label 1, code 2. That
    // row takes the spare height.
    grid->setRowStretch(r - 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    auto* clear = libraryButton(QStringLiteral("Fejléc törlése"), "btn_clearscript", page);
    clear->setToolTip(QStringLiteral("Fejléc adatainak törlése"));
    auto* browse = libraryButton(QStringLiteral("Tallózás"), "btn_scriptopen", page);
    auto* test = libraryButton(QStringLiteral("Tesztnézet (F9)"), "btn_scripttest", page);
    m_delete = libraryButton(QStringLiteral("Törlés"), "btn_scriptdel", page);
    m_delete->setToolTip(kDeleteHint);
    // Stays off until the form stands for a stored file, which editSelected and save bring about.
    m_delete->setEnabled(false);
    auto* saveButton = libraryButton(nrv::texts().word(9) + QStringLiteral(" (F2)"), "btn_scriptsave", page);
    saveButton->setToolTip(kSaveHint);
    for (QPushButton* b : {clear, browse, test, m_delete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    grid->addLayout(buttons, r, 0, 1, 4);
    connect(clear, &QPushButton::clicked, this, [this] { clearHeader(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        // The flag is reset when code is loaded or saved, so the question comes up after changes
        // to the code since then. Refusing it stays on the form.
        if (m_code->document()->isModified() && !nrv::messages().confirm(nrv::texts().message(144), true))
            return;
        showList();
    });
    // popup sends aboutToShow first, so the test page is written from the form before an item can
    // be chosen.
    connect(test, &QPushButton::clicked, this, [this] { m_testMenu->popup(QCursor::pos()); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteEdited(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    return page;
}

QWidget* ScriptLibraryPanel::buildListPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("scriptopenpage"));
    auto* layout = new QVBoxLayout(page);
    m_list = new QTreeWidget(page);
    m_list->setObjectName(QStringLiteral("sgscript"));
    m_list->setRootIsDecorated(false);
    // The column order is shared with fillList, which fills the rows, and with kShownWidths, which
    // needs a width for each column. Column 4 holds the script's name, the key by which
    // selectScript and selectedScript find a row's record; moving it means changing those two as
    // well.
    m_list->setHeaderLabels({QStringLiteral("Cím (en)"), QStringLiteral("Tesztelt böngészők"), nrv::texts().word(13),
                             QStringLiteral("Verzió"), nrv::texts().word(27), QStringLiteral("Cím (hu)"), QStringLiteral("Forrás")});
    m_list->header()->setStretchLastSection(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_columnMenu = new QMenu(m_list);
    m_columnMenu->setObjectName(QStringLiteral("psgscript"));
    for (int c = 0; c < m_list->columnCount(); ++c) {
        QAction* a = m_columnMenu->addAction(m_list->headerItem()->text(c));
        a->setObjectName(QStringLiteral("psgscript%1").arg(c + 1));
        a->setCheckable(true);
        connect(a, &QAction::toggled, this, [this, c](bool on) { setColumnShown(c, on); });
        a->setChecked(c < kStartHidden);
        // Needed besides the tick: setChecked(true) reaches setColumnShown through toggled, but a
        // new action is already unticked, so setChecked(false) sends no signal. Without this call
        // columns 5 and 6 would stay visible.
        setColumnShown(c, c < kStartHidden);
    }
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_columnMenu->popup(m_list->viewport()->mapToGlobal(at)); });
    m_list->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list->header(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_columnMenu->popup(m_list->header()->mapToGlobal(at)); });
    layout->addWidget(m_list, 2);
    m_infoGroup = foldingGroup(QStringLiteral("Teljes leírás"), "grp_scriptinfo", page);
    m_info = memo("scriptinfo", m_infoGroup, 0);
    m_info->setReadOnly(true);
    (new QVBoxLayout(m_infoGroup))->addWidget(m_info);
    // Ticking has to fill the text anew, because showDescription leaves it empty while the group
    // is folded.
    connect(m_infoGroup, &QGroupBox::toggled, this, [this](bool on) {
        m_info->setVisible(on);
        showDescription();
    });
    layout->addWidget(m_infoGroup, 1);
    m_compact = new QCheckBox(QStringLiteral("A forráskód tömörített beszúrása (Ajánlott tesztelni a kódot beszúrás után!)"), page);
    m_compact->setObjectName(QStringLiteral("chk_scriptopt1"));
    m_place = new QCheckBox(QStringLiteral("A forráskód részeit (<head>, <body>) automatikusan helyezze el a dokumentumban"), page);
    m_place->setObjectName(QStringLiteral("chk_scriptopt2"));
    m_place->setChecked(true);
    layout->addWidget(m_compact);
    layout->addWidget(m_place);
    auto* buttons = new QHBoxLayout;
    m_test = libraryButton(QStringLiteral("Tesztnézet"), "btnscripttest", page);
    m_edit = libraryButton(nrv::texts().word(75), "btn_scriptedit", page);
    m_edit->setToolTip(QStringLiteral("A forráskód betöltése szerkesztésre"));
    auto* reload = libraryButton(QStringLiteral("Frissítés a számítógépről"), "btn_scriptupdate", page);
    reload->setToolTip(QStringLiteral("Új forráskód keresése a program Scripts alkönyvtárában"));
    m_insert = libraryButton(nrv::texts().word(36), "btninsert03", page);
    for (QPushButton* b : {m_test, m_edit, reload})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(m_insert);
    layout->addLayout(buttons);
    // Besides the description this switches the insert, edit and test buttons, so they follow the
    // current row.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { showDescription(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { insertSelected(); });
    connect(m_insert, &QPushButton::clicked, this, [this] { insertSelected(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { editSelected(); });
    // With a menu set, a press opens it, and the menu's aboutToShow prepares the test; no clicked
    // handler is needed.
    m_test->setMenu(m_testMenu);
    // A reload asked for by hand does not offer to convert foreign files; opening the list or
    // changing the type does.
    connect(reload, &QPushButton::clicked, this, [this] { reloadList(false); });
    return page;
}

void ScriptLibraryPanel::prepareAtCreation()
{
    // Filled before the connections are made, so creating the panel does not read a type's folder
    // through them.
    fillTypes();
    // The box is editable, so this also runs while a type is being typed. On the list page it
    // reads the folder anew and may offer a conversion; on the other pages it just refreshes the
    // suggested categories.
    connect(m_type, &QComboBox::currentTextChanged, this, [this] {
        if (onListPage())
            reloadList(true);
        else
            fillCategories();
    });
    // On the list page the category is a filter on the listing already read, so the folder is not
    // read again. On the form it is plain input and nothing has to follow.
    connect(m_category, &QComboBox::currentTextChanged, this, [this] {
        if (onListPage())
            fillList();
    });
}

PanelCommand ScriptLibraryPanel::enterCommand(Qt::KeyboardModifiers) const
{
    // On the list Enter stands for the insert button. Elsewhere an empty command is returned.
    if (onListPage())
        return {QStringLiteral("btninsert03Click"), QStringLiteral("btninsert03")};
    return {};
}

bool ScriptLibraryPanel::keyPressed(QKeyEvent* event)
{
    // The key counts as handled even when save refuses, since save has then shown its own message
    // or question.
    if (event->key() == Qt::Key_F2 && m_pages->currentIndex() == kEditPage) {
        save();
        return true;
    }
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier) {
        if (onTestPage())
            leaveTestPage();
        else if (m_pages->currentIndex() == kEditPage || m_test->isEnabled()) {
            // F9 opens no menu, so it has to write the page itself before showing it. From the
            // list this is reached with the test button enabled, that is with a script selected.
            if (prepareTestPage())
                showTestPage();
        }
        // F9 is taken even when there was nothing to test, so it does not go on to the base class.
        return true;
    }
    return InputPanel::keyPressed(event);
}

bool ScriptLibraryPanel::onListPage() const
{
    return m_pages->currentIndex() == kListPage;
}

bool ScriptLibraryPanel::onTestPage() const
{
    return m_pages->currentIndex() == kTestPage;
}

QString ScriptLibraryPanel::currentType() const
{
    return m_type->currentText().trimmed();
}

void ScriptLibraryPanel::fillTypes()
{
    const QString keep = m_type->currentText();
    // Clearing and refilling would otherwise send currentTextChanged and start a reload for each
    // passing text.
    const QSignalBlocker block(m_type);
    m_type->clear();
    m_type->addItems(scriptLibrary::types());
    // The box is editable, so a type that has no folder yet survives the refill as typed text.
    // With nothing to keep, the first type stays selected.
    if (!keep.isEmpty())
        m_type->setCurrentText(keep);
}

// Refills the category box from the scripts of the current type, which it reads from the folder
// itself. The page in front decides the result, so callers switch pages first.
void ScriptLibraryPanel::fillCategories()
{
    const QString keep = m_category->currentText();
    const QSignalBlocker block(m_category);
    m_category->clear();
    const QStringList categories = scriptLibrary::categories(scriptLibrary::list(scriptLibrary::typeFolder(currentType())));
    // The list page gets one extra entry at the top; fillList takes index 0 to mean all
    // categories, so nothing may be put before it.
    if (onListPage())
        m_category->addItem(nrv::texts().word(73));
    m_category->addItems(categories);
    // A category the new type also has stays chosen. If it is missing, the list falls back to
    // index 0, while the form keeps the typed text, which may be a category no script has yet.
    const int at = m_category->findText(keep);
    if (at >= 0)
        m_category->setCurrentIndex(at);
    else if (!onListPage())
        m_category->setEditText(keep);
}

// Opens the form for code that has no file yet. Name, date and code are set; source, version,
// browsers, titles and descriptions keep what they held.
void ScriptLibraryPanel::showNewScript(const QString& code)
{
    // Leaving the test properly blanks the view and gives back the boxes that showTestPage
    // switched off.
    if (onTestPage())
        leaveTestPage();
    m_pages->setCurrentIndex(kEditPage);
    // An empty path marks the script as new: save will ask before replacing a file, and
    // deleteEdited does nothing.
    m_editedPath.clear();
    m_delete->setEnabled(false);
    m_name->clear();
    m_date->setText(today());
    m_type->setEditable(true);
    m_category->setEditable(true);
    fillTypes();
    fillCategories();
    m_code->setPlainText(code);
    m_code->document()->setModified(false);
    m_type->setFocus();
}

void ScriptLibraryPanel::showList()
{
    if (onTestPage())
        leaveTestPage();
    // Must come before reloadList, since fillCategories adds the entry for all categories only
    // with the list page in front.
    m_pages->setCurrentIndex(kListPage);
    fillTypes();
    reloadList(true);
    m_list->setFocus();
}

void ScriptLibraryPanel::reloadList(bool offerConversion)
{
    // Replaces the records that selectedScript points into, so a pointer from before this line
    // must not be used after it.
    m_listing = scriptLibrary::list(scriptLibrary::typeFolder(currentType()));
    if (offerConversion && !m_listing.foreign.isEmpty()
        && nrv::messages().confirm(fillPlaces(nrv::texts().message(121),
                                              {scriptLibrary::typeFolder(currentType()), QString::number(m_listing.foreign.size()),
                                               QStringLiteral("\n\n"), QStringLiteral("\n\n")}))) {
        // After a yes the foreign files are passed on by the signal, and this call ends without
        // filling the categories or the list.
        emit conversionOffered(m_listing.foreign);
        return;
    }
    fillCategories();
    const bool any = !m_listing.scripts.isEmpty();
    m_category->setEnabled(any);
    if (!any) {
        // An empty folder gets a single placeholder entry in a disabled box. The blocker keeps
        // that change from calling fillList, which runs once below in either case.
        const QSignalBlocker block(m_category);
        m_category->clear();
        m_category->addItem(nrv::texts().word(74));
    }
    fillList();
}

void ScriptLibraryPanel::fillList()
{
    m_list->clear();
    m_info->clear();
    // Relies on fillCategories having put the entry for all categories first.
    const bool all = m_category->currentIndex() == 0;
    const QString chosen = m_category->currentText();
    for (const ScriptRecord& s : std::as_const(m_listing.scripts)) {
        // A script without a category is left out even when all are shown. The others are compared
        // without regard to case, so "Menu" also lists scripts filed under "menu".
        if (s.category.isEmpty() || (!all && s.category.compare(chosen, Qt::CaseInsensitive) != 0))
            continue;
        // The texts follow the header labels; s.name has to stay in column 4.
        auto* item = new QTreeWidgetItem(QStringList{s.titleEn, s.browsers, s.date, s.version, s.name, s.titleHu, s.source});
        m_list->addTopLevelItem(item);
    }
    // A refilled list has no chosen script yet. showDescription enables the buttons again as soon
    // as a row becomes current.
    for (QPushButton* b : {m_insert, m_edit, m_test})
        b->setEnabled(false);
}

void ScriptLibraryPanel::selectScript(const QString& name)
{
    // Compares names exactly. Without a match the current row stays; a match makes showDescription
    // run through currentItemChanged.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->text(4) == name)
            m_list->setCurrentItem(m_list->topLevelItem(i));
}

// Finds the current row's record by name, not by position: fillList skips records, so row 2 may
// well be record 5. The pointer leads into m_listing and holds until the next reloadList; nullptr
// means no current row or no such record.
const ScriptRecord* ScriptLibraryPanel::selectedScript() const
{
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return nullptr;
    for (const ScriptRecord& s : m_listing.scripts)
        if (s.name == item->text(4))
            return &s;
    return nullptr;
}

void ScriptLibraryPanel::showDescription()
{
    const ScriptRecord* s = selectedScript();
    for (QPushButton* b : {m_insert, m_edit, m_test})
        b->setEnabled(s != nullptr);
    m_info->clear();
    // The buttons are already set at this point, so they work with the description folded too.
    if (!s || !m_infoGroup->isChecked())
        return;
    QStringList lines;
    // Adds one captioned entry and skips empty values. With ownLine the value starts on a line
    // below its caption, which suits the longer descriptions.
    const auto line = [&lines](const QString& caption, const QString& value, bool ownLine = false) {
        if (!value.isEmpty())
            lines << QStringLiteral("- ") + caption + QStringLiteral(" : ") + (ownLine ? QStringLiteral("\n") : QString()) + value;
    };
    line(QStringLiteral("Cím (en)"), s->titleEn);
    line(QStringLiteral("Bővebb leírás (en)"), s->descriptionEn, true);
    line(QStringLiteral("Cím (hu)"), s->titleHu);
    line(QStringLiteral("Bővebb leírás (hu)"), s->descriptionHu, true);
    line(QStringLiteral("Tesztelt böngészők"), s->browsers);
    line(nrv::texts().word(13), s->date);
    line(QStringLiteral("Verzió"), s->version);
    line(QStringLiteral("Forrás"), s->source);
    line(nrv::texts().word(27), s->name + QStringLiteral(".cde"));
    m_info->setPlainText(lines.join(u'\n'));
}

bool ScriptLibraryPanel::insertSelected()
{
    const ScriptRecord* s = selectedScript();
    if (!s)
        return false;
    const QString path = scriptLibrary::typeFolder(currentType()) + u'/' + s->name + QStringLiteral(".cde");
    // Read again from the file, which may have changed or gone since the folder was listed.
    const std::optional<ScriptRecord> script = scriptLibrary::read(path);
    if (!script) {
        onBar(nrv::texts().message(26) + u'\n' + path, MessageLevel::Warning);
        return false;
    }
    // The dialog closes before the text is touched. From here on the code comes from the copy in
    // script, no longer from s, which points into the listing.
    if (QDialog* d = host().dialog())
        d->close();
    EditorView* e = m_document.view();
    // Without an open document there is nowhere to insert; the user is told. A read-only one ends
    // the call without a message.
    if (!e) {
        onBar(nrv::texts().message(2), MessageLevel::Warning);
        return false;
    }
    if (e->isReadOnly())
        return false;
    QString code = script->code;
    if (m_compact->isChecked()) {
        // Compacting comes before placing, so the parts put into the document are already the
        // joined ones. The two comment marks passed on come from the tag templates.
        const tagCode::Templates& t = TagDialogContext::templates();
        code = scriptLibrary::compacted(code, t.body(39), t.body(35));
    }
    if (m_place->isChecked()) {
        const scriptLibrary::Placement p = scriptLibrary::place(e->buffer().text(), code, QStringLiteral("\n"));
        if (!p.insertions.isEmpty()) {
            const int caret = e->selStart();
            int shift = 0;
            // Groups the placed parts, so one undo takes them all back.
            e->buffer().beginUndoAction();
            // Goes from the last place to the first, because the positions refer to the text
            // before any insertion. With 10 characters for 50 and 30 for 200, writing at 200 first
            // leaves 50 correct; the other way round the second place would have moved to 210.
            for (auto it = p.insertions.crbegin(); it != p.insertions.crend(); ++it) {
                e->setSelStart(int(it->at));
                e->replaceSelectedText(it->text);
                // Text put in at or before the caret pushes it on, text behind it does not. In the
                // same case a caret at 120 gets a shift of 10 and ends at 130, beside the text it
                // stood at.
                if (it->at <= caret)
                    shift += int(it->text.size());
            }
            e->buffer().endUndoAction();
            e->setSelStart(caret + shift);
        }
        // Done when the script has head or body parts and each found its place. Otherwise the
        // whole code goes in at the caret below, also when one of two parts has already been
        // placed; partly() then brings the warning to check the result. A script with neither part
        // gets no warning.
        if (!p.insertWhole())
            return true;
        if (p.partly())
            onBar(tagCode::formatted(nrv::texts().message(142), {QStringLiteral("\n\n"), QStringLiteral("\n")}), MessageLevel::Warning);
    }
    // An undo step of its own, apart from that of the placed parts.
    e->buffer().beginUndoAction();
    e->replaceSelectedText(code);
    e->buffer().endUndoAction();
    return true;
}

void ScriptLibraryPanel::editSelected()
{
    const ScriptRecord* s = selectedScript();
    if (!s)
        return;
    const QString path = scriptLibrary::typeFolder(currentType()) + u'/' + s->name + QStringLiteral(".cde");
    const std::optional<ScriptRecord> script = scriptLibrary::read(path);
    if (!script) {
        onBar(nrv::texts().message(26) + u'\n' + path, MessageLevel::Warning);
        return;
    }
    // Switched first so that fillCategories below works for the form and does not add the list's
    // entry for all categories.
    m_pages->setCurrentIndex(kEditPage);
    m_name->setText(script->name);
    m_source->setText(script->source);
    m_version->setText(script->version);
    m_browsers->setText(script->browsers);
    m_date->setText(script->date);
    m_titleEn->setText(script->titleEn);
    m_titleHu->setText(script->titleHu);
    m_descriptionEn->setPlainText(script->descriptionEn);
    m_descriptionHu->setPlainText(script->descriptionHu);
    m_code->setPlainText(script->code);
    m_code->document()->setModified(false);
    fillCategories();
    // Set after the refill, which would have kept the list's earlier filter text.
    m_category->setEditText(script->category);
    // From now on the form stands for this file: save writes back to it without asking, and
    // deleteEdited may remove it.
    m_editedPath = path;
    m_delete->setEnabled(true);
}

void ScriptLibraryPanel::deleteEdited()
{
    if (m_editedPath.isEmpty() || !nrv::messages().confirm(kDeleteHint, true, 1))
        return;
    if (!QFile::remove(m_editedPath)) {
        onBar(nrv::texts().message(2), MessageLevel::Warning);
        return;
    }
    // The file is gone but the form keeps its text; with the path empty, saving it again treats it
    // as a new script.
    m_editedPath.clear();
    if (QDialog* d = host().dialog())
        d->close();
}

void ScriptLibraryPanel::clearHeader()
{
    // The version, type, category and code are left alone.
    for (QLineEdit* e : {m_name, m_source, m_titleEn, m_titleHu, m_browsers})
        e->clear();
    m_descriptionEn->clear();
    m_descriptionHu->clear();
    m_date->setText(today());
    m_name->setFocus();
}

// Passes `filled` through and, when it is false, names the field and moves the focus there. A
// disabled field cannot take the focus, so it is skipped.
bool ScriptLibraryPanel::required(QWidget* field, const QString& caption, bool filled)
{
    if (filled)
        return true;
    onBar(nrv::texts().message(92) + QStringLiteral("\n\"") + caption + u'"');
    if (field->isEnabled())
        field->setFocus();
    return false;
}

bool ScriptLibraryPanel::save()
{
    const QString type = currentType();
    const QString name = m_name->text().trimmed();
    // The chain stops at the first failure, so one message appears at a time. The type becomes a
    // folder and the name a file name, so both must pass nameAccepted and not merely be filled in.
    if (!required(m_type, QStringLiteral("Forráskód-típus"), scriptLibrary::nameAccepted(type))
        || !required(m_category, QStringLiteral("Kategória"), !m_category->currentText().trimmed().isEmpty())
        || !required(m_name, QStringLiteral("Név"), scriptLibrary::nameAccepted(name))
        || !required(m_titleEn, QStringLiteral("Cím (en)"), !m_titleEn->text().trimmed().isEmpty())
        || !required(m_code, QStringLiteral("A forráskód teljes szövege"), !m_code->toPlainText().isEmpty()))
        return false;
    const QString path = scriptLibrary::typeFolder(type) + u'/' + name + QStringLiteral(".cde");
    // A script that has no file yet would take over someone else's name here, hence the questions.
    if (m_editedPath.isEmpty() && QFileInfo::exists(path)) {
        const QString question =
            tagCode::formatted(nrv::texts().message(1), {QStringLiteral("\n(") + path + QStringLiteral(")\n\n"), QStringLiteral(" ")});
        // The first question works the other way round: No goes on, while Yes or any other answer
        // returns to the form. Going on still needs the second confirmation.
        if (nrv::messages().ask(question, Question::YesNo, Answer::Yes) != Answer::No)
            return false;
        if (!nrv::messages().confirm(kSaveHint, false, 1))
            return false;
    }
    ScriptRecord s;
    s.name = name;
    s.source = m_source->text();
    s.version = m_version->text();
    s.browsers = m_browsers->text();
    s.category = m_category->currentText().trimmed();
    // The day of saving, not the text in the date field, which shows the date of the script as
    // loaded.
    s.date = today();
    s.type = type;
    s.titleEn = m_titleEn->text();
    s.descriptionEn = m_descriptionEn->toPlainText();
    s.titleHu = m_titleHu->text();
    s.descriptionHu = m_descriptionHu->toPlainText();
    s.code = m_code->toPlainText();
    // Panel mode lets write replace an existing file. After an error the form keeps its contents
    // and its earlier path, so saving can be tried again.
    const QString error = scriptLibrary::write(path, s, scriptLibrary::WriteMode::Panel);
    if (!error.isEmpty()) {
        onBar(nrv::texts().message(2) + QStringLiteral("\n") + error, MessageLevel::Warning);
        return false;
    }
    // A script saved under a new name leaves the one it was read from as it was.
    m_date->setText(s.date);
    // The next save goes to this file without a question.
    m_editedPath = path;
    m_delete->setEnabled(true);
    m_code->document()->setModified(false);
    onBar(nrv::texts().message(94));
    // The first script of a new type creates its folder, so the type can now appear among the
    // choices.
    fillTypes();
    return true;
}

// Writes the code under test to scripttest.html and records it in m_testFile. That member is
// emptied first and set only after a complete write, so a non-empty value means the page was
// written by the latest call.
bool ScriptLibraryPanel::prepareTestPage()
{
    // The pages of earlier tests go first; a page that stays is no harm.
    QFile::remove(ProgramFolders::dataPath(QStringLiteral("Data/scripttest.html")));
    if (!m_testFile.isEmpty())
        QFile::remove(m_testFile);
    m_testFile.clear();
    // On the test page the current index no longer tells where the code came from, so the page to
    // go back to decides.
    const int source = onTestPage() ? m_backTarget : m_pages->currentIndex();
    QString code = m_code->toPlainText();
    QString folder = ProgramFolders::dataPath(QStringLiteral("Data"));
    // From the list the stored file is tested, and the page is written into the type's folder, so
    // relative references in the script resolve there. From the form the editor's text is used,
    // saved or not, and the page goes to the data folder.
    if (source == kListPage) {
        const ScriptRecord* s = selectedScript();
        if (!s || s->name.isEmpty()) {
            onBar(nrv::texts().message(2), MessageLevel::Warning);
            return false;
        }
        folder = scriptLibrary::typeFolder(currentType());
        const QString path = folder + u'/' + s->name + QStringLiteral(".cde");
        const std::optional<ScriptRecord> script = QFileInfo(path).isFile() ? scriptLibrary::read(path) : std::nullopt;
        if (!script) {
            onBar(nrv::texts().message(26) + u'\n' + path, MessageLevel::Error);
            return false;
        }
        code = script->code;
    }
    const QString file = folder + QStringLiteral("/scripttest.html");
    // The folder may not exist yet on a first test.
    QDir().mkpath(folder);
    QString error;
    if (!AtomicFile::write(file, code.toUtf8(), &error)) {
        onBar(nrv::texts().message(2) + u'\n' + error, MessageLevel::Warning);
        return false;
    }
    m_testFile = file;
    return true;
}

void ScriptLibraryPanel::showTestPage()
{
    // Ends silently without a page; prepareTestPage has reported the reason.
    if (m_testFile.isEmpty() || !QFileInfo(m_testFile).isFile())
        return;
    if (!m_testView) {
        m_testView = new WebView(m_testPage);
        m_testView->setObjectName(QStringLiteral("wbscripttest"));
        m_testView->setMenuRole(WebView::MenuRole::None);
        m_testPage->layout()->addWidget(m_testView);
    }
    if (m_testView->isLoading())
        m_testView->stop();
    m_testView->setToolTip(m_testFile);
    // The boxes are locked during a test, because the type decides the folder that the list and
    // its test file belong to.
    m_type->setEnabled(false);
    m_category->setEnabled(false);
    const QUrl page = QUrl::fromLocalFile(m_testFile);
    // Two tests from the form write the same file, so the address is equal though the content has
    // changed; a fresh reload makes the view show the new code.
    if (m_testView->url() == page)
        m_testView->reloadFresh();
    else
        m_testView->open(page);
    // Kept when the test page is already in front, as with a repeated test; otherwise the back
    // button would lead to the test page itself.
    if (!onTestPage())
        m_backTarget = m_pages->currentIndex();
    m_pages->setCurrentIndex(kTestPage);
    m_back->setFocus();
}

void ScriptLibraryPanel::leaveTestPage()
{
    // Blanking ends the tested page, so its script does not run on behind the other pages.
    if (m_testView)
        m_testView->blank();
    m_type->setEnabled(true);
    // Follows reloadList's rule: back on a list without scripts, the category box stays disabled.
    m_category->setEnabled(m_backTarget != kListPage || !m_listing.scripts.isEmpty());
    m_pages->setCurrentIndex(m_backTarget == kListPage ? kListPage : kEditPage);
    if (onListPage())
        m_list->setFocus();
    else
        m_code->setFocus();
}

void ScriptLibraryPanel::closing()
{
    if (onTestPage())
        leaveTestPage();
    // A page left in a type's folder would count among the foreign files the next time that folder
    // is listed.
    if (!m_testFile.isEmpty())
        QFile::remove(m_testFile);
    m_testFile.clear();
}

void ScriptLibraryPanel::fillTestMenu()
{
    // Rebuilt at each opening, so the entries and their images show the programs as they are at
    // that moment. clear also deletes the old actions, along with their connections.
    m_testMenu->clear();
    // The panel's own browser; the text's remark in brackets names an engine this one is not.
    const QString own = nrv::texts().general(164).section(QStringLiteral(" ("), 0, 0) + QStringLiteral(" [F9]");
    // A text of the form "X (Y)" gives the item "X [F9]".
    QAction* inside = m_testMenu->addAction(own);
    connect(inside, &QAction::triggered, this, [this] { showTestPage(); });
    inside->setProperty("ImageIndex", kRunnableImage);
    m_testMenu->addSeparator();
    const TestPrograms* programs = nrv::testPrograms();
    const QList<TestPrograms::Program> listed = programs ? programs->programs() : QList<TestPrograms::Program>();
    for (const TestPrograms::Program& p : listed) {
        QAction* a = m_testMenu->addAction(p.caption);
        // The line is copied into the handler, because p belongs to a list that is gone when the
        // item is chosen.
        connect(a, &QAction::triggered, this, [this, line = p.line] { testInProgram(line); });
        a->setStatusTip(p.line);
        // A program that is not available stays in the menu with another image; choosing it leads
        // to testInProgram's message.
        a->setProperty("ImageIndex", p.available ? kRunnableImage : kMissingImage);
    }
    if (listed.isEmpty())
        return;
    m_testMenu->addSeparator();
    QAction* all = m_testMenu->addAction(nrv::texts().general(36));
    connect(all, &QAction::triggered, this, [this] { testInAllPrograms(); });
    all->setProperty("ImageIndex", kRunnableImage);
}

void ScriptLibraryPanel::testInProgram(const QString& line)
{
    TestPrograms* programs = nrv::testPrograms();
    // Looked up again by its line, since availability is decided when the item is chosen, not when
    // the menu was built.
    bool available = false;
    if (programs)
        for (const TestPrograms::Program& p : programs->programs())
            available = available || (p.line == line && p.available);
    if (!available || m_testFile.isEmpty() || !QFileInfo(m_testFile).isFile()) {
        nrv::messages().showOperationFailed(nrv::texts().word(43), QString(), MessageLevel::Information);
        return;
    }
    if (!programs->openFile(line, m_testFile))
        nrv::messages().showOperationFailed(nrv::texts().word(43) + QStringLiteral(": ") + line + u' ' + m_testFile, QString(),
                                            MessageLevel::Error);
}

void ScriptLibraryPanel::testInAllPrograms()
{
    TestPrograms* programs = nrv::testPrograms();
    // Unlike testInProgram, this ends without a message when there is no page to open.
    if (!programs || m_testFile.isEmpty() || !QFileInfo(m_testFile).isFile())
        return;
    // A program that is missing is passed over; one that does not start is named, and the
    // others still run.
    for (const TestPrograms::Program& p : programs->programs())
        if (p.available && !programs->openFile(p.line, m_testFile))
            nrv::messages().showOperationFailed(nrv::texts().word(43) + QStringLiteral(": ") + p.line + u' ' + m_testFile, QString(),
                                                MessageLevel::Error);
}

void ScriptLibraryPanel::setColumnShown(int column, bool shown)
{
    if (column < 0 || column >= m_list->columnCount())
        return;
    m_list->setColumnHidden(column, !shown);
    // Showing a column gives it its default width, not the one it had before it was hidden. A
    // caller with a stored width has to set it after this call.
    if (shown)
        m_list->setColumnWidth(column, kShownWidths[column]);
    // Keeps the menu's tick in step when the change did not come from the menu. The blocker stops
    // toggled from calling this method again.
    if (QAction* a = m_columnMenu->actions().value(column); a && a->isChecked() != shown) {
        const QSignalBlocker quiet(a);
        a->setChecked(shown);
    }
}

ScriptLibraryPanel::ViewState ScriptLibraryPanel::viewState() const
{
    ViewState state;
    state.header = m_header->isChecked();
    state.info = m_infoGroup->isChecked();
    // The last column stretches to fill the list, so its width means nothing and is left out:
    // seven columns give six widths. A hidden column is recorded as 0.
    for (int c = 0; c + 1 < m_list->columnCount(); ++c)
        state.widths << (m_list->isColumnHidden(c) ? 0 : m_list->columnWidth(c));
    return state;
}

void ScriptLibraryPanel::setViewState(const ViewState& state)
{
    // Changing a tick sends toggled, which shows or hides the group's content as a click would.
    m_header->setChecked(state.header);
    m_infoGroup->setChecked(state.info);
    for (int c = 0; c < state.widths.size() && c + 1 < m_list->columnCount(); ++c) {
        // Comes before the stored width, because showing a column resets it to the default. With 0
        // the column is hidden and no width is set.
        setColumnShown(c, state.widths[c] != 0);
        if (state.widths[c] > 0)
            m_list->setColumnWidth(c, state.widths[c]);
    }
}

void ScriptLibraryPanel::writeViewState(IniFile& file, const ViewState& state)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    file.writeString(kWorkspaceSection, QStringLiteral("Header"), flag(state.header));
    file.writeString(kWorkspaceSection, QStringLiteral("Info"), flag(state.info));
    for (int c = 0; c < state.widths.size(); ++c)
        file.writeString(kWorkspaceSection, QStringLiteral("w%1").arg(c), QString::number(state.widths[c]));
}

std::optional<ScriptLibraryPanel::ViewState> ScriptLibraryPanel::readViewState(const IniFile& file)
{
    // No section means no stored state, which differs from a stored one with default values; the
    // caller can tell them apart.
    if (!file.hasSection(kWorkspaceSection))
        return std::nullopt;
    ViewState state;
    // A missing key counts as ticked; any stored text other than "1" counts as unticked.
    state.header = file.readString(kWorkspaceSection, QStringLiteral("Header"), QStringLiteral("1")) == QLatin1String("1");
    state.info = file.readString(kWorkspaceSection, QStringLiteral("Info"), QStringLiteral("1")) == QLatin1String("1");
    // Taken from the width table, since no list is at hand here. Seven entries give the keys w0 to
    // w5, the same six that viewState supplies.
    const int columns = int(std::size(kShownWidths));
    for (int c = 0; c + 1 < columns; ++c) {
        bool ok = false;
        const int width = file.readString(kWorkspaceSection, QStringLiteral("w%1").arg(c)).toInt(&ok);
        // Text that is no number, or a negative one, becomes 100, so "abc" and "-5" both show the
        // column. A stored 0 passes unchanged and hides it.
        state.widths << (ok && width >= 0 ? width : 100);
    }
    return state;
}
