/*
 * Lets the user edit the list of test programs, search the disk for browsers and choose the method
 * of the test view. load() copies the shared program list into the widget, edits stay there, and
 * save() writes them back. The search runs beside the page: BrowserSearch reports finds to
 * addProgram() and its end to searchEnded(), and the tag of the search button (1 while busy) lets
 * the same button start and stop it. The temporary file name is stored at once by its own button,
 * not by save().
 */
#include "preview/TestProgramsPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>

#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/panels/ControlTags.h"
#include "core/panels/OptionsUi.h"
#include "core/panels/PanelForm.h"
#include "platform/DesktopLauncher.h"
#include "preview/BrowserSearch.h"
#include "preview/TestProgramList.h"
#include "utils/FileRoutines.h"
#include "utils/TextPlaces.h"

namespace {
using R = FormRow;

QString quote(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString searchFolder()
{
    return QStringLiteral("/usr/bin");
}

QString programFilter()
{
    return fillPlaces(nrv::texts().general(128), QStringLiteral(" (*)|*")) + QLatin1Char('|')
        + fillPlaces(nrv::texts().general(131), QStringLiteral(" (*.*)|*.*|"));
}
} // namespace

TestProgramsPage::TestProgramsPage(TestProgramList& programs, ActiveDocument& document, BrowserSearch& search, QWidget* parent)
    : OptionsPage(parent), m_programs(programs), m_document(document), m_browserSearch(search)
{
    setObjectName(QStringLiteral("opt10"));
    buildForm(this,
              {
                  {R::List, "lstopt2", "Tesztprogramok:"},
                  {R::Buttons, "btn_opt4=+,btn_opt5=-,btn_opt6=>,btnopt7=<"},
                  {R::Buttons, "btn_opt9=Futtat,btn_opt8=Keres"},
                  {R::Edit, "edt_opt3", "Képszerkesztő:"},
                  {R::Button, "btnopt10", "Tallózás..."},
                  {R::Group, "grp_opt8", "Tesztnézet módja"},
                  {R::Combo, "lst_opt4", nullptr},
                  {R::End},
                  {R::Group, "grp_opt7", "Átmeneti állomány neve"},
                  {R::Edit, "edt_opt4", nullptr},
                  {R::Buttons, "btnok1=Rendben,btncancel27=Mégse"},
                  {R::End},
                  {R::Stretch},
              });
    m_list = controls::control<QListWidget>(this, "lstopt2");
    m_search = controls::control<QPushButton>(this, "btn_opt8");
    m_method = controls::control<QComboBox>(this, "lst_opt4");
    m_tempName = controls::control<QLineEdit>(this, "edt_opt4");
    m_methodGroup = controls::control<QGroupBox>(this, "grp_opt8");
    m_nameGroup = controls::control<QGroupBox>(this, "grp_opt7");
}

// ---- the list ----

int TestProgramsPage::updateListExtent()
{
    // The extra "x" leaves a margin of one letter after the longest path; an empty list gives 0.
    // The result is kept as a property of the list, so it has to be renewed when the items change.
    int widest = 0;
    const QFontMetrics fm(m_list->font());
    for (int i = 0; i < m_list->count(); ++i)
        widest = qMax(widest, fm.horizontalAdvance(m_list->item(i)->text() + QLatin1Char('x')));
    m_list->setProperty("horizontalExtent", widest);
    return widest;
}

// The common entrance for the path lookup, the file dialog and the search's finds, which may all
// name the same program. Only equal texts count as duplicates: one program under two paths gets
// two lines.
void TestProgramsPage::addProgram(const QString& path)
{
    if (path.isEmpty() || !m_list->findItems(path, Qt::MatchExactly).isEmpty())
        return;
    m_list->addItem(path);
    m_list->setCurrentRow(m_list->count() - 1);
    updateListExtent();
}

void TestProgramsPage::moveProgram(int delta)
{
    const int r = m_list->currentRow();
    const int to = r + delta;
    if (r < 0 || to < 0 || to >= m_list->count())
        return;
    // Taking the item out first makes `to` right in both directions: moving b down in a, b, c
    // leaves a, c, and inserting at 2 gives a, c, b.
    auto it = m_list->takeItem(r);
    m_list->insertItem(to, it);
    m_list->setCurrentRow(to);
}

// ---- the browser search ----

void TestProgramsPage::setSearching(bool on)
{
    // Tag 1 makes the next press stop the search. The groups are looked up in the whole window,
    // since not all of them are built by this page, and one that isn't found is passed over.
    controls::setTag(m_search, on ? 1 : 0);
    m_search->setText(nrv::texts().word(on ? 81 : 80));
    for (const char* g : {"grp_opt8", "grp_opt6", "grp_opt1"})
        if (auto w = controls::findNamedAs<QWidget>(window(), QString::fromLatin1(g)))
            w->setEnabled(!on);
}

// One button for both jobs: a press while the search runs or the tag is 1 stops it, otherwise it
// begins. Programs found on the path are added before the question, so they stay in the list even
// if the user answers no.
void TestProgramsPage::searchBrowsers()
{
    BrowserSearch& search = m_browserSearch;
    if (search.running() || controls::tagOf(m_search) == 1) {
        search.stop(false);
        search.clearFound(); // "Állj" lets the end ask for another folder
        setSearching(false);
        return;
    }
    // Browsers on the path come in at once.
    for (const QString& n : BrowserSearch::fileMask()) {
        const QString exe = QStandardPaths::findExecutable(n);
        if (!exe.isEmpty())
            addProgram(exe);
    }
    const QString folder = searchFolder();
    // Ten line breaks between the browsers' names, then the folder between blank lines.
    QStringList places(10, QStringLiteral("\n"));
    places << QStringLiteral("\n\n") << folder + QStringLiteral("\n\n") << QStringLiteral("\n\n");
    const QString q = fillPlaces(nrv::texts().message(111), places);
    if (nrv::messages().ask(q, Question::YesNo) != Answer::Yes)
        return;
    // Set before start(), so that an end reported from within it isn't overwritten by the busy
    // state.
    setSearching(true);
    search.start(folder);
}

// Runs when the search finishes. With nothing found it offers a folder of the user's choice, and
// that search ends here too, so the offer repeats until something turns up or the user declines.
void TestProgramsPage::searchEnded(bool foundAny)
{
    setSearching(false);
    if (foundAny)
        return;
    const QString q = fillPlaces(nrv::texts().message(112), QStringLiteral("\n") + searchFolder() + QStringLiteral("\n\n"));
    if (nrv::messages().ask(q, Question::YesNo) != Answer::Yes)
        return;
    const QString folder = userInput::pickFolder(nrv::texts().message(113), QDir::homePath());
    if (folder.isEmpty())
        return;
    controls::setTag(m_search, 1);
    m_search->setText(nrv::texts().word(81));
    m_browserSearch.start(folder);
}

// ---- the test view's method ----

void TestProgramsPage::relabelTempFileChoice()
{
    // The first entry carries the name in brackets and quotes, as in ("preview"). An empty box has
    // no entry 0 to change.
    if (m_method->count() == 0)
        return;
    m_method->setItemText(0, nrv::texts().general(187) + QStringLiteral(" (\"") + m_tempName->text() + QStringLiteral("\")"));
}

// Only the first method needs a name. With no document open the name group takes the place of the
// method group; with one open the choice stands and, depending on a setting, a message is shown.
void TestProgramsPage::testViewMethodChosen()
{
    if (m_method->currentIndex() != 0)
        return;
    if (m_document.documentCount() == 0) {
        m_nameGroup->show();
        m_methodGroup->hide();
        m_tempName->setFocus();
    } else if (nrv::settings().integer(Setting::ProgramAlert) == 1) {
        nrv::messages().showBox(nrv::texts().message(115));
    }
}

void TestProgramsPage::nameGroupDone(bool atCreation)
{
    if (!m_nameGroup->isHidden()) {
        m_nameGroup->hide();
        m_methodGroup->show();
        relabelTempFileChoice();
        m_method->setCurrentIndex(0);
    }
    if (atCreation && !m_tempName->text().isEmpty())
        relabelTempFileChoice();
}

// ---- the options' hooks ----

void TestProgramsPage::prepareAtCreation()
{
    Settings& s = nrv::settings();
    // A filled box means the entries and the stored name are already in place; filling it again
    // would double the entries.
    if (m_method->count() == 0) {
        m_method->addItems({QStringLiteral("Átmeneti állománnyal"), QStringLiteral("Művelet előtt a mentésre kérdezzen rá"),
                            QStringLiteral("Művelet előtt automatikus mentés")});
        m_tempName->setText(s.text(Setting::ProgramTempFile));
        nameGroupDone(true);
        // The setting counts from 1, the box from 0: 3 selects entry 2, 0 selects nothing and 9
        // ends at entry 2. This has to follow nameGroupDone(), which may select entry 0.
        m_method->setCurrentIndex(qBound(-1, s.integer(Setting::ProgramTestView) - 1, m_method->count() - 1));
    }
    m_nameGroup->hide();

    auto click = [this](const char* name, auto f) {
        connect(controls::control<QAbstractButton>(this, name), &QAbstractButton::clicked, this, f);
    };
    // This signal comes only from the user's choice, so the setCurrentIndex() calls in this class
    // don't open the name group.
    connect(m_method, &QComboBox::activated, this, &TestProgramsPage::testViewMethodChosen);
    click("btn_opt4", [this] {
        if (m_list->count() == 5 && nrv::settings().flag(Setting::ProgramAlert))
            nrv::messages().showInfo(fillPlaces(nrv::texts().message(109), QStringLiteral("\n")), MessageLevel::Information);
        const QString f = userInput::pickFile(nrv::texts().word(7), QString(), programFilter(), false);
        if (f.isEmpty())
            return;
        // addProgram() would drop a duplicate silently; asked here, the user learns why nothing
        // was added.
        if (!m_list->findItems(f, Qt::MatchExactly).isEmpty()) {
            nrv::messages().showInfo(fillPlaces(nrv::texts().message(110), QStringLiteral("\n")), MessageLevel::Information);
            return;
        }
        addProgram(f);
    });
    click("btn_opt5", [this] {
        auto b = controls::control<QAbstractButton>(this, "btn_opt5");
        if (m_list->currentRow() < 0)
            return;
        if (nrv::messages().ask(quote(b->toolTip()), Question::OkCancel) != Answer::Ok)
            return;
        const int r = m_list->currentRow();
        if (!m_list->item(r)->text().isEmpty())
            delete m_list->takeItem(r);
        // The selection stays at the same place, or moves up when the last row went: row 2 of
        // three becomes row 1, and an emptied list gets -1, no selection.
        m_list->setCurrentRow(qMin(r, m_list->count() - 1));
        updateListExtent();
    });
    click("btn_opt6", [this] { moveProgram(-1); });
    click("btnopt7", [this] { moveProgram(+1); });
    click("btn_opt9", [this] {
        if (!m_list->currentItem())
            return;
        const QString p = m_list->currentItem()->text();
        if (!QFileInfo(p).isFile()) {
            nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + p, MessageLevel::Information);
            return;
        }
        nrv::launcher().startDetached(p, {}, QFileInfo(p).absolutePath());
    });
    connect(m_search, &QPushButton::clicked, this, &TestProgramsPage::searchBrowsers);
    click("btnopt10", [this] {
        auto e = controls::control<QLineEdit>(this, "edt_opt3");
        const QString dir = QFileInfo(e->text()).absolutePath();
        const QString f = userInput::pickFile(nrv::texts().word(7), QDir(dir).exists() ? dir : QString(), programFilter(), false);
        if (!f.isEmpty())
            e->setText(f);
    });
    // Dragging reorders the items themselves, and save() reads them from top to bottom, so the new
    // order is kept.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BrowserSearch& search = m_browserSearch;
    connect(&search, &BrowserSearch::found, this, &TestProgramsPage::addProgram);
    connect(&search, &BrowserSearch::folderEntered, this, [](const QString& f) {
        nrv::messages().showInfo(nrv::texts().word(108) + QStringLiteral(": ") + f, MessageLevel::Plain, {.toStatus = false});
    });
    connect(&search, &BrowserSearch::finished, this, &TestProgramsPage::searchEnded);
    // The temporary-name group.
    click("btnok1", [this] {
        // The name must be a plain one without folders. A suffix is refused because .htm is added
        // below: preview is stored as preview.htm, while page.txt is turned down.
        const QString name = m_tempName->text();
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
            nrv::messages().showInfo(fillPlaces(nrv::texts().message(15), QStringLiteral("\n")), MessageLevel::Information);
            return;
        }
        if (!QFileInfo(name).suffix().isEmpty()) {
            nrv::messages().showInfo(nrv::texts().message(114), MessageLevel::Information);
            return;
        }
        m_nameGroup->hide();
        m_methodGroup->show();
        m_method->setItemText(0, nrv::texts().general(187) + QStringLiteral(" (\"") + name + QStringLiteral("\")"));
        m_method->setCurrentIndex(0);
        nrv::settings().setText(Setting::ProgramTempFile, name + QStringLiteral(".htm"));
    });
    click("btncancel27", [this] {
        m_nameGroup->hide();
        m_methodGroup->show();
    });
}

void TestProgramsPage::load()
{
    m_list->clear();
    m_list->addItems(m_programs.programs());
}

void TestProgramsPage::prepareToShow()
{
    updateListExtent();
    // Marks the button as idle; a search still running is recognised by running() in
    // searchBrowsers().
    controls::setTag(m_search, 0);
}

bool TestProgramsPage::validate()
{
    Messages& msg = nrv::messages();
    // Not while the browser search runs.
    if (m_browserSearch.running()) {
        msg.showInfo(fillPlaces(nrv::texts().general(185), QStringLiteral("\n\n")), MessageLevel::Information);
        return false;
    }
    // The temporary file name of the test view.
    if (m_tempName->isModified() && m_method->currentIndex() == 0 && m_tempName->text() != nrv::settings().text(Setting::ProgramTempFile)
        && !isValidFileName(m_tempName->text())) {
        // Reached only for a name typed by the user, as setText() clears the modified flag, with
        // the first method chosen and a text other than the stored one.
        msg.showInfo(fillPlaces(nrv::texts().message(15), QStringLiteral("\n")), MessageLevel::Information);
        return false;
    }
    return true;
}

void TestProgramsPage::save()
{
    QStringList programs;
    for (int i = 0; i < m_list->count(); ++i)
        programs << m_list->item(i)->text();
    // Back from the box's index to the stored count from 1; no selection becomes 0. Written before
    // setPrograms(), so it is in place when changed() reaches the listeners.
    nrv::settings().setInteger(Setting::ProgramTestView, m_method->currentIndex() + 1);
    m_programs.setPrograms(programs);
    m_browserSearch.clearFound();
}

// Asks only when a running search has already found something; without a yes the page stays and
// the search goes on. In the other cases stop() is called, also when no search is running.
bool TestProgramsPage::mayClose()
{
    BrowserSearch& search = m_browserSearch;
    if (search.running() && search.foundAny()) {
        const QString q = fillPlaces(nrv::texts().general(184), {QStringLiteral("\n"), QStringLiteral("\n\n")});
        if (nrv::messages().ask(q, Question::YesNo) != Answer::Yes)
            return false;
    }
    search.stop(true);
    return true;
}
