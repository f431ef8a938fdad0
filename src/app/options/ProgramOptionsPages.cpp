/*
 * Declares five pages of the program options as tables of rows, and gives each a class for what a
 * table can't express. A row ties a control to a setting; the classes look the same controls up by
 * name to fill lists, connect buttons, check numbers and do work that must happen on saving. The
 * reopen list and the notes and used-actions files live in OptionsStorage, which the pages read
 * and update. At the end the declarations are listed and the page factories registered, together
 * with three pages defined elsewhere.
 */
#include "app/options/ProgramOptionsPages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "app/options/AppearanceOptionsPage.h"
#include "app/options/FileAssocPage.h"
#include "app/options/HelpOptionsPage.h"
#include "app/options/OptionsStorage.h"
#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/panels/ControlTags.h"
#include "core/panels/DeclaredOptionsPage.h"
#include "core/panels/OptionsUi.h"
#include "core/panels/PanelRegistry.h"
#include "core/settings/Settings.h"
#include "tools/notes/Notes.h"
#include "utils/TextPlaces.h"

using controls::control;

namespace {
using R = FormRow;
using S = Setting;

// A row names the control's kind, object name and caption, then its setting. The None row has no
// control and merely brings its setting into the declaration; the Stretch row has no setting.
const OptionLine kStartLines[] = {
    {{R::Check, "chk_opt2", "Tippek megjelenítése induláskor"}, S::ProgramTips},
    {{R::Check, "chk_opt7", "Frissítések keresése induláskor"}, S::ProgramUpdateAtStart},
    {{R::Check, "chk_opt64", "Ne nyissa meg automatikusan a biztonsági mentéseket"}, S::ProgramAutomaticLoadNotFromBackup},
    {{R::Check, "chk_opt65", "Ne nyissa meg automatikusan a programállományokat"}, S::ProgramAutomaticLoadNotProgramFiles},
    {{R::Combo, "lst_opt1", "Indulási állapot:"}, S::ProgramStartMode},
    {{R::None}, S::ProgramAutomaticLoadLastBackup},
    {{R::Stretch}},
};
// The number 41 appears again where StartPage is registered, and the two have to stay the same.
// The other declarations here are paired with their registrations in the same way.
const OptionsPageDeclaration kStartPage{41, "opt1", kStartLines};

// The selection, active line and bracket colours of the editors and the colours of messages.
const OptionLine kColourLines[] = {
    {{R::Color, "edtcolor15", "Kijelölés háttere:"}, S::EditorSelectBackcolor},
    {{R::Color, "edtcolor16", "Kijelölés szövege:"}, S::EditorSelectForecolor},
    // The two switches are reset with the editing page's defaults.
    {{R::Check, "chk_opt35", "Aktív sor kiemelése"}, S::EditorActiveLineColorEnable},
    {{R::Color, "edtcolor14", "Aktív sor:"}, S::EditorActiveLineColor},
    {{R::Check, "chk_opt56", "Zárójelpár kiemelése. A párok színe"}, S::BracketHightLight},
    {{R::Color, "edtcolor17", "Zárójelpár:"}, S::BracketColor},
    {{R::Color, "edtcolor22", "Kiemelt szöveg:"}, S::ProgramFontColorHighlighted},
    {{R::Color, "edtcolor23", "Információ:"}, S::ProgramInfoColor},
    {{R::Color, "edtcolor24", "Figyelmeztetés:"}, S::ProgramWarningColor},
    {{R::Color, "edtcolor25", "Hiba:"}, S::ProgramErrorColor},
    {{R::Stretch}},
};
// CheckGroup and Group rows enclose the rows up to the next End. A caption that begins with
// "@lbl_opt49 " gives the label beside the field that object name, by which GeneralPage finds it
// in validate().
const OptionLine kGeneralLines[] = {
    {{R::Check, "chk_opt3", "Tallózás az aktuális dokumentum mappájából"}, S::ProgramBrowse},
    {{R::Check, "chk_opt6", "Belső weblapok megnyitása a programban"}, S::ProgramWebPages},
    {{R::Check, "chk_opt92", "Memória felszabadítása lap bezárásakor"}, S::ProgramFreeMemoryOnClose},
    // Reset with the start page's defaults.
    {{R::Check, "chk_opt96", "Előzmények frissítése áthelyezéskor és törléskor"}, S::ProgramUpdateHistoryifNeed},
    {{R::Check, "chk_opt62", "Átmeneti állományok törlése aktiváláskor"}, S::ProgramDelTmpOnAppAct},
    {{R::CheckGroup, "grp_opt27", "Eseménynapló"}, S::ProgramLogging},
    {{R::Check, "chk_opt67", "Figyelmeztetések naplózása"}, S::ProgramLoggingAlert},
    {{R::Check, "chk_opt68", "Az állapotsor üzeneteinek naplózása"}, S::ProgramLoggingGroup},
    {{R::Check, "chk_opt79", "Napló törlése kilépéskor"}, S::ProgramLoggingBlink},
    {{R::Button, "btn_opt21", "Napló megnyitása"}},
    {{R::End}},
    {{R::Edit, "edtopt38", "@lbl_opt49 Helyzetfüggő tippek késleltetése (mp):"}, S::ProgramTipDelay},
    {{R::Edit, "edtopt72", "Ismert kiterjesztések:"}, S::ProgramPrograMmodeFromFileExt},
    {{R::Label, "lbl_opt50", "<a href=\"#\">Korábban letiltott üzenetek ismételt engedélyezése</a>"}},
    {{R::None}, S::ProgramIEMenu},
    {{R::Stretch}},
};
const OptionsPageDeclaration kGeneralPage{130, "opt0", kGeneralLines, true};

const OptionsPageDeclaration kColourPage{88, "opt21", kColourLines, true};

// The components: the reopen list, the output of commands, the display panel, the text delimiter
// and double clicks.
const OptionLine kComponentLines[] = {
    {{R::Edit, "edt_opt5", "@lbl_opt3 Újranyitási lista mérete:"}, S::ReopenCount},
    {{R::Group, "grpopt12", nullptr}},
    {{R::Memo, "memoopt", nullptr}},
    {{R::Button, "btn_opt11", "Lista törlése"}},
    {{R::Button, "btn_opt17", "Lista karbantartása"}},
    {{R::End}},
    // The output and the display panel are reset with the surface's defaults.
    {{R::Group, "grpopt6", nullptr}},
    {{R::Edit, "edtopt53", "Puffer mérete:"}, S::CMDLineLineCount},
    {{R::Check, "chk_opt73", "Puffer ürítése futtatás előtt"}, S::CMDLineLineColor},
    {{R::End}},
    {{R::Group, "grpopt7", nullptr}},
    {{R::Edit, "edtopt58", "Fejléc:"}, S::DisplayHeader},
    {{R::End}},
    {{R::Edit, "edtopt612", "Szöveghatároló:"}, S::ProgramTextDelimiterChar},
    {{R::Check, "chk_opt101", "Dupla kattintás műveletei"}, S::ProgramDBLClickEnable},
    {{R::Stretch}},
};
const OptionsPageDeclaration kComponentPage{156, "opt12", kComponentLines, true};

// The notes file and the file of used operations; a new name takes the old file along.
const OptionLine kNotesLines[] = {
    {{R::Edit, "edtopt20", "Jegyzetállomány:"}, S::NotesFile},
    {{R::Button, "btnopt18", "Tallózás..."}},
    {{R::Check, "chk_opt41", "Jegyzetek megnyitása induláskor"}, S::NotesSelect},
    {{R::Check, "chk_opt82", "Jegyzetek mentése kilépéskor"}, S::NotesInfo},
    {{R::Check, "chk_opt97", "Használt műveletek rögzítése"}, S::UsedActionsStoreFile},
    {{R::Edit, "edtopt65", "Műveletek állománya:"}, S::UsedActionsFile},
    {{R::Button, "btnopt25", "Tallózás..."}},
    {{R::Stretch}},
};
// The object names of these rows are used again as strings in NotesPage, so renaming one here
// means renaming it there too.
const OptionsPageDeclaration kNotesPage{116, "opt19", kNotesLines};

// The start page adds nothing to its declaration but the entries of the start mode list, which a
// row can't hold.
class StartPage : public DeclaredOptionsPage
{
public:
    StartPage() : DeclaredOptionsPage(kStartPage) {}

    void prepareAtCreation() override
    {
        // The entries are added to an empty list alone, so a repeated call does not double them.
        if (auto c = control<QComboBox>(this, "lst_opt1"); c->count() == 0)
            c->addItems({QStringLiteral("Normál"), QStringLiteral("Teteje"), QStringLiteral("Teljes méret")});
    }
};

// The general page: the event log's button, the tip delay and the switched-off messages.
class GeneralPage : public DeclaredOptionsPage
{
public:
    explicit GeneralPage(DocumentOpener& opener) : DeclaredOptionsPage(kGeneralPage), m_opener(opener)
    {
        // The base constructor has to have built the controls by now. The pointer is kept because
        // load() and prepareAtCreation() use it without looking it up again or testing it.
        m_openEventLog = control<QAbstractButton>(this, "btn_opt21");
    }

    void prepareAtCreation() override
    {
        if (auto l = control<QLabel>(this, "lbl_opt50")) {
            l->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
            // The link's target is a bare "#", so the signal does the whole work: emptying the
            // setting brings the switched-off messages back at once, without waiting for the page
            // to be saved.
            connect(l, &QLabel::linkActivated, this, [] { nrv::settings().setText(Setting::ProgramDisabledTips, QString()); });
        }
        connect(m_openEventLog, &QAbstractButton::clicked, this, [this] { m_opener.openFile(eventLog()); });
    }
    // The button follows the log's existence at loading time; a log that appears later enables it
    // at the next load.
    void load() override { m_openEventLog->setEnabled(QFileInfo::exists(eventLog())); }
    // The field's label, without its colon and in quotes, is passed along as the name of the field
    // being checked, so a changed caption needs no change here.
    bool validate() override { return wholeNumber("edtopt38", quoted(withoutColon(control<QLabel>(this, "lbl_opt49")->text()))); }

private:
    static QString eventLog() { return ProgramFolders::dataPath(QStringLiteral("Data/events.log")); }

    DocumentOpener& m_opener;
    QAbstractButton* m_openEventLog;
};

// The colour page differs from a plain declared page by the live preview in its fields.
class ColourPage : public DeclaredOptionsPage
{
public:
    ColourPage() : DeclaredOptionsPage(kColourPage) {}

    void prepareAtCreation() override
    {
        // The colour fields show the colour they name.
        for (const OptionLine& line : kColourLines)
            if (line.control.kind == R::Color) {
                // The fields come from the table itself, so a colour row added to kColourLines
                // gets its preview with no further code.
                auto e = control<QLineEdit>(this, line.control.name);
                // The palette is read at each change, not when connecting, so the preview follows
                // the palette in force at that moment.
                connect(e, &QLineEdit::textChanged, this, [this, e] { controls::showNamedColour(e, palette()); });
            }
    }
};

// The components, with the reopen list as the documents keep it.
class ComponentPage : public DeclaredOptionsPage
{
public:
    explicit ComponentPage(OptionsStorage& storage) : DeclaredOptionsPage(kComponentPage), m_storage(storage)
    {
        // Both controls are looked up once; load(), prepareToShow() and save() rely on these
        // pointers.
        m_reopenMemo = control<QPlainTextEdit>(this, "memoopt");
        m_reopenSize = control<QLineEdit>(this, "edt_opt5");
    }

    void prepareAtCreation() override
    {
        // The three groups have null captions in kComponentLines and get their titles here, the
        // last one from the text table, which is read at run time.
        control<QGroupBox>(this, "grpopt6")->setTitle(QStringLiteral("Parancs kimenete"));
        control<QGroupBox>(this, "grpopt7")->setTitle(QStringLiteral("Megjelenítő panel"));
        control<QGroupBox>(this, "grpopt12")->setTitle(nrv::texts().general(215));
        // The buffer size and the delimiter show in the colour they name, as the colour fields do.
        for (const char* n : {"edtopt53", "edtopt612"}) {
            auto e = control<QLineEdit>(this, n);
            connect(e, &QLineEdit::textChanged, this, [this, e] { controls::showNamedColour(e, palette()); });
        }
        connect(control<QAbstractButton>(this, "btn_opt11"), &QAbstractButton::clicked, this, [this] {
            auto b = control<QAbstractButton>(this, "btn_opt11");
            // The question is the button's own tooltip in quotes, so whoever changes the tooltip
            // changes the question as well. Any answer but Ok leaves the list alone.
            if (nrv::messages().ask(quoted(b->toolTip()), Question::OkCancel) != Answer::Ok)
                return;
            // The stored list and the memo are emptied together. If the old lines stayed in the
            // memo, save() would find a difference and write them back.
            m_storage.setReopenList({}, true);
            m_reopenMemo->clear();
        });
        // Missing files leave the list through the program-files maintenance window.
        auto maintain = control<QAbstractButton>(this, "btn_opt17");
        maintain->setToolTip(QStringLiteral("A nem található állomány-hivatkozások törlése"));
        connect(maintain, &QAbstractButton::clicked, this,
                [] { nrv::messages().showInfo(nrv::texts().general(79), MessageLevel::Information); });
        connect(m_reopenMemo, &QPlainTextEdit::cursorPositionChanged, this, [this] {
            const QTextCursor c = m_reopenMemo->textCursor();
            if (c.blockNumber() > 0)
                m_reopenMemo->setToolTip(c.block().text());
        });
    }
    // The reopen list, trimmed to its size.
    void load() override
    {
        const Settings& s = nrv::settings();
        QStringList reopen = m_storage.reopenList();
        // A size of 15 with 20 stored entries keeps the first 15 and stores the shortened list. A
        // size of zero or less cuts nothing.
        if (s.integer(Setting::ReopenCount) > 0 && reopen.size() > s.integer(Setting::ReopenCount)) {
            reopen = reopen.mid(0, s.integer(Setting::ReopenCount));
            m_storage.setReopenList(reopen, false);
        }
        m_reopenMemo->setPlainText(reopen.join(QLatin1Char('\n')));
    }
    // Reads the list again for each showing, since it may have changed since load(). Lines edited
    // in the memo but not saved are replaced.
    void prepareToShow() override { m_reopenMemo->setPlainText(m_storage.reopenList().join(QLatin1Char('\n'))); }
    bool validate() override { return wholeNumber("edt_opt5", textWithLabel("edt_opt5", "lbl_opt3")); }
    // Writes the size and the list back when either differs from what is stored. The memo is
    // compared as one text, joined with the same line ends that load() used, so an untouched memo
    // counts as unchanged.
    void save() override
    {
        Settings& s = nrv::settings();
        bool ok = false;
        int count = m_reopenSize->text().toInt(&ok);
        // Text that is no whole number, such as "abc" or an empty field, falls back to 15.
        if (!ok)
            count = 15;
        const QString memo = m_reopenMemo->toPlainText();
        const QStringList current = m_storage.reopenList();
        if (memo != current.join(QLatin1Char('\n')) || count != s.integer(Setting::ReopenCount)) {
            s.setInteger(Setting::ReopenCount, count);
            // Splitting an empty text would give one empty entry instead of none, so the empty
            // memo is handled separately.
            const QStringList lines = memo.isEmpty() ? QStringList() : memo.split(QLatin1Char('\n'));
            m_storage.setReopenList(lines, false);
            // The memo is filled from the storage again, so it shows the list as it was kept, even
            // if that differs from what was typed.
            m_reopenMemo->setPlainText(m_storage.reopenList().join(QLatin1Char('\n')));
        }
    }

private:
    OptionsStorage& m_storage;
    QPlainTextEdit* m_reopenMemo;
    QLineEdit* m_reopenSize;
};

// The notes page treats its two file names as places of real files: picking a file changes just
// the field, and the move happens in save().
class NotesPage : public DeclaredOptionsPage
{
public:
    explicit NotesPage(OptionsStorage& storage) : DeclaredOptionsPage(kNotesPage), m_storage(storage)
    {
        m_notesFile = control<QLineEdit>(this, "edtopt20");
        m_usedActionsFile = control<QLineEdit>(this, "edtopt65");
    }

    void prepareAtCreation() override
    {
        connect(control<QAbstractButton>(this, "btnopt18"), &QAbstractButton::clicked, this, [this] { pickListFile(m_notesFile); });
        connect(control<QAbstractButton>(this, "btnopt25"), &QAbstractButton::clicked, this, [this] { pickListFile(m_usedActionsFile); });
    }
    // Before the controls are stored: a field whose file could not move shows the old name again.
    void save() override
    {
        // The two moves are independent: when one fails, its own field is put back and the other
        // is still tried.
        moveListFile(m_notesFile, Setting::NotesFile, true);
        moveListFile(m_usedActionsFile, Setting::UsedActionsFile, false);
    }

private:
    void pickListFile(QLineEdit* e)
    {
        const QString chosen = userInput::pickFile(nrv::texts().word(17), QFileInfo(e->text()).fileName(),
                                                   fillPlaces(nrv::texts().general(131), QStringLiteral("*.*|*.*")), true);
        // A cancelled picker leaves the field as it was.
        if (chosen.isEmpty())
            return;
        const QString dataDir = ProgramFolders::dataPath(QStringLiteral("Data/"));
        e->setText(chosen.startsWith(dataDir) ? QFileInfo(chosen).fileName() : chosen);
    }

    // A new notes or used-actions file takes the old one's place.
    void moveListFile(QLineEdit* e, Setting setting, bool notes)
    {
        QString target = e->text().trimmed();
        if (target.isEmpty())
            return;
        // The field may hold a bare name, so it is made a path before comparing. Notes do this
        // themselves; for the used actions a name without a slash or backslash goes under Data, so
        // "used.txt" becomes "Data/used.txt" in the data folder.
        if (notes)
            target = Notes::resolveFile(target);
        else if (!target.contains(QLatin1Char('/')) && !target.contains(QLatin1Char('\\')))
            target = ProgramFolders::dataPath(QStringLiteral("Data/") + target);
        const QString old = notes ? m_storage.notesFile() : m_storage.usedActionsFile();
        // Absolute paths are compared, so another spelling of the same path is no move. Without
        // this return an unchanged name would lead to the overwrite question and then to the
        // removal of the very file that was to be moved.
        if (QFileInfo(target).absoluteFilePath() == QFileInfo(old).absoluteFilePath())
            return;
        // The user may keep an existing file of the new name: that counts as a failed move.
        bool ok = true;
        if (QFileInfo::exists(target)) {
            const QString q = fillPlaces(nrv::texts().message(1), {QStringLiteral("\n\n"), QStringLiteral("\n")});
            // The answer is turned round: Yes keeps the existing file, so ok becomes false, the
            // field gets its old name back and a warning follows. Any other answer lets the move
            // replace the file.
            ok = nrv::messages().ask(q, Question::YesNo, Answer::Yes) != Answer::Yes;
        }
        // A file not written yet has nothing to move: the new name is simply taken.
        if (ok && !old.isEmpty() && QFileInfo::exists(old)) {
            if (notes)
                nrv::messages().showBox(old + QLatin1Char('\n') + target);
            // QFile::rename and QFile::copy don't overwrite, so a file of the new name has to go
            // first.
            if (QFileInfo::exists(target))
                QFile::remove(target);
            // When renaming fails, copying is tried, and the old file is removed after a
            // successful copy. The move counts as done when both steps succeed.
            ok = QFile::rename(old, target) || (QFile::copy(old, target) && QFile::remove(old));
        }
        if (ok) {
            if (notes) {
                // The new name is set before the notes are saved, so that saving already works
                // with it.
                m_storage.setNotesFile(target);
                m_storage.saveNotes();
            } else {
                m_storage.setUsedActionsFile(target);
            }
            return;
        }
        // The setting still holds the old name at this point, because save() runs before the
        // controls are stored. With the field reset, that storing writes the old name back.
        e->setText(nrv::settings().text(setting));
        nrv::messages().showOperationFailed(nrv::texts().word(17), old + QStringLiteral(" > ") + target, MessageLevel::Warning);
    }

    OptionsStorage& m_storage;
    QLineEdit* m_notesFile;
    QLineEdit* m_usedActionsFile;
};
} // namespace

// Lists the declarations of the same eight pages that are registered below. A page added to one of
// the two functions belongs in the other too. The caller gets plain pointers and does not own what
// they point to.
QList<const OptionsPageDeclaration*> programOwnOptionsPages()
{
    return {&kGeneralPage,
            &kStartPage,
            &kColourPage,
            &kComponentPage,
            &kNotesPage,
            &FileAssocPage::declaration(),
            &AppearanceOptionsPage::declaration(),
            &HelpOptionsPage::declaration()};
}

// Registers factories, not pages: a page is made when its factory is called. Some factories keep
// references to the storage, the opener or the painter, so these three must outlive the
// registrations.
void registerProgramOwnOptionsPages(PanelRegistry& registry, OptionsStorage& storage, DocumentOpener& opener, SkinPainter& painter)
{
    // Places in the category list: the general page first with the start and the file
    // associations under it, the surface with the colours under it, the help, the notes under
    // the components.
    registry.addOptionsPage({130, 0, false, [&opener] { return new GeneralPage(opener); }});
    // After the page number come its place and whether it sits under another page: 41 has place 1
    // beneath 130 at place 0.
    registry.addOptionsPage({41, 1, true, [] { return new StartPage; }});
    registry.addOptionsPage({133, 3, true, [] { return new FileAssocPage; }});
    registry.addOptionsPage({149, 9, false, [&painter] { return new AppearanceOptionsPage(painter); }});
    registry.addOptionsPage({152, 12, false, [] { return new HelpOptionsPage; }});
    // The place decides, not the order of the calls: this page has place 11 and follows the help,
    // which has 12.
    registry.addOptionsPage({88, 11, true, [] { return new ColourPage; }});
    registry.addOptionsPage({156, 14, false, [&storage] { return new ComponentPage(storage); }});
    registry.addOptionsPage({116, 15, true, [&storage] { return new NotesPage(storage); }});
}
