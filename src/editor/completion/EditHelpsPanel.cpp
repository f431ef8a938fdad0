/*
 * Builds the editing-aids panel from a table of rows, wires its buttons and serves the command
 * that opens it. The constructor creates the controls, prepareAtCreation fills captions and
 * connects them by name, and prepareToShow sets a box from its setting. The answer of a modal run
 * travels through the tag of the options button: run() clears it, the button's click sets it to 1
 * and closes the dialog, and run() then reads it. The command opens the options page only after
 * that, when the panel is already closed.
 */
#include "editor/completion/EditHelpsPanel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/ProgramOptions.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanelHost.h"
#include "editor/contextmenu/UsedActionsHistory.h"
#include "core/panels/PanelForm.h"
#include "core/panels/PanelRegistry.h"
#include "core/ProgramFolders.h"
#include "utils/TextPlaces.h"

namespace {
using R = FormRow;

// The options' page of the editing aids.
constexpr int kOptionsPage = 147;

// The panel shows its markup group for documents of the markup languages.
bool markupDocument(const QString& file)
{
    if (file.isEmpty())
        return true; // new documents start as HTML
    static const QStringList kinds = {QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("xhtml"), QStringLiteral("shtml"),
                                      QStringLiteral("php"), QStringLiteral("xml"),  QStringLiteral("xsl"),   QStringLiteral("svg")};
    // Only what follows the last dot counts, without regard to case: "Page.HTML" and
    // "list.inc.php" are markup, "style.css" and a name without a suffix are not.
    return kinds.contains(QFileInfo(file).suffix().toLower());
}
} // namespace

EditHelpsPanel::EditHelpsPanel(InputPanelHost& host, DocumentOpener& opener, UsedActionsHistory* usedActions)
    : InputPanel(host), m_opener(opener), m_usedActions(usedActions)
{
    buildForm(this,
              {
                  {R::Group, "grphtmlhelp", nullptr},
                  {R::Check, "chk_htmlhelp5", "Tagok felbukkanó listája"},
                  {R::Edit, "edthtmlhelp1", "Felbukkanás késleltetése (ms):"},
                  {R::Check, "chk_htmlhelp1", "Nyitó és záró tag kiemelése"},
                  {R::Check, "chk_htmlhelp2", "Záró tag beszúrása"},
                  {R::Check, "chk_htmlhelp7", "Záró tag beszúrása Tab billentyűre"},
                  {R::Check, "chk_htmlhelp6", "Kulcsszavak a kiegészítő listában"},
                  {R::Check, "chk_htmlhelp3", "Saját szavak (%s)"},
                  {R::Edit, "edthtmlhelp2", "Paraméterek elválasztója:"},
                  {R::End},
                  {R::Button, "btnhtmlhelp1", "Programozási nyelvek"},
                  {R::Check, "chk_htmlhelp4", "A lista állapotának rögzítése"},
                  {R::Button, "btnhtmlhelp2", "Esemény újrahívások ürítése"},
                  {R::Buttons, "btnoption1=Beállítások,btnok20,btncancel34"},
              });
    // The controls exist only once buildForm has made them, so these two pointers are taken here
    // and not in the initializer list.
    m_markupGroup = controls::control<QGroupBox>(this, "grphtmlhelp");
    m_options = controls::control<QAbstractButton>(this, "btnoption1");
}

void EditHelpsPanel::prepareAtCreation()
{
    m_markupGroup->setTitle(nrv::texts().word(130));
    auto ownWords = controls::control<QAbstractButton>(this, "chk_htmlhelp3");
    // The file name goes into the caption in place of its %s. The filled text replaces the
    // pattern, so this works once per panel.
    ownWords->setText(fillPlaces(ownWords->text(), nrv::settings().text(Setting::ProgramCustomCompletionFile)));

    auto highlight = controls::control<QAbstractButton>(this, "chk_htmlhelp1");
    auto popup = controls::control<QAbstractButton>(this, "chk_htmlhelp5");
    auto delay = controls::control<QWidget>(this, "edthtmlhelp1");
    // The popup list depends on the highlighting, and its delay on the popup list being enabled,
    // not on its being checked. Turning the highlighting off also clears the popup box; turning it
    // on again enables that box but leaves it unchecked.
    connect(highlight, &QAbstractButton::toggled, this, [highlight, popup, delay] {
        popup->setEnabled(highlight->isChecked());
        if (!popup->isEnabled())
            popup->setChecked(false);
        delay->setEnabled(popup->isEnabled());
    });
    connect(controls::control<QAbstractButton>(this, "btnhtmlhelp1"), &QAbstractButton::clicked, this, [this] {
        // The language picks the section to open at: "PHP" in the box gives "[php]". Without such
        // a box in the panel it is "[html]".
        auto c = controls::findNamedAs<QComboBox>(this, QStringLiteral("lsteh1"));
        const QString lang = c ? c->currentText().toLower() : QStringLiteral("html");
        // Closed first, so that the file does not open behind a modal panel.
        host().dialog()->close();
        m_opener.openFile(ProgramFolders::dataPath(QStringLiteral("Data/programmodes.ini")), QLatin1Char('[') + lang + QLatin1Char(']'));
    });
    // The used-actions history (Ctrl+Enter): its freeze box is read when a command records itself.
    connect(controls::control<QAbstractButton>(this, "btnhtmlhelp2"), &QAbstractButton::clicked, this, [this] {
        if (m_usedActions)
            m_usedActions->clear();
    });
    connect(m_options, &QAbstractButton::clicked, this, [this] {
        // The tag is what tells this way of closing from the others.
        controls::setTag(m_options, 1);
        host().dialog()->close();
    });
    // Its settings go in when the panel closes.
    connect(controls::control<QAbstractButton>(this, "btnok20"), &QAbstractButton::clicked, this, [this] { host().dialog()->close(); });
}

void EditHelpsPanel::prepareToShow()
{
    controls::control<QAbstractButton>(this, "chk_htmlhelp3")
        ->setChecked(nrv::settings().flag(Setting::EdithelpShowCustomWordsInCompletionList));
}

PanelCommand EditHelpsPanel::enterCommand(Qt::KeyboardModifiers) const
{
    // Enter stands for the OK button, whatever modifier keys are held.
    return {QStringLiteral("btnok20Click"), QStringLiteral("btnok20")};
}

bool EditHelpsPanel::run(bool markupDocument, bool modal)
{
    // A 1 left by an earlier run would be taken for a new request to open the options.
    controls::setTag(m_options, 0);
    m_markupGroup->setVisible(markupDocument);
    runOnDialog(QStringLiteral("Szerkesztési segédletek"), QStringLiteral("edithelps"), modal);
    // A run that is not modal gives false whatever the tag holds; only the end of a modal dialog
    // makes the tag an answer.
    return modal && controls::tagOf(m_options) == 1;
}

void registerEditHelpsPanel(PanelRegistry& registry, DocumentOpener& opener, UsedActionsHistory* usedActions)
{
    // The factory keeps a reference to the opener and a copy of the history pointer, so both
    // objects must live as long as panels can be made from this entry.
    registry.add({QStringLiteral("pEditHelps"), QSize(448, 342), QStringLiteral("edithelps"), PanelPlacement::Origin,
                  [&opener, usedActions](InputPanelHost& host) { return new EditHelpsPanel(host, opener, usedActions); }});
}

void EditHelpsPanel::serveCommand(WindowHost& host, QObject* context)
{
    const auto editorCommands = host.actions().forArea<Area::Editor>();
    editorCommands.handle(cmd::mi_edithelps, context, [&host] {
        auto helps = qobject_cast<EditHelpsPanel*>(host.inputPanel(QStringLiteral("pEditHelps")));
        // A null panel, from a failed lookup or cast, makes the command do nothing.
        if (helps && helps->run(markupDocument(host.activeDocument().fileName())))
            host.programOptions().openOptions(kOptionsPage);
    });
}
