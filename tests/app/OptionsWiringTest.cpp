// The main window as the options pages' host: registration, the run and reopen menus, skin
// repaint, the user-command copy, help anchors from the input dialog, and the dialog's close
// buttons; the word-wrap command of the window commands.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <Qsci/qsciscintilla.h>

#include "TestSupport.h"
#include "app/MainWindowOptionsHost.h"
#include "app/TfrmMain.h"
#include "app/options/ControlTags.h"
#include "app/options/IDialogHost.h"
#include "app/options/TfBeker.h"
#include "app/frame/TipBar.h"
#include "app/skins/ThemeColors.h"
#include "app/startup/MainWindowServices.h"
#include "core/legacy/IToolWindows.h"
#include "utils/ProgramFolders.h"

namespace {
class OptionsWiringTest : public ::testing::Test
{
protected:
    void SetUp() override { w = std::make_unique<TfrmMain>(); }
    void TearDown() override
    {
        delete TfBeker::existing();
        w.reset();
    }
    QMenu* runs() const { return w->Actions().menu(QStringLiteral("mi_runs")); }
    QStringList captions(QMenu* m) const
    {
        QStringList out;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    }

    TempProgramFolder folder;
    FakeSettings settings;
    std::unique_ptr<TfrmMain> w;
};
} // namespace

TEST_F(OptionsWiringTest, MainWindowIsTheHostWhileItLives)
{
    EXPECT_EQ(&nrv::optionsHost(), static_cast<IOptionsHost*>(w->OptionsHost()));
    EXPECT_EQ(nrv::optionsHost().optionsCommandCaption(), w->Action(QStringLiteral("mi_options"))->text());
    w.reset();
    EXPECT_NE(nrv::optionsHost().optionsCommandCaption(), QString());   // the least host answers again
}

TEST_F(OptionsWiringTest, TestProgramsRebuildTheRunMenu)
{
    const QString present = QDir(folder.path()).filePath(QStringLiteral("firefox.bin"));
    QFile f(present);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    nrv::optionsHost().setTestPrograms({present, QStringLiteral("/nowhere/opera"), QStringLiteral("ab")});
    EXPECT_EQ(nrv::optionsHost().testPrograms().size(), 3);
    // Default, one line per program (lines of two characters skipped), all, settings.
    const QStringList items = captions(runs());
    ASSERT_EQ(items.size(), 5) << items.join(u'|').toStdString();
    EXPECT_EQ(items.at(1), QStringLiteral("Firefox"));
    EXPECT_TRUE(items.at(2).startsWith(QStringLiteral("Opera (")));
    QList<QAction*> acts;
    for (QAction* a : runs()->actions())
        if (!a->isSeparator())
            acts << a;
    EXPECT_EQ(acts.at(0)->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(acts.at(1)->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(acts.at(2)->shortcut(), QKeySequence(Qt::Key_F7));
    // An empty list leaves the default and the settings entry.
    nrv::optionsHost().setTestPrograms({});
    EXPECT_EQ(captions(runs()).size(), 2);
}

TEST_F(OptionsWiringTest, ReopenListIsTrimmedAndRebuildsTheMenu)
{
    settings.values[50] = QStringLiteral("2");
    nrv::optionsHost().setReopenList({QStringLiteral("/a.html"), QStringLiteral(""), QStringLiteral("/a.html"),
                                      QStringLiteral("/b.html"), QStringLiteral("/c.html")},
                                     true);
    EXPECT_EQ(w->OptionsHost()->reopenList(), (QStringList{QStringLiteral("/a.html"), QStringLiteral("/b.html")}));
    QMenu* menu = w->Actions().menu(QStringLiteral("pReopen"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(captions(menu), w->OptionsHost()->reopenList());
}

TEST_F(OptionsWiringTest, SkinChangeReloadsTheStyleSheet)
{
    QDir().mkpath(folder.file(QStringLiteral("Skins")));
    for (const QString& name : {QStringLiteral("Valentine_BigHeart.zip"), QStringLiteral("App_Skins.zip")})
        ASSERT_TRUE(QFile::copy(QStringLiteral(NORVANE_SOURCE_ROOT "/data/Skins/") + name,
                                folder.file(QStringLiteral("Skins/") + name)));
    settings.values[151] = QStringLiteral("Valentine_BigHeart");
    nrv::optionsHost().repaintSkin(true);
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#f3526a")));
    // The input dialog's panels take the skin's background, so its white captions stay readable.
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("nrvPanel")));
    settings.values[151] = QString();
    nrv::optionsHost().repaintSkin(true);
    EXPECT_FALSE(qApp->styleSheet().contains(QStringLiteral("#f3526a")));
}

TEST_F(OptionsWiringTest, UserCommandsEditedOnTheCopyGoBackToTheToolWindows)
{
    const QVector<QStringList> before = nrv::toolWindows().userCommands();
    MainWindowOptionsHost* host = w->OptionsHost();
    host->loadUserCommands();
    QStringList row(17);
    row[0] = QStringLiteral("Nézegető");
    row[1] = QStringLiteral("xdg-open");
    row[4] = QStringLiteral("Ctrl+Alt+N");
    ASSERT_TRUE(host->userCommands().store(row, 1, QString()).isEmpty());
    host->storeUserCommands();
    EXPECT_EQ(nrv::toolWindows().userCommands().size(), before.size() + 1);
    // The shortcut look-up now names the command as the holder of its key.
    EXPECT_EQ(host->shortcutOwner(QStringLiteral("Ctrl+Alt+N")), QStringLiteral("Nézegető"));
    host->userCommands().remove(QStringLiteral("Nézegető"));
    host->storeUserCommands();
    EXPECT_EQ(nrv::toolWindows().userCommands(), before);
}

TEST_F(OptionsWiringTest, HelpButtonAnchorReachesTheHelpPage)
{
    QDir().mkpath(folder.file(QStringLiteral("Data/help")));
    QFile page(folder.file(QStringLiteral("Data/help/left-toolbar.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    QUrl opened;
    w->urlOpener = [&](const QUrl& u) { opened = u; return true; };
    MainWindowServices services(w.get());
    services.registerAll();
    TfBeker* d = TfBeker::ensure(w.get());
    auto* info = new QPushButton(d);
    info->setToolTip(QStringLiteral("left-toolbar#8|Súgó"));
    d->btnhelpClick(info);
    EXPECT_EQ(opened.fileName(), QStringLiteral("left-toolbar.html"));
    EXPECT_EQ(opened.fragment(), QStringLiteral("8"));
    // F1 of a panel afterwards opens its key without the old anchor.
    nrv::dialogHost().setHelpKey(QStringLiteral("left-toolbar"));
    nrv::dialogHost().localHelp();
    EXPECT_TRUE(opened.fragment().isEmpty());
}

TEST_F(OptionsWiringTest, CancelButtonsCloseTheDialog)
{
    TfBeker* d = TfBeker::ensure(w.get());
    for (const char* panel : {"pUser", "pPlugin", "pLogs"}) {
        ASSERT_TRUE(d->showPanel(QStringLiteral("x"), QString::fromLatin1(panel), QStringLiteral("k")));
        d->show();
        QWidget* p = d->panel(QString::fromLatin1(panel));
        QPushButton* close = nullptr;
        for (QPushButton* b : p->findChildren<QPushButton*>()) {
            const QString n = b->objectName().toLower();
            if (n.startsWith(QLatin1String("btncancel")) || n == QLatin1String("btnok5"))
                close = b;
        }
        ASSERT_TRUE(close) << panel;
        close->click();
        EXPECT_FALSE(d->isVisible()) << panel;
    }
}

TEST_F(OptionsWiringTest, WordWrapCommandTogglesTheActiveEditorOnce)
{
    QAction* wrap = w->Action(QStringLiteral("mi_wordwrap"));
    ASSERT_TRUE(wrap && w->Html(-1));
    for (bool expected : {true, false, true}) {
        wrap->trigger();
        EXPECT_EQ(w->Html(-1)->wrapMode() != QsciScintilla::WrapNone, expected);
        EXPECT_EQ(wrap->isChecked(), expected);
    }
}

TEST_F(OptionsWiringTest, TipBarFollowsTheDarkTheme)
{
    const QPalette before = QApplication::palette();
    for (bool dark : {true, false}) {
        const QPalette p = BuiltInPalette(dark);
        QApplication::setPalette(p);
        EXPECT_EQ(w->StatusTip()->palette().color(QPalette::Window), p.color(QPalette::ToolTipBase)) << dark;
        EXPECT_EQ(w->StatusTip()->palette().color(QPalette::WindowText), p.color(QPalette::ToolTipText)) << dark;
    }
    QApplication::setPalette(before);
}
