// The input dialog as the host of the registered panels: creation, showing, the Tag and close
// protocol, Enter and Esc routing, help, the controls' looks, the re-edited tag's attributes.
#include <gtest/gtest.h>

#include <QTimer>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QKeySequenceEdit>
#include <QTreeWidget>
#include <functional>

#include "OptionsTestSupport.h"
#include "TestSupport.h"
#include "app/settings/ProgramSettings.h"
#include "app/options/ShortcutsPanel.h"
#include "app/options/SettingsTransfer.h"
#include "core/messages/MessageTexts.h"
#include "core/settings/CodeTemplates.h"
#include "core/settings/SettingsTable.h"
#include "editor/control/DocEditor.h"
#include "html/insertion/MarkupInserter.h"
#include "html/tagdialogs/ImagePanel.h"

namespace {
// Adds a named child to a panel so that lookups by object name find it. The parent owns it. The
// explicit show() matters for a child added after its parent was shown, which would stay hidden
// otherwise.
template <typename T> T* add(QWidget* parent, const char* name)
{
    auto w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->show();
    return w;
}

// A panel whose hooks a test scripts: the stand-in of a feature's panel for the host's protocol.
class ScriptedPanel : public InputPanel
{
public:
    using InputPanel::InputPanel;

    // Calling an empty std::function throws, so each hook is tested first. One that is not set
    // gives the neutral answer: key not taken, no command, Enter not kept, attributes not taken.
    bool keyPressed(QKeyEvent* e) override { return keys && keys(e); }
    PanelCommand enterCommand(Qt::KeyboardModifiers mods) const override { return enter ? enter(mods) : PanelCommand{}; }
    bool keepsEnter() const override { return keeps && keeps(); }
    PanelCommand escapeCommand() const override { return escape; }
    bool takeTagAttributes(const QString& attributes) override { return takes && takes(attributes); }

    std::function<bool(QKeyEvent*)> keys;
    std::function<PanelCommand(Qt::KeyboardModifiers)> enter;
    std::function<bool()> keeps;
    PanelCommand escape;
    std::function<bool(const QString&)> takes;
};

// Builds the dialog over fakes, with ScriptedPanel objects under the names of panels from other
// areas, so that a test can decide what a panel answers and watch what the dialog makes of it.
// Tests usually script a panel, call open() and then send keys or close the dialog.
class InputDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The grid reads from an empty ini file, so the values are the declared defaults until a
        // dialog stores something.
        grid.setSource(&empty);
        fakes.storage.grid = &grid;
        // The stand-ins of the HTML tools' and text tools' panels.
        for (const char* name : {"pEmail", "pMath", "pTunder", "pNyomtatas", "pBody", "pStyle"})
            nrv::panels().add({QString::fromLatin1(name), QSize(400, 300), QString(), PanelPlacement::MinusTwo,
                               [](InputPanelHost& host) { return new ScriptedPanel(host); }});
        dialog = std::make_unique<InputDialog>(nrv::panels(), fakes.help, fakes.document, &grid, nullptr);
    }
    void TearDown() override { dialog.reset(); }
    // The cast is unchecked, so this is only for the six names registered in SetUp. For a real
    // panel use dialog->panel() and a cast to its own type.
    ScriptedPanel* scripted(const char* name) { return static_cast<ScriptedPanel*>(dialog->panel(QString::fromLatin1(name))); }
    // Shows the panel and the dialog without a modal loop.
    void open(const char* panel)
    {
        // The caption "x" and the help key "k" are fixed, and some tests look for them afterwards.
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(dialog->showPanel(QStringLiteral("x"), QString::fromLatin1(panel), QStringLiteral("k")));
        dialog->show();
    }
    // Registers a command that records its runs and its sender's name.
    void spy(const char* command)
    {
        // The lambda keeps the bare pointer, so command must be a string literal or live as long
        // as the dialog. An entry reads "btnsave05Click/fBeker": the command, then the object name
        // of its sender.
        dialog->registerCommand(QString::fromLatin1(command), [this, command](QObject* sender) {
            ran << QString::fromLatin1(command) + QLatin1Char('/') + sender->objectName();
        });
    }

    IniFile empty;
    SettingsGrid grid;
    FakeSettings settings;
    FakeMessages messages;
    PanelFakes fakes;
    std::unique_ptr<InputDialog> dialog;
    QStringList ran;
};
} // namespace

TEST(DialogTexts, OperationFailedIsOneInformationBarLine)
{
    FakeMessages messages;
    // The action's name is given as a menu caption. The line drops its "&" and its dots, so
    // "&Mentés..." becomes "Mentés" in the brackets.
    nrv::messages().showOperationFailed(QStringLiteral("&Mentés..."), QString(), MessageLevel::Error);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("A művelet nem sikerült! (Mentés)"));
    EXPECT_EQ(messages.shown[0].level, 3);
    // The panels report through the program's one failure line: the detail on a line of its own.
    EXPECT_EQ(frame::operationFailedText(QStringLiteral("Másolás"), QStringLiteral("lemez megtelt")),
              QStringLiteral("A művelet nem sikerült! (Másolás)\r\nlemez megtelt"));
}

TEST_F(InputDialogTest, EveryRegisteredPanelIsCreatedHiddenAndShowsThroughTheHost)
{
    // The list is read from the registry, so a panel that an area adds later is checked here
    // without a change to the test.
    const QList<PanelSpec>& specs = nrv::panels().panels();
    ASSERT_GE(specs.size(), 16);
    for (const PanelSpec& spec : specs) {
        const std::string name = spec.name.toStdString();
        InputPanel* p = dialog->panel(spec.name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->size(), spec.size) << name;
        // isVisible() would be false for any child of a dialog not yet shown. isVisibleTo() tells
        // whether the panel would appear together with the dialog, which is the state that counts.
        EXPECT_FALSE(p->isVisibleTo(dialog.get())) << name;
        ASSERT_TRUE(dialog->showPanel(spec.name, spec.name, spec.helpKey)) << name;
        dialog->show();
        EXPECT_TRUE(p->isVisible()) << name;
        EXPECT_EQ(dialog->size(), p->size()) << name;
        EXPECT_EQ(dialog->windowTitle(), spec.name);
        EXPECT_EQ(fakes.help.key, spec.helpKey) << name;
        // Closing in each round hides the panel again. Without it the next panel would be shown
        // beside this one.
        dialog->close();
        EXPECT_TRUE(dialog->visiblePanels().isEmpty()) << name;
    }
    // A panel no area registered is not there, not even as an empty page.
    EXPECT_EQ(dialog->panel(QStringLiteral("pKarakter")), nullptr);
    EXPECT_FALSE(dialog->showPanel(QStringLiteral("x"), QStringLiteral("pKarakter"), QString()));
}

TEST_F(InputDialogTest, ShowingSizesToThePanelAndCloseHidesEveryPanel)
{
    // Counts the closings: two panels are on show when the dialog closes below, yet the signal
    // comes once.
    QSignalSpy closed(dialog.get(), &InputDialog::closed);
    open("pOptions");
    EXPECT_EQ(dialog->visiblePanels().size(), 1);
    // At least the panel's own size; more where its pages need it.
    EXPECT_GE(dialog->width(), 536);
    EXPECT_GE(dialog->height(), 475);
    // The panel may have grown for its pages, so the dialog is compared with the panel's present
    // size and not with the registered one.
    EXPECT_EQ(dialog->size(), dialog->panel(QStringLiteral("pOptions"))->size());
    EXPECT_EQ(fakes.help.key, QStringLiteral("k"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("x"));

    // Showing a second panel does not hide the first, hence two visible panels. It is the closing
    // that clears them.
    ASSERT_TRUE(dialog->showPanel(QStringLiteral("y"), QStringLiteral("pHighs"), QStringLiteral("highlight")));
    EXPECT_EQ(dialog->visiblePanels().size(), 2);
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->visiblePanels().isEmpty());
    EXPECT_FALSE(dialog->isModified());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(dialog->showPanel(QStringLiteral("z"), QStringLiteral("pNoSuchPanel"), QString()));
}

// A panel that ends the dialog with accept() or reject() (the workspace and cipher panels do)
// leaves it as closing does: the next panel shown stands alone, not under the old one.
TEST_F(InputDialogTest, AcceptAndRejectHideThePanelsAsClosingDoes)
{
    QSignalSpy closed(dialog.get(), &InputDialog::closed);
    for (const int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        ASSERT_TRUE(dialog->showPanel(QStringLiteral("x"), QStringLiteral("pOptions"), QStringLiteral("k")));
        // exec() blocks until the dialog ends, so the call that ends it is queued first and runs
        // inside the modal loop.
        QTimer::singleShot(0, dialog.get(), [this, result] { result == QDialog::Accepted ? dialog->accept() : dialog->reject(); });
        // Counted anew in each round, so that signals from earlier rounds do not matter.
        const qsizetype closedBefore = closed.size();
        EXPECT_EQ(dialog->exec(), result);
        EXPECT_EQ(closed.size(), closedBefore + 1);
        EXPECT_TRUE(dialog->visiblePanels().isEmpty());
        ASSERT_TRUE(dialog->showPanel(QStringLiteral("y"), QStringLiteral("pHighs"), QStringLiteral("highlight")));
        // A pOptions panel left over from the exec() above would stand in this list too.
        EXPECT_EQ(dialog->visiblePanels(), QList<InputPanel*>{dialog->panel(QStringLiteral("pHighs"))});
        dialog->close();
    }
}

TEST_F(InputDialogTest, ClosingCollectsPanelSettingsExceptFromTheOptions)
{
    // Binds a setting with the default "0" to the check box chk_dwn6. The dialog finds the value
    // to store through this control name.
    grid.declare(256, QStringLiteral("0"), QString(), QStringLiteral("chk_dwn6"), QStringLiteral("Program"),
                 QStringLiteral("OpenDownload"));
    auto box = controls::findNamedAs<QCheckBox>(dialog.get(), QStringLiteral("chk_dwn6"));
    ASSERT_NE(box, nullptr);

    // The box is ticked the same way in both halves; only the panel on show differs. Closing from
    // pOptions leaves the setting at "0", closing from pHighs stores "1".
    open("pOptions");
    box->setChecked(true);
    dialog->close();
    EXPECT_EQ(grid.text(Setting::DownloadDomainSubDir), QStringLiteral("0"));

    open("pHighs");
    box->setChecked(true);
    dialog->close();
    EXPECT_EQ(grid.text(Setting::DownloadDomainSubDir), QStringLiteral("1"));
}

TEST_F(InputDialogTest, ClosingDeletesOnlyRecordedTemporaryFiles)
{
    TempProgramFolder folder;
    // The setting holds a base name without folder or extension. The test-view file it stands for
    // here is Data/tmp.html, while a file called just "tmp" is the user's.
    settings.values[Setting::ProgramTempFile] = QStringLiteral("tmp");
    const QString userFile = folder.file(QStringLiteral("tmp"));
    const QString recorded = folder.file(QStringLiteral("Data/tmp.html"));
    const QString other = folder.file(QStringLiteral("Data/other.html"));
    QDir(folder.path()).mkpath(QStringLiteral("Data"));
    for (const QString& f : {userFile, recorded, other}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The record holds one path per line. Both files are in it, so being recorded is not enough
    // for a file to be deleted.
    writeFileBytes(folder.file(QStringLiteral("Data/tmpfiles.lst")), (recorded + QLatin1Char('\n') + other + QLatin1Char('\n')).toUtf8());
    const QString cwd = QDir::currentPath();
    // With the test folder as the working directory, a relative "tmp" would hit the user's file.
    // That makes the check below meaningful. The old directory is set back before the
    // expectations, so that a failure cannot leave it changed for other tests.
    QDir::setCurrent(folder.path());
    open("pHighs");
    dialog->close();
    QDir::setCurrent(cwd);
    EXPECT_TRUE(QFile::exists(userFile)); // a user's own file of that name stays
    EXPECT_FALSE(QFile::exists(recorded));
    EXPECT_TRUE(QFile::exists(other)); // recorded, but not the test-view file
    // The deleted path also leaves the record, and the file that stayed on disk stays in it.
    EXPECT_EQ(dialog->recordedTempFiles().paths(), QStringList{other});
}

TEST_F(InputDialogTest, PanelKeysComeFirstThenEscRunsTheCancelOrCloses)
{
    // The print panel takes Esc on its preview page: back to the settings page.
    ScriptedPanel* print = scripted("pNyomtatas");
    auto pg = add<QStackedWidget>(print, "pgprint");
    pg->addWidget(new QWidget);
    pg->addWidget(new QWidget);
    pg->setCurrentIndex(1);
    // Takes Esc only on page 1 and returns true, which stops the dialog from acting on the key. On
    // page 0 it returns false and the key goes on to the dialog.
    print->keys = [pg](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape || pg->currentIndex() != 1)
            return false;
        pg->setCurrentIndex(0);
        return true;
    };
    open("pNyomtatas");
    // The first Esc turns the page back from 1 to 0. The second is not taken by the panel, which
    // has no cancel command either, so the dialog closes.
    pressKey(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(pg->currentIndex(), 0);
    EXPECT_TRUE(dialog->isVisible());
    pressKey(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());

    // A panel's cancel command runs instead; the dialog closes when it cannot run.
    scripted("pTunder")->escape = {QStringLiteral("btncancel07Click"), QString()};
    spy("btncancel07Click");
    open("pTunder");
    pressKey(dialog.get(), Qt::Key_Escape);
    // The command names no sender, so the dialog passes itself, whose object name is fBeker.
    // Running a cancel command does not close the dialog; that is left to the command.
    EXPECT_EQ(ran, QStringList{"btncancel07Click/fBeker"});
    EXPECT_TRUE(dialog->isVisible());
    // No handler is registered under this name and the panel has no such button. Esc must still
    // get the user out, so the dialog closes.
    scripted("pTunder")->escape = {QStringLiteral("btnnothingClick"), QString()};
    pressKey(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(InputDialogTest, EnterRunsThePanelCommandUnlessAMemoKeepsIt)
{
    ScriptedPanel* email = scripted("pEmail");
    auto address = add<QLineEdit>(email, "edteml1");
    auto message = add<QPlainTextEdit>(email, "edteml3");
    // Enter in the message memo is a line break.
    email->keeps = [this] { return dialog->focusIs(QStringLiteral("edteml3")); };
    // Both hooks ask where the focus is at the time of the key press, not when they are set, so
    // one panel can treat Enter differently from field to field.
    email->enter = [this](Qt::KeyboardModifiers) {
        return dialog->focusIs(QStringLiteral("edteml3")) ? PanelCommand{} : PanelCommand{QStringLiteral("btninsert05Click"), QString()};
    };
    spy("btninsert05Click");
    open("pEmail");

    message->setFocus();
    // The key goes to the memo itself, as real typing would, and the dialog has to let it through:
    // the memo gets its line break and no command runs.
    pressKey(message, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(message->toPlainText(), QStringLiteral("\n"));

    address->setFocus();
    pressKey(address, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(ran, QStringList{"btninsert05Click/fBeker"});
}

// Enter and Esc in a cell being typed in belong to the cell (kept, dropped), not to the dialog;
// the picture dialog inserts what its cells show, a cell still being typed in too.
TEST_F(InputDialogTest, EnterInAGridCellKeepsTheCellAndTheDialogInsertsWhatItShows)
{
    nrv::codeTemplates().templates = CodeTemplates::builtinTemplates();
    DocEditor document;
    fakes.document.editorWidget = &document;
    fakes.document.documents = 1;
    MarkupInserter markup(fakes.document);
    const TagDialogContext context(fakes.document, markup);
    nrv::panels().add({QStringLiteral("pInsertHTML"), QSize(712, 330), QString(), PanelPlacement::Origin,
                       [&context](InputPanelHost& host) { return new ImagePanel(host, context, nullptr); }});
    // The dialog from SetUp was made before pInsertHTML was registered, so it is replaced by a new
    // one that has the picture panel.
    dialog = std::make_unique<InputDialog>(nrv::panels(), fakes.help, fakes.document, &grid, nullptr);
    auto* pictures = static_cast<ImagePanel*>(dialog->panel(QStringLiteral("pInsertHTML")));
    pictures->setCell(QStringLiteral("src"), 0, QStringLiteral("kep.png")); // a picture: no file dialog on showing
    open("pInsertHTML");
    EXPECT_TRUE(dialog->isVisible());
    QTableWidget* cells = pictures->grid();
    // Opens the cell of row 0 in the named column, types the text and returns the editor still
    // open, so the caller chooses how the editing ends. When no editor opens it reports a failure
    // and returns the table, which keeps the caller's pressKey from getting a null pointer.
    const auto typeInto = [&](const char* column, const QString& text) {
        // The column is looked up by its header text, so the test does not depend on the order of
        // the columns. An unknown header gives -1, an invalid index and so no editor.
        const int c = [&] {
            for (int i = 0; i < cells->columnCount(); ++i)
                if (cells->horizontalHeaderItem(i)->text() == QLatin1String(column))
                    return i;
            return -1;
        }();
        const QModelIndex cell = cells->model()->index(0, c);
        cells->setCurrentIndex(cell);
        cells->edit(cell);
        // edit() has no useful return value; the editor it opened is found as the widget of that
        // cell.
        QWidget* editor = cells->indexWidget(cell);
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return static_cast<QWidget*>(cells);
        editor->setFocus();
        // The edit field inserts the text of the event, so the key code can stay 0 for every
        // character.
        for (QChar ch : text)
            pressKey(editor, 0, Qt::NoModifier, QString(ch));
        return editor;
    };

    // Esc drops what the cell was given, and the dialog stays.
    pressKey(typeInto("title", QStringLiteral("x")), Qt::Key_Escape);
    // An item view may finish its editing through queued events, so these are worked off before
    // the cell is read.
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(pictures->cell(QStringLiteral("title"), 0).isEmpty());

    pressKey(typeInto("alt", QStringLiteral("Tájkép")), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    // The document is still empty: Enter ended the editing of the cell and did not also insert the
    // tag.
    EXPECT_TRUE(document.text().isEmpty());
    EXPECT_EQ(pictures->cell(QStringLiteral("alt"), 0), QStringLiteral("Tájkép"));
    // OK takes a cell still being typed in as it shows.
    typeInto("title", QStringLiteral("Cím"));
    controls::findNamedAs<QPushButton>(pictures, QStringLiteral("btninsert02"))->click();
    EXPECT_FALSE(dialog->isVisible());
    // "Cím" was never confirmed with Enter, so the panel has to take it from the open editor. The
    // title comes before alt although alt was filled in first, and the values stand without
    // quotes.
    EXPECT_EQ(document.text(), QStringLiteral("<img src=kep.png title=Cím alt=Tájkép />"));
}

TEST_F(InputDialogTest, EnterCommandsCarryTheirSender)
{
    ScriptedPanel* math = scripted("pMath");
    auto formula = add<QLineEdit>(math, "edtmath1");
    add<QPushButton>(math, "btn_math1");
    add<QPushButton>(math, "btn_math3");
    // The second part of a command names the control to pass as its sender. Handlers shared by
    // several buttons can tell from it which one is meant, so the two buttons above must exist.
    math->enter = [](Qt::KeyboardModifiers mods) {
        return mods & Qt::ShiftModifier ? PanelCommand{QStringLiteral("btn_math2Click"), QStringLiteral("btn_math3")}
                                        : PanelCommand{QStringLiteral("btnok10Click"), QStringLiteral("btn_math1")};
    };
    spy("btn_math2Click");
    spy("btnok10Click");
    open("pMath");
    formula->setFocus();
    pressKey(formula, Qt::Key_Return, Qt::ShiftModifier);
    // The Enter key of the number pad has its own key code and modifier. It must work as the main
    // one does; without Shift it gives the btnok10Click command.
    pressKey(formula, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(ran, QStringList({"btn_math2Click/btn_math3", "btnok10Click/btn_math1"}));
}

TEST_F(InputDialogTest, EnterReachesTheControlInKeepingPanelsAndUnregisteredCommandsClickTheirButton)
{
    ScriptedPanel* wizard = scripted("pTunder");
    // This panel keeps Enter wherever the focus is, unlike the e-mail panel above, which decides
    // by field.
    wizard->keeps = [] { return true; };
    auto memo = add<QPlainTextEdit>(wizard, "memonew");
    open("pTunder");
    memo->setFocus();
    pressKey(memo, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
    dialog->close();

    InputPanel* reopen = dialog->panel(QStringLiteral("pReopen"));
    auto ok = controls::findNamedAs<QPushButton>(reopen, QStringLiteral("btnok13"));
    ASSERT_NE(ok, nullptr);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    // No handler is registered for this panel's Enter command, so the dialog falls back to
    // clicking the button, btnok13. The key is sent to the dialog itself, with no field involved.
    open("pReopen");
    pressKey(dialog.get(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputDialogTest, HelpButtonsAndHelpGroupsAreMarkedOnce)
{
    InputPanel* wizard = dialog->panel(QStringLiteral("pTunder"));
    auto info = add<QPushButton>(wizard, "btninfo13");
    // The hint of a help button is an address: the help key before the "#", the anchor from the
    // "#" on.
    info->setToolTip(QStringLiteral("left-toolbar#8"));
    auto plain = add<QPushButton>(wizard, "btninfo14");
    auto head = add<QGroupBox>(wizard, "grp_head_1");
    head->setTitle(QStringLiteral("Fej"));
    auto single = add<QGroupBox>(wizard, "grp_new1");
    single->setTitle(QStringLiteral("Állomány"));
    // Restyling can run any number of times on the same controls, so the marks must not pile up.
    // Three rounds have to give one "|Súgó" and one star, not three.
    for (int i = 0; i < 3; ++i)
        dialog->restyleControls();
    EXPECT_EQ(info->toolTip(), QStringLiteral("left-toolbar#8|Súgó"));
    EXPECT_EQ(head->title(), QStringLiteral("Fej*"));
    EXPECT_EQ(single->title(), QStringLiteral("Állomány"));

    // The click must cut the added "|Súgó" off again: the hint "left-toolbar#8|Súgó" opens the key
    // "left-toolbar" with the anchor "#8".
    info->click();
    EXPECT_EQ(fakes.help.key, QStringLiteral("left-toolbar"));
    EXPECT_EQ(fakes.help.anchor, QStringLiteral("#8"));
    EXPECT_EQ(fakes.help.opened, 1);
    // A hint without "#" holds no help key, so an empty one is passed on.
    plain->setToolTip(QStringLiteral("nincs elválasztó"));
    dialog->helpButtonClicked(plain);
    EXPECT_EQ(fakes.help.key, QString()); // opens the welcome page
}

TEST_F(InputDialogTest, ButtonsTakeTheirCaptionsByNamePrefix)
{
    InputPanel* p = dialog->panel(QStringLiteral("pStyle"));
    // One button for each rule: its name and width before the restyling, the caption and hint
    // expected after it.
    struct Case
    {
        const char* name;
        int width;
        const char* caption;
        const char* hint;
    };
    // The two btnopen rows differ only in width: at 23 there is no room for a caption and the word
    // goes into the hint alone, at 107 it appears in both. The btnbrowse row keeps its own caption
    // and gets just a hint, and btn_other has no known prefix and stays as it was.
    const Case cases[] = {
        {"btncancel90", 80, "Mégse", ""},
        {"btnok90", 80, "Rendben", ""},
        {"btninsert90", 80, "Beszúr", ""},
        {"btnremove90", 80, "Eltávolítás", "Törlés"},
        {"btnopen90", 23, "", "Megnyitás"},
        {"btnopen91", 107, "Megnyitás", "Megnyitás"},
        {"btnbrowse90", 80, "tallozas", "Létező dokumentum megnyitása"},
        {"btn_other", 80, "marad", ""},
    };
    for (const Case& c : cases) {
        auto b = add<QPushButton>(p, c.name);
        // Each button starts with a text that shows whether it was changed. The narrow one starts
        // with "x", so its empty caption proves that the text was removed.
        b->setText(QString::fromUtf8(c.caption).isEmpty() ? QStringLiteral("x") : QStringLiteral("tallozas"));
        if (QLatin1String(c.name) == QLatin1String("btn_other"))
            b->setText(QStringLiteral("marad"));
        b->resize(c.width, 23);
    }
    dialog->restyleControls();
    for (const Case& c : cases) {
        auto b = controls::findNamedAs<QPushButton>(p, QString::fromLatin1(c.name));
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.hint)) << c.name;
    }
}

TEST_F(InputDialogTest, CloseSignalsUnlessTheTextOperationsKeepThePanel)
{
    QSignalSpy closed(dialog.get(), &InputDialog::closed);
    QSignalSpy shown(dialog.get(), &InputDialog::shown);
    open("pMath");
    EXPECT_EQ(shown.size(), 1);
    dialog->close();
    EXPECT_EQ(closed.size(), 1);

    // From here on closing leaves the panels shown and sends no signal, so the count stays at the
    // 1 of the first closing.
    dialog->setKeepPanelsOnClose(true);
    open("pStyle");
    dialog->close();
    EXPECT_TRUE(dialog->panelShown(QStringLiteral("pStyle"))); // the next opener must not rely on it
    EXPECT_EQ(closed.size(), 1);
}

TEST_F(InputDialogTest, EveryControlTheSettingsTableBindsToTheDialogExists)
{
    // A table of its own with the program's real declarations, since the fixture's grid declares
    // nothing by itself.
    SettingsGrid table;
    table.setSource(&empty);
    declareProgramSettings(table);
    // Rows of the options pages carry a page number; these panels carry the rest.
    const QStringList panelControls = {"edtspell1",     "edtspell2",     "chk_high1",     "chk_high2",     "chk_reopen1",
                                       "chk_htmlhelp1", "chk_htmlhelp2", "chk_htmlhelp3", "chk_htmlhelp5", "chk_htmlhelp6",
                                       "chk_htmlhelp7", "edthtmlhelp1",  "edthtmlhelp2",  "chk_dwn6",      "edt_dwn1"};
    for (int i = 0; i < table.rowCount(); ++i) {
        const QString control = table.cell(i, SettingsGrid::ColControl);
        // Skips rows without a control, and rows that neither carry a whole number as page tag nor
        // name one of the controls above. Those belong to no panel checked here.
        if (control.isEmpty() || !(SettingsTransfer::isInteger(table.cell(i, SettingsGrid::ColPageTag)) || panelControls.contains(control)))
            continue;
        // The binding is by name alone, so the compiler does not notice a renamed control. This
        // check does, and its message gives the row and the name.
        EXPECT_NE(controls::findNamed(dialog.get(), control), nullptr) << i << " " << control.toStdString();
    }
}

TEST_F(InputDialogTest, HotKeyBoxOfTheUserProgramsKeepsEnter)
{
    spy("btnsave05Click");
    open("pUser");
    auto hotKey = controls::findNamed(dialog.get(), QStringLiteral("hkuser"));
    ASSERT_NE(hotKey, nullptr);
    auto box = qobject_cast<QWidget*>(hotKey);
    box->setFocus();
    // The hot-key box hands the focus to an edit inside it. The key is sent there, as the keyboard
    // would do, so the dialog has to recognise the box from its inner widget.
    QWidget* inner = dialog->focusWidget(); // the box's own edit
    ASSERT_NE(inner, nullptr);
    pressKey(inner, Qt::Key_Return);
    EXPECT_TRUE(ran.isEmpty());
    auto name = controls::findNamedAs<QLineEdit>(dialog.get(), QStringLiteral("edtusername"));
    name->setFocus();
    // The same key from the name field runs the save command, which shows that it was the focus
    // that held it back before.
    pressKey(name, Qt::Key_Return);
    EXPECT_EQ(ran, QStringList{"btnsave05Click/fBeker"});
}

TEST_F(InputDialogTest, ReeditedTagKeepsOnlyUnknownAttributesForThePanelThatTakesThem)
{
    ScriptedPanel* body = scripted("pBody");
    auto other = add<QLineEdit>(body, "edt_newotherbody");
    // Taking the known bgcolor out of the tag can leave a space or a quote in front of the rest,
    // so these are stripped until the text starts with "onload". Returning true tells the dialog
    // that the panel has taken the attributes.
    body->takes = [other](const QString& attributes) {
        QString rest = attributes;
        // The test for an empty text must come first, as rest[0] needs at least one character.
        while (!rest.isEmpty() && (rest[0] == QLatin1Char(' ') || rest[0] == QLatin1Char('"') || rest[0] == QLatin1Char('\'')))
            rest.remove(0, 1);
        other->setText(rest);
        return true;
    };
    fakes.document.documents = 1;
    fakes.document.selection = QStringLiteral("<body bgcolor=\"#FFFFFF\" onload=\"init()\">");
    // The list is handed out by reference and filled before the panel is shown: it holds the
    // attributes the panel already knows. Showing compares the selected tag with it and then
    // appends the tag itself as the last entry.
    dialog->tagParameterValues() = {QStringLiteral("bgcolor=\"#FFFFFF\"")};
    open("pBody");
    EXPECT_EQ(other->text(), QStringLiteral("onload=\"init()\""));
    EXPECT_EQ(dialog->tagAttributesField()->toolTip(), QString());
    EXPECT_EQ(dialog->tagParameterValues().last(), fakes.document.selection);
    dialog->close();

    // A panel that takes none leaves them in the hidden field's hint.
    open("pMath");
    // pMath has no takes hook and so returns false. The same selection is read again, and the
    // unknown part goes into the hint instead of a field.
    EXPECT_EQ(dialog->tagAttributesField()->toolTip(), QStringLiteral("onload=\"init()\""));
    dialog->close();

    // Without a selection there is no tag to take apart: the hint from the panel before is cleared
    // and the list keeps its one entry, with nothing appended.
    fakes.document.selection.clear();
    dialog->tagParameterValues() = {QStringLiteral("a=1")};
    open("pStyle");
    EXPECT_EQ(dialog->tagAttributesField()->toolTip(), QString());
    EXPECT_EQ(dialog->tagParameterValues(), QStringList{"a=1"});
    dialog->close();
}

TEST_F(InputDialogTest, ShortcutListIsSortedByTheRememberedColumn)
{
    // Each entry is the command, its caption, its key and its category, joined by "%". They are
    // given in the wrong order on purpose, so the list must sort them.
    fakes.commands.keys = {QStringLiteral("mi_b%&Bezár...%Ctrl+W%Állomány"), QStringLiteral("mi_a%&Alma%Ctrl+A%Szerkesztés")};
    open("pShortcuts");
    auto list = controls::findNamedAs<QTreeWidget>(dialog.get(), QStringLiteral("lstshortcut"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The captions lose their "&" and dots, so "&Bezár..." is listed as "Bezár".
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Alma"));
    EXPECT_EQ(list->topLevelItem(1)->text(0), QStringLiteral("Bezár"));
    EXPECT_EQ(list->topLevelItem(1)->text(3), QStringLiteral("mi_b"));
    // The last column holds the command's own name for the program's use and is hidden by its zero
    // width.
    EXPECT_EQ(list->columnWidth(3), 0);
    dialog->close();
}

TEST_F(InputDialogTest, ShortcutPageGivesAFreeKeyAndRefusesATakenOne)
{
    fakes.commands.keys = {QStringLiteral("mi_a%&Alma%Ctrl+A%Szerkesztés")};
    // The holders are kept under the key's lower-case name, so "Ctrl+B" from the box has to be
    // lowered before it is looked up.
    fakes.commands.holders.insert(QStringLiteral("ctrl+b"), QStringLiteral("&Bezár..."));
    open("pShortcuts");
    auto list = controls::findNamedAs<QTreeWidget>(dialog.get(), QStringLiteral("lstshortcut"));
    auto key = controls::findNamedAs<QKeySequenceEdit>(dialog.get(), QStringLiteral("HotKey5"));
    auto* page = qobject_cast<ShortcutsPanel*>(dialog->panel(QStringLiteral("pShortcuts")));
    ASSERT_TRUE(list && key && page);
    EXPECT_EQ(key->keySequence().toString(), QStringLiteral("Ctrl+A")); // the selected row's key
    // Taken: m[12] names the holder, the row and the box keep the old key.
    key->setKeySequence(QKeySequence(QStringLiteral("Ctrl+B")));
    // A refusal must leave no trace: the row and the box go back to "Ctrl+A", and the last check
    // makes sure that the commands were not told of the attempt.
    EXPECT_FALSE(page->assignKey());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("Ezt a kombinációt már használja a(z) \"Bezár\" esemény.\n")));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Ctrl+A"));
    EXPECT_EQ(key->keySequence().toString(), QStringLiteral("Ctrl+A"));
    EXPECT_TRUE(fakes.commands.assigned.isEmpty());
    // Free: the command takes it and the row shows it.
    key->setKeySequence(QKeySequence(QStringLiteral("Ctrl+Alt+A")));
    EXPECT_TRUE(page->assignKey());
    // The change is passed on as command=key, and the row is updated in place without the list
    // being filled again.
    EXPECT_EQ(fakes.commands.assigned, QStringList{QStringLiteral("mi_a=Ctrl+Alt+A")});
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Ctrl+Alt+A"));
    // "Bezár" closes the dialog.
    auto close = controls::findNamedAs<QPushButton>(dialog.get(), QStringLiteral("btnclose33"));
    ASSERT_TRUE(close);
    ASSERT_TRUE(dialog->isVisible());
    close->click();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(InputDialogTest, OptionCategoriesAreWordsWithSubCategoriesIndented)
{
    auto list = controls::findNamedAs<QListWidget>(dialog.get(), QStringLiteral("lstopt"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Általános"));
    // The three leading spaces are part of the item's text, so code that compares a category by
    // its text has to reckon with them.
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("   Indítás"));
    EXPECT_EQ(list->item(5)->text(), QStringLiteral("Szerkesztő"));
    EXPECT_EQ(controls::findNamedAs<QGroupBox>(dialog.get(), QStringLiteral("grpopt0"))->title(), QStringLiteral(" Általános "));
    EXPECT_TRUE(controls::hintOf(controls::findNamed(dialog.get(), QStringLiteral("btn_opt16"))).contains(QStringLiteral("Általános")));
    // Each category shows the page whose Tag is its word number; the preview's page is the 14th.
    auto pages = controls::findNamedAs<QStackedWidget>(dialog.get(), QStringLiteral("pgopt"));
    // The tags expected row by row. They follow no numeric order, so a page inserted or moved
    // needs its number put in the same place here.
    const int words[] = {130, 41, 132, 133, 131, 84, 134, 147, 148, 149, 151, 88, 152, 155, 156, 116, 157};
    // Fatal, because the loop below relies on 17 pages matching the 17 numbers.
    ASSERT_EQ(pages->count(), 17);
    for (int i = 0; i < 17; ++i) {
        // Choosing a row turns the page stack through the list's own signal, so this checks the
        // link between the two and not just the order of the pages.
        list->setCurrentRow(i);
        EXPECT_EQ(controls::tagOf(pages->currentWidget()), words[i]) << i;
    }
    // Index 13 is the 14th page, the one with tag 155. Its name opt10 does not match its position,
    // so pages must not be found by counting from their names.
    EXPECT_EQ(pages->widget(13)->objectName(), QStringLiteral("opt10"));
}
