#include "app/startup/MainWindowServices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QDockWidget>
#include <QTabWidget>
#include <QFileInfo>
#include <Qsci/qsciscintilla.h>

#include "app/MainWindowOptionsHost.h"
#include "app/TfrmMain.h"
#include "documents/DocumentTabs.h"
#include "editor/control/DocEditor.h"
#include "app/options/SettingsTransfer.h"
#include "app/options/TfBeker.h"
#include "app/settings/SettingsLifecycle.h"
#include "core/ProcessFlags.h"
#include "core/TextFormat.h"
#include "core/legacy/IToolWindows.h"
#include "core/TextTables.h"

MainWindowServices::MainWindowServices(TfrmMain* main)
    : m_main(main)
    , m_dialogHost(main)
{
    m_dialogHost.setMainWindow(main);
}

MainWindowServices::~MainWindowServices()
{
    if (!m_registered)
        return;
    if (&nrv::routineContext() == static_cast<IRoutineContext*>(this))
        nrv::setRoutineContext(nullptr);
    if (&nrv::dialogHost() == &m_dialogHost)
        nrv::setDialogHost(nullptr);
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        s->setWriterSources(nullptr);
}

void MainWindowServices::registerAll()
{
    m_registered = true;
    nrv::setRoutineContext(this);
    nrv::setDialogHost(&m_dialogHost);
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        s->setWriterSources(this);
}

void MainWindowServices::collect(StoredRecords& out)
{
    if (SettingsLifecycle* s = SettingsLifecycle::instance())
        out = s->records();
    // Bounds from before maximising or full screen, so the tool bars and the size come back.
    const QRect r = m_main->isVisible() ? m_main->normalGeometry() : m_main->geometry();
    if (r.isValid())
        out.mainWindow = WindowBounds{r.x(), r.y(), r.width(), r.height(), m_main->isMaximized()};
    if (auto* left = m_main->findChild<QDockWidget*>(QStringLiteral("tool_left")); left && left->width() > 0)
        out.leftWidth = left->width();
    out.eventLog = m_main->Status2log().lines();
    // The documents' history rows and reopen list as they are now, not as start-up read them.
    if (DocumentTabs* docs = m_main->Docs()) {
        out.history = docs->hsty().rows();
        out.reopen = docs->reopen().entries();
    }
    out.userCommands = nrv::toolWindows().userCommands();
}

void MainWindowServices::storeDocumentViewStates()
{
    if (DocumentTabs* docs = m_main->Docs())
        docs->storeViewStates();
}

void MainWindowServices::copyLiveSettings(ISettings& settings)
{
    SettingsTransfer::storeDownloadTarget(settings, TfBeker::existing());
}

bool MainWindowServices::closing() const
{
    return nrv::closingFlag;
}

bool MainWindowServices::hasActiveDocument() const
{
    return m_main->Html(-1) != nullptr;
}

QString MainWindowServices::activeFileName() const
{
    return m_main->ActiveFileName();
}

bool MainWindowServices::activeDocumentSaved() const
{
    const DocEditor* e = m_main->Html(-1);
    return e && e->tag() == 1;
}

QString MainWindowServices::selectedText() const
{
    QsciScintilla* e = m_main->Html(-1);
    return e ? e->selectedText() : QString();
}

bool MainWindowServices::startingUp() const
{
    return nrv::startingUp;
}

bool MainWindowServices::loaded() const
{
    return m_main->StartupDone();
}

QWidget* MainWindowServices::mainWindow() const
{
    return m_main;
}

bool MainWindowServices::requestClose()
{
    return m_main->close();
}

QStringList MainWindowServices::userCommandNames() const
{
    QStringList names;
    for (const QStringList& row : nrv::toolWindows().userCommands())
        names.append(row.value(0));
    return names;
}

MainWindowServices::DialogHost::DialogHost(TfrmMain* main)
    : m_main(main)
{
}

QString MainWindowServices::DialogHost::helpKey() const { return m_main->HelpKey(); }
void MainWindowServices::DialogHost::setHelpKey(const QString& key)
{
    m_main->SetHelpKey(key, m_anchor);
    m_anchor.clear();
}
QString MainWindowServices::DialogHost::helpMenuCaption() const
{
    QAction* help = m_main->Action(QStringLiteral("mi_openhelp"));
    return help ? help->text().remove(QLatin1Char('&')).trimmed() : LeastDialogHost::helpMenuCaption();
}
QWidget* MainWindowServices::DialogHost::formByPrefix(int prefix)
{
    // Form prefixes of the settings table: 1 find, 2 help, 3 ruler, 4 image conversion,
    // 5 find-in-files result, 6 translation. Stand-in windows count as missing.
    static const char* const names[] = {"frmkeres", "frmhelp", "frmruler", "frmimageconvert", "frmsearchthread",
                                        "frmtranslate"};
    if (prefix < 1 || prefix > 6)
        return nullptr;
    QWidget* w = m_main->Form(QString::fromLatin1(names[prefix - 1]));
    return w && !w->property("placeholder").toBool() ? w : nullptr;
}
QStringList MainWindowServices::DialogHost::reopenList() const
{
    if (MainWindowOptionsHost* h = m_main->OptionsHost())
        return h->reopenList();
    return {};
}
void MainWindowServices::DialogHost::setFontSizeTag(int size)
{
    LeastDialogHost::setFontSizeTag(size);
    if (QMenu* m = m_main->Actions().menu(QStringLiteral("mi_fontsize")))
        m->setProperty("Tag", size);
}
QString MainWindowServices::DialogHost::choosePicture(const QString& title, const QString& initialDir)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow() ? QApplication::activeWindow() : m_main, title,
                                        initialDir,
                                        QStringLiteral("Képek (*.png *.jpg *.jpeg *.gif *.webp *.svg *.bmp *.ico);;*.*"));
}
void MainWindowServices::DialogHost::localHelp() { m_main->LocalHelp(m_main->HelpKey()); }
int MainWindowServices::DialogHost::documentCount() const { return m_main->Page()->count(); }
QString MainWindowServices::DialogHost::selectedText() const
{
    QsciScintilla* e = m_main->Html(-1);
    return e ? e->selectedText() : QString();
}
QString MainWindowServices::DialogHost::activeFileName() const { return m_main->ActiveFileName(); }
QString MainWindowServices::DialogHost::documentBaseDir() const
{
    const QString f = m_main->ActiveFileName();
    return f.isEmpty() ? QString() : QFileInfo(f).absolutePath() + QLatin1Char('/');
}
QStringList MainWindowServices::DialogHost::usedShortCuts() const
{
    return m_main->UsedShortCuts({}, true, {}, {}).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}
int MainWindowServices::DialogHost::activeTabIndex() const { return m_main->Page()->currentIndex(); }
void MainWindowServices::DialogHost::inputDialogClosed(int tabAtShow)
{
    if (!m_main->Html(-1) && tabAtShow >= 0 && tabAtShow < m_main->Page()->count())
        m_main->Page()->setCurrentIndex(tabAtShow);
    if (QsciScintilla* e = m_main->Html(-1))
        e->setFocus();
}
