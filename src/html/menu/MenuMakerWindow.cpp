/*
 * Runs the window in which a menu tree is built, stored and turned into HTML. The tree widget is
 * the working copy; each node keeps caption, link and new-window mark in one string, which the
 * entry fields take apart and put together. Loading goes through the parser into the tree, while
 * saving, preview and insertion flatten the tree into leveled lines. The file name, with a label
 * standing for none, and the modified flag decide whether a save is offered and asks for a name.
 * Opening, starting anew and closing put that question first.
 */
#include "html/menu/MenuMakerWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/messages/Messages.h"
#include "core/settings/Settings.h"
#include "documents/text/TextReader.h"
#include "editor/control/EditorView.h"
#include "html/tagdialogs/TagCode.h"
#include "platform/DesktopLauncher.h"
#include "utils/AtomicFile.h"
#include "utils/FileRoutines.h"

namespace {
const QString kEnterAction = QStringLiteral("<Végrehajtás: ENTER>");
const QString kMenuBoxCaption = QStringLiteral("Menü (Jelöld) / Menüpont (ne jelöld be)");
const QString kTargetLabel = QStringLiteral("Esemény kattintásra");

void informMenuMaker(const QString& text, MessageLevel level)
{
    nrv::messages().showInfo(text, level, {.asDialog = true});
}

// A remembered folder counts only while it still exists; else the pattern folder is taken, and the
// data folder when that is missing too.
QString initialFolder(Setting setting)
{
    const QString stored = nrv::settings().text(setting);
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    const QString patterns = ProgramFolders::dataPath(QStringLiteral("Patterns"));
    return QFileInfo(patterns).isDir() ? patterns : ProgramFolders::dataDir();
}

QPushButton* named(QPushButton* b, const char* name)
{
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

MenuMakerWindow::MenuMakerWindow(Services services, QWidget* parent) : QWidget(parent, Qt::Window), m_services(std::move(services))
{
    setObjectName(QStringLiteral("frmmenu"));
    const TextTables& x = nrv::texts();
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    auto* newButton = named(new QPushButton(x.word(79), this), "btn1");
    auto* openButton = named(new QPushButton(x.word(7), this), "btn2");
    auto* saveButton = named(new QPushButton(x.word(9), this), "btn3");
    auto* editButton = named(new QPushButton(x.word(75), this), "btn_menu2");
    editButton->setToolTip(QStringLiteral("Menüfájl megnyitása a szerkesztőben"));
    auto* reloadButton = named(new QPushButton(x.word(70), this), "btn_menu3");
    reloadButton->setToolTip(QStringLiteral("A menüfájl tartalmának újbóli beolvasása a merevlemezről"));
    auto* openMenu = new QMenu(openButton);
    openMenu->setObjectName(QStringLiteral("pOpen"));
    QAction* fromFile = openMenu->addAction(QStringLiteral("Külső állományból"));
    QAction* fromSelection = openMenu->addAction(QStringLiteral("Kijelölt szöveg"));
    QAction* fromDocument = openMenu->addAction(QStringLiteral("Aktuális fájl"));
    openButton->setContextMenuPolicy(Qt::CustomContextMenu);
    for (QPushButton* b : {newButton, openButton, saveButton, editButton, reloadButton})
        fileRow->addWidget(b);
    auto* openChoices = new QPushButton(QStringLiteral("▾"), this);
    openChoices->setObjectName(QStringLiteral("btn2menu"));
    openChoices->setMenu(openMenu);
    openChoices->setMaximumWidth(28);
    // Position 2 puts the small menu button right behind the open button, which was added second.
    fileRow->insertWidget(2, openChoices);
    fileRow->addStretch(1);
    layout->addLayout(fileRow);

    auto* grid = new QGridLayout;
    auto* textLabel = new QLabel(QStringLiteral("Megjelenő szöveg (F4)"), this);
    textLabel->setObjectName(QStringLiteral("lbl_menu1"));
    m_text = new QComboBox(this);
    m_text->setObjectName(QStringLiteral("edtmenu1"));
    m_target = new QComboBox(this);
    m_target->setObjectName(QStringLiteral("edtmenu2"));
    for (QComboBox* c : {m_text, m_target}) {
        c->setEditable(true);
        // Qt would otherwise add the typed text to the list on Enter; here remember() does it once
        // a node has been accepted.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setToolTip(kEnterAction);
        c->installEventFilter(this);
        // Field and inner line edit are both watched, so Enter is caught whichever of them
        // receives the key.
        c->lineEdit()->installEventFilter(this);
    }
    grid->addWidget(textLabel, 0, 0);
    grid->addWidget(m_text, 0, 1);
    grid->addWidget(new QLabel(kTargetLabel, this), 1, 0);
    grid->addWidget(m_target, 1, 1);
    m_isMenu = new QCheckBox(kMenuBoxCaption, this);
    m_isMenu->setObjectName(QStringLiteral("chk_menu3"));
    m_isMenu->setChecked(true);
    m_insertMode = new QCheckBox(QStringLiteral("Beszúró mód (F2)"), this);
    m_insertMode->setObjectName(QStringLiteral("chk_menu4"));
    m_insertMode->setChecked(true);
    m_newWindow = new QCheckBox(QStringLiteral("A hivatkozás új ablakban jelenjen meg"), this);
    m_newWindow->setObjectName(QStringLiteral("chk_menu1"));
    auto* loaded = named(new QPushButton(QStringLiteral("Betöltöttek"), this), "btn_menu4");
    loaded->setToolTip(QStringLiteral("Listák feltöltése a betöltött állományok neveivel"));
    grid->addWidget(m_isMenu, 2, 0, 1, 2);
    grid->addWidget(m_insertMode, 3, 0);
    grid->addWidget(m_newWindow, 3, 1);
    grid->addWidget(loaded, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto* treeLabel = new QLabel(QStringLiteral("Menüszerkezet (F3)"), this);
    treeLabel->setObjectName(QStringLiteral("grp_menu4"));
    layout->addWidget(treeLabel);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tv"));
    m_tree->setHeaderHidden(true);
    m_tree->setToolTip(kEnterAction);
    m_tree->setDragDropMode(QAbstractItemView::InternalMove);
    m_tree->setDefaultDropAction(Qt::MoveAction);
    m_tree->installEventFilter(this);
    layout->addWidget(m_tree, 1);

    auto* treeRow = new QHBoxLayout;
    auto* deleteButton = named(new QPushButton(QStringLiteral("Kijelölt ág törlése"), this), "btn_menu1");
    treeRow->addWidget(deleteButton);
    treeRow->addStretch(1);
    layout->addLayout(treeRow);

    auto* engineRow = new QGridLayout;
    m_engine = new QComboBox(this);
    m_engine->setObjectName(QStringLiteral("lst1"));
    // These texts are part of the file format: saveMenu() writes the chosen one and loadMenu()
    // looks it up again. Their order matters as well, since the position gives the theme number.
    // Changing a text keeps older files from finding their engine.
    m_engine->addItems({QStringLiteral("LiveMenu - 1. (kék téma)"), QStringLiteral("LiveMenu - 2. (világos téma)"),
                        QStringLiteral("LiveMenu - 3. (barna téma)")});
    m_subFolder = new QComboBox(this);
    m_subFolder->setObjectName(QStringLiteral("lst2"));
    m_subFolder->setEditable(true);
    m_copyFiles = new QCheckBox(QStringLiteral("Menü alkönyvtára"), this);
    m_copyFiles->setObjectName(QStringLiteral("chk_menu5"));
    m_copyFiles->setChecked(true);
    m_copyFiles->setToolTip(
        QStringLiteral("Amennyiben nem jelölöd be, az itt megadott könyvtárba nem másolódnak be a menü működését biztosító állományok"));
    engineRow->addWidget(new QLabel(QStringLiteral("Menümotor"), this), 0, 0);
    engineRow->addWidget(m_engine, 0, 1);
    engineRow->addWidget(m_copyFiles, 1, 0);
    engineRow->addWidget(m_subFolder, 1, 1);
    engineRow->setColumnStretch(1, 1);
    layout->addLayout(engineRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* insertButton = named(new QPushButton(x.word(36), this), "btn5");
    auto* previewButton = named(new QPushButton(x.word(43), this), "btn6");
    auto* closeButton = named(new QPushButton(x.word(2), this), "btn4");
    for (QPushButton* b : {insertButton, previewButton, closeButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(newButton, &QPushButton::clicked, this, [this] { newMenu(); });
    connect(openButton, &QPushButton::clicked, this, [this] { openFromFile(); });
    connect(fromFile, &QAction::triggered, this, [this] { openFromFile(); });
    // Passing no file name keeps the current one, so a menu taken from the selection is later
    // saved to the file that was open before. With an empty selection the current file is read
    // again.
    connect(fromSelection, &QAction::triggered, this, [this] {
        if (saveIfWanted() != 2)
            loadMenu(QString(), m_services.document.selectedText());
    });
    connect(fromDocument, &QAction::triggered, this, [this] {
        const QString file = m_services.document.fileName();
        if (file.isEmpty()) {
            informMenuMaker(nrv::texts().message(161), MessageLevel::Plain);
            return;
        }
        if (saveIfWanted() != 2)
            loadMenu(file);
    });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveMenu(); });
    // The untitled label stands for "no file yet" and must not reach the opener as if it were a
    // path.
    connect(editButton, &QPushButton::clicked, this, [this] {
        if (m_file.isEmpty() || m_file == untitled())
            informMenuMaker(nrv::texts().message(161), MessageLevel::Plain);
        else
            m_services.opener.openFile(m_file);
    });
    // No question about saving comes first: the content on disk replaces the tree together with
    // its unsaved changes.
    connect(reloadButton, &QPushButton::clicked, this, [this] {
        if (m_file.isEmpty() || m_file == untitled())
            informMenuMaker(nrv::texts().message(161), MessageLevel::Plain);
        else
            loadMenu(m_file);
    });
    connect(loaded, &QPushButton::clicked, this, [this] { fillFromOpenDocuments(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteBranch(); });
    connect(insertButton, &QPushButton::clicked, this, [this] { insertIntoDocument(); });
    connect(previewButton, &QPushButton::clicked, this, [this] { preview(); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { showSelectedNode(); });
    connect(m_tree->model(), &QAbstractItemModel::rowsMoved, this, [this] { m_modified = true; });
    // Leaving insert mode fills the fields from the selected node, so that the next Enter changes
    // that node starting from its own texts.
    connect(m_insertMode, &QCheckBox::toggled, this, [this] { showSelectedNode(); });
    connect(m_copyFiles, &QCheckBox::toggled, this, [this] { showSelectedNode(); });

    // An action answers its shortcut only after being added to a widget, hence the last step. The
    // window context makes the key work whichever child has the focus.
    const auto shortcut = [this](const QKeySequence& key, std::function<void()> run) {
        auto* a = new QAction(this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, std::move(run));
        addAction(a);
    };
    shortcut(QKeySequence(Qt::Key_F2), [this] { m_insertMode->toggle(); });
    shortcut(QKeySequence(Qt::Key_F3), [this] { m_tree->setFocus(); });
    shortcut(QKeySequence(Qt::Key_F4), [this] { m_text->setFocus(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { saveMenu(); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { close(); });

    // Must be set before updateCaption(), which builds the title from it.
    m_file = untitled();
    updateCaption();
    const int w = nrv::settings().integer(Setting::MenuBuilderWidth), h = nrv::settings().integer(Setting::MenuBuilderHeight);
    // A stored size of zero or less, as when none was saved, falls back to 570 by 500.
    resize(w > 0 ? w : 570, h > 0 ? h : 500);
}

// Covers a window destroyed without having been closed; closeEvent() empties the name after
// removing the file, so this does not try it twice.
MenuMakerWindow::~MenuMakerWindow()
{
    if (!m_previewFile.isEmpty())
        QFile::remove(m_previewFile);
}

// The translated label doubles as the marker for a menu without a file. Tests for it compare the
// whole text, so `m_file` must take its value from here and not from a literal.
QString MenuMakerWindow::untitled() const
{
    return nrv::texts().word(37);
}

void MenuMakerWindow::updateCaption()
{
    setWindowTitle(nrv::texts().general(260) + QStringLiteral(" [") + QFileInfo(m_file).fileName() + u']');
}

// List positions 0 to 2 become theme numbers 1 to 3. With nothing chosen the result is 0, which
// createMenu() rules out before it asks.
int MenuMakerWindow::engineNumber() const
{
    return m_engine->currentIndex() + 1;
}

// The sub-folder goes back to "Menu" whenever the window is shown, so a name typed earlier does
// not outlast closing and reopening it.
void MenuMakerWindow::showEvent(QShowEvent* event)
{
    m_subFolder->setEditText(QStringLiteral("Menu"));
    QWidget::showEvent(event);
}

// A wanted save that did not happen keeps the window open with its tree. The preview file and the
// window size are dealt with only once the close is certain.
void MenuMakerWindow::closeEvent(QCloseEvent* event)
{
    if (saveIfWanted() == 2) {
        event->ignore();
        return;
    }
    if (!m_previewFile.isEmpty())
        QFile::remove(m_previewFile);
    m_previewFile.clear();
    nrv::settings().setInteger(Setting::MenuBuilderWidth, width());
    nrv::settings().setInteger(Setting::MenuBuilderHeight, height());
    QWidget::closeEvent(event);
}

bool MenuMakerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees a key press before the tree does, when the current item has not moved yet.
    // On release the arrow key has done its work, and the fields get the new node.
    if (event->type() == QEvent::KeyRelease && watched == m_tree)
        showSelectedNode();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    // Enter on the tree adds a node in insert mode. In modify mode it only moves to the text
    // field, where a second Enter writes the change. Returning true keeps the tree from handling
    // the key as well.
    if (watched == m_tree) {
        if (m_insertMode->isChecked())
            addNode();
        else
            m_text->setFocus();
        return true;
    }
    runEnter();
    return true;
}

void MenuMakerWindow::runEnter()
{
    if (m_insertMode->isChecked())
        addNode();
    else
        modifyNode();
}

// The search is exact and minds upper and lower case, so "Home" and "home" are kept as two entries
// while a repeated text is not added again.
void MenuMakerWindow::remember(QComboBox* combo, const QString& text)
{
    if (!text.isEmpty() && combo->findText(text) < 0)
        combo->addItem(text);
}

// A refused node leaves the fields as typed, so the user can correct them and press Enter again. A
// top-level menu needs only a text; an item also needs a link target and a selected parent.
bool MenuMakerWindow::addNode()
{
    const QString text = m_text->currentText();
    const QString target = m_target->currentText();
    if (text.isEmpty())
        return false;
    const QString node = menuCode::nodeText(text, target, m_newWindow->isChecked());
    if (m_isMenu->isChecked()) {
        m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{node}));
    } else {
        if (m_tree->topLevelItemCount() == 0) {
            informMenuMaker(nrv::texts().message(155) + QStringLiteral("\n\"") + kMenuBoxCaption + u'"', MessageLevel::Information);
            return false;
        }
        if (target.isEmpty()) {
            informMenuMaker(nrv::texts().message(92) + QStringLiteral("\n\"") + kTargetLabel + u'"', MessageLevel::Information);
            m_target->setFocus();
            return false;
        }
        QTreeWidgetItem* selected = m_tree->currentItem();
        if (!selected) {
            m_tree->setFocus();
            informMenuMaker(nrv::texts().message(154), MessageLevel::Plain);
            return false;
        }
        // The selection stays on the parent, so items entered one after another become its
        // children side by side instead of nesting ever deeper.
        selected->addChild(new QTreeWidgetItem(QStringList{node}));
        selected->setExpanded(true);
    }
    remember(m_text, text);
    remember(m_target, target);
    // Clearing comes after remember(), because adding the first entry to an empty list also puts
    // it into the edit field.
    m_text->setEditText(QString());
    m_target->setEditText(QString());
    m_modified = true;
    return true;
}

// Replaces the node's own text; its place and its children stay. The fields are written as they
// stand, even empty, so they should have been filled by showSelectedNode() for this node.
void MenuMakerWindow::modifyNode()
{
    QTreeWidgetItem* selected = m_tree->currentItem();
    if (!selected)
        return;
    selected->setText(0, menuCode::nodeText(m_text->currentText(), m_target->currentText(), m_newWindow->isChecked()));
    m_modified = true;
}

void MenuMakerWindow::showSelectedNode()
{
    QTreeWidgetItem* selected = m_tree->currentItem();
    // In insert mode the fields hold the node about to be added, and a click in the tree to choose
    // its parent must not overwrite them.
    if (m_insertMode->isChecked() || !selected)
        return;
    const MenuNodeParts parts = menuCode::nodeParts(selected->text(0));
    m_text->setEditText(parts.text);
    m_target->setEditText(parts.target);
    m_newWindow->setChecked(parts.newWindow);
}

void MenuMakerWindow::deleteBranch()
{
    QTreeWidgetItem* selected = m_tree->currentItem();
    if (!selected) {
        informMenuMaker(nrv::texts().message(154), MessageLevel::Plain);
        return;
    }
    // Only a node with children needs a confirmation, since they go with it; a single item is
    // removed at once.
    if (selected->childCount() > 0 && !nrv::messages().confirm(nrv::texts().message(74)))
        return;
    // Deleting the item also takes it out of the widget and destroys its children, so `selected`
    // must not be used afterwards.
    delete selected;
    m_modified = true;
}

void MenuMakerWindow::fillFromOpenDocuments()
{
    const QString base = QFileInfo(m_services.document.fileName()).absolutePath();
    for (const QString& file : m_services.opener.openFiles()) {
        // The file name is the part of the entry before the first "|"; an entry without a name is
        // passed over.
        const QString name = file.section(u'|', 0, 0);
        if (name.isEmpty())
            continue;
        remember(m_text, QFileInfo(name).completeBaseName());
        // Links are written relative to the active document's folder: from "/site/a/index.html"
        // the open file "/site/b/x.html" becomes "../b/x.html", with "x" offered as its text.
        // While the document has no file name, there is no folder to start from and the name is
        // used as it stands.
        remember(m_target, m_services.document.fileName().isEmpty() ? name : QDir(base).relativeFilePath(name));
    }
    m_text->setEditText(QString());
    m_target->setEditText(QString());
}

// A parent is added before its children, and each recursion goes exactly one level down. The list
// thus keeps the rule that read() checks and setTree() builds on.
QList<MenuLine> MenuMakerWindow::tree() const
{
    QList<MenuLine> lines;
    const std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
        lines.append({level, item->text(0)});
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), level + 1);
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        walk(m_tree->topLevelItem(i), 0);
    return lines;
}

// `parents` holds the path from the top to the last added node, cut to the new line's level before
// it is used. With levels 0, 1, 1, 2 it shrinks to one entry at the third line, so that node joins
// the first, and the fourth goes below the third. A line more than one level deeper would find a
// null parent; read() refuses such input beforehand.
void MenuMakerWindow::setTree(const QList<MenuLine>& lines)
{
    m_tree->clear();
    QList<QTreeWidgetItem*> parents;
    for (const MenuLine& l : lines) {
        auto* item = new QTreeWidgetItem(QStringList{l.text});
        parents.resize(l.level);
        if (parents.isEmpty())
            m_tree->addTopLevelItem(item);
        else
            parents.last()->addChild(item);
        parents.append(item);
    }
    m_tree->expandAll();
}

// Given text takes precedence over the file's content, and the name then only says where the menu
// belongs. The tree, the name and the modified flag stay untouched until the content has been read
// and parsed, so a failed load loses nothing.
bool MenuMakerWindow::loadMenu(const QString& fileName, const QString& text)
{
    const QString file = fileName.isEmpty() ? m_file : fileName;
    if (file.isEmpty() || (fileName.isEmpty() && text.isEmpty() && file == untitled())) {
        informMenuMaker(nrv::texts().message(161), MessageLevel::Plain);
        return false;
    }
    QString content = text;
    if (content.isEmpty()) {
        const ReadResult r = TextReader::readFile(file);
        if (!r.error.isEmpty()) {
            informMenuMaker(r.error, MessageLevel::Warning);
            return false;
        }
        content = r.text;
    }
    const std::optional<MenuDocument> doc = menuCode::read(content);
    if (!doc) {
        informMenuMaker(nrv::texts().message(2), MessageLevel::Information);
        return false;
    }
    setTree(doc->tree);
    // The values are taken by position, the new-window flag first and the engine second; the names
    // before "=" are not compared. With fewer than two the controls stay as they are, and an
    // unknown engine text keeps the current choice.
    if (doc->settings.size() >= 2) {
        m_newWindow->setChecked(doc->settings.at(0) == QLatin1String("1"));
        if (const int engine = m_engine->findText(doc->settings.at(1)); engine >= 0)
            m_engine->setCurrentIndex(engine);
    }
    m_file = file;
    updateCaption();
    m_modified = false;
    return true;
}

bool MenuMakerWindow::saveMenu()
{
    if (m_file.isEmpty()) {
        informMenuMaker(nrv::texts().message(161), MessageLevel::Plain);
        return false;
    }
    QString file = m_file;
    // A name is asked for only while the menu has none; later saves write to the same file without
    // a dialog.
    if (file == untitled()) {
        const QString filter = tagCode::formatted(nrv::texts().general(293), {QStringLiteral("Norvane"), QStringLiteral(" (*.men)")})
            + QStringLiteral(";;") + tagCode::formatted(nrv::texts().general(131), {QStringLiteral(" (*)")});
        file = QFileDialog::getSaveFileName(this, QString(), initialFolder(Setting::MenuBuilderSaveInitialDir), filter);
        if (file.isEmpty())
            return false;
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".men");
        nrv::settings().setText(Setting::MenuBuilderSaveInitialDir, QFileInfo(file).absolutePath());
    }
    QString error;
    if (!AtomicFile::write(file, menuCode::fileBytes(tree(), m_newWindow->isChecked(), m_engine->currentText()), &error)) {
        informMenuMaker(nrv::texts().message(23) + u'\n' + file, MessageLevel::Plain);
        return false;
    }
    // Name and flag change only after the file has been written, so a failed save leaves the menu
    // modified and, if it was new, still untitled.
    m_file = file;
    updateCaption();
    m_modified = false;
    return true;
}

// Gives 0 when nothing changed or the user declined, 1 when the menu was saved, and 2 when a
// wanted save failed or its file dialog was cancelled. Callers stop on 2 alone, since going on
// would replace or close a tree the user wanted to keep.
int MenuMakerWindow::saveIfWanted()
{
    if (!m_modified || nrv::messages().ask(nrv::texts().message(157), Question::YesNo) != Answer::Yes)
        return 0;
    return saveMenu() ? 1 : 2; // a failed save has said why
}

void MenuMakerWindow::newMenu()
{
    if (saveIfWanted() == 2)
        return;
    m_file = untitled();
    updateCaption();
    m_tree->clear();
    m_text->setEditText(QString());
    m_target->setEditText(QString());
    m_modified = false;
}

// The save question comes before the load, which is skipped when a wanted save fails; false covers
// both that case and a file that could not be loaded.
bool MenuMakerWindow::openDropped(const QString& file)
{
    return saveIfWanted() != 2 && loadMenu(file);
}

void MenuMakerWindow::openFromFile()
{
    if (saveIfWanted() == 2)
        return;
    const QString filter = tagCode::formatted(nrv::texts().general(293), {QStringLiteral("Norvane"), QStringLiteral(" (*.men)")})
        + QStringLiteral(";;") + tagCode::formatted(nrv::texts().general(131), {QStringLiteral(" (*)")});
    const QString file =
        QFileDialog::getOpenFileName(this, nrv::texts().word(7), initialFolder(Setting::MenuBuilderOpenInitialDir), filter);
    if (file.isEmpty())
        return;
    // The folder is remembered as soon as a file is chosen, even if its content is then refused.
    nrv::settings().setText(Setting::MenuBuilderOpenInitialDir, QFileInfo(file).absolutePath());
    loadMenu(file);
}

// An empty result tells both callers to stop. A missing section file has been reported by then,
// while an empty tree gives no message. With `test` the head refers to the engine's own folder and
// nothing is copied, so a preview needs no saved page.
QString MenuMakerWindow::createMenu(bool test)
{
    const QList<MenuLine> lines = tree();
    if (lines.isEmpty() || m_engine->currentIndex() < 0)
        return QString();
    const QString sectionFile = menuEngine::sectionFile();
    const ReadResult r = TextReader::readFile(sectionFile);
    if (!QFileInfo(sectionFile).isFile() || !r.error.isEmpty()) {
        informMenuMaker(nrv::texts().message(26) + u'\n' + sectionFile, MessageLevel::Information);
        return QString();
    }
    const QString subFolder = menuCode::trimmedSubFolder(m_subFolder->currentText());
    // Writes the trimmed name back, so the field shows the folder the links will really use.
    m_subFolder->setEditText(subFolder);
    const QMap<int, QString> sections = menuCode::sections(r.text);
    const int engine = engineNumber();
    // "Menu" gives links such as "Menu/theme.css"; an empty name gives "theme.css", beside the
    // page itself.
    const QString prefix = subFolder.isEmpty() ? QString() : subFolder + u'/';
    const QString head = test
        ? menuCode::headCode(sections, menuEngine::previewStyleSheet(engine), menuEngine::previewScript())
        : menuCode::headCode(sections, prefix + QStringLiteral("theme.css"), prefix + QStringLiteral("liveMenu.min.js"));
    if (!test && m_copyFiles->isChecked()) {
        const QString page = m_services.document.fileName();
        // The sub-folder is resolved from the page's folder, because the relative links in the
        // head start there. A document without a file name uses the current directory instead.
        const QString base = page.isEmpty() ? QDir::currentPath() : QFileInfo(page).absolutePath();
        const QString target = subFolder.isEmpty() ? base : QDir::cleanPath(absoluteFromBase(subFolder, base));
        const QStringList log = menuEngine::copyInto(target, engine);
        nrv::messages().showReport(log.join(u'\n'), page, MessageLevel::Plain);
    }
    return menuCode::menuHtml(lines, sections, head);
}

void MenuMakerWindow::insertIntoDocument()
{
    EditorView* e = m_services.document.view();
    // Checked before createMenu(), which may already copy the engine files, so nothing is written
    // to disk when there is no editor to take the code.
    if (!e || e->isReadOnly()) {
        informMenuMaker(nrv::texts().message(161), MessageLevel::Plain);
        return;
    }
    const QString html = createMenu(false);
    if (html.isEmpty())
        return;
    // Taken before the replacement so that the new code can be selected from its first character
    // to its last.
    const int start = e->selStart();
    e->replaceSelectedText(html);
    e->setSelStart(start);
    e->setSelLength(html.size());
    // Goes through closeEvent(), so unsaved changes bring up the save question after the
    // insertion, and the window may stay open.
    close();
}

void MenuMakerWindow::preview()
{
    const QString html = createMenu(true);
    if (html.isEmpty())
        return;
    const QString file = ProgramFolders::dataPath(QStringLiteral("Scripts/Menus/temp.html"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    // The UTF-8 byte order mark in front tells the browser the encoding, so accented menu texts
    // show correctly whatever the section file declares.
    if (!AtomicFile::write(file, QByteArray("\xEF\xBB\xBF") + html.toUtf8(), &error)) {
        informMenuMaker(nrv::texts().message(23) + u'\n' + file + QStringLiteral("\n\n") + error, MessageLevel::Warning);
        return;
    }
    // Noted only after a successful write, so the later clean-up removes a file this window has
    // written. It cannot be removed here, as the browser may still be reading it.
    m_previewFile = file;
    nrv::launcher().openUrl(QUrl::fromLocalFile(file));
}
