// The template editor over a window host that holds the documents: Shift on a link insertion
// opens the link's family, the entry edited there goes in at the caret; applying another
// template file makes its entries the ones the tools use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "../documents/DocumentsHostTestSupport.h"
#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/commands/CommandIds.h"
#include "core/settings/CodeTemplates.h"
#include "editor/EditorFeature.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/templates/TemplateEditorDialog.h"
#include "html/insertion/MarkupInserter.h"
#include "html/insertion/TemplateInsertion.h"
#include "utils/IniFile.h"

namespace {
// Runs `step` on the template editor once it shows modally.
void onTemplateEditor(const std::function<void(TemplateEditorDialog*)>& step)
{
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<TemplateEditorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Where a run with NORVANE_SHOTS keeps a picture of the window.
void keepPicture(QWidget* w, const char* name)
{
    const QString shots = qEnvironmentVariable("NORVANE_SHOTS");
    if (!shots.isEmpty())
        w->grab().save(QDir(shots).filePath(QString::fromLatin1(name)));
}

// The template insertion over the program's insertion routine, and the editor's commands, which
// hold the template files' command.
struct ProgramFixture
{
    TempProgramFolder folder;
    FakeSettings settings;
    LangDefinitions definitions;
    DocumentsWindowHost host{definitions};
    FakeMessages messages; // after the host: what its start said is no test's concern
    MarkupInserter markup{host.activeDocument()};
    TemplateInsertion templates{markup, host.activeDocument(), definitions, host.registry};
    EditorFeature editorFeature{definitions, host, nullptr};
    DocEditor* editor = nullptr;

    ProgramFixture()
    {
        settings.values[Setting::EditorBorderChars] = QStringLiteral("1");
        settings.values[Setting::EditorBorderChar] = QStringLiteral("'");
        settings.values[Setting::ReferencesSelectAfterInsert] = QStringLiteral("1");
        settings.values[Setting::ProgramActualSourcePatternFile] = folder.file(QStringLiteral("Patterns/default.src"));
        settings.values[Setting::ProgramActualSourcePatternFileValues] = folder.file(QStringLiteral("Patterns/default_parvalues.src"));
        nrv::codeTemplates().loadOrSave(0, settings);
        host.window.resize(900, 600);
        host.window.show();
        editor = host.editorAt(-1);
    }
};
} // namespace

TEST(TemplateEditorFromInsertion, ShiftOnALinkEditsItsTemplateAndTheEditedLinkGoesIn)
{
    ProgramFixture p;
    ASSERT_NE(p.editor, nullptr);
    TemplateInsertion* templates = &p.templates;
    ASSERT_NE(templates, nullptr);
    templates->setModifierSource([] { return Qt::ShiftModifier; });
    QStringList family;
    onTemplateEditor([&](TemplateEditorDialog* d) {
        auto* choice = d->findChild<QComboBox*>(QStringLiteral("lcdes"));
        for (int i = 0; i < choice->count(); ++i)
            family << choice->itemText(i);
        d->editor()->buffer().setText(QStringLiteral("<a|href|'target'|class=\"nav\"></a>"));
        keepPicture(d, "template_editor_link.png");
        d->findChild<QPushButton*>(QStringLiteral("btninsert01"))->click();
    });
    templates->insertTemplate(21, QStringLiteral("href=index.html|target=_blank"), {.caretBack = -1});
    EXPECT_EQ(family,
              (QStringList{"Link with target parameter", "Link with statusbar handling parameters", "Link end tag",
                           "New anchor (Link with name parameter)", "Jump to anchor (Link with href parameter)", "Download a file"}));
    EXPECT_EQ(p.editor->buffer().text(), QStringLiteral("<a href=index.html target='_blank' class=\"nav\"></a>"));
    EXPECT_EQ(p.editor->selStart(), p.editor->buffer().textLength() - 4); // before "</a>"
    keepPicture(&p.host.window, "template_link_inserted.png");
    // "Beszúr" saved the entry: the template file holds it, every other entry as it was.
    const QStringList written = IniFile::decode([&] {
                                    QFile f(p.folder.file(QStringLiteral("Patterns/default.src")));
                                    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
                                }())
                                    .split(QStringLiteral("\r\n"));
    QStringList expected = CodeTemplates::builtinTemplates();
    expected[expected.indexOf(QStringLiteral("[21 - Link with target parameter]")) + 1] =
        QStringLiteral("<a|href|'target'|class=\"nav\"></a>");
    EXPECT_EQ(written, expected);

    // Closed without inserting: nothing goes in.
    onTemplateEditor([](TemplateEditorDialog* d) { d->findChild<QPushButton*>(QStringLiteral("btncancel01"))->click(); });
    const QString before = p.editor->buffer().text();
    EXPECT_TRUE(templates->insertTemplate(21, QStringLiteral("href=x.html|target=")).isEmpty());
    EXPECT_EQ(p.editor->buffer().text(), before);
}

TEST(TemplateEditorFromInsertion, AnAppliedTemplateFileGivesTheToolsItsEntries)
{
    ProgramFixture p;
    const QString copy = p.folder.file(QStringLiteral("Patterns/strong.src"));
    QStringList lines = CodeTemplates::builtinTemplates();
    lines[lines.indexOf(QStringLiteral("[3 - Bold]")) + 1] = QStringLiteral("<strong></strong>");
    QDir().mkpath(QFileInfo(copy).absolutePath());
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(IniFile::encodeUtf16(lines.join(QStringLiteral("\r\n"))));
    f.close();

    onTemplateEditor([](TemplateEditorDialog* d) {
        auto* files = d->findChild<QListWidget*>(QStringLiteral("lstcodes"));
        const auto found = files->findItems(QStringLiteral("strong"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        files->setCurrentItem(found.first());
        keepPicture(d, "template_files.png");
        d->findChild<QPushButton*>(QStringLiteral("btn_cde6"))->click();
    });
    p.host.registry.trigger(cmd::mi_cdechange2);
    EXPECT_EQ(p.settings.values.value(Setting::ProgramActualSourcePatternFile), copy);
    EXPECT_TRUE(QFile::exists(p.folder.file(QStringLiteral("Patterns/default.src")))); // the templates in use were saved first
    p.templates.setModifierSource([] { return Qt::NoModifier; });
    p.templates.insertTemplate(3, QString(), {.caretBack = -1});
    EXPECT_EQ(p.editor->buffer().text(), QStringLiteral("<strong></strong>"));
}
