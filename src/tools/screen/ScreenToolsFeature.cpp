/*
 * Connects the Tools commands for images, the ruler and colours to their windows, and lends the
 * colour picker to other dialogs. The constructor registers the command handlers, a picker
 * callback and a workspace section. Both the colour command and the callback end in pickColour,
 * which runs a modal dialog and reads or updates the next slot and the "add" box that the
 * workspace section saves and restores. The image window and the ruler are created on first use
 * and held by QPointer, so each access checks whether they still exist. Codes from the picker and
 * lines from the ruler reach the document through insertCode.
 */
#include "tools/screen/ScreenToolsFeature.h"
#include "editor/contextmenu/ContextMenuHost.h"

#include <QAction>

#include "core/widgets/DialogColours.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/MarkupInsertion.h"
#include "core/capabilities/PageSnapshot.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/messages/Messages.h"
#include "core/widgets/ColourChoice.h"
#include "core/spaces/WorkspaceSections.h"
#include "editor/control/EditorView.h"
#include "tools/screen/ColourCodes.h"
#include "tools/screen/ColourPickerDialog.h"
#include "tools/screen/ImageConvertWindow.h"
#include "tools/screen/RulerWindow.h"
#include "tools/screen/ScreenPixels.h"
#include "utils/IniFile.h"
#include "utils/IniRoutines.h"

namespace {
const QString kColourSection = QStringLiteral("colourpicker");
} // namespace

ScreenToolsFeature::ScreenToolsFeature(QWidget* window, ActionRegistry& actions, ActiveDocument& document, MarkupInsertion* markup)
    : QObject(window), m_window(window), m_actions(actions), m_document(document), m_markup(markup)
{
    const auto toolCommands = actions.forArea<Area::Tools>();
    toolCommands.handle(cmd::mi_imageconvert, this, [this] { openImageWindow(cmd::mi_imageconvert); });
    toolCommands.handle(cmd::mi_videocreate, this, [this] { openImageWindow(cmd::mi_videocreate); });
    toolCommands.handle(cmd::mi_htmltojpg, this, [this] { savePageAsImage(); });
    toolCommands.handle(cmd::mi_colorpick, this, [this] { pickColour(true); });
    toolCommands.handle(cmd::mi_ruler, this, [this] { toggleRuler(); });
    // Other dialogs' colour buttons pick through the same window, inserting nothing.
    colourChoice::setPicker([this](QWidget*, const QColor& preset) -> std::optional<QColor> {
        // An invalid preset becomes an empty string, so pickColour leaves the dialog's starting
        // colour alone. An empty result means the user cancelled, and the calling dialog gets no
        // colour.
        const QString code = pickColour(false, preset.isValid() ? preset.name() : QString());
        if (code.isEmpty())
            return std::nullopt;
        return QColor(QLatin1Char('#') + code);
    });
    // The picker's next own-colour slot and its "add" box go with the workspace's colours,
    // written after the sixteen colour entries.
    WorkspaceSection picker;
    picker.name = kColourSection;
    picker.order = WorkspaceSections::Colours + 1;
    picker.save = [this](IniFile& file, const WorkspaceParts& parts) {
        // Nothing is written when the workspace is saved without its colours.
        if (!parts.colours)
            return;
        file.writeString(QStringLiteral("Colors"), QStringLiteral("Poz"), QString::number(m_nextSlot));
        file.writeString(QStringLiteral("Colors"), QStringLiteral("Add"), m_addToOwnColours ? QStringLiteral("1") : QStringLiteral("0"));
    };
    picker.load = [this](const IniFile& file, const WorkspaceLoad&) {
        // A workspace without this section leaves the current slot and box as they are instead of
        // resetting them.
        if (!file.hasSection(QStringLiteral("Colors")))
            return;
        restorePickerState(file.readString(QStringLiteral("Colors"), QStringLiteral("Poz")),
                           file.readString(QStringLiteral("Colors"), QStringLiteral("Add")));
    };
    nrv::workspaceSections().add(std::move(picker));
}

ScreenToolsFeature::~ScreenToolsFeature()
{
    // The section's callbacks and the picker capture this object, so both registrations have to
    // end with it; a later save or colour button would otherwise call into a destroyed object.
    nrv::workspaceSections().remove(kColourSection);
    colourChoice::setPicker({});
}

void ScreenToolsFeature::restorePickerState(const QString& slot, const QString& add)
{
    const int next = toIntOrDefault(slot, 0);
    // Keeps the slot within the sixteen colours: "15" is kept, while "16" and "-1" both give 0.
    m_nextSlot = next >= 0 && next < 16 ? next : 0;
    m_addToOwnColours = add == QLatin1String("1");
}

// Creates the window on first use, and again if the earlier one was destroyed. A new window
// receives the snapshot source stored so far, so setPageSnapshot may be called before or after it
// exists.
ImageConvertWindow* ScreenToolsFeature::imageWindow()
{
    if (!m_imageWindow) {
        m_imageWindow = new ImageConvertWindow(m_window);
        m_imageWindow->setPageSnapshot(m_pages);
    }
    return m_imageWindow;
}

void ScreenToolsFeature::setPageSnapshot(PageSnapshot* pages)
{
    m_pages = pages;
    if (m_imageWindow)
        m_imageWindow->setPageSnapshot(pages);
}

void ScreenToolsFeature::savePageAsImage()
{
    // The window opens on the browser source only while the active tab shows a loaded page.
    if (!m_pages || !m_pages->pageReady()) {
        nrv::messages().showBox(nrv::texts().message(131));
        return;
    }
    imageWindow()->selectBrowserSource();
    openImageWindow(cmd::mi_htmltojpg);
}

void ScreenToolsFeature::openImageWindow(ActionId command)
{
    // Commands are told apart by the text of their names: mi_videocreate opens page 1, the other
    // callers page 0. The caption comes from the registered action and is empty when there is
    // none.
    const int page = qstrcmp(command.name, cmd::mi_videocreate.name) == 0 ? 1 : 0;
    imageWindow()->open(page, m_actions.contains(command) ? frame::cleanCaption(m_actions.text(command)) : QString());
}

// Shared by the colour command and other dialogs' buttons. With `insert` the result is the code in
// the form the dialog offers; without it the result is format 0, to which the constructor's
// callback adds "#" to build a QColor.
QString ScreenToolsFeature::pickColour(bool insert, const QString& preset)
{
    ColourPickerDialog dialog(frame::cleanCaption(m_actions.text(cmd::mi_colorpick)), m_window);
    dialog.setAddToOwnColours(m_addToOwnColours);
    // The preset may come with or without "#": "FF0000" is completed to "#FF0000" before QColor
    // parses it.
    if (!preset.isEmpty())
        dialog.setColour(QColor(preset.startsWith(QLatin1Char('#')) ? preset : QLatin1Char('#') + preset));
    EditorView* editor = insert ? m_document.view() : nullptr;
    if (editor)
        dialog.setSelectionText(editor->selText());
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Read back before the result is checked, so a changed box is remembered even after a cancel.
    m_addToOwnColours = dialog.addToOwnColours();
    if (!ok)
        return {};
    if (dialog.addToOwnColours()) {
        QStringList entries;
        // Builds the sixteen entries as text, "ColorA=" for index 0 to "ColorP=" for index 15.
        // Invalid and white colours are both written as FFFFFFFF.
        for (int i = 0; i < 16; ++i) {
            const QColor c = DialogColours::colour(i);
            const QString letter = QStringLiteral("Color") + QChar(QLatin1Char('A').unicode() + i) + QLatin1Char('=');
            entries << letter + (!c.isValid() || c == QColor(Qt::white) ? QStringLiteral("FFFFFFFF") : colourCodes::slotValue(c));
        }
        // addOwnColour works on the text entries, so the change is carried back to DialogColours
        // by looking for entries whose part after "=" equals the picked colour's value.
        if (colourCodes::addOwnColour(entries, dialog.colour(), m_nextSlot))
            for (int i = 0; i < 16; ++i)
                if (entries.at(i).section(QLatin1Char('='), 1) == colourCodes::slotValue(dialog.colour()))
                    DialogColours::setColour(i, dialog.colour());
    }
    if (!insert)
        return colourCodes::format(dialog.colour(), 0);
    const QString code = dialog.code();
    if (editor)
        insertCode(code);
    return code;
}

void ScreenToolsFeature::insertCode(const QString& code)
{
    // The view is fetched at the moment of insertion because the ruler's signal also arrives here,
    // at a time when there may be no open editor.
    EditorView* editor = m_document.view();
    if (!editor)
        return;
    if (m_markup)
        m_markup->insertMarkup({.code = code, .select = false});
    else
        editor->replaceSelectedText(code);
    editor->takeFocus();
}

void ScreenToolsFeature::toggleRuler()
{
    // A ruler that exists but is hidden falls through and is shown again; its signals are
    // connected only when it is created, so reopening does not insert a line twice.
    if (m_ruler && m_ruler->isVisible()) {
        m_ruler->close();
        return;
    }
    if (const QString reason = screenPixels::unavailableReason(); !reason.isEmpty())
        nrv::messages().showInfo(reason, MessageLevel::Information); // the scales work, the magnifier cannot
    if (!m_ruler) {
        m_ruler = new RulerWindow(m_window);
        connect(m_ruler, &RulerWindow::insertRequested, this, &ScreenToolsFeature::insertCode);
        connect(m_ruler, &RulerWindow::closed, this, [this] { m_document.focusEditor(); });
    }
    m_ruler->show();
    m_ruler->raise();
    m_ruler->activateWindow();
}

void ScreenToolsFeature::contributeMenus(ContextMenuHost& menus)
{
    menus.addDropDown(cmd::mi_color, QStringLiteral("TBSubmenuItem17"), 6);
    // Triggers the registered action instead of calling pickColour, so the menu item takes the
    // same path as the command.
    menus.handle(UniversalCommand::ColorPick, this,
                 [this](const UniversalMenuItem&, Qt::KeyboardModifiers) { m_actions.trigger(cmd::mi_colorpick); });
}
