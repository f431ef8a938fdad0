// The code-template editor: the family of the entry used last, its entry buttons and what the
// window leaves to its opener, and the template files page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "TestSupport.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/settings/CodeTemplates.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/templates/TemplateEditorDialog.h"
#include "editor/templates/TemplateFiles.h"
#include "editor/templates/TemplateVariants.h"

namespace {
// Everything a test needs around one dialog: stored templates, prepared answers and records of
// what the dialog asked for. The dialog is the last member, so it is destroyed first, while the
// objects its hooks and signal handler use still exist. Those lambdas capture this, so a fixture
// must stay where it was constructed.
struct EditorFixture
{
    FakeSettings settings;
    FakeMessages messages;
    CodeTemplates templates;
    // Counts the calls of the saveTemplates hook; nothing is written to disk.
    int saves = 0;
    // The search text of each activeFileWanted signal, in the order sent.
    QStringList opened;
    QString nameAnswer;
    // False plays the user cancelling the name question; nameAnswer is handed over all the same,
    // so the return value has to decide.
    bool nameGiven = true;
    std::unique_ptr<TemplateEditorDialog> dialog;

    EditorFixture()
    {
        // Starting from the built-in entries lets the tests compare a stored body with
        // entryBody(builtinTemplates(), n) to see whether it was changed.
        templates.templates = CodeTemplates::builtinTemplates();
        TemplateEditorDialog::Hooks hooks;
        hooks.saveTemplates = [this] {
            ++saves;
            return QString();
        };
        hooks.askName = [this](QString& name) {
            name = nameAnswer;
            return nameGiven;
        };
        dialog = std::make_unique<TemplateEditorDialog>(templates, std::move(hooks));
        QObject::connect(dialog.get(), &TemplateEditorDialog::activeFileWanted, [this](const QString& find) { opened << find; });
    }
    // Widgets are looked up by object name. A renamed widget gives a null pointer here, and the
    // click() that follows would crash the test instead of failing it.
    QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QComboBox* family() const { return dialog->findChild<QComboBox*>(QStringLiteral("lcdes")); }
    // isHidden() tells whether the panel itself was hidden; isVisible() would also be false
    // whenever the dialog is not on screen.
    bool familyShown() const { return !dialog->findChild<QWidget*>(QStringLiteral("pnlcdes"))->isHidden(); }
    QListWidget* files() const { return dialog->findChild<QListWidget*>(QStringLiteral("lstcodes")); }
    DocEditor* editor() const { return dialog->editor(); }
    void type(const QString& text) const
    {
        // Puts an empty selection at the end and replaces it, so the text is appended. The change
        // goes through the editor and not straight into the buffer, and it counts as a
        // modification that the dialog asks about.
        editor()->setSelStart(editor()->buffer().textLength());
        editor()->replaceSelectedText(text);
    }
};
} // namespace

TEST(TemplateEditor, ALinkOpensItsFamilyAndALoneEntryHidesTheChoice)
{
    EditorFixture f;
    // Entry 21 is the first of a family of six, so list index and entry number run together here:
    // index 0 is 21, index 2 is 23. The window title follows the family member shown, not the
    // caption passed in.
    f.dialog->showEntry(21, QStringLiteral("Forrássablon módosítása"));
    ASSERT_TRUE(f.familyShown());
    EXPECT_EQ(f.family()->count(), 6);
    EXPECT_EQ(f.family()->itemText(0), QStringLiteral("Link with target parameter"));
    EXPECT_EQ(f.family()->itemText(5), QStringLiteral("Download a file"));
    EXPECT_EQ(f.dialog->entryNumber(), 21);
    EXPECT_EQ(f.dialog->text(), f.templates.templateBody(21));
    EXPECT_EQ(f.dialog->windowTitle(), QStringLiteral("Link with target parameter"));
    // Loading a body must not count as a change, or leaving an untouched entry would bring up the
    // save question.
    EXPECT_FALSE(f.editor()->modified());

    // Another member: its body is loaded and it is the entry the buttons act on.
    f.family()->setCurrentIndex(2);
    EXPECT_EQ(f.dialog->entryNumber(), 23);
    EXPECT_EQ(f.dialog->text(), QStringLiteral("</a>"));
    EXPECT_EQ(f.dialog->windowTitle(), QStringLiteral("Link end tag"));

    f.dialog->showEntry(3, QStringLiteral("Forrássablon módosítása"));
    EXPECT_FALSE(f.familyShown());
    EXPECT_EQ(f.dialog->text(), QStringLiteral("<b></b>"));
}

TEST(TemplateEditor, AChangedEntryIsOfferedForSavingBeforeItIsLeft)
{
    EditorFixture f;
    f.dialog->showEntry(21, QString());
    f.type(QStringLiteral("x"));
    // Answered No: the change is dropped, the next member loads.
    f.messages.answer = Answer::No;
    // Changing the index from code emits the same signal as a choice by the user, so the question
    // is asked and answered before this call returns.
    f.family()->setCurrentIndex(1);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_EQ(f.messages.shown[0].text, nrv::texts().message(157));
    // The "x" existed in the editor alone; the stored body of 21 still equals the built-in one.
    EXPECT_EQ(f.templates.templateBody(21), CodeTemplates::entryBody(CodeTemplates::builtinTemplates(), 21));
    EXPECT_EQ(f.saves, 0);
    // Answered Yes: the entry is saved, the files written.
    f.type(QStringLiteral("y"));
    f.messages.answer = Answer::Yes;
    f.family()->setCurrentIndex(0);
    // The "y" was typed after entry 22 had loaded, so 22 is the entry saved, although the list
    // already points at 21 when the question comes. type() appends, hence the built-in body plus
    // "y".
    EXPECT_EQ(f.templates.templateBody(22), CodeTemplates::entryBody(CodeTemplates::builtinTemplates(), 22) + QStringLiteral("y"));
    EXPECT_EQ(f.saves, 1);

    // Closing by Esc asks too; a saved entry is not asked about again.
    f.type(QStringLiteral("z"));
    // The editor now holds 21 with a "z" added. This button saves without leaving the entry: the
    // second save, after which the modified mark is gone.
    f.button("btn_opt4")->click();
    EXPECT_EQ(f.saves, 2);
    EXPECT_FALSE(f.editor()->modified());
    // Drops the questions collected so far, so that the check below speaks for reject() alone.
    f.messages.shown.clear();
    f.dialog->reject();
    EXPECT_TRUE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.dialog->resultCode(), TemplateEditorDialog::NothingTaken);
}

TEST(TemplateEditor, DefaultButtonsSaveInsertOpenAndFiles)
{
    EditorFixture f;
    f.dialog->showEntry(3, QString());
    f.editor()->buffer().setText(QStringLiteral("<strong></strong>"));
    // The current text, "\r\n" and the built-in body are joined; the text already in the editor is
    // kept and the result counts as modified.
    f.button("btn_opt2")->click(); // the built-in entry after a line break
    EXPECT_EQ(f.dialog->text(), QStringLiteral("<strong></strong>\r\n<b></b>"));
    EXPECT_TRUE(f.editor()->modified());
    f.button("btn_opt1")->click(); // back to the built-in entry
    EXPECT_EQ(f.dialog->text(), QStringLiteral("<b></b>"));
    f.editor()->buffer().setText(QString());
    f.button("btn_opt2")->click(); // an empty editor takes it without a break
    EXPECT_EQ(f.dialog->text(), QStringLiteral("<b></b>"));

    // "Beszúr": the entry saved without a question, result 1.
    f.editor()->buffer().setText(QStringLiteral("<strong></strong>"));
    // Marked by hand, so the entry is surely modified when the insert button is pressed; the check
    // for an empty message list would prove little with an unmodified one.
    f.editor()->setModified(true);
    f.button("btninsert01")->click();
    EXPECT_EQ(f.dialog->resultCode(), TemplateEditorDialog::UseEntry);
    EXPECT_EQ(f.templates.templateBody(3), QStringLiteral("<strong></strong>"));
    // One save in all: the two buttons used above changed the editor's text without storing it.
    EXPECT_EQ(f.saves, 1);
    EXPECT_TRUE(f.messages.shown.isEmpty());

    // Open the template file at the entry's first line; an empty entry opens nothing.
    f.dialog->showEntry(21, QString());
    f.button("btnopt1")->click();
    // section() with 0, 0 cuts the body at the first "\r\n", since the signal carries one line to
    // search for and not the whole entry.
    EXPECT_EQ(f.opened, QStringList{f.templates.templateBody(21).section(QStringLiteral("\r\n"), 0, 0)});
    f.dialog->showEntry(21, QString());
    f.editor()->buffer().setText(QString());
    f.button("btnopt1")->click();
    EXPECT_EQ(f.opened.size(), 1);

    // The files button asks the opener to reopen on the files page.
    f.dialog->showEntry(3, QString());
    // The same dialog object ended with UseEntry earlier in this test; showing an entry has to
    // start again from NothingTaken.
    EXPECT_EQ(f.dialog->resultCode(), TemplateEditorDialog::NothingTaken);
    f.button("btn_opt3")->click();
    // The wish for the files page is kept apart from the result code, which still reads
    // NothingTaken after the cancel button.
    EXPECT_TRUE(f.dialog->filesAsked());
    f.button("btncancel01")->click();
    EXPECT_EQ(f.dialog->resultCode(), TemplateEditorDialog::NothingTaken);
}

TEST(TemplateEditor, TemplateFilesAreListedCopiedAndDeleted)
{
    TempProgramFolder folder;
    const QString patterns = folder.file(QStringLiteral("Patterns"));
    // A folder whose name ends like a template file. Together with notes.txt it checks that the
    // list takes neither folders nor other suffixes: just "default" and "mine" remain.
    QDir().mkpath(patterns + QStringLiteral("/folder.src"));
    for (const char* name : {"default.src", "mine.src", "notes.txt"}) {
        QFile file(patterns + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[1 - x]\r\n<p></p>");
    }
    EditorFixture f;
    f.dialog->showFiles(patterns, QStringLiteral("mine"), QStringLiteral("Forrássablon fájlok kezelése"));
    EXPECT_EQ(TemplateFiles(patterns).names(), (QStringList{"default", "mine"}));
    EXPECT_EQ(f.dialog->selectedFile(), QStringLiteral("mine"));

    // Copying onto an existing name: m[143] with the full name, nothing copied.
    f.files()->setCurrentRow(0);
    f.nameAnswer = QStringLiteral("default");
    f.button("btn_cde2")->click();
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_TRUE(f.messages.shown.last().text.contains(patterns + QStringLiteral("/default.src")))
        << f.messages.shown.last().text.toStdString();
    EXPECT_TRUE(f.messages.shown.last().text.startsWith(QStringLiteral("Ilyen néven")));
    // A new name: copied and selected; cancelled or outside the folder: nothing.
    f.nameAnswer = QStringLiteral("copy");
    f.button("btn_cde2")->click();
    EXPECT_TRUE(QFile::exists(patterns + QStringLiteral("/copy.src")));
    EXPECT_EQ(f.dialog->selectedFile(), QStringLiteral("copy"));
    // This name would end up beside the Patterns folder, as escaped.src in the program folder,
    // which is where the next check looks.
    f.nameAnswer = QStringLiteral("../escaped");
    f.button("btn_cde2")->click();
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("escaped.src"))));
    // A usable name comes with the refusal, so a copy made here would show that the return value
    // of the hook was ignored.
    f.nameGiven = false;
    f.nameAnswer = QStringLiteral("other");
    f.button("btn_cde2")->click();
    EXPECT_FALSE(QFile::exists(patterns + QStringLiteral("/other.src")));

    // Deleting asks (forced) and then lists again with the active file selected.
    f.messages.answer = Answer::No;
    // Neither the refused nor the cancelled copy moved the selection, so the file to delete is
    // still "copy".
    f.button("btn_cde5")->click();
    EXPECT_TRUE(QFile::exists(patterns + QStringLiteral("/copy.src")));
    f.messages.answer = Answer::Yes;
    // Made read-only because Windows refuses to remove such a file until that attribute is
    // cleared; the deletion has to succeed all the same.
    QFile(patterns + QStringLiteral("/copy.src")).setPermissions(QFileDevice::ReadOwner);
    f.button("btn_cde5")->click();
    EXPECT_FALSE(QFile::exists(patterns + QStringLiteral("/copy.src")));
    // The selection goes back to the name given to showFiles(), not to the first row, which would
    // be "default".
    EXPECT_EQ(f.dialog->selectedFile(), QStringLiteral("mine"));

    // Enter in the list applies the selected file (result 2), as "Alkalmazása" does.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent() delivers at once and takes no ownership, so the event may live on the stack and
    // the result code can be read on the next line.
    QCoreApplication::sendEvent(f.files(), &enter);
    EXPECT_EQ(f.dialog->resultCode(), TemplateEditorDialog::ApplyFile);
    f.dialog->showFiles(patterns, QStringLiteral("mine"), QString());
    f.button("btn_cde")->click();
    EXPECT_EQ(f.dialog->resultCode(), TemplateEditorDialog::OpenFile);
}

TEST(TemplateEditor, AHeadersNumberIsReadBeforeItsDash)
{
    // -1 means no number. The digits must follow the bracket directly, so "[ 72 - x]" fails, while
    // the blank before the dash may be missing: "[72- x]" gives 72. Without a dash, as in "[7]",
    // there is no number, and the mark after the bar plays no part: "[22 - Link |21]" gives 22.
    const struct
    {
        const char* header;
        int number;
    } cases[] = {{"[22 - Link |21]", 22},      {"[7]", -1}, {"[72- x]", 72}, {"[ 72 - x]", -1}, {"[x - y]", -1}, {"", -1},
                 {"[29 -  Wingdings |17]", 29}};
    for (const auto& c : cases)
        EXPECT_EQ(variantNumber(QString::fromLatin1(c.header)), c.number) << c.header;
}

TEST(CodeTemplatesTest, AFileIsWellFormedWhenItsFirstLineIsANumberedHeader)
{
    // Blank lines before the header are skipped, but other text ahead of it is not. The dash needs
    // a blank on both sides even when no description follows: "[1 - ]" passes and "[1 -]" fails.
    // The closing bracket must end the line, so one trailing blank is enough to fail, and an empty
    // file fails too.
    const struct
    {
        QStringList lines;
        bool wellFormed;
    } cases[] = {
        {{QStringLiteral("[12 - Táblázat]"), QStringLiteral("<table>")}, true},
        {{QString(), QStringLiteral("  "), QStringLiteral("[1 - ]")}, true},
        {{QStringLiteral("[1 -]")}, false},
        {{QStringLiteral("[ - x]")}, false},
        {{QStringLiteral("[x1 - y]")}, false},
        {{QStringLiteral("[1 - y] ")}, false},
        {{QStringLiteral("text"), QStringLiteral("[1 - y]")}, false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeTemplates::isWellFormed(c.lines), c.wellFormed) << c.lines.join(u'|').toStdString();
}
