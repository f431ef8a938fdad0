// The line-text panel on a document, its messages, its control interplay and its replays.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/operations/UserOperationRun.h"
#include "core/widgets/ChoiceGroupBox.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "textops/panels/LineTextPanel.h"

namespace {
class FakeRecorder : public nrv::UserOperationRecorder
{
public:
    FakeRecorder() { nrv::setUserOperationRecorder(this); }
    ~FakeRecorder() override { nrv::setUserOperationRecorder(nullptr); }
    void capture(QObject* action, const QString& actionName) override
    {
        ++captures;
        EXPECT_EQ(action, nullptr);
        EXPECT_TRUE(actionName.isEmpty());
    }
    void panelClosed(QWidget* panel) override { closedWith << panel; }
    int captures = 0;
    QList<QWidget*> closedWith;
};

// The panel on a test dialog over one document editor.
struct LinePanelFixture
{
    LinePanelFixture()
    {
        document.documents = 1;
        document.editorWidget = &editor;
        panel = new LineTextPanel(host, document);
        host.add(QStringLiteral("pszovegkezeles"), panel);
        panel->prepareAtCreation();
    }
    void show()
    {
        host.showPanel(QStringLiteral("Szöveg elejének és végének kezelése"), QStringLiteral("pszovegkezeles"), QStringLiteral("rowedit"));
        host.show();
    }
    template <typename T> T* control(const char* name) { return controls::findNamedAs<T>(panel, QString::fromLatin1(name)); }
    void click(const char* name) { control<QAbstractButton>(name)->click(); }

    FakeSettings settings;
    FakeMessages messages;
    DocEditor editor;
    FakeDocument document;
    PanelTestHost host;
    LineTextPanel* panel;
};
} // namespace

TEST(LineTextPanel, NumbersTheSelectedLinesAndKeepsThemSelected)
{
    LinePanelFixture f;
    f.editor.buffer().setText(QStringLiteral("head\na\nb\ntail"));
    f.editor.setSelStart(5);
    f.editor.setSelLength(3); // "a\nb"
    f.show();
    f.click("chk_str4");
    f.click("chk_str6");
    f.panel->startText()->setEditText(QStringLiteral(". "));
    f.click("btnmodify03");
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("head\n1. a\n2. b\ntail"));
    // "A végrehajtás után visszaugrás ide" is ticked: the dialog stays, the changed lines selected.
    EXPECT_TRUE(f.host.isVisible());
    EXPECT_EQ(f.editor.selText(), QStringLiteral("1. a\n2. b"));
    EXPECT_EQ(f.panel->startText()->itemText(0), QStringLiteral(". ")); // offered again

    // Undo goes back to the document's text before the change; the run was one step.
    f.click("btn_str1");
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("head\na\nb\ntail"));
    f.click("btn_str2");
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("head\n1. a\n2. b\ntail"));

    // Cleared, the run closes the dialog; nothing selected means the whole document.
    f.control<QCheckBox>("chk_str8")->setChecked(false);
    f.click("chk_str3");
    f.click("chk_str2");
    f.panel->endText()->setEditText(QStringLiteral(";"));
    f.editor.setCaretXY({1, 2});
    f.click("btnmodify03");
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("head;\n1. a;\n2. b;\ntail;"));
    EXPECT_FALSE(f.host.isVisible());
    EXPECT_EQ(f.editor.caretXY(), (BufferCoord{1, 2}));
}

TEST(LineTextPanel, ChecksStopOrRepairTheRun)
{
    LinePanelFixture f;
    f.editor.buffer().setText(QStringLiteral("abc"));
    f.show();

    // No text for "Szöveg": m[92] naming it, nothing changes.
    f.click("btnmodify03");
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("abc"));
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown.last().text,
              QStringLiteral("A következő tulajdonságnak mindenféleképp érvényes értéket kell adnod:\nSzöveg"));

    // A count that is no number stops the trim.
    ASSERT_TRUE(f.control<QRadioButton>("chk_str7")->isEnabled()); // the cleared group's fields are usable
    f.click("chk_str7");
    ASSERT_TRUE(f.panel->trimGroup()->isChecked());
    f.panel->countField()->setText(QStringLiteral("x"));
    f.click("btnmodify03");
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("abc"));
    EXPECT_TRUE(f.messages.shown.last().text.endsWith(QStringLiteral("\nEnnyi darab karaktert")));

    // A position that is no number is said, reset to 0, and the numbers go in at the start.
    f.click("chk_str4");
    f.click("chk_str10");
    f.panel->positionField()->setText(QStringLiteral("?"));
    const qsizetype before = f.messages.shown.size();
    f.click("btnmodify03");
    EXPECT_EQ(f.messages.shown.size(), before + 1);
    EXPECT_TRUE(f.messages.shown.last().text.endsWith(QStringLiteral("\nBeszúrás ezen a karakteren")));
    EXPECT_EQ(f.panel->positionField()->text(), QStringLiteral("0"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("1abc"));

    // A read-only document, and none at all, are said and left alone.
    f.editor.setReadOnly(true);
    f.click("btnmodify03");
    EXPECT_EQ(f.messages.shown.last().text, QStringLiteral("Az állomány írásvédett, így nem szerkeszthető!"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("1abc"));
    f.document.editorWidget = nullptr;
    f.click("btnmodify03");
    EXPECT_EQ(f.messages.shown.last().text, QStringLiteral("A művelet előtt nyiss meg egy állományt!"));
}

TEST(LineTextPanel, WorkingInAGroupChoosesItOnlyWhileTheDialogShows)
{
    LinePanelFixture f;
    QGroupBox* extend = f.panel->extendGroup();
    QGroupBox* trim = f.panel->trimGroup();
    auto* upToRadio = f.control<QRadioButton>("chk_str9");
    // Filled by code while hidden (a replay sets the states itself): nothing follows.
    QTest::keyClicks(f.panel->upToText()->lineEdit(), QStringLiteral("="));
    EXPECT_TRUE(extend->isChecked());
    EXPECT_FALSE(trim->isChecked());
    EXPECT_FALSE(upToRadio->isChecked());

    f.show();
    QTest::keyClicks(f.panel->edgeText()->lineEdit(), QStringLiteral("-"));
    EXPECT_TRUE(trim->isChecked());
    EXPECT_FALSE(extend->isChecked());
    EXPECT_TRUE(f.control<QRadioButton>("chk_str12")->isChecked());
    QTest::keyClicks(f.panel->upToText()->lineEdit(), QStringLiteral("="));
    EXPECT_TRUE(upToRadio->isChecked());
    EXPECT_TRUE(f.control<QLineEdit>("edtstr3")->isEnabled()); // a cleared group's fields stay usable

    // Typing a position ticks its box and chooses the extension; typing a text chooses "Szöveg".
    f.click("chk_str5");
    QTest::keyClicks(f.panel->positionField(), QStringLiteral("2"));
    EXPECT_TRUE(f.control<QCheckBox>("chk_str10")->isChecked());
    EXPECT_TRUE(extend->isChecked());
    EXPECT_FALSE(trim->isChecked());
    f.click("chk_str11");
    EXPECT_TRUE(trim->isChecked());
    QTest::keyClicks(f.panel->startText()->lineEdit(), QStringLiteral("x"));
    EXPECT_TRUE(extend->isChecked());
    EXPECT_TRUE(f.control<QRadioButton>("chk_str3")->isChecked());

    // The groups act as radio buttons: clicking the chosen one keeps it chosen.
    QTest::keyClick(extend, Qt::Key_Space); // as a click on its title
    EXPECT_TRUE(extend->isChecked());
    EXPECT_FALSE(trim->isChecked());
}

TEST(LineTextPanel, ReplayWorksOnTheOperationTextAtOnce)
{
    LinePanelFixture f;
    FakeRecorder recorder;
    nrv::UserOperationRun& op = nrv::userOperationRun();
    f.editor.buffer().setText(QStringLiteral("untouched"));
    // The recorder sets the states by name on a hidden dialog, then runs the command.
    f.control<QRadioButton>("chk_str2")->setChecked(true);
    f.panel->trimGroup()->setChecked(true);
    f.panel->extendGroup()->setChecked(false);
    f.panel->countField()->setText(QStringLiteral("2"));
    op.mode = 1;
    op.replayName = QStringLiteral("Sor végén > Csonkítás (Rögzített műveletek)");
    op.sourceText = QStringLiteral("abc\nde\n");
    op.proposedTitle = QStringLiteral("left over");
    f.panel->run(QStringLiteral("S&zöveg elejének és végének kezelése..."));
    const QString result = op.sourceText;
    const bool titleCleared = op.proposedTitle.isEmpty();
    op = nrv::UserOperationRun();
    EXPECT_EQ(result, QStringLiteral("a\n\n"));
    EXPECT_TRUE(titleCleared);
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("untouched"));
    EXPECT_FALSE(f.host.isVisible());
    EXPECT_EQ(recorder.captures, 1);
    // The stay-open box says how the dialog is used, never what the operation does.
    EXPECT_TRUE(f.control<QCheckBox>("chk_str8")->property("neverRecorded").toBool());

    // The dialog closing with the panel shown hands it to the recorder.
    f.show();
    f.host.close();
    f.panel->closing();
    EXPECT_EQ(recorder.closedWith, QList<QWidget*>{f.panel});
}
