// The main window's commands that open the program options and the panels beside them: options,
// highlighter chooser, user programs, plug-in creation, edit helps, test browsers and the run menu.
#include "app/TfrmMain.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>

#include "app/MainWindowOptionsHost.h"
#include "app/RunMenu.h"
#include "core/messages/FrameText.h"
#include "app/options/ControlTags.h"
#include "app/options/HighlighterChooser.h"
#include "app/options/OptionsDialog.h"
#include "app/options/PageSmallHandlers.h"
#include "app/options/PluginPage.h"
#include "app/options/TfBeker.h"
#include "app/options/UserProgramsPage.h"
#include "editor/highlight/HighlighterStore.h"
#include "core/legacy/IToolWindows.h"
#include "core/TextTables.h"

namespace {
// The edit-help panel shows its markup group for documents of the markup languages.
bool markupDocument(const QString& file)
{
    if (file.isEmpty())
        return true;   // new documents start as HTML
    static const QStringList kinds = {QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("xhtml"),
                                      QStringLiteral("shtml"), QStringLiteral("php"), QStringLiteral("xml"),
                                      QStringLiteral("xsl"), QStringLiteral("svg")};
    return kinds.contains(QFileInfo(file).suffix().toLower());
}
} // namespace

void TfrmMain::OptionNyit(int word, int singlePage)
{
    TfBeker::ensure(this);
    ::OptionNyit(word, singlePage);
}

void TfrmMain::GetHGLFileList(int show)
{
    // Without the highlighter module the download centre offers it.
    if (!QFileInfo(HighlighterStore::folder()).isDir()) {
        m_optionsHost->requestDownload(0, LangWords(129));
        return;
    }
    TfBeker* d = TfBeker::ensure(this);
    if (show == 1)
        runHighlighterChooser(*d);
    else
        btn_high2Click(*d, this);
}

void TfrmMain::connectOptionsCommands()
{
    auto on = [this](const char* name, auto fn) {
        if (QAction* a = Action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, fn);
    };
    on("mi_options", [this] { OptionNyit(0, 0); });
    optionNyit = [this](int tag) { OptionNyit(tag, 0); };

    on("mi_highligtersall", [this] {
        if (!Html(-1))
            return;
        if (QFileInfo::exists(HighlighterStore::folder() + QStringLiteral("/Text files.ini")))
            GetHGLFileList(1);
        else
            m_optionsHost->requestDownload(0, LangWords(129));
    });
    on("mi_user1", [this] {
        TfBeker* d = TfBeker::ensure(this);
        m_optionsHost->loadUserCommands();
        ShowUserPrograms(*d);
        m_optionsHost->storeUserCommands();
    });
    on("miplugin6", [this] { ShowPluginPanel(*TfBeker::ensure(this)); });
    on("mi_edithelps", [this] { ShowEditHelps(*TfBeker::ensure(this), markupDocument(ActiveFileName())); });
    on("mi_testbrowsers", [this] {
        TfBeker* d = TfBeker::ensure(this);
        // The wizard starts on its first page every time.
        if (auto pages = dlg::findNamedAs<QStackedWidget>(d, QStringLiteral("pgbrws")))
            pages->setCurrentIndex(0);
        QAction* a = Action(QStringLiteral("mi_testbrowsers"));
        if (!d->showPanel(frame::cleanCaption(a ? a->statusTip() : QString()), QStringLiteral("pTestBrowsers"),
                          QStringLiteral("previewout")))
            return;
        d->exec();
    });

    // The shortcut look-up sees the user commands with their hot keys.
    userCommands = [] {
        QList<IShortcutHolders::UserCommand> out;
        for (const QStringList& row : nrv::toolWindows().userCommands())
            if (!row.value(4).isEmpty())
                out.append({row.value(0), row.value(4)});
        return out;
    };

    // The run menu of the test programs; filled again whenever the list changes.
    if (QMenu* runs = m_registry.menu(QStringLiteral("mi_runs"))) {
        auto* menu = new RunMenu(this, runs);
        m_optionsHost->setRunMenu(menu);
        connect(runs, &QMenu::aboutToShow, this, [this, menu] {
            if (menu->menu()->isEmpty())
                menu->FuttatMenuFrissit(m_optionsHost->testPrograms());
        });
        if (QAction* def = Action(QStringLiteral("aFuttat"))) {
            def->setProperty("Tag", 1);
            connect(def, &QAction::triggered, menu, [menu, def] { menu->ProgramFuttat(def); });
        }
    }
}
