// Recorded user operations: the store, the file, the control states of a panel, the titles,
// capturing, replaying and running, headless with a fake of the program around them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include "FakeOperationHost.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/operations/UserOperationRun.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "textops/useroperations/ControlStates.h"
#include "textops/useroperations/UserOperationFile.h"
#include "textops/useroperations/UserOperationFileKeeper.h"
#include "textops/useroperations/UserOperationHost.h"
#include "textops/useroperations/UserOperationStore.h"
#include "textops/useroperations/OperationTextTarget.h"
#include "textops/useroperations/UserOperationTitles.h"
#include "textops/useroperations/UserOperations.h"
#include "textops/useroperations/UserOperationsPanel.h"

namespace {

// Covers recorded operations from their storage to their replay. The store groups them by command
// and keeps titles unique, the file classes write and read them, and the control states turn a
// dialog's widgets into "name=value" lines and back. A capture makes a pending operation that is
// then stored; a replay sets the recorded states and triggers the command, which reads and writes
// the text in the shared run state. That state is global to the program, so a test that changes it
// by hand must put it back.
UserOperation op(const QString& title, const QString& action, const QStringList& states = {})
{
    return {title, QStringLiteral("frmtest"), action, states};
}

// ---- store ---------------------------------------------------------------------------------

TEST(UserOperationStore, GroupsByCommandAndKeepsTitlesUnique)
{
    UserOperationStore store;
    store.add(op("a", "mi_x"));
    store.add(op("b", "mi_y"));
    store.add(op("c", "mi_x"));
    // Two groups for three operations: "c" joins the group that "a" opened, which is why it comes
    // before "b" in the titles although it was added later.
    ASSERT_EQ(store.groups().size(), 2);
    EXPECT_EQ(store.titles(), (QStringList{"a", "c", "b"})); // depth first
    // Numbering starts at 2, as the title without a number counts as the first. A free title comes
    // back unchanged.
    EXPECT_EQ(store.uniqueTitle("a"), "a (2)");
    EXPECT_EQ(store.uniqueTitle("z"), "z");

    EXPECT_EQ(store.copy("a"), "a (2)");
    // The second copy finds both "a" and "a (2)" taken and goes on to 3.
    EXPECT_EQ(store.copy("a"), "a (3)");
    // "a", "c" and the two copies of "a".
    EXPECT_EQ(store.groups().first().operations.size(), 4); // copies stay in their group

    QString given;
    // The wanted title may be taken, so the one really given comes back through the last argument:
    // "b" belongs to another operation, hence "b (2)".
    ASSERT_TRUE(store.rename("a (3)", "b", &given));
    EXPECT_EQ(given, "b (2)");
    ASSERT_TRUE(store.rename("b (2)", "b (2)", &given)); // its own title is no clash
    EXPECT_EQ(given, "b (2)");
    EXPECT_FALSE(store.rename("nope", "x"));
}

TEST(UserOperationStore, DeletingTheLastOperationOfAGroupRemovesTheGroup)
{
    UserOperationStore store;
    store.setOperations({op("a", "mi_x"), op("b", "mi_y"), op("c", "mi_y")});
    // The result counts removed operations, not groups: two go, and their one group with them.
    EXPECT_EQ(store.remove({"b", "c"}), 2);
    ASSERT_EQ(store.groups().size(), 1);
    EXPECT_EQ(store.groups().first().actionName, "mi_x");
    EXPECT_EQ(store.remove({"a"}), 1);
    EXPECT_TRUE(store.isEmpty());
}

TEST(UserOperationStore, FindsByStatesOfTheSameCommandOnly)
{
    UserOperationStore store;
    store.setOperations({op("a", "mi_x", {"e=1", "f=2"}), op("b", "mi_y", {"e=1"})});
    ASSERT_TRUE(store.findByStates("mi_x", {"e=1", "f=2"}));
    EXPECT_EQ(store.findByStates("mi_x", {"e=1", "f=2"})->title, "a");
    // The state lists are compared as a whole, so neither another order nor a part of the list, as
    // in the next check, finds the operation.
    EXPECT_FALSE(store.findByStates("mi_x", {"f=2", "e=1"})); // order counts
    EXPECT_FALSE(store.findByStates("mi_x", {"e=1"}));
}

// ---- file ----------------------------------------------------------------------------------

TEST(UserOperationFile, WritesUtf16WithByteOrderMarkAndCrLf)
{
    // FF FE is the byte order mark of little-endian UTF-16. The title's "Ő" would not survive a
    // Latin-1 file.
    const QByteArray bytes = UserOperationFile::encode({op("Ő > x", "mi_change", {"edtsearch=a=b"})});
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The two bytes of the mark are skipped, and the rest is halved because a UTF-16 unit takes
    // two bytes.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // A state is written as its own line just as it was recorded, so the second "=" in its value
    // needs no escaping.
    EXPECT_EQ(text, "Title=Ő > x\r\nFormName=frmtest\r\nActionName=mi_change\r\nedtsearch=a=b\r\n");
    const auto back = UserOperationFile::decode(bytes);
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.first(), op("Ő > x", "mi_change", {"edtsearch=a=b"}));
}

TEST(UserOperationFile, LoadingRules)
{
    // Key lines count only at a line's start; states before any title and operations without
    // title or command go; blank lines are nothing.
    const QString text = "orphan=1\r\n"
                         "Title=one\r\nFormName=fBeker\r\nActionName=mi_stringother\r\n chk=1\r\n\r\nlst=Title=x\r\n"
                         "Title=\r\nActionName=mi_x\r\nstate=1\r\n"
                         "Title=no command\r\nFormName=f\r\n"
                         "Title=two\r\nActionName=mi_y\n";
    // The input is UTF-8 without a mark and its last line ends in a bare LF, so decoding must
    // accept more than what encoding writes.
    const auto ops = UserOperationFile::decode(text.toUtf8());
    ASSERT_EQ(ops.size(), 2);
    // The leading blank of " chk=1" is kept as part of the state. "lst=Title=x" does not open a
    // new operation, because "Title=" is not at the start of its line.
    EXPECT_EQ(ops[0], (UserOperation{"one", "fBeker", "mi_stringother", {" chk=1", "lst=Title=x"}}));
    // A missing form name is no reason to drop an operation; it just stays empty.
    EXPECT_EQ(ops[1], (UserOperation{"two", "", "mi_y", {}}));
}

TEST(UserOperationFile, PathSaveAndDelete)
{
    TempProgramFolder folder;
    FakeSettings settings;
    EXPECT_EQ(UserOperationFile::path(), ProgramFolders::dataPath("Data/usedactions.lst"));
    EXPECT_EQ(UserOperationFile::pathFor("mine.lst"), ProgramFolders::dataPath("Data/mine.lst"));
    // An absolute path is used as given, while a bare file name goes into the data folder.
    EXPECT_EQ(UserOperationFile::pathFor("/tmp/elsewhere.lst"), "/tmp/elsewhere.lst");

    const QString path = UserOperationFile::path();
    QList<UserOperation> read;
    // A missing file counts as success, so a caller must not take true to mean that operations
    // were read.
    ASSERT_TRUE(UserOperationFile::load(path, read)); // missing: nothing, no error
    EXPECT_TRUE(read.isEmpty());
    ASSERT_TRUE(UserOperationFile::save(path, {op("a", "mi_x", {"e=1"})}));
    ASSERT_TRUE(UserOperationFile::load(path, read));
    EXPECT_EQ(read, QList<UserOperation>{op("a", "mi_x", {"e=1"})});
    ASSERT_TRUE(UserOperationFile::save(path, {})); // an empty tree deletes the file
    EXPECT_FALSE(QFile::exists(path));
}

// ---- the file in the background ------------------------------------------------------------

TEST(UserOperationFileKeeper, AChangeBeforeTheFileIsReadKeepsTheFilesOperations)
{
    TempProgramFolder folder;
    const QString path = folder.file("Data/usedactions.lst");
    ASSERT_TRUE(UserOperationFile::save(path, {op("old", "mi_x")}));
    UserOperationFileKeeper keeper;
    UserOperationStore store;
    // Setting the operations replaces the whole store, so those captured meanwhile have to be
    // added to the read ones. The file's own come first, which gives "old" before "new" below.
    QObject::connect(&keeper, &UserOperationFileKeeper::loaded, [&](const QList<UserOperation>& read) {
        store.setOperations(read + store.operations());
        keeper.save(store.operations()); // what the store's change notice does
    });
    // Reading starts here and the test does not wait for it, so the store is changed before the
    // file's content has reached it.
    keeper.start(path, true);
    store.add(op("new", "mi_x")); // captured while the file is still being read
    // This list holds only "new". Written as it stands it would wipe "old" from the file, so it
    // must not reach the disk ahead of the merge.
    keeper.save(store.operations());
    // Waiting covers both the read and the write that follows from the merge; the file is complete
    // only after it.
    keeper.wait();
    QList<UserOperation> read;
    ASSERT_TRUE(UserOperationFile::load(path, read));
    EXPECT_EQ(read, (QList<UserOperation>{op("old", "mi_x"), op("new", "mi_x")}));

    keeper.save({}); // the last one deleted: the file goes
    keeper.wait();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(UserOperationFileKeeper, NothingIsWrittenWhenNotKeptOrOverAFileThatCouldNotBeRead)
{
    TempProgramFolder folder;
    const QString path = folder.file("Data/usedactions.lst");
    {
        UserOperationFileKeeper keeper;
        // The second argument says whether operations are kept between runs. With false the save
        // below leaves no file.
        keeper.start(path, false);
        keeper.save({op("a", "mi_x")});
        keeper.wait();
        EXPECT_FALSE(QFile::exists(path));
    }
    // A folder where the file should be cannot be read: it is reported and never written.
    ASSERT_TRUE(QDir().mkpath(path));
    // A fresh keeper, since whether writing is allowed depends on how this keeper's own load
    // ended.
    UserOperationFileKeeper keeper;
    QStringList failures;
    QObject::connect(&keeper, &UserOperationFileKeeper::loadFailed, [&](const QString& p, const QString&) { failures << "load " + p; });
    QObject::connect(&keeper, &UserOperationFileKeeper::saveFailed, [&](const QString& p, const QString&) { failures << "save " + p; });
    keeper.start(path, true);
    keeper.wait();
    // After the failed load this save is dropped without an attempt. Nothing was learnt about what
    // lies at the path, so writing there could destroy it.
    keeper.save({op("a", "mi_x")});
    keeper.wait();
    // Exactly one entry: the load is reported once, and the dropped save raises no failure of its
    // own.
    EXPECT_EQ(failures, QStringList{"load " + path});
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// ---- control states ------------------------------------------------------------------------

template <typename W> W* named(W* w, const char* name)
{
    // The object name is what a recorded line uses as its key. The widget comes back in its own
    // type, so a call can wrap the new expression directly.
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

TEST(ControlStates, PanelLinesFollowTabOrderAndSkipHiddenAndUnrecordedControls)
{
    QDialog form;
    auto* panel = named(new QWidget(&form), "pnl");
    auto* lay = new QVBoxLayout(panel);
    auto* edit = named(new QLineEdit("txt", panel), "edt_b");
    auto* check = named(new QCheckBox("c", panel), "chk_a");
    check->setChecked(true);
    auto* group = named(new QGroupBox("g", panel), "grp");
    group->setCheckable(true);
    // Qt disables the children of an unchecked group box. Its radio button is still expected as
    // "rb=0", so being disabled does not keep a control out of the lines.
    group->setChecked(false);
    auto* radio = named(new QRadioButton("r", group), "rb");
    auto* plain = named(new QGroupBox("plain", panel), "grp_plain"); // no value, but its children count
    auto* combo = named(new QComboBox(plain), "cmb");
    combo->addItems({"x", "y"});
    combo->setCurrentIndex(1);
    // Of the two labels only this one is recorded, so a label's name decides whether its text
    // counts as a value.
    auto* chr = named(new QLabel("é", panel), "lblchr1");
    auto* other = named(new QLabel("no", panel), "lbl_other");
    auto* tabs = named(new QTabWidget(panel), "pg");
    tabs->addTab(named(new QWidget, "page0"), "0");
    auto* page1 = named(new QWidget, "page1");
    // This edit sits on the page that is not in front, so it is missing from the first list and
    // appears once the tab is changed.
    named(new QLineEdit("on page 1", page1), "edt_page1");
    tabs->addTab(page1, "1");
    auto* hidden = named(new QLineEdit("hidden", panel), "edt_hidden");
    // The form itself is never shown, so isVisible() would be false for each control here. What
    // has to count is whether a control is hidden within its panel.
    hidden->hide();
    auto* never = named(new QLineEdit("secret", panel), "edt_never");
    // The property keeps a control out of the recording although it is visible and named.
    never->setProperty(ControlStates::kNeverRecorded, true);
    // Without an object name there is no key to write a line under, so this edit is left out.
    auto* unnamed = new QLineEdit("anonymous", panel);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, check, group, plain, chr, other, tabs, hidden, never, unnamed})
        lay->addWidget(w);
    // The edit was created first and also stands first in the layout. Only the changed focus chain
    // puts "chk_a" ahead of "edt_b" in the lines.
    QWidget::setTabOrder(check, edit); // the check box comes first on Tab
    (void)radio;

    // Check boxes, radio buttons and checkable groups give 1 or 0, a combo box its current text
    // and a tab widget the index of its page.
    EXPECT_EQ(ControlStates::panelLines(panel), (QStringList{"chk_a=1", "edt_b=txt", "grp=0", "rb=0", "cmb=y", "lblchr1=é", "pg=0"}));
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(ControlStates::panelLines(panel).contains("edt_page1=on page 1"));
}

TEST(ControlStates, ApplySetsWhatExistsAndSkipsTheRest)
{
    QDialog form;
    auto* panel = named(new QWidget(&form), "pnl");
    auto* check = named(new QCheckBox(panel), "chk");
    auto* combo = named(new QComboBox(panel), "cmb");
    combo->addItems({"alpha", "beta"});
    auto* editable = named(new QComboBox(panel), "cmb_edit");
    editable->setEditable(true);
    auto* stack = named(new QStackedWidget(panel), "stk");
    stack->addWidget(new QWidget);
    stack->addWidget(new QWidget);
    auto* edit = named(new QLineEdit(panel), "edt");

    // Of the eight entries five take effect. "gone" has no control, "x" is no page number and
    // "noequals" has no value; a bad entry neither stops the others nor counts.
    const int set =
        ControlStates::apply(&form, {"chk=1", "cmb=beta", "cmb_edit=free text", "stk=1", "edt=a=b", "gone=1", "stk=x", "noequals"});
    EXPECT_EQ(set, 5);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(combo->currentIndex(), 1);
    // An editable combo box takes text that is not in its list, whereas the plain one above is set
    // by finding the matching item.
    EXPECT_EQ(editable->currentText(), "free text");
    // The later "stk=x" leaves the page chosen by "stk=1" in place.
    EXPECT_EQ(stack->currentIndex(), 1);
    // The name ends at the first "="; everything after it is the value, further equals signs
    // included.
    EXPECT_EQ(edit->text(), "a=b");
}

// ---- titles --------------------------------------------------------------------------------

TEST(UserOperationTitles, LineTextPanelBuildsItsTitleFromItsChoices)
{
    // Stands in for the dialog's captions, with an empty string for a name it does not know. The
    // "&" in one and the dots in another must be gone from the finished titles.
    const auto captions = [](const QString& name) {
        static const QHash<QString, QString> c = {{"chk_str1", "Sor &elején"}, {"chk_str2", "Sor végén"}, {"grp_str1", "Beszúrás"},
                                                  {"chk_str4", "Sorszám..."},  {"grp_str2", "Csonkítás"}, {"chk_str7", "Karakter"},
                                                  {"chk_str9", "Szöveg"},      {"chk_str12", "Minta"}};
        return c.value(name);
    };
    // Titles are built from the choices for this form and command; the last check uses another
    // pair and gets the given caption.
    const QString form = "fBeker", action = "mi_stringother";
    struct Case
    {
        QStringList states;
        QString title;
    };
    // Sixty characters, longer than the 50 a title takes from a text.
    const QString longText(60, QChar('x'));
    const Case cases[] = {
        {{"chk_str1=1", "grp_str1=1", "chk_str3=1", "lststr1=" + longText, "lststr2=other"},
         "Sor elején > Beszúrás > " + longText.left(50)},
        {{"chk_str2=1", "grp_str1=1", "chk_str3=1", "lststr1=unused", "lststr2=end"}, "Sor végén > Beszúrás > end"},
        {{"chk_str1=1", "grp_str1=1", "chk_str4=1", "edt_str2=3"}, "Sor elején > Beszúrás > Sorszám (3)"},
        {{"chk_str1=1", "grp_str2=1", "chk_str7=1", "edtstr3=4"}, "Sor elején > Csonkítás > Karakter (4)"},
        {{"chk_str2=1", "grp_str2=1", "chk_str9=1", "edtstr4=abc"}, "Sor végén > Csonkítás > Szöveg = abc"},
        {{"chk_str2=1", "grp_str2=1", "chk_str12=1", "edtstr5=" + longText}, "Sor végén > Csonkítás > Minta = " + longText.left(50)},
    };
    // Each title runs from the position through the kind of change to its detail. In the first two
    // cases "chk_str1" picks the text of "lststr1" and "chk_str2" that of "lststr2", even though
    // both texts are among the states.
    for (const Case& c : cases)
        EXPECT_EQ(UserOperationTitles::baseTitle(form, action, c.states, "caption", captions), c.title) << c.states.join(' ').toStdString();
    // The ticked "chk_str1" is ignored here, since the name has that meaning only in the other
    // form.
    EXPECT_EQ(UserOperationTitles::baseTitle("frmkeres", "mi_change", {"chk_str1=1"}, "Csere", captions), "Csere");
}

TEST(UserOperationTitles, LineTextPanelKeepsOnlyTheTextBoxOfItsPosition)
{
    // With "chk_str1" on, the text box of the start is kept and that of the end dropped; with 0 it
    // is the other way round. Two recordings that differ only in the unused box thus end up with
    // equal states.
    const QStringList start = {"chk_str1=1", "lststr1=a", "lststr2=b"};
    EXPECT_EQ(UserOperationTitles::keptStates("fBeker", "mi_stringother", start), (QStringList{"chk_str1=1", "lststr1=a"}));
    const QStringList end = {"chk_str1=0", "lststr1=a", "lststr2=b"};
    EXPECT_EQ(UserOperationTitles::keptStates("fBeker", "mi_stringother", end), (QStringList{"chk_str1=0", "lststr2=b"}));
    // Any other form and command pass through untouched.
    EXPECT_EQ(UserOperationTitles::keptStates("frmkeres", "mi_change", start), start);
}

// ---- capture, replay, run ------------------------------------------------------------------

using FakeHost = FakeOperationHost;

// A recordable dialog: a window "frmtest" with a panel of a check box and a text; its command
// "mi_test" appends the text to the operation's text, upper-cased when the box is ticked.
struct Recording
{
    FakeSettings settings;
    FakeMessages messages;
    FakeHost host;
    QDialog form;
    QWidget* panel = nullptr;
    QCheckBox* upper = nullptr;
    QLineEdit* suffix = nullptr;
    // The operation's title comes from this caption without the "&" and the dots: "Próba művelet".
    QAction command{QStringLiteral("Próba &művelet...")};
    // Declared after host, which its constructor takes by reference and which must therefore exist
    // first and live longer.
    UserOperations operations{host};
    QStringList seen; // what each run of the command saw: mode, replay name, history name

    Recording()
    {
        // The same name is the key under which the host hands out the form, and a captured
        // operation stores it as its form name. Replay finds the dialog again through it.
        form.setObjectName("frmtest");
        panel = named(new QWidget(&form), "pnltest");
        auto* lay = new QVBoxLayout(panel);
        upper = named(new QCheckBox("upper", panel), "chk_upper");
        suffix = named(new QLineEdit(panel), "edt_suffix");
        lay->addWidget(upper);
        lay->addWidget(suffix);
        command.setObjectName("mi_test");
        // The host looks commands up by name, so a test can swap this entry for another action.
        host.commands.insert("mi_test", &command);
        host.forms.insert("frmtest", &form);
        QObject::connect(&command, &QAction::triggered, [this] {
            // The run state is one shared object, so the command sees the mode, names and text
            // that the operations set just before triggering it.
            nrv::UserOperationRun& run = nrv::userOperationRun();
            // Noted ahead of the check for a replay, so that a trigger outside one would show up
            // in the list as well.
            seen << QString::number(run.mode) + "|" + run.replayName + "|" + host.overrideName;
            if (!run.replaying())
                return;
            // The text travels in sourceText both ways: the command reads its input there and
            // leaves its result there for the next step.
            QString text = run.sourceText + suffix->text();
            run.sourceText = upper->isChecked() ? text.toUpper() : text;
        });
    }
    void record(bool up, const QString& text)
    {
        // Goes the full way of a user: set the controls, make the dialog the current one, capture,
        // store. The callers show the form first. The host keeps pointing to the form afterwards,
        // so later captures still find it.
        upper->setChecked(up);
        suffix->setText(text);
        host.form = &form;
        operations.capture(nullptr, "mi_test");
        operations.storePending();
    }
};

TEST(UserOperations, CapturingTheSameSettingsTwiceSelectsTheStoredOperation)
{
    Recording r;
    r.form.show();
    r.upper->setChecked(true);
    r.host.form = &r.form;
    r.operations.capture(nullptr, "mi_test");
    ASSERT_TRUE(r.operations.pending());
    EXPECT_EQ(r.operations.pending()->title, "Próba művelet");
    EXPECT_EQ(r.operations.pending()->formName, "frmtest");
    // An empty text is recorded too, so a replay can clear a field that was filled since.
    EXPECT_EQ(r.operations.pending()->states, (QStringList{"chk_upper=1", "edt_suffix="}));
    // Storing takes the pending operation over, so nothing is left pending afterwards.
    ASSERT_TRUE(r.operations.storePending());
    EXPECT_FALSE(r.operations.pending());

    // The same settings under another proposed title: the stored one is selected, nothing pends.
    QStringList selected;
    QObject::connect(&r.operations, &UserOperations::selectRequested, [&](const QStringList& t) { selected = t; });
    // A proposed title would normally name the new operation. It must not make equal settings
    // count as new, and it is used up even when nothing is added.
    nrv::userOperationRun().proposedTitle = "something else";
    r.operations.capture(nullptr, "mi_test");
    EXPECT_FALSE(r.operations.pending());
    EXPECT_EQ(selected, QStringList{"Próba művelet"});
    EXPECT_TRUE(nrv::userOperationRun().proposedTitle.isEmpty());

    // Other settings with the same title get " (2)".
    r.suffix->setText("x");
    // The states differ now, so this is a new operation. The proposal is gone and the title comes
    // from the command again, where it meets the stored one.
    r.operations.capture(nullptr, "mi_test");
    ASSERT_TRUE(r.operations.pending());
    EXPECT_EQ(r.operations.pending()->title, "Próba művelet (2)");
}

TEST(UserOperations, NoCaptureWhileEditingOrReplayingOrWithoutADialog)
{
    Recording r;
    r.form.show();
    nrv::UserOperationRun& run = nrv::userOperationRun();
    r.operations.capture(nullptr, "mi_test"); // no dialog shows
    EXPECT_FALSE(r.operations.pending());
    r.host.form = &r.form;
    // A replay name that is not empty marks a running replay. Capturing then would record the
    // operation's own replay as a new one.
    run.replayName = "x (Rögzített műveletek)";
    r.operations.capture(nullptr, "mi_test");
    // Cleared by hand because the state is shared; left set, it would block the captures below for
    // the wrong reason.
    run.replayName.clear();
    EXPECT_FALSE(r.operations.pending());
    run.editing = true;
    r.operations.capture(nullptr, "mi_test");
    run.editing = false;
    EXPECT_FALSE(r.operations.pending());
    // Without a name the newest history entry names the command.
    r.host.newest = "mi_test";
    // The null name sends the capture to the host's newest history entry, which is the recorded
    // command here.
    r.operations.capture(nullptr, QString());
    ASSERT_TRUE(r.operations.pending());
    EXPECT_EQ(r.operations.pending()->actionName, "mi_test");
}

TEST(UserOperations, ReplaySetsTheStatesAndRunsTheCommandUnderTheOperationsName)
{
    Recording r;
    r.form.show();
    r.record(true, "!");
    // The controls are moved away from what was recorded, so the result can only be right if
    // replay puts the states back.
    r.upper->setChecked(false);
    r.suffix->setText("changed");

    nrv::userOperationRun().sourceText = "abc";
    // The first argument becomes the run's mode, seen as the leading "1" in the noted line.
    EXPECT_TRUE(r.operations.replay(1, "Próba művelet"));
    // "abc" gets the recorded "!" appended and is then upper-cased by the recorded tick.
    EXPECT_EQ(nrv::userOperationRun().sourceText, "ABC!");
    // The command ran once, and both the run state and the host's override carried the operation's
    // name during it.
    EXPECT_EQ(r.seen, QStringList{"1|Próba művelet (Rögzített műveletek)|Próba művelet (Rögzített műveletek)"});
    EXPECT_TRUE(r.upper->isChecked());
    // The history gets the operation under its own name instead of the bare command.
    EXPECT_EQ(r.host.history, QStringList{"Próba művelet (Rögzített műveletek)"});
    // Nothing of the replay is left behind.
    EXPECT_EQ(nrv::userOperationRun().mode, 0);
    EXPECT_FALSE(nrv::userOperationRun().replaying());
    EXPECT_TRUE(r.host.overrideName.isEmpty());
    EXPECT_FALSE(r.operations.replay(1, "no such title"));
}

TEST(UserOperations, ReplayEndsCleanlyWhenTheDialogCannotBeMadeOrTheCommandThrows)
{
    Recording r;
    r.form.show();
    r.record(false, "1");
    // Without the form the host cannot supply the dialog, so replay gives up before the command.
    // The run state must still be back to rest afterwards.
    r.host.forms.clear();
    EXPECT_FALSE(r.operations.replay(1, "Próba művelet"));
    EXPECT_EQ(nrv::userOperationRun().mode, 0);
    EXPECT_FALSE(nrv::userOperationRun().replaying());

    r.host.forms.insert("frmtest", &r.form);
    QAction throwing;
    // The exception travels through the trigger into replay and on to the caller. Resetting the
    // state must therefore not depend on replay reaching its normal end.
    QObject::connect(&throwing, &QAction::triggered, [] { throw std::runtime_error("broken dialog"); });
    // Inserting under the same name replaces the recording command.
    r.host.commands.insert("mi_test", &throwing);
    EXPECT_THROW(r.operations.replay(2, "Próba művelet"), std::runtime_error);
    EXPECT_EQ(nrv::userOperationRun().mode, 0);
    EXPECT_FALSE(nrv::userOperationRun().replaying());
    EXPECT_TRUE(r.host.overrideName.isEmpty());
}

TEST(UserOperations, AUserToolBarItemOfTheCommandsNameRunsInsteadOfTheDialog)
{
    Recording r;
    r.form.show();
    r.record(false, "1");
    QAction item;
    int runs = 0;
    QObject::connect(&item, &QAction::triggered, [&] { ++runs; });
    // Filed under the command's name, the item is preferred: it is triggered once and the
    // recording command not at all.
    r.host.toolBarItems.insert("mi_test", &item);
    r.host.forms.clear(); // not needed
    EXPECT_TRUE(r.operations.replay(1, "Próba művelet"));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(r.seen.isEmpty());
}

TEST(UserOperations, AStateOfAControlThatIsGoneIsSkippedOnReplay)
{
    Recording r;
    r.form.show();
    r.record(true, "!");
    QList<UserOperation> ops = r.operations.store().operations();
    // Put in front of the valid states, so a replay that stopped at the missing control would
    // leave the others unset.
    ops.first().states.prepend("chk_gone=1");
    // Titles are unique in the store and the replay below looks for this one, so the old entry
    // goes before the changed copy is added.
    r.operations.deleteSelected();
    r.operations.addLoaded(ops);
    nrv::userOperationRun().sourceText = "a";
    EXPECT_TRUE(r.operations.replay(1, "Próba művelet"));
    EXPECT_EQ(nrv::userOperationRun().sourceText, "A!");
}

TEST(UserOperations, RunPutsTheResultWhereTheTargetSays)
{
    Recording r;
    r.form.show();
    // With no suffix and the box ticked the operation does nothing but upper-case, which makes the
    // touched part of each text easy to see.
    r.record(true, "");
    DocEditor editor;
    editor.buffer().setText("one\ntwo\nthree");
    editor.setCaretXY({2, 2});

    // No selection: the caret's line.
    r.operations.run("Próba művelet", "selectorwhole", &editor);
    // With nothing selected this target works on the caret's line alone, and the caret is back at
    // its place afterwards.
    EXPECT_EQ(editor.buffer().text(), "one\nTWO\nthree");
    EXPECT_EQ(editor.caretXY(), (BufferCoord{2, 2}));

    // A selection.
    editor.setSelStart(0);
    // Selects "one", so the already changed second line and the third stay out of this run.
    editor.setSelLength(3);
    r.operations.run("Próba művelet", "selectorwhole", &editor);
    EXPECT_EQ(editor.buffer().text(), "ONE\nTWO\nthree");

    // "whole" ignores what is selected and works on the full text.
    r.operations.run("Próba művelet", "whole", &editor);
    EXPECT_EQ(editor.buffer().text(), "ONE\nTWO\nTHREE");

    // The selected operations run when no names are given; "custom" hands the result back.
    r.operations.setSelection({"Próba művelet"});
    // The source is the last argument and the result the return value, so this target needs no
    // editor. The empty name makes the selection decide what runs.
    EXPECT_EQ(r.operations.run(QString(), "custom", nullptr, "xy"), "XY");

    // The clipboard with no document open.
    QApplication::clipboard()->setText("from clipboard");
    r.operations.run("Próba művelet", "clipboard", nullptr);
    EXPECT_EQ(QApplication::clipboard()->text(), "FROM CLIPBOARD");

    // An editor target without an editor only clears the information bar.
    r.seen.clear();
    r.operations.run("Próba művelet", "line", nullptr);
    EXPECT_TRUE(r.seen.isEmpty());
}

TEST(UserOperations, TrailingLineBreakOfARunIntoTheEditor)
{
    struct Case
    {
        bool selection;
        // Where the selection ends and on which line the caret stands; together they decide what
        // happens to a break at the end.
        int endLine, endColumn, caretLine;
        QString in, out;
    };
    const Case cases[] = {
        {false, 1, 1, 1, "a\r\n", "a"},      // no selection: one break goes
        {false, 1, 1, 1, "a\n\n", "a\n"},    // only one
        {true, 2, 4, 2, "a\n", "a"},         // ends after column 1 on the caret's line
        {true, 3, 1, 1, "a\nb", "a\nb\n"},   // ends in column 1 below the caret: one added
        {true, 3, 1, 3, "a\nb\n", "a\nb\n"}, // ends in column 1 on the caret's line: as it is
        {false, 1, 1, 1, "a", "a"},
    };
    // The last argument is the break to add, which the fourth case needs.
    for (const Case& c : cases)
        EXPECT_EQ(UserOperations::adjustLineBreak(c.in, c.selection, c.endLine, c.endColumn, c.caretLine, "\n"), c.out)
            << c.in.toStdString();
}

TEST(UserOperations, EditingReplacesTheStatesWithThoseOfTheClosingPanel)
{
    Recording r;
    r.form.show();
    r.record(false, "old");
    r.form.hide();
    // The recording slot is taken off, so the trigger reaches only the dialog played below.
    QObject::disconnect(&r.command, nullptr, nullptr, nullptr);
    // The dialog: shows with the stored states, the user changes one, closes, hands the panel over.
    QObject::connect(&r.command, &QAction::triggered, [&r] {
        // Editing and replaying exclude each other: the command is to open its dialog here and not
        // change any text.
        EXPECT_TRUE(nrv::userOperationRun().editing);
        EXPECT_FALSE(nrv::userOperationRun().replaying());
        // The stored states are in the controls before the command is triggered.
        EXPECT_EQ(r.suffix->text(), "old");
        r.form.show();
        r.suffix->setText("new");
        r.operations.capture(nullptr, "mi_test"); // an edit is no capture
        // This hands the new states over. The operations read them from the given panel, as the
        // capture just before is ignored during an edit.
        r.operations.panelClosed(r.panel);
        r.form.hide();
    });
    int changes = 0;
    QObject::connect(&r.operations, &UserOperations::changed, [&] { ++changes; });
    r.operations.setSelection({"Próba művelet"});
    // Returns once the triggered command is through, so the results can be checked directly.
    r.operations.editSelected();
    EXPECT_FALSE(nrv::userOperationRun().editing);
    EXPECT_FALSE(r.operations.pending());
    // One edit gives one notice, however many states it replaced.
    EXPECT_EQ(changes, 1);
    // The title stays as it was, so the operation is still found under it although its states are
    // new.
    EXPECT_EQ(r.operations.store().find("Próba művelet")->states, (QStringList{"chk_upper=0", "edt_suffix=new"}));
}

// ---- the tree ------------------------------------------------------------------------------

TEST(UserOperationsPanel, GroupsShowTheirCommandAndCountAndOperationsRunByKeyOrClick)
{
    FakeSettings settings;
    UserOperationStore store;
    QMainWindow window;
    ActionRegistry actions;
    // The default table knows "mi_save" but has no "mi_gone", which gives one group with a caption
    // and one without.
    actions.build(&window, ActionRegistry::defaultTable());
    store.setOperations({op("a", "mi_save"), op("b", "mi_save"), op("c", "mi_gone")});
    UserOperationsPanel panel("Műveletek", {}, &actions);
    panel.showStore(store);
    QTreeView* tree = panel.tree();
    const QModelIndex group = tree->model()->index(0, 0);
    EXPECT_EQ(group.data().toString(), frame::cleanCaption(actions.text(cmd::mi_save)) + " (2)");
    EXPECT_EQ(tree->model()->index(1, 0).data().toString(), "mi_gone (1)"); // a command that is gone shows its name

    // The selection may span groups: "b" lies under the first, "c" under the second.
    panel.selectTitles({"b", "c"});
    EXPECT_EQ(panel.selectedTitles(), (QStringList{"b", "c"}));

    int runs = 0;
    QObject::connect(&panel, &UserOperationsPanel::runRequested, [&] { ++runs; });
    // The click needs row positions on the screen, which the tree has only once it is laid out and
    // shown.
    panel.show();
    const QModelIndex a = tree->model()->index(0, 0, group);
    // Making the row current comes first and must not run anything by itself; the mouse click then
    // lands in the middle of that row.
    const auto click = [&](const QModelIndex& index) {
        tree->setCurrentIndex(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    };
    // With "1" running takes a double click. The setting is changed while the panel exists, so it
    // has to be read at each click.
    settings.values[Setting::ProgramDBLClickEnable] = "1";
    click(a);
    EXPECT_EQ(runs, 0); // a single click only selects
    settings.values[Setting::ProgramDBLClickEnable] = "0";
    click(a);
    EXPECT_EQ(runs, 1);
    click(group);
    EXPECT_EQ(runs, 1); // groups do not run
    // The click before left the group as the current row, and Return acts on the current row.
    tree->setCurrentIndex(a);
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(runs, 2);
}

// The tree, the selection, the chosen page, the group names and the busy state are kept before
// the panel's contents are made, and the contents show them when they are.
TEST(UserOperationsPanel, KeepsItsStateUntilItsContentsAreMade)
{
    FakeSettings settings;
    UserOperationStore store;
    store.setOperations({op("a", "mi_x"), op("b", "mi_x"), op("c", "mi_y")});
    UserOperationsPanel panel("Műveletek", {}, nullptr);
    QStringList selected;
    QList<int> pages;
    QObject::connect(&panel, &UserOperationsPanel::selectionChanged, [&](const QStringList& titles) { selected = titles; });
    QObject::connect(&panel, &UserOperationsPanel::currentPageChanged, [&](int page) { pages << page; });
    // Before any store is shown there is nothing to select, and no model is made for it.
    panel.selectTitles({"c"});
    panel.clearSelection();
    EXPECT_TRUE(panel.selectedTitles().isEmpty());
    EXPECT_FALSE(panel.currentIsOperation());
    // Neither selecting nor clearing may create a model as a side effect.
    EXPECT_EQ(panel.findChild<QAbstractItemModel*>(), nullptr);
    panel.showStore(store);
    // A title the store does not have is dropped, so the notice and the selection hold "c" alone.
    panel.selectTitles({"c", "gone"});
    panel.setCurrentPage(1);
    panel.showGroups({"első", "második"});
    panel.setBusy(true);
    EXPECT_EQ(selected, QStringList{"c"});
    EXPECT_EQ(panel.selectedTitles(), QStringList{"c"});
    EXPECT_TRUE(panel.currentIsOperation());
    EXPECT_EQ(panel.currentPage(), 1);
    // The group names are kept for later, but receiving them chooses none.
    EXPECT_TRUE(panel.selectedGroup().isEmpty());
    // None of the calls so far may have built the widgets; the checks before this point read kept
    // values.
    EXPECT_FALSE(panel.contentsMade());
    EXPECT_EQ(panel.findChild<QTreeView*>(), nullptr);

    // Asking for the tree makes the contents, so each check of the unmade panel has to stand above
    // this line.
    QTreeView* tree = panel.tree();
    ASSERT_TRUE(panel.contentsMade());
    EXPECT_FALSE(tree->isEnabled());
    // Row 1 is the group of "mi_y", which holds "c". It is open, so the selected row inside it can
    // be seen.
    EXPECT_TRUE(tree->isExpanded(tree->model()->index(1, 0)));
    EXPECT_TRUE(tree->selectionModel()->isSelected(tree->model()->index(0, 0, tree->model()->index(1, 0))));
    EXPECT_EQ(panel.pages()->currentIndex(), 1);
    ASSERT_EQ(panel.groupList()->count(), 2);
    // Covers both the call that set page 1 and the moment the new widgets took it over; a notice
    // at either point would look like a change by the user.
    EXPECT_TRUE(pages.isEmpty()); // setting the page says nothing
    panel.groupList()->setCurrentRow(1);
    EXPECT_EQ(panel.selectedGroup(), "második");
    // Changed on the widget itself, the page is announced once and the kept value follows.
    panel.pages()->setCurrentIndex(0);
    EXPECT_EQ(pages, QList<int>{0});
    EXPECT_EQ(panel.currentPage(), 0);
    // The busy state set before the tree existed can be lifted on the made one.
    panel.setBusy(false);
    EXPECT_TRUE(tree->isEnabled());
}

} // namespace

TEST(OperationTextTarget, TakesMarkupWhileAnOperationRunsAndDropsItWhileOneIsEdited)
{
    OperationTextTarget target;
    nrv::UserOperationRun& run = nrv::userOperationRun();
    // The run state is shared by the whole program, so it is copied here and put back at the end.
    const nrv::UserOperationRun before = run;
    run = nrv::UserOperationRun{};
    EXPECT_FALSE(target.takesMarkup()); // the document's turn
    // A mode other than 0 means an operation is running, so markup belongs to its text and not to
    // the document.
    run.mode = 2;
    run.sourceText = QStringLiteral("x");
    ASSERT_TRUE(target.takesMarkup());
    target.takeMarkup(QStringLiteral("<b>x</b>"));
    EXPECT_EQ(run.sourceText, QStringLiteral("<b>x</b>"));
    run.mode = 0;
    run.editing = true;
    // While editing the target still accepts markup, which keeps it out of the document, but the
    // run's text stays as the replay left it.
    ASSERT_TRUE(target.takesMarkup());
    target.takeMarkup(QStringLiteral("<i>"));
    EXPECT_EQ(run.sourceText, QStringLiteral("<b>x</b>"));
    run = before;
}
