/*
 * Ties the offline reference pages and the online searches to the left panel, the help tool bar
 * and the look-up of the word at the caret. The panel and the bar's widgets are made late: the
 * panel at the first showing of its page or the first m_panel.get(), the widgets when the bar is
 * first shown. Until then the phrases wait in m_phrases, and the search place lives in the actions
 * and the settings. EditorHelpMode chooses where a word is looked up, EdithelpOnlineHelpPagePlace
 * where a found address is shown.
 */
#include "preview/help/OfflineReference.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <utility>
#include <QVBoxLayout>

#include "core/messages/DisplayTextRules.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/ComponentDownloads.h"
#include "core/capabilities/Help.h"
#include "core/capabilities/HelpFiles.h"
#include "core/capabilities/ProgramOptions.h"
#include "editor/capabilities/WindowHost.h"
#include "core/messages/HelpSearchAddress.h"
#include "core/widgets/FirstShowing.h"
#include "core/windows/WindowTable.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/settings/Settings.h"
#include "core/spaces/WorkspaceSections.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "editor/lang/LangDefinitions.h"
#include "platform/DesktopLauncher.h"
#include "preview/help/BrowserWindow.h"
#include "preview/help/HelpWindow.h"
#include "preview/help/ReferencePages.h"
#include "preview/help/ReferencePanel.h"
#include "utils/IniFile.h"
#include "utils/ReferenceTables.h"
#include "core/routines/FailureMessages.h"

namespace {
const QString kQuickList = QStringLiteral("HTML_QuickList_H.html");
constexpr int kReferencePage = 1;    // of the left panel
constexpr int kHelpWindowPlace = 2;  // setting 432
constexpr int kBrowserPlace = 0;     // setting 432
constexpr int kReferenceModule = 14; // of the download centre

// The reference list of the help tool bar: dropping it down reads the folder again first.
class ToolReferenceList : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // May refill the box, as the base class opens the list afterwards. Left empty, the list drops
    // down as it is.
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// The panel lists its pages without the ending, so names are cut before they are compared:
// "Tidy.html" and "Tidy.HTML" give "Tidy", while "Tidy.htm" stays whole.
QString stripped(QString name)
{
    if (name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        name.chop(5);
    return name;
}
} // namespace

OfflineReference::OfflineReference(WindowHost& host, WindowTable& windows, LangDefinitions* definitions)
    : QObject(host.parentWidget()), m_host(host), m_windows(windows), m_definitions(definitions)
{
    const auto previewCommands = m_host.actions().forArea<Area::Preview>();
    buildPanel();
    buildToolBar();
    registerPhraseSection();
    previewCommands.handle(cmd::mirefhelp, this, [this] { lookUpTagAtCaret(); });
    // Comes last, so that whoever reaches this object through the services finds the panel's maker
    // and the commands in place.
    nrv::setReferenceDocuments(this);
}

// The section's functions hold this object and must go with it. The service pointer is cleared
// when it still points here; another object registered since then keeps its place.
OfflineReference::~OfflineReference()
{
    nrv::workspaceSections().remove(QStringLiteral("helpKeywords"));
    if (nrv::referenceDocuments() == this)
        nrv::setReferenceDocuments(nullptr);
}

// Worked out anew at each call, so a changed folder setting counts from the next use without
// rebuilding the panel.
QString OfflineReference::referenceFolder() const
{
    return ReferencePages::folder(nrv::settings().text(Setting::ReferencesReferenceListDir), ProgramFolders::dataDir());
}

void OfflineReference::buildPanel()
{
    m_page = m_host.takeLeftPage(kReferencePage, frame::cleanCaption(m_host.actions().menuTitle(cmd::menu::mi_refs)), this);
    // Gives null when there is no page to build on, which is why a caller that may be the first to
    // ask for the panel tests the result.
    m_panel.setMaker([this] { return m_page ? makePanel(m_page) : nullptr; });
}

// Makes the panel at the page's first Show event, unless a look-up has made it before. The event
// is passed on, so the page itself shows as usual.
bool OfflineReference::eventFilter(QObject* watched, QEvent* event)
{
    // Shown at once, so that its first showing lists the pages as a switch to it does.
    if (watched == m_page && event->type() == QEvent::Show && !m_panel.made())
        if (ReferencePanel* panel = m_panel.get())
            panel->show();
    return QObject::eventFilter(watched, event);
}

// Builds the panel in the page and connects its requests to the rest of the program. The panel
// gets the folder as a function, not as a fixed path, so it can ask for the current one.
ReferencePanel* OfflineReference::makePanel(QWidget* page)
{
    WindowHost* host = &m_host;
    auto* panel = new ReferencePanel([this] { return referenceFolder(); }, &m_host.programOptions(), page);
    connect(panel, &ReferencePanel::showRequested, this, [host] { host->showSidePage(QStringLiteral("tool_left"), kReferencePage); });
    connect(panel, &ReferencePanel::commandPageLoaded, this, [host] { host->activeDocument().focusEditor(); });
    // Without a download centre the request is dropped silently.
    connect(panel, &ReferencePanel::moduleMissing, this, [] {
        if (ComponentDownloads* downloads = nrv::componentDownloads())
            downloads->request(kReferenceModule, nrv::texts().general(278), true, true, QString());
    });
    connect(panel, &ReferencePanel::textPicked, this, [host](const QString& text, bool emmet) {
        EditorView* e = host->activeDocument().view();
        // With no editor view, or a read-only one, the picked text is dropped.
        if (!e || e->isReadOnly())
            return;
        // The text must be in the document before the Emmet command is triggered. When that
        // command is disabled, the text stays as inserted. The focus goes to the editor last, as
        // the pick was made in the panel.
        e->replaceSelectedText(text);
        if (emmet)
            if (host->actions().isEnabled(cmd::mi_emmet))
                host->actions().trigger(cmd::mi_emmet);
        e->takeFocus();
    });
    connect(panel, &ReferencePanel::windowRequested, this, [windows = &m_windows](const QUrl& url, bool outside) {
        if (outside) {
            nrv::launcher().openUrl(url);
            return;
        }
        // The window has to be created before it can be fetched by name; if that fails, the
        // address is not opened.
        if (!windows->create(QStringLiteral("frmbrowser")))
            return;
        if (auto* browser = qobject_cast<BrowserWindow*>(windows->window(QStringLiteral("frmbrowser"))))
            browser->openPage(url);
    });
    panel->setWindowTitle(page->windowTitle());
    page->layout()->addWidget(panel);
    listPagesOnToolBar(panel);
    return panel;
}

// Called from makePanel() and from fillToolBar(), because either the panel or the bar's list can
// come first. The first call finds its partner missing and leaves; whichever is made second makes
// the link.
void OfflineReference::listPagesOnToolBar(ReferencePanel* panel)
{
    // The help tool bar's list follows the page's.
    QComboBox* list = m_toolList;
    if (!list)
        return;
    // Refilling keeps the shown name when it is still listed. If it is gone, indexOf() gives -1,
    // which leaves the box with no selection.
    const auto fill = [list](const QStringList& pages) {
        const QString current = list->currentText();
        list->clear();
        list->addItems(pages);
        list->setCurrentIndex(pages.indexOf(current));
    };
    fill(panel->pages());
    // With the list as context the connection ends when the list is destroyed, so the captured
    // pointer is not used after that.
    connect(panel, &ReferencePanel::pagesListed, list, fill);
}

void OfflineReference::buildToolBar()
{
    // The three places of F1's look-up, one checked, in the menus from the start.
    auto* group = new QActionGroup(this);
    const auto previewCommands = m_host.actions().forArea<Area::Preview>();
    const OwnedId<Area::Preview> places[] = {cmd::mi_helpopt1, cmd::mi_helpopt2, cmd::mi_helpopt3};
    for (int i = 0; i < 3; ++i) {
        // The action may be made long after this loop, so the callback takes group and i by value.
        // The data, 1 to 3, is the same number as the stored setting.
        m_host.actions().whenMade(places[i], this, [group, i](QAction* a) {
            a->setData(i + 1);
            group->addAction(a);
        });
        previewCommands.handle(places[i], this, [this, i] { chooseSearchPlace(i + 1); });
    }
    const int stored = nrv::settings().integer(Setting::EditorHelpMode);
    // A stored value outside the three places, such as 0 or 7, starts as place 1. Left to the
    // bounds in chooseSearchPlace(), 7 would become place 3.
    chooseSearchPlace(stored == 2 || stored == 3 ? stored : 1);

    // The boxes wait for the bar to be shown: a combo box with its line edit, completer and
    // models is a good part of a start's toolkit code.
    QToolBar* bar = m_host.actions().toolBar(cmd::toolbar::tool_basic4);
    whenFirstShown(bar, this, [this, bar] { fillToolBar(bar); });
}

// Runs once, when the bar is first shown, and adds the place button, the page list and the phrase
// search in that order. It also takes over what was set before these widgets existed: the chosen
// place, the pages of a panel already made and the waiting phrases.
void OfflineReference::fillToolBar(QToolBar* bar)
{
    // Where F1 looks up the word at the caret.
    m_placeButton = new QToolButton(bar);
    m_placeButton->setObjectName(QStringLiteral("subhelp"));
    m_placeButton->setPopupMode(QToolButton::InstantPopup);
    auto* placeMenu = new QMenu(m_placeButton);
    for (const ActionId place : {cmd::mi_helpopt1, cmd::mi_helpopt2, cmd::mi_helpopt3})
        if (QAction* a = m_host.actions().actionToPlace(place))
            placeMenu->addAction(a);
    m_placeButton->setMenu(placeMenu);
    bar->addWidget(m_placeButton);
    // buildToolBar() chose the place before there was a button, so its icon and tip are set now.
    showSearchPlace();

    // The reference pages: a chosen one opens in the help window.
    auto* list = new ToolReferenceList(bar);
    list->setObjectName(QStringLiteral("crhlp"));
    // Takes the text from the second part on: "a|b|c" would give "b|c".
    list->setToolTip(nrv::texts().general(278).section(QLatin1Char('|'), 1));
    list->setMinimumContentsLength(16);
    list->beforePopup = [this] {
        // Relies on the panel holding a tool button of this name; renaming it there breaks the
        // refresh here. New pages reach this box through the panel's pagesListed signal.
        if (ReferencePanel* panel = m_panel.get())
            panel->findChild<QToolButton*>(QStringLiteral("mirefresh4"))->click();
    };
    // textActivated answers a choice by the user, not a change made by code. With a signal for any
    // change of text, refilling the list could open a page.
    connect(list, &QComboBox::textActivated, this, [this](const QString& name) {
        if (name.isEmpty())
            return;
        // The false for `force` lets Shift send the page to the desktop's browser, and mode 0 does
        // not load the "OTHERS" list.
        if (HelpWindow* help = HelpWindow::madeIn(m_windows))
            help->openPage(ReferencePages::address(referenceFolder(), name, QString(), false).toString(), false, false, 0);
    });
    m_toolList = list;
    bar->addWidget(list);
    if (m_panel.made())
        listPagesOnToolBar(m_panel.get());

    // The online search of a phrase, on the target the button shows.
    auto* phrase = new QComboBox(bar);
    phrase->setObjectName(QStringLiteral("chlp"));
    m_phraseBox = phrase;
    // Enter must not add the raw text by itself: the search below adds it trimmed, and once.
    phrase->setInsertPolicy(QComboBox::NoInsert);
    phrase->setMinimumContentsLength(12);
    // Moves the phrases loaded so far into the box and empties m_phrases. From here on the box is
    // the store that phrases() and addPhrasesOnTop() use.
    phrase->addItems(std::exchange(m_phrases, {}));
    auto* target = new QToolButton(bar);
    target->setObjectName(QStringLiteral("mihlpidx"));
    target->setIcon(QIcon::fromTheme(QStringLiteral("system-search")));
    // The number of the search target, which must agree with the tip: 1 is Google, the first name
    // of the menu below.
    target->setProperty("Tag", 1);
    target->setToolTip(QStringLiteral("Google"));
    // Reads the box and the target when it runs, so the button, Enter and the menu can share it.
    // Blank text does nothing.
    const auto search = [this, phrase, target] {
        const QString text = phrase->currentText().trimmed();
        if (text.isEmpty())
            return;
        // The comparison is exact and minds case, so "Array" and "array" become two entries. A new
        // phrase goes to the end, unlike those from a workspace.
        if (phrase->findText(text) < 0)
            phrase->addItem(text);
        searchPhraseOnline(text, target->property("Tag").toInt());
    };
    // Editable once first shown: a narrow window keeps the box in the bar's overflow, and its
    // line edit brings a completer and its models. Through its own line edit: setEditable()
    // would also build the drop-down list and its view now.
    whenFirstShown(phrase, this, [this, phrase, search] {
        phrase->setLineEdit(new QLineEdit(phrase));
        phrase->lineEdit()->setPlaceholderText(QStringLiteral("Keresett kifejezés"));
        connect(phrase->lineEdit(), &QLineEdit::returnPressed, this, search);
    });
    auto* targets = new QMenu(target);
    const char* names[] = {"Google", "PHP", "Wiki", "W3C", "JavaScript"};
    for (int i = 0; i < 5; ++i)
        targets->addAction(QString::fromLatin1(names[i]), this, [target, search, i, name = QString::fromLatin1(names[i])] {
            // The target is set before the search so that the search already uses it: "Wiki", at
            // index 2, sets 3. With an empty box the choice changes the target and no page opens.
            // The target stays for later searches.
            target->setProperty("Tag", i + 1);
            target->setToolTip(name);
            search();
        });
    targets->addSeparator();
    QAction* clear = targets->addAction(QStringLiteral("Lista ürítése"), phrase, [phrase] {
        // clear() removes the entries and clearEditText() a typed phrase that was not among them.
        // Before the box has its line edit, the second call does nothing.
        phrase->clear();
        phrase->clearEditText();
    });
    clear->setObjectName(QStringLiteral("mihelpopt2"));
    target->setMenu(targets);
    target->setPopupMode(QToolButton::MenuButtonPopup);
    connect(target, &QToolButton::clicked, this, search);
    bar->addWidget(phrase);
    bar->addWidget(target);
}

// Saves and loads the searched phrases with the workspace. Both functions go through phrases() and
// addPhrasesOnTop(), so they work before and after the tool bar is filled.
void OfflineReference::registerPhraseSection()
{
    WorkspaceSection section;
    section.name = QStringLiteral("helpKeywords");
    section.order = WorkspaceSections::HelpKeywords;
    const QString name = QStringLiteral("OnlineHelpKeywords");
    section.save = [this, name](IniFile& file, const WorkspaceParts& parts) {
        const QStringList lines = phrases();
        // A single phrase is not saved: the list needs at least two lines, the setting must be 1
        // and the left panel must be part of the save.
        if (!parts.leftPanel || nrv::settings().integer(Setting::ReferencesSearchedText) != 1 || lines.size() < 2)
            return;
        file.writePrefixedList(name, QStringLiteral("A"), lines);
    };
    section.load = [this, name](const IniFile& file, const WorkspaceLoad& load) {
        if (load.searchesOnly || !file.hasSection(name))
            return;
        // Loading adds to the phrases already there and does not replace them. The setting tested
        // on saving plays no part here.
        addPhrasesOnTop(file.readPrefixedList(name, QStringLiteral("A"), 0));
    };
    nrv::workspaceSections().add(std::move(section));
}

// Reads the box once it exists, and the waiting list before that.
QStringList OfflineReference::phrases() const
{
    if (!m_phraseBox)
        return m_phrases;
    QStringList lines;
    for (int i = 0; i < m_phraseBox->count(); ++i)
        lines << m_phraseBox->itemText(i);
    return lines;
}

void OfflineReference::addPhrasesOnTop(const QStringList& phrases)
{
    // In their given order at the top of the box; phrases already there stay where they are.
    int at = 0;
    // The position moves on only after an insertion, which keeps the new phrases together: adding
    // a, b, c to a list of x, b gives a, c, x, b.
    for (const QString& line : phrases) {
        if (m_phraseBox) {
            if (m_phraseBox->findText(line) < 0)
                m_phraseBox->insertItem(at++, line);
        } else if (!m_phrases.contains(line)) {
            m_phrases.insert(at++, line);
        }
    }
}

// Ticks one of the three places, updates the button and stores the choice. It runs at the start
// with the stored place and later from the commands.
void OfflineReference::chooseSearchPlace(int place)
{
    const ActionId places[] = {cmd::mi_helpopt1, cmd::mi_helpopt2, cmd::mi_helpopt3};
    const ActionRegistry& actions = m_host.actions();
    const int chosen = qBound(1, place, 3) - 1;
    // A place whose command is not registered or not ready yet changes nothing: the tick, the
    // button and the setting stay.
    if (!actions.contains(places[chosen]) || actions.isComingLater(places[chosen]))
        return;
    // One ticked, made or not.
    for (int i = 0; i < 3; ++i)
        actions.setChecked(places[i], i == chosen);
    // Has to follow the ticks, because showSearchPlace() finds the place by asking which action is
    // checked.
    showSearchPlace();
    nrv::settings().setInteger(Setting::EditorHelpMode, place);
}

void OfflineReference::showSearchPlace()
{
    // Before the bar is filled there is no button; fillToolBar() calls this again once there is.
    if (!m_placeButton)
        return;
    const QString tip = QStringLiteral("F1 gombot nyomva hol keressünk rá az aktuális szóra");
    // Set first without a place, so that a sensible tip remains if none of the three is checked.
    m_placeButton->setToolTip(tip);
    for (const ActionId place : {cmd::mi_helpopt1, cmd::mi_helpopt2, cmd::mi_helpopt3}) {
        if (m_host.actions().isChecked(place)) {
            // The button is on the bar with the places' menu: they are QActions.
            m_placeButton->setIcon(m_host.actions().actionToPlace(place)->icon());
            m_placeButton->setToolTip(tip + QStringLiteral(": ") + m_host.actions().text(place));
        }
    }
}

// Makes the panel if it does not exist yet, then lists the pages again.
void OfflineReference::relist()
{
    if (ReferencePanel* panel = m_panel.get())
        panel->relist();
}

// Takes a page name with or without ".html". An unknown page gives a message with the name and
// opens nothing; a known one opens where the setting says, with the panel for values other than 0
// and 2.
void OfflineReference::openDocument(const QString& name)
{
    ReferencePanel* panel = m_panel.get();
    if (!panel)
        return;
    // A panel made by the call above may not have listed its pages yet, and the test below would
    // then refuse an existing page.
    if (panel->pages().isEmpty())
        panel->relist();
    if (!panel->pages().contains(stripped(name))) {
        nrv::messages().showBox(nrv::texts().message(102) + QLatin1Char(' ') + name, Notice::Information);
        return;
    }
    const QUrl address = ReferencePages::address(referenceFolder(), stripped(name), QString(), false);
    switch (nrv::settings().integer(Setting::EdithelpOnlineHelpPagePlace)) {
    case kBrowserPlace:
        nrv::launcher().openUrl(address);
        break;
    case kHelpWindowPlace:
        if (HelpWindow* help = HelpWindow::madeIn(m_windows))
            help->openPage(address.toString(), true, false, 1);
        break;
    default:
        panel->openReference(name, true);
    }
}

// Opens in the panel whatever the page-place setting says, unlike openDocument(). False also when
// the panel could not be made.
bool OfflineReference::openReference(const QString& name, const QString& anchor)
{
    ReferencePanel* panel = m_panel.get();
    return panel && panel->openReference(name, true, anchor);
}

void OfflineReference::lookUpTagAtCaret()
{
    EditorView* e = m_host.activeDocument().view();
    if (!e) {
        showNoDocument();
        return;
    }
    const QString tag = ReferencePages::tagAt(e->buffer().text(), e->caretIndex());
    // Without a tag at the caret the panel is not asked for, so an idle call does not build it.
    // The tag serves as the anchor within the quick list.
    if (ReferencePanel* panel = tag.isEmpty() ? nullptr : m_panel.get())
        panel->openReference(kQuickList, true, tag);
}

QString OfflineReference::searchAddress(const QString& pattern, const QString& word, const QString& language)
{
    QString address = pattern;
    // The word goes in percent-encoded, so a "$" in it becomes "%24" and cannot pass for the
    // second placeholder. With the word "a b" and the language "php",
    // "q=$WordAtCursor$&l=$ActualProgLanguage$" becomes "q=a%20b&l=php".
    address.replace(QStringLiteral("$WordAtCursor$"), QString::fromLatin1(QUrl::toPercentEncoding(word)), Qt::CaseInsensitive);
    address.replace(QStringLiteral("$ActualProgLanguage$"), QString::fromLatin1(QUrl::toPercentEncoding(language)), Qt::CaseInsensitive);
    return address;
}

// Looks up help for the active document: first by its folder, then by the word at the caret. True
// means the request was handled; false tells the caller that nothing was opened.
bool OfflineReference::lookUpDocument()
{
    const QString file = QDir::cleanPath(m_host.activeDocument().fileName());
    // Both paths are cleaned so that separators and ".." parts cannot spoil the comparison of
    // their beginnings. The closing slash keeps a neighbour such as "Modules2" from matching.
    const QString modules = QDir::cleanPath(ProgramFolders::dataPath(QStringLiteral("Modules"))) + QLatin1Char('/');
    if (!file.isEmpty() && file.startsWith(modules + QStringLiteral("Plugin/"))) {
        m_host.help().openPage(QStringLiteral("plugin"));
        return true;
    }
    // If the panel cannot be made, the search goes on with the word at the caret.
    if (!file.isEmpty() && file.startsWith(modules + QStringLiteral("Tidy/")) && m_panel.get()) {
        m_panel->openReference(QStringLiteral("Tidy.html"), true);
        return true;
    }
    EditorView* e = m_host.activeDocument().view();
    const QString word = e ? e->wordAtCursor() : QString();
    LangDefinitions* definitions = m_definitions;
    if (word.isEmpty() || !definitions)
        return false;
    QString language = definitions->ActualProgLanguage;
    // When no language is set, the caption of the current mode stands in for it, in lower case.
    if (language.isEmpty())
        language = definitions->modeCaption().toLower();
    if (language.isEmpty())
        return false;
    const int place = nrv::settings().integer(Setting::EditorHelpMode);
    // The word is the anchor in the quick list, and the panel's answer is the result. Without a
    // panel, place 3 falls through to the online search below.
    if (place == 3 && m_panel.get())
        return m_panel->openReference(kQuickList, true, word);
    // The help file chosen last on the help-files tool bar. Its viewer is the desktop's, which
    // takes no word to look up: the file opens at its start.
    if (place == 2)
        return m_helpFiles && m_helpFiles->openQuickFile();
    // The language's own search pattern comes before the global one. With neither, there is no
    // address to build and the result is false.
    QString pattern = definitions->languageDefinitionValue(language.toLower(), QStringLiteral("Help_SiteSearch"));
    if (pattern.isEmpty())
        pattern = definitions->languageDefinitionValue(QStringLiteral("global"), QStringLiteral("Help_SizeSearch"));
    if (pattern.isEmpty())
        return false;
    showAddress(searchAddress(pattern, word, language));
    return true;
}

// Shows an online address where the setting says: 0 is the desktop's browser, 2 the help window,
// other values the left panel. If the window or the panel cannot be made, nothing opens.
void OfflineReference::showAddress(const QString& address)
{
    switch (nrv::settings().integer(Setting::EdithelpOnlineHelpPagePlace)) {
    case kBrowserPlace:
        nrv::launcher().openUrl(QUrl(address));
        break;
    case kHelpWindowPlace:
        // Mode 1 loads the "OTHERS" list, and `force` makes the page open here even with Shift
        // held.
        if (HelpWindow* help = HelpWindow::madeIn(m_windows))
            help->openPage(address, true, true, 1);
        break;
    default:
        if (m_panel.get()) {
            // The reference page is brought forward before the address is loaded, as the panel may
            // be hidden behind another page of the left panel.
            m_host.showSidePage(QStringLiteral("tool_left"), kReferencePage);
            m_panel->openAddress(QUrl(address));
        }
    }
}

// Goes to the desktop's browser whatever the page-place setting says. The target is the number
// kept on the tool bar's button, 1 to 5, and an empty address opens nothing.
void OfflineReference::searchPhraseOnline(const QString& phrase, int target)
{
    const bool dark = nrv::settings().integer(Setting::ProgramDarkmode) == 1;
    // The address table is passed as a function, which picks the entry by index and hands on the
    // dark mode read just above.
    const QString address =
        frame::helpSearchAddress(target, phrase, QStringLiteral("hu"), [dark](int index) { return referenceUrlAt(index, dark); });
    if (!address.isEmpty())
        nrv::launcher().openUrl(QUrl(address));
}
