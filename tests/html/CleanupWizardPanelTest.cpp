/*
 * Drives the cleanup wizard from its sources to the written files, with fakes for the messages,
 * the document and the file opener. Each test builds a Wizard, prepares the panel, gives it files
 * or an editor selection and calls next(). For files the first next() cleans them and stops at the
 * results, page 3; the second writes them and shows page 4; a third opens what was written.
 * Previewing a row is a side trip to page 1 that leads back to page 3. The checks find the panel's
 * widgets by object name and read the files on disk and what the fakes recorded.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "../editor/LangTestSupport.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"
#include "html/cleanup/CleanupWizardPanel.h"

namespace {
// Pages are saved as pictures when NORVANE_SHOTS names a folder (to look at them).
void shot(QWidget* w, const QString& name)
{
    // Without the variable the array is empty and no picture is taken. The result of save() is not
    // checked, so a folder that cannot be written fails no test.
    const QByteArray folder = qgetenv("NORVANE_SHOTS");
    if (!folder.isEmpty())
        w->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Records what the wizard puts on the status panels.
struct PanelMessages : FakeMessages
{
    QStringList panels; // "panel|text"
    void showPanelText(int panel, const QString& text) override { panels << QStringLiteral("%1|%2").arg(panel).arg(text); }
};

// Records which files' tabs were asked to read them again.
struct ReloadingOpener : FakeOpener
{
    QStringList reloaded;
    // Answers as if the tab were open, and keeps the path so a test can tell which files were
    // asked for.
    bool reloadIfOpen(const QString& path) override
    {
        reloaded << path;
        return true;
    }
};

struct Wizard
{
    // Members are destroyed in reverse order, so the host goes before the definitions, document
    // and opener that its panel was given.
    TempProgramFolder home;
    PanelMessages messages;
    LangDefinitions defs;
    FakeDocument document;
    ReloadingOpener opener;
    PanelTestHost host;
    CleanupWizardPanel* panel = nullptr;

    Wizard()
    {
        panel = static_cast<CleanupWizardPanel*>(
            host.add(QStringLiteral("pTisztit"), new CleanupWizardPanel(host, defs, document, &opener), QSize(566, 430)));
        host.resize(566, 430);
    }
};
// Writes "a.html" with `bytes` into `dir` and cleans it up to the results page; returns its path.
QString cleanPage(Wizard& w, const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("a.html");
    QFile file(path);
    // EXPECT, because gtest's ASSERT macros return without a value and this function returns the
    // path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk before the wizard reads the file by its path.
    file.close();
    w.panel->prepareToShow();
    w.panel->addSource(path);
    w.panel->next();
    return path;
}
} // namespace

TEST(CleanupWizardPanel, CleansWritesWithBackupsAndOpensTheFiles)
{
    Wizard w;
    QTemporaryDir dir;
    const QString a = dir.filePath("a.html");
    const QString b = dir.filePath("b.htm");
    for (const QString& f : {a, b}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html>\n\n<body>  <b><b>x</b></b>  </body></html>\n");
    }
    w.panel->prepareToShow();
    w.host.show();
    w.panel->show();
    w.panel->addSource(a);
    w.panel->addSource(b);
    w.panel->addSource(a); // listed once
    EXPECT_EQ(w.panel->sources().size(), 2);
    shot(&w.host, "cleanup-0-options");
    w.panel->findChild<QTabWidget*>("pgoptl_1")->setCurrentIndex(1);
    shot(&w.host, "cleanup-0-encoding");
    w.panel->findChild<QTabWidget*>("pgoptl_1")->setCurrentIndex(0);

    w.panel->next();
    ASSERT_EQ(w.panel->page(), 3);
    ASSERT_EQ(w.panel->rows().size(), 2);
    EXPECT_EQ(w.panel->rows().at(0).status, "Sikeres");
    // The blank line after <html> became one space and the doubled <b> a single one, while the
    // double blanks around it stayed.
    EXPECT_EQ(w.panel->rows().at(0).cleaned, "<html> <body>  <b>x</b>  </body></html>");
    shot(&w.host, "cleanup-3-results");
    // The work text holds the last result; a row's path is the grid's hint and the panel's text.
    EXPECT_EQ(w.panel->findChild<QPlainTextEdit*>("seoptimal")->toPlainText(), "<html> <body>  <b>x</b>  </body></html>");
    EXPECT_EQ(w.panel->findChild<QGroupBox*>("grpoptl1")->title(), "Előnézet ( b.htm )");
    auto* results = w.panel->findChild<QTableWidget*>("sgoptimal");
    results->setCurrentCell(1, 1);
    EXPECT_EQ(results->toolTip(), b);
    ASSERT_FALSE(w.messages.panels.isEmpty());
    EXPECT_EQ(w.messages.panels.last(), "3|" + b);

    // This folder does not exist yet; the writing step has to create it.
    w.panel->findChild<QComboBox*>("edtoptl1")->setCurrentText(dir.filePath("out"));
    EXPECT_EQ(w.panel->findChild<QComboBox*>("edtoptl1")->toolTip(), dir.filePath("out"));
    w.panel->findChild<QCheckBox*>("chk_optl16")->setChecked(true);
    w.panel->next();
    ASSERT_EQ(w.panel->page(), 4);
    EXPECT_TRUE(QFile::exists(dir.filePath("out/a.html")));
    // The backup lies beside the source although the cleaned file went to "out".
    EXPECT_TRUE(QFile::exists(a + ".bak"));
    auto* written = w.panel->findChild<QTableWidget*>("sgoptresult");
    ASSERT_EQ(written->rowCount(), 2);
    EXPECT_EQ(written->item(0, 2)->text(), "Sikeres");
    EXPECT_EQ(written->item(0, 3)->text(), a + ".bak");
    written->setCurrentCell(0, 1);
    // On this page the status panel names the written file, not its source.
    EXPECT_EQ(w.messages.panels.last(), "3|" + dir.filePath("out/a.html"));
    shot(&w.host, "cleanup-4-written");
    w.panel->next();
    EXPECT_EQ(w.opener.opened, QStringList({dir.filePath("out/a.html"), dir.filePath("out/b.htm")}));
    EXPECT_TRUE(w.opener.reloaded.isEmpty()); // the sources were not written over
}

TEST(CleanupWizardPanel, WritingInPlaceReloadsTheOpenTab)
{
    Wizard w;
    QTemporaryDir dir;
    const QString a = cleanPage(w, dir, "<p>x</p>\n\n<p>y</p>");
    ASSERT_EQ(w.panel->page(), 3);
    w.panel->findChild<QRadioButton*>("chk_optl13")->setChecked(true);
    w.panel->next();
    ASSERT_EQ(w.panel->page(), 4);
    QFile cleaned(a);
    ASSERT_TRUE(cleaned.open(QIODevice::ReadOnly));
    // Only the start is compared: the two line breaks between the paragraphs have become one
    // blank.
    EXPECT_TRUE(cleaned.readAll().startsWith("<p>x</p> <p>y</p>"));
    EXPECT_EQ(w.opener.reloaded, QStringList{a});
}

TEST(CleanupWizardPanel, PreviewShowsARowAndLeadsBackToTheResults)
{
    Wizard w;
    QTemporaryDir dir;
    cleanPage(w, dir, "<p>x</p>\n\n<p>y</p>");
    ASSERT_EQ(w.panel->page(), 3);
    auto* preview = w.panel->findChild<QPlainTextEdit*>("seoptimal");
    // Cleaning already left this row's text here; without clearing it, the check below would pass
    // even if previewRow() filled in nothing.
    preview->clear();
    w.panel->previewRow(0);
    ASSERT_EQ(w.panel->page(), 1);
    EXPECT_EQ(preview->toPlainText(), w.panel->rows().at(0).cleaned);
    EXPECT_EQ(w.panel->findChild<QGroupBox*>("grpoptl1")->title(), "Előnézet ( a.html )");
    shot(&w.host, "cleanup-1-preview");
    emit preview->customContextMenuRequested(QPoint()); // a right click
    EXPECT_EQ(w.panel->page(), 3);
    w.panel->previewRow(0);
    w.panel->previous();
    EXPECT_EQ(w.panel->page(), 3);
    w.panel->previewRow(7); // no such row: nothing changes
    EXPECT_EQ(w.panel->page(), 3);
}

TEST(CleanupWizardPanel, EmptyTargetFolderKeepsTheResultsPage)
{
    Wizard w;
    QTemporaryDir dir;
    cleanPage(w, dir, "<p>x</p>");
    // With no folder to write to, next() must stay on page 3 and name the option that has to be
    // filled in.
    w.panel->findChild<QComboBox*>("edtoptl1")->setCurrentText(QString());
    w.panel->next();
    EXPECT_EQ(w.panel->page(), 3);
    ASSERT_FALSE(w.messages.shown.isEmpty());
    EXPECT_TRUE(w.messages.shown.last().text.endsWith("Cél megadása > A következő helyre (Ajánlott)"));
}

TEST(CleanupWizardPanel, SelectionIsCleanedInPlaceAsOneUndoStep)
{
    Wizard w;
    DocEditor editor;
    editor.buffer().setText("keep <b><b>y</b></b>\n\n z");
    editor.selectAll();
    // The fake document does not follow the editor, so its selection is copied by hand, and before
    // prepareToShow(), after which the box checked below must be ticked.
    w.document.documents = 1;
    w.document.editorWidget = &editor;
    w.document.selection = editor.selectedText();
    w.panel->prepareToShow();
    EXPECT_TRUE(w.panel->findChild<QCheckBox*>("chkoptl1")->isChecked());
    w.panel->next();
    EXPECT_EQ(editor.buffer().text(), "keep <b>y</b> z ");
    // A single undo must bring back both the doubled tag and the line breaks, so the selection has
    // to be replaced as one edit.
    editor.undo();
    EXPECT_EQ(editor.buffer().text(), "keep <b><b>y</b></b>\n\n z");
}
