/*
 * Builds an editor's popup menu on first use and sets what it shows each time it is about to open.
 * makeItems creates the items once, item() finds them by object name, and refresh() applies the
 * visibility rules to whichever document is active at that moment. The editing items call the
 * active editor directly and the copy items fill the clipboard, while closing, previewing,
 * favourites and the like leave as signals for others to handle.
 */
#include "editor/lang/EditorContextMenu.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"

#include "editor/lang/EditorAdaptor.h"
#include "editor/lang/LangEditorCommands.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"

EditorContextMenu::EditorContextMenu(const ActiveDocument& document, QWidget* parent) : QMenu(parent), m_document(document)
{
    setObjectName(QStringLiteral("popHtml"));
    // The items are made when the menu first opens or one is asked for: most runs never open it.
    connect(this, &QMenu::aboutToShow, this, &EditorContextMenu::refresh);
}

void EditorContextMenu::addOperation(QAction* command)
{
    // The list serves commands that arrive before the items exist; makeItems places them later.
    // Once the submenu is there, the command is put straight before sep4, so both routes lead to
    // the same place.
    m_addedOperations.append(command);
    if (m_operations)
        m_operations->insertAction(m_operations->findChild<QAction*>(QStringLiteral("sep4")), command);
}

void EditorContextMenu::makeItems()
{
    // m_suggestions is the first item made and doubles as the "already built" mark. The item()
    // calls further down come back into this method and must return here, or they would build the
    // menu again without end.
    if (m_suggestions)
        return;
    m_suggestions = addMenu(QStringLiteral("Helyesírási javaslatok"));
    m_suggestions->setObjectName(QStringLiteral("pSpellGet"));
    m_suggestions->menuAction()->setObjectName(QStringLiteral("mi_spellget"));
    // Hidden until prepareSpelling finds a misspelt word; refresh leaves this one item alone.
    m_suggestions->menuAction()->setVisible(false);
    add(this, QStringLiteral("miclose2"), QStringLiteral("Bezárás"));
    addSeparator()->setObjectName(QStringLiteral("sep1"));
    add(this, QStringLiteral("mipreview"), QStringLiteral("Előnézet"));
    add(this, QStringLiteral("miseltext"), QStringLiteral("Kijelölés"));
    add(this, QStringLiteral("micut2"), QStringLiteral("Kivágás"));
    add(this, QStringLiteral("micopy2"), QStringLiteral("Másolás"));
    add(this, QStringLiteral("mipaste2"), QStringLiteral("Beillesztés"));
    addSeparator()->setObjectName(QStringLiteral("sep2"));
    add(this, QStringLiteral("miundo1"), QStringLiteral("Visszavonás"));
    add(this, QStringLiteral("miredo1"), QStringLiteral("Újra"));
    addSeparator()->setObjectName(QStringLiteral("sep3"));
    add(this, QStringLiteral("mi_jokers"), QStringLiteral("Dinamikus szövegek"));
    m_operations = addMenu(QStringLiteral("Műveletek"));
    m_operations->setObjectName(QStringLiteral("mioperations"));
    add(m_operations, QStringLiteral("mitofav1"), m_favouriteFileCaption);
    add(m_operations, QStringLiteral("mitofav2"), m_favouriteFolderCaption);
    m_operations->addActions(m_addedOperations);
    m_operations->addSeparator()->setObjectName(QStringLiteral("sep4"));
    connect(add(m_operations, QStringLiteral("mi_browser"), QStringLiteral("Megnyitás böngészőablakban")), &QAction::triggered, this,
            &EditorContextMenu::openInBrowser);
    // The order matters: an entry's index plus one is the tag handed to copyFilePath, so the third
    // text belongs to tag 3.
    const char* const copies[6] = {"Fájlnév másolása",
                                   "Útvonal másolása",
                                   "Útvonal+Állománynév másolása",
                                   "Útvonal+Állománynév#sorszám másolása",
                                   "Útvonal+Állománynév#helyzet másolása",
                                   "Útvonal+Állománynév#Aktuális sor"};
    for (int tag = 1; tag <= 6; ++tag) {
        QAction* a = add(m_operations, QStringLiteral("mi_copyfilepath%1").arg(tag), QString::fromUtf8(copies[tag - 1]));
        a->setData(tag);
        connect(a, &QAction::triggered, this, [this, tag] { copyFilePath(tag); });
    }
    connect(item(QStringLiteral("miclose2")), &QAction::triggered, this, &EditorContextMenu::closeRequested);
    connect(item(QStringLiteral("mi_jokers")), &QAction::triggered, this, &EditorContextMenu::dynamicStringsRequested);
    connect(item(QStringLiteral("mipreview")), &QAction::triggered, this, &EditorContextMenu::previewRequested);
    connect(item(QStringLiteral("miseltext")), &QAction::triggered, this, &EditorContextMenu::highlightSelectionRequested);
    connect(item(QStringLiteral("mitofav1")), &QAction::triggered, this, [this] { emit favouriteRequested(false); });
    connect(item(QStringLiteral("mitofav2")), &QAction::triggered, this, [this] { emit favouriteRequested(true); });

    // The editing items act on the active editor.
    auto onEditor = [this](const QString& name, void (DocEditor::*fn)()) {
        // The editor is looked up when the item is triggered, not when it is connected, so the
        // item follows the active document and does nothing without one.
        connect(item(name), &QAction::triggered, this, [this, fn] {
            if (DocEditor* e = m_document.editor())
                (e->*fn)();
        });
    };
    onEditor(QStringLiteral("micut2"), &DocEditor::cut);
    onEditor(QStringLiteral("micopy2"), &DocEditor::copy);
    onEditor(QStringLiteral("mipaste2"), &DocEditor::paste);
    onEditor(QStringLiteral("miundo1"), &DocEditor::undo);
    onEditor(QStringLiteral("miredo1"), &DocEditor::redo);
}

QAction* EditorContextMenu::add(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

QAction* EditorContextMenu::item(const QString& name)
{
    makeItems();
    // The menu's own items and those of its submenus (the operations, the suggestions).
    QList<const QMenu*> menus{this};
    // The list grows while it is walked, which is why this goes by index: append may move the
    // elements and would invalidate the iterators of a range-for. The menu's own items come before
    // those of its submenus, and the first match wins.
    for (qsizetype i = 0; i < menus.size(); ++i)
        for (QAction* a : menus[i]->actions()) {
            if (a->objectName() == name)
                return a;
            if (a->menu())
                menus.append(a->menu());
        }
    return nullptr;
}

void EditorContextMenu::refresh()
{
    makeItems();
    const Document doc = current();
    // Whatever this menu and its submenus own is shown again first, undoing the hiding of the
    // previous opening. A command from addOperation that has another parent is not found here and
    // keeps the visibility its owner gave it.
    const QList<QAction*> all = findChildren<QAction*>();
    for (QAction* a : all)
        if (a->objectName() != QLatin1String("mi_spellget"))
            a->setVisible(true);
    DocEditor* e = doc.editor;
    const bool editable = e && !e->isReadOnly();
    item("micut2")->setEnabled(editable);
    item("micopy2")->setEnabled(e != nullptr);
    item("mipaste2")->setEnabled(editable && e->canPaste());
    item("miundo1")->setEnabled(e && e->buffer().canUndo());
    item("miredo1")->setEnabled(e && e->buffer().canRedo());
    // An editing item that cannot act is hidden instead of greyed: a read-only editor loses cut
    // and paste but can still offer copy.
    for (const char* n : {"micut2", "micopy2", "mipaste2", "miundo1", "miredo1"})
        item(QString::fromLatin1(n))->setVisible(item(QString::fromLatin1(n))->isEnabled());
    // The separators follow the enabled state, before the selection rule hides cut and copy.
    item("sep2")->setVisible(item("micut2")->isVisible() || item("micopy2")->isVisible() || item("mipaste2")->isVisible());
    item("sep3")->setVisible(item("miundo1")->isVisible() || item("miredo1")->isVisible());
    const bool hasEditor = e != nullptr;
    // Without an editor these disappear, but the browser item stays and openInBrowser answers with
    // a message.
    for (const char* n : {"sep1", "mitofav1", "mitofav2", "sep4"})
        item(QString::fromLatin1(n))->setVisible(hasEditor);
    const bool selected = e && e->selAvail();
    // The earlier result is kept in the condition, so a selection does not bring cut back in a
    // read-only editor.
    item("micut2")->setVisible(item("micut2")->isVisible() && selected);
    item("micopy2")->setVisible(item("micopy2")->isVisible() && selected);
    if (hasEditor) {
        // For "/docs/site/index.html" the items end in ": index.html" and ": site". The texts are
        // built from the stored captions each time, so names do not pile up over several openings.
        const QFileInfo fi(doc.fileName);
        item("mitofav1")->setText(m_favouriteFileCaption + QStringLiteral(": ") + fi.fileName());
        item("mitofav2")->setText(m_favouriteFolderCaption + QStringLiteral(": ") + fi.dir().dirName());
        emit statusRefreshRequested();
    }
    item("miclose2")->setVisible(true);
}

void EditorContextMenu::prepareSpelling(DocEditor* editor, int line, int column)
{
    makeItems();
    // The tests run left to right: the filler is called only with an editor and once one has been
    // set, since calling an empty std::function throws.
    const bool misspelt = editor && m_spelling && m_spelling(m_suggestions, editor, line, column);
    // Empties the submenu so that suggestions for an earlier word do not linger.
    if (!misspelt)
        m_suggestions->clear();
    m_suggestions->menuAction()->setVisible(misspelt);
}

void EditorContextMenu::copyFilePath(int tag)
{
    const Document doc = current();
    if (!doc.editor)
        return;
    EditorAdaptor ed(doc.editor);
    const QString text =
        LangEditorCommands::copyFilePathText(tag, doc.fileName, ed.caretLine() + 1, ed.caretColumn(), ed.lineText(ed.caretLine()));
    QGuiApplication::clipboard()->setText(text);
}

void EditorContextMenu::openInBrowser()
{
    const Document doc = current();
    if (!doc.editor) {
        nrv::messages().showInfo(nrv::texts().message(161), MessageLevel::Warning);
        return;
    }
    if (!doc.fileName.isEmpty()) {
        emit browserRequested(doc.fileName);
        return;
    }
    // Never saved: offer to save; the browser opens on the next request.
    if (nrv::messages().ask(nrv::texts().message(157), Question::YesNo) == Answer::Yes)
        emit saveRequested();
}

void EditorContextMenu::setFavouriteCaptions(const QString& file, const QString& folder)
{
    // Only stored here: the items take the captions when they are made, or at the next refresh
    // with an editor open.
    m_favouriteFileCaption = file;
    m_favouriteFolderCaption = folder;
}

EditorContextMenu::Document EditorContextMenu::current() const
{
    return {m_document.editor(), m_document.fileName()};
}
