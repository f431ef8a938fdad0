// The workspace and custom-template commands through their panels, as the user runs them: the
// file each writes, the parts of a workspace it keeps, and each command's own panel alone in the
// input dialog, whatever ran before.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ComposedWindowTest.h"
#include "app/InputDialogCommands.h"
#include "app/options/InputDialog.h"
#include "app/settings/SettingsLifecycle.h"
#include "core/settings/Settings.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/panels/ControlTags.h"
#include "core/panels/InputPanel.h"
#include "documents/model/Document.h"
#include "documents/model/NewDocuments.h"
#include "documents/text/TextReader.h"
#include "documents/view/DocumentTabs.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/spaces/WorkspaceStore.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "utils/IniFile.h"

using controls::findNamedAs;

namespace {
// Runs `command` on the window; `act` works the input dialog once it shows, inside its modal
// loop, after the panels it shows were named. The names come back.
QStringList runWithDialog(MainWindow& w, ActionId command, std::function<void(InputDialog&)> act)
{
    QStringList shown;
    auto* timer = new QTimer(&w);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, &w, [&w, timer, act, &shown] {
        InputDialog* d = w.inputDialogs().inputDialog();
        if (!d || !d->isVisible())
            return;
        timer->stop();
        for (InputPanel* p : d->visiblePanels())
            shown << p->objectName();
        act(*d);
        if (d->isVisible())
            d->close();
    });
    timer->start();
    w.actionRegistry().trigger(command);
    delete timer; // also when the command showed nothing
    return shown;
}

template <typename T> T* in(InputDialog& d, const char* name)
{
    return findNamedAs<T>(&d, QString::fromLatin1(name));
}

struct WorkspaceTemplateCommands : FullyComposedWindowTest
{
    bool spaces = (Composition::makeWorkspaces(w), true);

    QStringList run(ActionId command, std::function<void(InputDialog&)> act) { return runWithDialog(w, command, std::move(act)); }
};
} // namespace

TEST_F(WorkspaceTemplateCommands, AWorkspaceKeepsItsFilesAndChosenPartsAndTheTemplatePanelShowsAloneAfterALoad)
{
    settings.values[Setting::ProgramStartMode] = QStringLiteral("0"); // a load opens every file
    const QString a = root + QStringLiteral("/a.html"), b = root + QStringLiteral("/b.html");
    writeFileBytes(a, "<p>a</p>");
    writeFileBytes(b, "<p>b</p>");
    ASSERT_GE(w.openDocument(a), 0);
    ASSERT_GE(w.openDocument(b), 0);

    // Saved under a name of its own, without the colours.
    const QStringList saveShown = run(cmd::mi_spacesaveedit, [](InputDialog& d) {
        in<QLineEdit>(d, "edt_spacename")->setText(QStringLiteral("projekt"));
        in<QCheckBox>(d, "chk_space7")->setChecked(false);
        in<QPushButton>(d, "btn_spacesave")->click();
    });
    EXPECT_EQ(saveShown, QStringList{QStringLiteral("pMunka")});
    const QString file = WorkspaceStore::fileOf(QStringLiteral("projekt"));
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(file.startsWith(WorkspaceStore::folder()));
    EXPECT_EQ(WorkspaceStore::filesOf(file), (QStringList{a, b}));
    EXPECT_FALSE(IniFile(file).hasSection(QStringLiteral("Colors")));
    EXPECT_EQ(WorkspaceStore::currentName(), QStringLiteral("projekt"));

    // Loaded again from the list: its files are the open documents.
    const QStringList openShown = run(cmd::mi_spaceopen, [](InputDialog& d) {
        auto* list = in<QListWidget>(d, "lspaces");
        const QList<QListWidgetItem*> found = list->findItems(WorkspaceStore::displayName(QStringLiteral("projekt")), Qt::MatchFixedString);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.first());
        in<QPushButton>(d, "btn_openspace")->click();
    });
    EXPECT_EQ(openShown, QStringList{QStringLiteral("pMunkaBe")});
    // Their tabs are there, each read when first shown.
    const QStringList open = w.documents()->tabs().files();
    EXPECT_EQ(open.size(), 2);
    EXPECT_TRUE(open.contains(a) && open.contains(b)) << open.join(QLatin1Char(' ')).toStdString();

    // Right after the load "Egyéb sablonként..." shows its own panel, and only that.
    ASSERT_GE(w.openDocument(a), 0);
    const QString text = w.editorAt(-1)->buffer().text();
    const QStringList templateShown = run(cmd::mi_savepatternother, [](InputDialog& d) {
        in<QLineEdit>(d, "edt_savepattern1")->setText(QStringLiteral("sablon"));
        in<QComboBox>(d, "lst_savepattern1")->setEditText(QStringLiteral("html page"));
        in<QPushButton>(d, "btnsave04")->click();
    });
    EXPECT_EQ(templateShown, QStringList{QStringLiteral("pPatternsSave")});
    const QString saved = ProgramFolders::dataPath(QStringLiteral("Patterns/sablon.html"));
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(TextReader::readFile(saved).text, text);

    // The same name again is refused; the file stays as it was.
    writeFileBytes(saved, "kept");
    run(cmd::mi_savepatternother, [](InputDialog& d) {
        in<QLineEdit>(d, "edt_savepattern1")->setText(QStringLiteral("sablon"));
        in<QComboBox>(d, "lst_savepattern1")->setEditText(QStringLiteral(".html"));
        in<QPushButton>(d, "btnsave04")->click();
    });
    EXPECT_EQ(readFileBytes(saved), "kept");
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().text.startsWith(QStringLiteral("A megadott név érvénytelen, vagy foglalt!")))
        << messages.shown.last().text.toStdString();
}

// "Html/PHP/JavaScript sablonként": Yes makes the document the kind's start text, which the next
// new document of the kind takes; No brings the built-in one back; Cancel leaves the file.
TEST_F(WorkspaceTemplateCommands, DefaultTemplatesAreTheFilesNewDocumentsOfTheirKindStartFrom)
{
    const struct
    {
        ActionId save, create;
        QChar kind;
    } kinds[] = {
        {cmd::mi_savepatternHTML, cmd::mi_newhtml, u'h'},
        {cmd::mi_savepatternPHP, cmd::mi_newphp, u'p'},
        {cmd::mi_savepatternJS, cmd::mi_newjs, u'j'},
    };
    for (const auto& k : kinds) {
        const QString file =
            ProgramFolders::dataPath(QStringLiteral("Patterns/") + NewDocuments::patternBaseName(k.kind) + QStringLiteral(".ptr"));
        const QString own = QStringLiteral("saját sablon ") + k.kind;
        w.editorAt(-1)->buffer().setText(own);
        messages.answer = Answer::Yes;
        w.actionRegistry().trigger(k.save);
        EXPECT_EQ(TextReader::readFile(file).text, own) << file.toStdString();
        w.actionRegistry().trigger(k.create);
        EXPECT_EQ(w.editorAt(-1)->buffer().text(), own) << file.toStdString();

        messages.answer = Answer::Cancel;
        w.editorAt(-1)->buffer().setText(QStringLiteral("más"));
        w.actionRegistry().trigger(k.save);
        EXPECT_EQ(TextReader::readFile(file).text, own);

        messages.answer = Answer::No;
        w.actionRegistry().trigger(k.save);
        EXPECT_EQ(TextReader::readFile(file).text, NewDocuments::builtinStartText(k.kind));
    }
}

// The parts chosen on the save panel are settings: a save through the panel keeps them (it ends
// the dialog with accept, which once skipped storing them), so the panel shows them again and a
// plain "Munkakörnyezet elmentése" leaves the same parts out.
TEST(WorkspaceSaveChoices, AreKeptAsSettingsForThePanelAndThePlainSave)
{
    TempProgramFolder folder;
    SettingsLifecycle life;
    life.start();
    LangDefinitions definitions;
    MainWindow w{definitions, &life};
    (void)Composition::makeFeatures(w);
    Composition::makeWorkspaces(w);
    FakeMessages messages;
    ASSERT_EQ(nrv::settings().text(Setting::SpaceSaveColors), QStringLiteral("1"));

    runWithDialog(w, cmd::mi_spacesaveedit, [](InputDialog& d) {
        in<QLineEdit>(d, "edt_spacename")->setText(QStringLiteral("szinek"));
        in<QCheckBox>(d, "chk_space7")->setChecked(false);
        in<QPushButton>(d, "btn_spacesave")->click();
    });
    EXPECT_EQ(nrv::settings().text(Setting::SpaceSaveColors), QStringLiteral("0"));
    EXPECT_FALSE(IniFile(WorkspaceStore::fileOf(QStringLiteral("szinek"))).hasSection(QStringLiteral("Colors")));

    // The panel opens with the box as it was left.
    bool ticked = true;
    runWithDialog(w, cmd::mi_spacesaveedit, [&ticked](InputDialog& d) { ticked = in<QCheckBox>(d, "chk_space7")->isChecked(); });
    EXPECT_FALSE(ticked);

    // The plain save writes the workspace in use with the same parts.
    QFile::remove(WorkspaceStore::fileOf(QStringLiteral("szinek")));
    w.actionRegistry().trigger(cmd::mi_spacesave);
    const QString file = WorkspaceStore::fileOf(QStringLiteral("szinek"));
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(IniFile(file).hasSection(QStringLiteral("Colors")));
}
