/*
 * Puts factories for the help window and the browser window into the window table, and a "help"
 * section into the workspace list that stores the help window's placement. Registering builds no
 * window: the factories run later, when the table needs a window. A loaded placement goes to
 * m_placement and to a window that already exists, and the help factory reads m_placement, so both
 * orders of loading and making give the same result. Saving asks the window itself, not
 * m_placement.
 */
#include "preview/help/HelpWindows.h"

#include "core/Services.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/capabilities/WebPages.h"
#include "editor/capabilities/WindowHost.h"
#include "core/windows/WindowTable.h"
#include "core/spaces/WorkspaceSections.h"
#include "preview/help/BrowserWindow.h"
#include "utils/IniFile.h"

namespace {
const QString kHelp = QStringLiteral("frmhelp");
const QString kBrowser = QStringLiteral("frmbrowser");
} // namespace

HelpWindows::HelpWindows(WindowHost& host, WindowTable& windows, WebPages* webPages)
    : QObject(host.parentWidget()), m_host(host), m_windows(windows), m_webPages(webPages)
{
    registerWindows();
    registerWorkspaceSection();
}

// The section's load function holds this object, so it has to leave the list here.
HelpWindows::~HelpWindows()
{
    // The window's help pages went with the window before its children: only the list of
    // workspace sections outlives it.
    nrv::workspaceSections().remove(QStringLiteral("help"));
}

void HelpWindows::registerWindows()
{
    WindowHost* host = &m_host;
    WebPages* pages = m_webPages;
    // Asks for the active document when a window closes, not now, so the focus goes to the
    // document active at that moment.
    const auto returnFocus = [host] { host->activeDocument().focusEditor(); };
    m_windows.setFactory(kHelp, [this, host, pages, returnFocus]() -> QWidget* {
        auto* help = new HelpWindow(host->parentWidget(), pages, &host->documentOpener());
        connect(help, &HelpWindow::closed, this, returnFocus);
        // Read when the factory runs: a workspace loaded after the registration still counts.
        help->setPlacement(m_placement);
        return help;
    });
    m_windows.setFactory(kBrowser, [this, host, pages, returnFocus]() -> QWidget* {
        auto* browser = new BrowserWindow(host->parentWidget(), pages);
        connect(browser, &BrowserWindow::closed, this, returnFocus);
        return browser;
    });
}

HelpWindow* HelpWindows::helpWindow()
{
    return HelpWindow::madeIn(m_windows);
}

void HelpWindows::registerWorkspaceSection()
{
    WorkspaceSection help;
    help.name = QStringLiteral("help");
    help.order = WorkspaceSections::Help;
    WindowTable* windows = &m_windows;
    help.save = [windows](IniFile& file, const WorkspaceParts& parts) {
        auto* window = qobject_cast<HelpWindow*>(windows->window(kHelp));
        // Without a help window nothing is written, not even a placement loaded earlier.
        if (!parts.leftPanel || !window)
            return;
        const HelpWindow::Placement p = window->placement();
        const QString section = QStringLiteral("Help");
        file.writeString(section, QStringLiteral("Color"), p.colour ? QStringLiteral("1") : QStringLiteral("0"));
        file.writeString(section, QStringLiteral("Stay"), p.stayOnTop ? QStringLiteral("1") : QStringLiteral("0"));
        file.writeString(section, QStringLiteral("Left"), QString::number(p.bounds.x()));
        file.writeString(section, QStringLiteral("Top"), QString::number(p.bounds.y()));
        file.writeString(section, QStringLiteral("Width"), QString::number(p.bounds.width()));
        file.writeString(section, QStringLiteral("Height"), QString::number(p.bounds.height()));
    };
    help.load = [this](const IniFile& file, const WorkspaceLoad& load) {
        if (load.searchesOnly)
            return;
        const QString section = QStringLiteral("Help");
        // Width stands for the whole section: when it is missing or empty, m_placement and an open
        // window stay as they are.
        if (file.readString(section, QStringLiteral("Width")).isEmpty())
            return;
        // A missing or non-numeric value gives the fallback, while a stored "0" counts as a
        // number.
        const auto number = [&](const char* key, int fallback) {
            bool ok = false;
            const int n = file.readString(section, QString::fromLatin1(key)).toInt(&ok);
            return ok ? n : fallback;
        };
        HelpWindow::Placement p;
        p.colour = file.readString(section, QStringLiteral("Color")) == QLatin1String("1");
        p.stayOnTop = file.readString(section, QStringLiteral("Stay")) == QLatin1String("1");
        // A stored Width of 40 becomes 100 and a missing Height 400. Left and Top have no limit,
        // as a screen left of or above the main one has negative positions.
        p.bounds = QRect(number("Left", 300), number("Top", 300), qMax(100, number("Width", 450)), qMax(100, number("Height", 400)));
        m_placement = p;
        if (auto* window = qobject_cast<HelpWindow*>(m_windows.window(kHelp)))
            window->setPlacement(p);
    };
    nrv::workspaceSections().add(std::move(help));
}
