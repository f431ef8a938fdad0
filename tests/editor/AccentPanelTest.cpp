// The accent conversion panel as a recordable operation: recorded while its dialog is up,
// replayed on the operation's own text without a document.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "PanelTestSupport.h"
#include "WindowHostTestSupport.h"
#include "TestSupport.h"
#include "core/operations/UserOperationRun.h"
#include "editor/commands/AccentPanel.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "ScintillaOf.h"

namespace {
// Stands in for the operation recorder and notes what the panel reports; it holds the dialog only
// to look at it and does not own it.
class RecorderSpy : public nrv::UserOperationRecorder
{
public:
    // Registers itself on construction, and the destructor sets the recorder to null instead of
    // restoring an earlier one, so only one spy should live at a time.
    explicit RecorderSpy(QWidget* dialog) : m_dialog(dialog) { nrv::setUserOperationRecorder(this); }
    ~RecorderSpy() override { nrv::setUserOperationRecorder(nullptr); }
    void capture(QObject*, const QString& actionName) override
    {
        names << actionName;
        // Sampled during the call, because the run has hidden the dialog by the time the test can
        // look.
        dialogShownAtCapture = m_dialog->isVisible();
    }
    void panelClosed(QWidget* panel) override { closedWith << panel; }
    QStringList names;
    bool dialogShownAtCapture = false;
    QList<QWidget*> closedWith;

private:
    QWidget* m_dialog;
};

struct AccentFixture
{
    AccentFixture()
    {
        sci(editor).setUtf8(true);
        document.documents = 1;
        document.editorWidget = &editor;
        panel = new AccentPanel(host, document);
        host.add(QStringLiteral("pEkezetatiras"), panel);
    }
    FakeSettings settings;
    FakeMessages messages;
    DocEditor editor;
    FakeDocument document;
    PanelTestHost host;
    AccentPanel* panel;
};
} // namespace

TEST(AccentPanel, ARunIsRecordedWhileTheDialogIsStillShown)
{
    AccentFixture f;
    // Declared after the fixture, so it is destroyed first and its dialog pointer stays valid
    // throughout.
    RecorderSpy recorder(&f.host);
    f.editor.buffer().setText(QStringLiteral("árvíztűrő"));
    f.host.showPanel(QStringLiteral("Ékezet átírás"), QStringLiteral("pEkezetatiras"), QStringLiteral("national_chars"));
    f.host.show();
    f.panel->setMode(5); // "Ékezettelenítés"
    f.panel->findChild<QPushButton*>(QStringLiteral("btlaunch1"))->click();
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("arvizturo"));
    EXPECT_EQ(recorder.names, QStringList{QStringLiteral("mi_specchars")});
    EXPECT_TRUE(recorder.dialogShownAtCapture); // the recorder reads the choice from the shown panel
    EXPECT_FALSE(f.host.isVisible());
}

TEST(AccentPanel, AReplayConvertsTheOperationTextAndLeavesTheDocument)
{
    AccentFixture f;
    RecorderSpy recorder(&f.host);
    // Differs from the operation's text and carries an accent, so a conversion that reached the
    // editor would show up as "o".
    f.editor.buffer().setText(QStringLiteral("ő"));
    // A reference to state that outlives this test: the panel takes its input from sourceText and
    // leaves the result there.
    nrv::UserOperationRun& run = nrv::userOperationRun();
    run.mode = 1;
    run.replayName = QStringLiteral("Ékezettelenítés (Rögzített műveletek)");
    run.sourceText = QStringLiteral("tűz és víz");
    f.panel->setMode(5);
    f.panel->runCommand(QStringLiteral("Ékezet átírás"));
    const QString result = run.sourceText;
    // Reset before the checks, with the result already copied out, so later tests do not start in
    // replay mode.
    run = nrv::UserOperationRun();
    EXPECT_EQ(result, QStringLiteral("tuz es viz"));
    EXPECT_EQ(f.editor.buffer().text(), QStringLiteral("ő"));
    EXPECT_FALSE(f.host.isVisible()); // never shown
    EXPECT_TRUE(recorder.names.isEmpty());
}
