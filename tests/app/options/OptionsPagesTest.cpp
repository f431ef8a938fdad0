#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include "FakeDialogHost.h"
#include "TestSupport.h"
#include "app/options/ControlTags.h"
#include "app/options/FileAssocPage.h"
#include "app/options/FileAssociations.h"
#include "app/options/HighlighterChooser.h"
#include "app/options/LeastOptionsHost.h"
#include "app/options/OptionsDialog.h"
#include "app/options/OptionsUi.h"
#include "app/options/PageSmallHandlers.h"
#include "app/options/PluginPage.h"
#include "app/options/TfBeker.h"
#include "app/options/TestPrograms.h"
#include "app/options/UserProgramsPage.h"
#include "platform/DesktopLauncher.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsIni.h"
#include "core/settings/SettingsTable.h"
#include "utils/IniFile.h"
#include "utils/ProgramFolders.h"
#include "core/TextTables.h"

using dlg::findNamedAs;

namespace {
class DocHost : public FakeDialogHost
{
public:
    QString activeFileName() const override { return file; }
    // The main window keeps one reopen list; the options host writes it.
    QStringList reopenList() const override { return reopen ? *reopen : QStringList(); }
    QString file;
    const QStringList* reopen = nullptr;
};

class OptionsPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        delete TfBeker::existing();
        setSettingsPath(folder.file(QStringLiteral("config.ini")));
        grid.setSource(&empty);
        declareSettings(grid);
        SettingsGrid::setCurrent(&grid);
        nrv::setSettings(&grid);
        nrv::setOptionsHost(&options);
        ASSERT_TRUE(options.saveSettingsFile(1).isEmpty());
        dialog = TfBeker::ensure();
    }
    void TearDown() override
    {
        delete TfBeker::existing();
        optui::setInput({});
        nrv::setOptionsHost(nullptr);
        nrv::setSettings(nullptr);
        SettingsGrid::setCurrent(nullptr);
    }
    template <typename T> T* c(const char* name) { return findNamedAs<T>(dialog, QString::fromLatin1(name)); }
    void openOptions(int word, int single = 0)
    {
        ASSERT_TRUE(prepareOptions(*dialog, word, single));
        dialog->show();
    }
    int pageTag() { return dlg::tagOf(c<QStackedWidget>("pgopt")->currentWidget()); }
    QByteArray configHash()
    {
        QFile f(settingsPath());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }
    QString stored(const char* section, const char* key)
    {
        return IniFile(settingsPath()).readString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    bool shown(const QString& part)
    {
        for (const auto& e : messages.shown)
            if (e.text.contains(part))
                return true;
        return false;
    }
    void answer(const QString& text)
    {
        optui::setInput([text](const QString&, const QString&, const QString&, bool& ok) {
            ok = true;
            return text;
        });
    }

    TempProgramFolder folder;
    IniFile empty;
    SettingsGrid grid;
    FakeMessages messages;
    DocHost host;
    LeastOptionsHost options;
    TfBeker* dialog = nullptr;
};
} // namespace

TEST_F(OptionsPagesTest, EveryCategoryOpensItsPageByWordNumber)
{
    for (int word : {130, 41, 132, 133, 131, 84, 134, 147, 148, 149, 151, 88, 152, 155, 156, 116, 157}) {
        openOptions(word);
        EXPECT_EQ(pageTag(), word) << word;
        dialog->hide();
    }
    // A child's frame caption names its parent.
    openOptions(41);
    EXPECT_EQ(c<QGroupBox>("grpopt0")->title(), QStringLiteral(" Általános > Indítás "));
    // Word 0 keeps the category; a word that is no category shows "Általános".
    dialog->hide();
    openOptions(0);
    EXPECT_EQ(pageTag(), 41);
    dialog->hide();
    openOptions(93);
    EXPECT_EQ(pageTag(), 130);
    EXPECT_EQ(c<QGroupBox>("grpopt0")->title(), QStringLiteral(" Általános "));
}

TEST_F(OptionsPagesTest, SinglePageHidesTheCategoriesAndGivesTheLayoutBack)
{
    const QRect before = c<QGroupBox>("grpopt0")->geometry();
    openOptions(152, 1);
    EXPECT_TRUE(c<QWidget>("poptcategories")->isHidden());
    EXPECT_GT(c<QGroupBox>("grpopt0")->width(), before.width());
    EXPECT_EQ(c<QPushButton>("btn_opt16")->x(), 5);
    dialog->close();
    afterOptionsClosed(*dialog, 1);
    EXPECT_EQ(c<QGroupBox>("grpopt0")->geometry(), before);
    EXPECT_FALSE(c<QWidget>("poptcategories")->isHidden());
    openOptions(152, 0);
    EXPECT_EQ(c<QPushButton>("btn_opt16")->x(), dlg::tagOf(c<QPushButton>("btn_opt16")));
}

TEST_F(OptionsPagesTest, InvalidNumberIsRefusedWithoutTouchingTheFile)
{
    openOptions(148);
    const QByteArray hash = configHash();
    c<QLineEdit>("edtopt14")->setText(QStringLiteral("abc"));
    c<QCheckBox>("chk_opt30")->setChecked(!c<QCheckBox>("chk_opt30")->isChecked());
    EXPECT_FALSE(btnsave01Click(*dialog, c<QPushButton>("btnsave01")));
    ASSERT_FALSE(messages.shown.isEmpty());
    const QString m = messages.shown.last().text;
    EXPECT_TRUE(m.startsWith(LangMes(92))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("\"Tabulátor mérete\"\n(A tabulátor szélessége karakterekben)"))) << m.toStdString();
    EXPECT_EQ(configHash(), hash);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OptionsPagesTest, SaveStoresControlsSkinAndBracketPairsApplyKeepsTheDialogOpen)
{
    QDir(folder.path()).mkpath(QStringLiteral("Skins"));
    for (const char* n : {"Opera_ShadowGuard.zip", "App_Skins.zip", "Blue.zip"}) {
        QFile f(folder.file(QStringLiteral("Skins/") + QString::fromLatin1(n)));
        f.open(QIODevice::WriteOnly);
    }
    options.testers = {QStringLiteral("/usr/bin/firefox")};
    openOptions(149);
    c<QPushButton>("btn_opt29")->click();
    auto skins = c<QComboBox>("lstskins");
    EXPECT_EQ(skins->findText(QStringLiteral("App_Skins")), -1);
    skins->setCurrentIndex(skins->findText(QStringLiteral("Blue")));
    c<QLineEdit>("edtopt14")->setText(QStringLiteral("7"));
    auto pairs = c<QListWidget>("lstopt4");
    ASSERT_GT(pairs->count(), 0);
    pairs->item(0)->setCheckState(pairs->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    const QString expectedPairs = bracketPairsSetting([&] {
        QList<BracketPair> out;
        for (int i = 0; i < pairs->count(); ++i)
            out.append({pairs->item(i)->text(), pairs->item(i)->checkState() == Qt::Checked});
        return out;
    }());

    ASSERT_TRUE(btnsave01Click(*dialog, c<QPushButton>("btnapply01")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(grid.OKS(151), QStringLiteral("Blue"));
    EXPECT_EQ(stored("Program", "SkinFile"), QStringLiteral("Blue"));
    EXPECT_EQ(grid.OKI(103), 7);
    EXPECT_EQ(grid.OKS(91), expectedPairs);
    EXPECT_EQ(stored("Testers", "F0"), QStringLiteral("/usr/bin/firefox"));

    // The built-in line stores an empty name; save closes.
    skins->setCurrentIndex(0);
    ASSERT_TRUE(btnsave01Click(*dialog, c<QPushButton>("btnsave01")));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(stored("Program", "SkinFile"), QString());
}

TEST_F(OptionsPagesTest, AssociationPageEditsTheListAndTheDesktopEntry)
{
    QTemporaryDir xdg;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", (xdg.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (xdg.path() + QStringLiteral("/config")).toUtf8());

    openOptions(133);
    auto g = c<QTableWidget>("sgopt1");
    EXPECT_EQ(g->rowCount(), 7);   // the default list
    answer(QStringLiteral("htm"));
    grid.OBS(158, QStringLiteral("php|"));
    btnopt1Click(*dialog);
    btn_opt23Click(*dialog);
    EXPECT_EQ(fileAssociations().defaultHandler(QStringLiteral("text/html")), QStringLiteral("norvane.desktop"));
    EXPECT_TRUE(grid.OKS(158).endsWith(QStringLiteral("htm|")));
    EXPECT_EQ(g->item(g->currentRow(), 1)->text(), QStringLiteral("htm"));
    EXPECT_EQ(g->item(g->currentRow(), 0)->checkState(), Qt::Checked);

    // "-" on htm takes it out of the list and the entry, and leaves html alone.
    grid.OBS(158, QStringLiteral("htm|html|php|"));
    btnopt1Click(*dialog);
    g->setCurrentCell(0, 1);
    btn_opt24Click(*dialog);
    EXPECT_EQ(grid.OKS(158), QStringLiteral("|html|php|"));
    EXPECT_FALSE(fileAssociations().isRegistered(QStringLiteral("htm")));

    // Applying with the group unchecked changes nothing and says nothing.
    g->item(0, 0)->setCheckState(Qt::Checked);
    c<QGroupBox>("grp_opt34")->setChecked(false);
    const int said = messages.shown.size();
    btn_opt33Click(*dialog);
    EXPECT_FALSE(fileAssociations().isRegistered(QStringLiteral("html")));
    EXPECT_EQ(messages.shown.size(), said);
    c<QGroupBox>("grp_opt34")->setChecked(true);
    btn_opt33Click(*dialog);
    EXPECT_TRUE(fileAssociations().isRegistered(QStringLiteral("html")));

    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(OptionsPagesTest, PluginPanelMessages)
{
    dialog->showPanel(QStringLiteral("x"), QStringLiteral("pPlugin"), QStringLiteral("plugin"));
    c<QLineEdit>("edtplugin1")->setText(QStringLiteral("teszt"));
    c<QComboBox>("lstplugin1")->setCurrentIndex(1);   // vbs: no interpreter here
    EXPECT_TRUE(c<QLineEdit>("edtplugin3")->text().isEmpty());
    EXPECT_EQ(c<QLineEdit>("edtplugin4")->text(), QStringLiteral("//NOLOGO //U"));
    EXPECT_FALSE(btncreate02Click(*dialog));
    EXPECT_TRUE(messages.shown.last().text.startsWith(LangMes(92)));

    c<QComboBox>("lstplugin1")->setCurrentIndex(0);
    EXPECT_EQ(c<QLineEdit>("edtplugin3")->text(), QStringLiteral("node"));
    EXPECT_FALSE(btncreate02Click(*dialog));   // no Modules/Plugin yet
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("CreateDir: ")));
    EXPECT_EQ(messages.shown.last().level, 3);

    QDir(folder.path()).mkpath(QStringLiteral("Modules/Plugin"));
    EXPECT_TRUE(btncreate02Click(*dialog));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("Modules/Plugin/teszt/nrvconfig.ini"))));
    EXPECT_FALSE(btncreate02Click(*dialog));
    EXPECT_TRUE(messages.shown.last().text.startsWith(LangMes(15).section(QStringLiteral("%s"), 0, 0)));
}

TEST_F(OptionsPagesTest, HighlighterChooserSelectsByCodeAndCopiesWithInversion)
{
    const QString dir = folder.file(QStringLiteral("Modules/Highlighters"));
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/html.ini"));
    f.open(QIODevice::WriteOnly);
    f.write("[Basic]\nFileTypes=htm|html\n[A]\nBackgroundColor=16777215\nForeColor=0\n");
    f.close();
    host.file = QStringLiteral("/tmp/index.htm");
    options.code = QStringLiteral("3");
    runHighlighterChooser(*dialog, false);
    auto l = c<QListWidget>("lHighs");
    ASSERT_EQ(l->count(), 10);
    EXPECT_EQ(l->currentRow(), 3);

    // Edit and copy refuse built-in lines.
    btn_high1Click(*dialog, true);
    EXPECT_EQ(messages.shown.last().text, LangMes(169));

    l->setCurrentRow(9);
    answer(QStringLiteral("sotet"));
    messages.answer = 1;   // invert
    btn_high1Click(*dialog, true);
    QFile copy(dir + QStringLiteral("/sotet.ini"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    EXPECT_TRUE(bytes.contains("BackgroundColor=0\n"));
    EXPECT_TRUE(bytes.contains("ForeColor=16777215\n"));
    EXPECT_EQ(l->currentItem()->text(), QStringLiteral("sotet.ini"));
    EXPECT_EQ(options.opened.last(), dir + QStringLiteral("/sotet.ini"));

    // A taken name is refused.
    l->setCurrentRow(9);
    answer(QStringLiteral("sotet"));
    btn_high1Click(*dialog, true);
    EXPECT_TRUE(messages.shown.last().text.startsWith(LangMes(15).section(QStringLiteral("%s"), 0, 0)));
}

TEST_F(OptionsPagesTest, UserProgramsSaveChecksAndKeepsNames)
{
    ShowUserPrograms(*dialog, false);
    auto name = c<QLineEdit>("edtusername");
    auto pars = c<QLineEdit>("edtuserpars");
    auto list = c<QComboBox>("cusers");
    name->setText(QStringLiteral("A"));
    c<QRadioButton>("chk_userprogram")->setChecked(true);
    c<QLineEdit>("edtuserprog")->setText(QStringLiteral("/bin/echo"));
    pars->setText(QStringLiteral("$n"));
    c<QCheckBox>("chk_userbufferfile")->setChecked(true);
    EXPECT_EQ(pars->text(), QStringLiteral("$n$Pufferfile$"));
    EXPECT_TRUE(c<QCheckBox>("chk_userthread")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("chk_userthread")->isEnabled());
    c<QCheckBox>("chk_userbufferfile")->setChecked(false);
    EXPECT_EQ(pars->text(), QStringLiteral("$n$Pufferfile$"));
    EXPECT_TRUE(c<QCheckBox>("chk_userthread")->isEnabled());

    // A hot key held by another command: m[12], the dialog stays.
    options.shortcutOwners.insert(QStringLiteral("ctrl+k"), QStringLiteral("Mentés"));
    c<QKeySequenceEdit>("hkuser")->setKeySequence(QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_FALSE(btnsave05Click(*dialog));
    EXPECT_TRUE(messages.shown.last().text.contains(QStringLiteral("\"Mentés\"")));
    EXPECT_TRUE(dialog->isVisible());
    c<QKeySequenceEdit>("hkuser")->clear();
    ASSERT_TRUE(btnsave05Click(*dialog));
    EXPECT_EQ(options.commands.find(QStringLiteral("A")), 0);

    // A new command after A was loaded: A keeps its entry.
    ShowUserPrograms(*dialog, false);
    list->setCurrentIndex(list->findText(QStringLiteral("A")));
    EXPECT_EQ(name->text(), QStringLiteral("A"));
    list->setCurrentIndex(0);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(c<QLineEdit>("edtuserprog")->text(), QStringLiteral("/bin/echo"));   // other fields stay
    name->setText(QStringLiteral("C"));
    ASSERT_TRUE(btnsave05Click(*dialog));
    EXPECT_NE(list->findText(QStringLiteral("A")), -1);
    EXPECT_NE(list->findText(QStringLiteral("C")), -1);

    // Renaming A to B keeps A's row and takes A out of the list.
    ShowUserPrograms(*dialog, false);
    list->setCurrentIndex(list->findText(QStringLiteral("A")));
    name->setText(QStringLiteral("B"));
    ASSERT_TRUE(btnsave05Click(*dialog));
    EXPECT_EQ(options.commands.find(QStringLiteral("B")), 0);
    EXPECT_EQ(list->findText(QStringLiteral("A")), -1);
    // Renaming to another command's name fails with m[173].
    ShowUserPrograms(*dialog, false);
    list->setCurrentIndex(list->findText(QStringLiteral("B")));
    name->setText(QStringLiteral("C"));
    EXPECT_FALSE(btnsave05Click(*dialog));
    EXPECT_TRUE(messages.shown.last().text.startsWith(LangMes(173).section(QStringLiteral("%s"), 0, 0)));
}

// Pictures of the dialog for a look by eye: NORVANE_SHOTS=<folder> writes them.
TEST_F(OptionsPagesTest, Screenshots)
{
    const QString out = qEnvironmentVariable("NORVANE_SHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "NORVANE_SHOTS not set";
    QDir().mkpath(out);
    for (int word : {130, 41, 132, 133, 131, 84, 134, 147, 148, 149, 151, 88, 152, 155, 156, 116, 157}) {
        openOptions(word);
        QApplication::processEvents();
        dialog->grab().save(out + QStringLiteral("/options_%1.png").arg(word));
        dialog->hide();
    }
    openOptions(152, 1);
    QApplication::processEvents();
    dialog->grab().save(out + QStringLiteral("/options_single_152.png"));
    dialog->close();
    afterOptionsClosed(*dialog, 1);
    QDir().mkpath(folder.file(QStringLiteral("Modules/Highlighters")));
    runHighlighterChooser(*dialog, false);
    QApplication::processEvents();
    dialog->grab().save(out + QStringLiteral("/highlighters.png"));
    dialog->close();
    ShowUserPrograms(*dialog, false);
    QApplication::processEvents();
    dialog->grab().save(out + QStringLiteral("/userprograms.png"));
    dialog->close();
    dialog->showPanel(QStringLiteral("Bővítmény"), QStringLiteral("pPlugin"), QStringLiteral("plugin"));
    dialog->show();
    QApplication::processEvents();
    dialog->grab().save(out + QStringLiteral("/plugin.png"));
}

namespace {
class RecordingLauncher : public IDesktopLauncher
{
public:
    RecordingLauncher() { nrv::setLauncher(this); }
    ~RecordingLauncher() override { nrv::setLauncher(nullptr); }
    bool startDetached(const QString& program, const QStringList& args, const QString&) override
    {
        started << (QStringList{program} + args);
        return true;
    }
    QList<QStringList> started;
};
} // namespace

TEST_F(OptionsPagesTest, TestProgramListWarnsRefusesTwinsAndReorders)
{
    options.testers = {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c"), QStringLiteral("/d"), QStringLiteral("/e")};
    openOptions(155);
    auto l = c<QListWidget>("lstopt2");
    ASSERT_EQ(l->count(), 5);
    optui::setFilePicker([](const QString&, const QString&, const QString&, bool) { return QStringLiteral("/f"); });
    c<QPushButton>("btn_opt4")->click();
    EXPECT_TRUE(shown(LangMes(109).section(QStringLiteral("%s"), 0, 0)));
    EXPECT_EQ(l->count(), 6);   // a sixth can still be added
    c<QPushButton>("btn_opt4")->click();
    EXPECT_TRUE(shown(LangMes(110).section(QStringLiteral("%s"), 0, 0)));
    EXPECT_EQ(l->count(), 6);
    l->setCurrentRow(5);
    c<QPushButton>("btn_opt6")->click();   // ">" moves it up
    EXPECT_EQ(l->item(4)->text(), QStringLiteral("/f"));
    c<QPushButton>("btnopt7")->click();
    EXPECT_EQ(l->item(5)->text(), QStringLiteral("/f"));
    optui::setFilePicker({});
}

TEST_F(OptionsPagesTest, WizardStartsProgramsWithTheAddressAsOneArgument)
{
    RecordingLauncher launcher;
    setWizardStartDelay(0);
    host.file = QStringLiteral("/tmp/a \"b\".html");
    dialog->showPanel(QStringLiteral("x"), QStringLiteral("pTestBrowsers"), QStringLiteral("previewout"));
    dialog->show();
    auto g = c<QTableWidget>("sgbrws1");
    g->setRowCount(2);
    g->setItem(0, 0, new QTableWidgetItem(QStringLiteral("/no/such/browser")));
    g->setItem(0, 1, new QTableWidgetItem(QStringLiteral("$file_name$")));
    g->setItem(1, 0, new QTableWidgetItem(QStringLiteral("/bin/sh")));
    g->setItem(1, 1, new QTableWidgetItem(QStringLiteral("-new-window \"$file_name$\"")));
    btnnext06Click(*dialog);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0], (QStringList{QStringLiteral("/bin/sh"), QStringLiteral("-new-window"), host.file}));
    QDeadlineTimer deadline(5000);
    while (!c<QPushButton>("btnnext06")->isEnabled() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(c<QPushButton>("btnnext06")->isEnabled());
    EXPECT_EQ(c<QStackedWidget>("pgbrws")->currentIndex(), 1);

    // No window picked: m[11] and the page stays.
    btnnext06Click(*dialog);
    EXPECT_TRUE(messages.shown.last().text.startsWith(LangMes(11)));
    EXPECT_EQ(c<QStackedWidget>("pgbrws")->currentIndex(), 1);
    auto l = c<QListWidget>("lstbrw1");
    auto it = new QListWidgetItem(QStringLiteral("Firefox [x] [4242]"), l);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Checked);
    btnnext06Click(*dialog);
    EXPECT_EQ(c<QStackedWidget>("pgbrws")->currentIndex(), 2);
    ASSERT_EQ(RegisteredBrowsers().size(), 2);
    EXPECT_EQ(RegisteredBrowsers()[0].fileName, host.file);
    EXPECT_EQ(RegisteredBrowsers()[1].handle, 4242u);
    EXPECT_EQ(c<QPushButton>("btnnext06")->text(), LangWords(89));
    setWizardStartDelay(10000);
}

TEST_F(OptionsPagesTest, ErrorLabelSplitsCaptionAndHint)
{
    QWidget* panel = dialog->panel(QStringLiteral("pPlugin"));
    const int below = ErrorKi(*dialog, QStringLiteral("Hibás név|A név nem lehet üres"), 40, panel);
    QLabel* l = dialog->lblerrors();
    EXPECT_EQ(l->text(), QStringLiteral("Hibás név"));
    EXPECT_EQ(l->toolTip(), QStringLiteral("A név nem lehet üres"));
    EXPECT_EQ(below, 40 + l->height());
    EXPECT_EQ(l->parentWidget(), panel);
    EXPECT_EQ(ErrorKi(*dialog, QString(), 40, panel), 40);
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(l->parentWidget(), dialog);
}

TEST_F(OptionsPagesTest, PictureNamesFillTheTickedAttributeColumn)
{
    QWidget* panel = dialog->panel(QStringLiteral("pInsertHTML"));
    auto grid = new QTableWidget(2, 3, panel);
    grid->setObjectName(QStringLiteral("sgimg"));
    grid->setHorizontalHeaderLabels({QStringLiteral("src"), QStringLiteral("alt"), QStringLiteral("title")});
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("img/logo.big.png")));
    grid->setItem(1, 0, new QTableWidgetItem(QStringLiteral("img\\kep.jpg")));
    auto alt = new QCheckBox(panel);
    alt->setObjectName(QStringLiteral("chk_inserthtml3"));
    alt->setChecked(true);
    dialog->runCommand(QStringLiteral("chk_inserthtml1Change"), QStringLiteral("chk_inserthtml3"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("logo.big"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("kep"));
    EXPECT_EQ(grid->item(0, 2), nullptr);
}

TEST_F(OptionsPagesTest, DefaultsOnTheAssociationPageAskFirst)
{
    QTemporaryDir xdg;
    const QByteArray oldData = qgetenv("XDG_DATA_HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", (xdg.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (xdg.path() + QStringLiteral("/config")).toUtf8());
    fileAssociations().registerType(QStringLiteral("php"));
    grid.OBS(158, QStringLiteral("php|"));
    openOptions(133);
    messages.answer = 0;
    btn_opt16Click(*dialog);
    EXPECT_EQ(messages.shown.last().kind, QStringLiteral("confirm"));
    EXPECT_EQ(grid.OKS(158), QStringLiteral("php|"));
    EXPECT_TRUE(fileAssociations().isRegistered(QStringLiteral("php")));
    messages.answer = 1;
    btn_opt16Click(*dialog);
    EXPECT_EQ(grid.OKS(158), grid.OKS(1158));
    EXPECT_FALSE(fileAssociations().isRegistered(QStringLiteral("php")));
    qputenv("XDG_DATA_HOME", oldData);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

TEST_F(OptionsPagesTest, ClearedReopenMemoAndAFailedNotesMove)
{
    options.reopen = {QStringLiteral("/a.html"), QStringLiteral("/b.html")};
    host.reopen = &options.reopen;
    options.notes = folder.file(QStringLiteral("Data/missing-notes.txt"));
    grid.OBS(9, QStringLiteral("missing-notes.txt"));
    openOptions(156);
    c<QPlainTextEdit>("memoopt")->clear();
    c<QLineEdit>("edtopt20")->setText(QStringLiteral("jegyzet.txt"));
    ASSERT_TRUE(btnsave01Click(*dialog, c<QPushButton>("btnapply01")));
    EXPECT_TRUE(options.reopen.isEmpty());
    // The old notes file is not there: the move fails, the field returns, both paths are named.
    EXPECT_EQ(c<QLineEdit>("edtopt20")->text(), QStringLiteral("missing-notes.txt"));
    EXPECT_TRUE(shown(QStringLiteral("missing-notes.txt > ")));
    EXPECT_EQ(options.notes, folder.file(QStringLiteral("Data/missing-notes.txt")));
}
