/*
 * Drives the options dialog from opening to the work left over once it has closed. OptionNyit
 * prepares the panel, runs it modally and then hands over to afterOptionsClosed; in between, the
 * handlers wired by connectOptionsHandlers switch pages, edit the lists, save or cancel. Controls
 * are looked up by object name at the moment of use, and a missing one is generally skipped or
 * read as false or empty. State crosses from opening to closing in two file-level globals and in
 * integer tags on buttons, which record requests to be carried out after the dialog has gone.
 * Saving compares controls with the stored settings before overwriting them, so its steps depend
 * on their order.
 */
#include "app/options/OptionsDialog.h"
#include "app/skins/ToolBarThemes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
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
#include <QBoxLayout>
#include <QFormLayout>
#include <QTextBlock>
#include <Qsci/qsciscintilla.h>
#include <Qsci/qscistyle.h>

#include "app/options/ControlTags.h"
#include "app/options/FileAssocPage.h"
#include "app/options/IDialogHost.h"
#include "app/options/IOptionsHost.h"
#include "app/options/OptionsUi.h"
#include "app/options/SettingsTransfer.h"
#include "app/options/SkinsList.h"
#include "app/options/TestPrograms.h"
#include "app/options/TfBeker.h"
#include "utils/ColorTexts.h"
#include "utils/FileRoutines.h"
#include "utils/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;

namespace {
// Callers test the result for null; checked() and text() rely on that to try one control type
// after another under the same name.
template <typename T> T* ctl(const TfBeker& d, const char* name)
{
    return findNamedAs<T>(&d, QString::fromLatin1(name));
}

// Drops one trailing colon after trimming, so " Tab size: " gives "Tab size". The rest is not
// trimmed again: "Size :" keeps the space before its colon.
QString stripColon(QString s)
{
    s = s.trimmed();
    if (s.endsWith(QLatin1Char(':')))
        s.chop(1);
    return s;
}

QString labelText(const TfBeker& d, const char* name)
{
    auto l = ctl<QLabel>(d, name);
    return l ? l->text() : QString();
}

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// A group box counts only if it is checkable, because a plain one has no state of its own to
// report. An unknown name reads as false, so callers cannot tell a missing control from an
// unticked one.
bool checked(const TfBeker& d, const char* name)
{
    if (auto b = ctl<QAbstractButton>(d, name))
        return b->isChecked();
    if (auto g = ctl<QGroupBox>(d, name))
        return g->isCheckable() && g->isChecked();
    return false;
}

// Line edits are tried first, then combo boxes. An unknown name gives an empty string, which the
// number parsing in the callers has to cope with.
QString text(const TfBeker& d, const char* name)
{
    if (auto e = ctl<QLineEdit>(d, name))
        return e->text();
    if (auto c = ctl<QComboBox>(d, name))
        return c->currentText();
    return QString();
}

// Options state kept on the dialog between opening and closing.
QRect g_grpBounds;
// Text of edtopt17 when the dialog opened. afterOptionsClosed compares the field with it to decide
// whether the reference menus need refreshing.
QString g_helpFolderAtOpen;

// Step 3 of saving: each field's integer check names the field the way the page shows it.
bool numbersValid(const TfBeker& d)
{
    // Fields are checked in table order and the first bad one ends the check, which makes
    // btnsave01Click give up before any setting has been written.
    struct Field { const char* edit; QString name; };
    // Quotes the value typed and lets the label follow it: with 10 in the box and "lines" on the
    // label, the name is "10" in quotes, then lines.
    auto withLabel = [&](const char* edit, const char* label) {
        return quoted(text(d, edit)) + QLatin1Char(' ') + labelText(d, label);
    };
    // Puts the label's hint in brackets on a second line. Those hints are set in
    // connectOptionsHandlers, so the names depend on that having run for this dialog.
    auto withHint = [&](const char* label) {
        auto l = ctl<QLabel>(d, label);
        return quoted(stripColon(l ? l->text() : QString())) + QLatin1Char('\n') + QLatin1Char('(')
               + (l ? l->toolTip() : QString()) + QLatin1Char(')');
    };
    // This field is named by its group title and check box together, as in "Group > Box". The name
    // stays empty if the group does not exist.
    QString backupName;
    if (auto g = ctl<QGroupBox>(d, "grp_opt31"))
        backupName = quoted(stripColon(g->title()) + QStringLiteral(" > ")
                            + stripColon(ctl<QAbstractButton>(d, "chk_opt91") ? ctl<QAbstractButton>(d, "chk_opt91")->text() : QString()));
    const Field fields[] = {
        {"edt_opt1", withLabel("edt_opt1", "lbl_opt1")},
        {"edt_opt5", withLabel("edt_opt5", "lbl_opt3")},
        {"edtopt1", quoted(labelText(d, "lbl_opt6"))},
        {"edtopt132", withLabel("edtopt132", "lbl_opt13")},
        {"edtopt14", withHint("lbl_opt14")},
        {"edtopt15", withHint("lbl_opt15")},
        {"edtopt11", withHint("lbl_opt11")},
        {"edtopt57", backupName},
        {"edtopt38", quoted(stripColon(labelText(d, "lbl_opt49")))},
    };
    for (const Field& f : fields) {
        // A field that is not on the dialog must not block saving, so it is passed over instead of
        // being checked as empty text.
        if (!ctl<QLineEdit>(d, f.edit))
            continue;
        // Only the verdict matters here; the parsed number is dropped and the control's text is
        // read again later by whoever stores it.
        qint32 v = 0;
        if (!StrToIntChecked(text(d, f.edit), f.name, v))
            return false;
    }
    return true;
}

// Steps 8 and 9: a new notes or used-actions file takes the old one's place.
void moveListFile(TfBeker& d, const char* edit, int setting, bool notes)
{
    // Must run before the controls are stored: when the move does not go through, the field is put
    // back to the stored setting, and that restored text is what step 11 then finds in it.
    ISettings& s = nrv::settings();
    IOptionsHost& host = nrv::optionsHost();
    auto e = ctl<QLineEdit>(d, edit);
    if (!e)
        return;
    QString target = e->text().trimmed();
    if (target.isEmpty())
        return;
    // A bare name belongs in the program's data folder, so "notes.txt" becomes Data/notes.txt
    // there. Anything with a slash of either kind is used as typed.
    if (!target.contains(QLatin1Char('/')) && !target.contains(QLatin1Char('\\')))
        target = ProgramFolders::dataPath(QStringLiteral("Data/") + target);
    const QString old = notes ? host.notesFile() : host.usedActionsFile();
    // Both sides are made absolute first, so the same file written in two ways is not taken for a
    // move onto itself.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(old).absoluteFilePath())
        return;
    bool ok = old.isEmpty();   // no file in use yet: nothing to move
    bool keep = ok;
    if (QFileInfo::exists(target)) {
        // The user may keep the existing file: that counts as a failed move.
        QString q = LangMes(1);
        // The first placeholder gets a wider gap than the others, so it is replaced by position
        // before the general replacement takes the rest.
        q.replace(q.indexOf(QStringLiteral("%s")), 2, QStringLiteral("\n\n"));
        q.replace(QStringLiteral("%s"), QStringLiteral("\n"));
        keep = nrv::messages().ShowM(q, QStringLiteral("confirm")) == 1;
    }
    if (!keep) {
        if (notes)
            nrv::messages().ShowM(old + QLatin1Char('\n') + target, QStringLiteral("info"));
        // The old file must be there; only then does the existing target give way.
        if (QFileInfo::exists(old)) {
            // Neither QFile::rename nor QFile::copy overwrites an existing file, so the target has
            // to be gone before either can succeed.
            if (QFileInfo::exists(target))
                QFile::remove(target);
            // Copy and delete is the second try. The move counts as done only when the old file
            // has been removed too, so two copies never pass for success.
            ok = QFile::rename(old, target) || (QFile::copy(old, target) && QFile::remove(old));
        }
    }
    // The host is told about the new path only after the file is in place; until then it goes on
    // using the old one.
    if (ok) {
        if (notes) {
            host.setNotesFile(target);
            host.saveNotes();
        } else {
            host.setUsedActionsFile(target);
        }
        return;
    }
    e->setText(s.OKS(setting));
    TfBeker::ShowOperationFailed(LangWords(17), old + QStringLiteral(" > ") + target, 2);
}

// Redraws the gutter of the sample editor from the margin controls as they stand now, not from the
// stored settings, so unsaved changes show at once. Does nothing until connectOptionsHandlers has
// created "synopt".
void applyMarginSample(TfBeker& d)
{
    auto syn = ctl<QsciScintilla>(d, "synopt");
    if (!syn)
        return;
    const bool visible = checked(d, "grp_opt2");
    const bool numbers = checked(d, "chk_opt10");
    const bool zeros = checked(d, "chk_opt13");
    const bool fromZero = checked(d, "chk_opt12");
    int digits = 2;
    // Text that is not a number, as when the box is being retyped, falls back to two digits
    // whatever the failed parse left in the variable.
    if (!SettingsTransfer::isInteger(text(d, "edtopt1"), &digits))
        digits = 2;
    // Keeps padding and width within reason: 0 becomes 1 and 12 becomes 9.
    digits = qBound(1, digits, 9);
    // A text margin takes its own string for each line, which built-in numbering does not; padding
    // with zeros and counting from 0 both need that.
    syn->setMarginType(0, QsciScintilla::TextMargin);
    // Room for one digit more than asked, measured in nines: three digits give the width of
    // "9999". A width of 0 hides the margin.
    syn->setMarginWidth(0, visible ? syn->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('9'))) : 0);
    for (int line = 0; line < syn->lines(); ++line) {
        // With numbering off, each line still gets an empty string, which wipes the numbers drawn
        // by an earlier call.
        QString n = numbers ? QString::number(line + (fromZero ? 0 : 1)) : QString();
        // With three digits, line index 0 shows "001", or "000" when counting starts from zero.
        // Numbers already longer than that are left whole.
        if (zeros && numbers)
            n = n.rightJustified(digits, QLatin1Char('0'));
        syn->setMarginText(line, n, QsciStyle(QsciScintillaBase::STYLE_LINENUMBER));
    }
}

// The label is also where the chosen font is kept: the font button reads it back from here as the
// starting choice. A 9 point Monospace shows as "Monospace, 9".
void fontLabelFrom(TfBeker& d, const QFont& f)
{
    if (auto l = ctl<QLabel>(d, "lblopt1")) {
        l->setFont(f);
        const QString t = f.family() + QStringLiteral(", ") + QString::number(f.pointSize());
        l->setText(t);
        l->setToolTip(t);
    }
}
} // namespace

// ---- bracket pairs ----

QList<BracketPair> bracketPairsFrom(const QString& setting)
{
    // The setting packs each pair into three characters: opening, flag, closing. "(1)[ ]" gives "(
    // )" switched on and "[ ]" switched off. A leftover of one or two characters at the end is
    // ignored, and so is an empty setting.
    QList<BracketPair> out;
    for (int i = 0; i + 2 < setting.size() + 0 && i + 2 <= setting.size() - 1; i += 3)
        out.append({QString(setting[i]) + QLatin1Char(' ') + setting[i + 2], setting[i + 1] == QLatin1Char('1')});
    return out;
}

// Inverse of bracketPairsFrom: the middle character of the displayed line is replaced by the flag,
// so "( )" becomes "(1)" when ticked and stays "( )" when not. Lines under three characters are
// left out, since they would shift every group after them.
QString bracketPairsSetting(const QList<BracketPair>& pairs)
{
    QString s;
    for (const BracketPair& p : pairs)
        if (p.line.size() >= 3)
            s += p.line[0] + (p.on ? QStringLiteral("1") : QStringLiteral(" ")) + p.line[2];
    return s;
}

// ---- category switch ----

void lstoptClick(TfBeker& d)
{
    // Runs both from the list's row signal and directly from prepareOptions. The row's text is
    // turned into a word number, and that number, not the row, picks the page and its special
    // handling.
    auto lst = ctl<QListWidget>(d, "lstopt");
    auto pg = ctl<QStackedWidget>(d, "pgopt");
    if (!lst || !pg)
        return;
    int row = lst->currentRow();
    if (row < 0 || row >= pg->count())
        row = 0;
    const QString line = lst->item(row) ? lst->item(row)->text() : QString();
    QString title = line;
    QString caption = line;
    // Leading spaces mark a sub-entry. The nearest unindented row above is its parent, so "
    // Margin" under "Editor" gets the caption "Editor > Margin".
    if (line.startsWith(QLatin1Char(' '))) {
        title = line.trimmed();
        for (int i = row - 1; i >= 0; --i) {
            if (!lst->item(i)->text().startsWith(QLatin1Char(' '))) {
                caption = lst->item(i)->text() + QStringLiteral(" > ") + title;
                break;
            }
        }
    }
    int word = -1;
    // Finds the number whose word in the current language equals the title. The lowest match wins
    // if two words read alike; with no match, word stays -1.
    for (int i = 0; i < 400; ++i) {
        const QString w = LangWords(i);
        if (w == title) {
            word = i;
            break;
        }
    }
    if (auto g = ctl<QGroupBox>(d, "grpopt0"))
        g->setTitle(QLatin1Char(' ') + caption + QLatin1Char(' '));
    if (word == 134) {
        if (auto s = ctl<QGroupBox>(d, "grpopt1"))
            s->setTitle(LangWords(62));
        if (auto syn = ctl<QWidget>(d, "synopt"))
            syn->setEnabled(false);
        applyMarginSample(d);
    }
    // The grid is filled on the first visit only; once its first row has text in the second
    // column, coming back leaves it alone.
    if (word == 133) {
        auto grid = ctl<QTableWidget>(d, "sgopt1");
        if (grid && (grid->rowCount() == 0 || !grid->item(0, 1) || grid->item(0, 1)->text().isEmpty()))
            btnopt1Click(d);
    }
    // btn_opt16Click quotes this hint in its confirmation, so it has to follow the page shown.
    if (auto b = ctl<QPushButton>(d, "btn_opt16"))
        b->setToolTip(LangEgy(200).replace(QStringLiteral("%s"), caption));
    // Page 0 is shown when no page carries the word's number as its tag. If several do, the last
    // one wins.
    int page = 0;
    for (int i = 0; i < pg->count(); ++i)
        if (dlg::tagOf(pg->widget(i)) == word)
            page = i;
    pg->setCurrentIndex(page);
}

// ---- opening ----

bool prepareOptions(TfBeker& d, int word, int singlePage)
{
    // Returns false when the panel could not be shown, and the caller must then neither run the
    // dialog nor do the closing work. Controls are filled after showPanel, which is also when the
    // values to compare on closing are taken.
    ISettings& s = nrv::settings();
    IOptionsHost& host = nrv::optionsHost();
    auto lst = ctl<QListWidget>(d, "lstopt");
    if (word != 0 && lst) {
        const QString w = LangWords(word);
        // Selecting the row would otherwise run lstoptClick through its signal. It is called by
        // hand below instead, so it runs exactly once, even if the row was already current.
        QSignalBlocker block(lst);
        int row = -1;
        for (int i = 0; i < lst->count() && row < 0; ++i)
            if (lst->item(i)->text() == w)
                row = i;
        // Second pass, for sub-entries, which are listed with three spaces in front. If neither
        // pass finds the word, the first row is selected.
        for (int i = 0; i < lst->count() && row < 0; ++i)
            if (lst->item(i)->text() == QStringLiteral("   ") + w)
                row = i;
        lst->setCurrentRow(qMax(0, row));
        lstoptClick(d);
    }
    if (d.isVisible())
        d.close();
    const QString caption = dlg::cleanCaption(host.optionsCommandCaption()) + QStringLiteral(" (*= ") + LangMes(180)
                            + QLatin1Char(')');
    if (!d.showPanel(caption, QStringLiteral("pOptions"), QStringLiteral("options")))
        return false;
    // Clears requests left from the last time the dialog was open; afterOptionsClosed would
    // otherwise act on an old click again.
    for (const char* n : {"btn_opt26", "btnopt26", "btn_opt29", "btn_opt30", "chk_opt100"})
        dlg::setTag(findNamed(&d, QString::fromLatin1(n)), 0);

    // Reopen list, trimmed to its size.
    QStringList reopen = nrv::dialogHost().reopenList();
    // With a limit of 10 and 12 entries, the last two are dropped and the host gets the shorter
    // list. A limit of 0 or less means no trimming.
    if (s.OKI(50) > 0 && reopen.size() > s.OKI(50)) {
        reopen = reopen.mid(0, s.OKI(50));
        host.setReopenList(reopen, false);
    }
    if (auto m = ctl<QPlainTextEdit>(d, "memoopt"))
        m->setPlainText(reopen.join(QLatin1Char('\n')));
    if (auto l = ctl<QListWidget>(d, "lstopt2")) {
        l->clear();
        l->addItems(host.testPrograms());
    }
    if (auto l = ctl<QListWidget>(d, "lstopt4")) {
        l->clear();
        for (const BracketPair& p : bracketPairsFrom(s.OKS(91))) {
            auto it = new QListWidgetItem(p.line, l);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(p.on ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Decided once, at opening: the button works only if the log file exists by then.
    if (auto b = ctl<QWidget>(d, "btn_opt21"))
        b->setEnabled(QFileInfo::exists(ProgramFolders::dataPath(QStringLiteral("Data/events.log"))));
    g_helpFolderAtOpen = text(d, "edtopt17");
    if (auto h = ctl<QKeySequenceEdit>(d, "hotkey4"))
        h->setKeySequence(QKeySequence(s.OKS(246), QKeySequence::PortableText));
    // Values other than 2 and 3 select the first choice, so an unset or odd setting still leaves
    // one button on. Saving maps the buttons back to 1, 2 and 3.
    const int mode163 = s.OKI(163);
    if (auto r = ctl<QRadioButton>(d, mode163 == 2 ? "chk_opt48" : mode163 == 3 ? "chk_opt49" : "chk_opt47"))
        r->setChecked(true);
    const int mode265 = s.OKI(265);
    if (auto r = ctl<QRadioButton>(d, mode265 == 2 ? "chk_opt84" : mode265 == 3 ? "chk_opt85" : "chk_opt83"))
        r->setChecked(true);
    if (auto c = ctl<QComboBox>(d, "lsttbxthemes")) {
        if (c->count() == 0)
            c->addItems(ToolBarThemes());
        // Unknown names and "0" mean the first theme ("Default").
        c->setCurrentIndex(qMax(0, c->findText(s.OKS(249).trimmed())));
    }
    if (auto c = ctl<QComboBox>(d, "lstskins")) {
        if (c->count() == 0)
            btn_opt29Click(d, false);
        // An empty setting means the first entry. A stored skin that is no longer in the list
        // leaves the selection as it is.
        if (s.OKS(151).isEmpty())
            c->setCurrentIndex(0);
        else if (c->findText(s.OKS(151)) >= 0)
            c->setCurrentIndex(c->findText(s.OKS(151)));
    }
    auto def = ctl<QPushButton>(d, "btn_opt16");
    // The button's tag holds its normal horizontal position. Restoring it here undoes the shift
    // that an earlier single-page opening made below.
    if (def)
        def->move(dlg::tagOf(def), def->y());
    auto grp = ctl<QGroupBox>(d, "grpopt0");
    QWidget* panel = d.panel(QStringLiteral("pOptions"));
    // Single-page mode hides the category list and lets the group fill the panel: 700 wide gives a
    // group of 688 and pages of 680. The old geometry is kept for afterOptionsClosed to restore.
    if (singlePage == 1 && grp && panel) {
        g_grpBounds = grp->geometry();
        grp->setGeometry(6, grp->y(), panel->width() - 12, grp->height());
        if (auto pg = ctl<QWidget>(d, "pgopt"))
            pg->resize(grp->width() - 8, pg->height());
        if (def)
            def->move(5, def->y());
    }
    if (auto cats = ctl<QWidget>(d, "poptcategories"))
        cats->setVisible(singlePage != 1);
    return true;
}

// Must get the same singlePage value that prepareOptions had, or the widened layout is not undone.
// It runs after saving and cancelling alike and acts on tags and field texts, not on how the
// dialog was closed.
void afterOptionsClosed(TfBeker& d, int singlePage)
{
    IOptionsHost& host = nrv::optionsHost();
    if (singlePage == 1) {
        if (auto grp = ctl<QGroupBox>(d, "grpopt0"); grp && g_grpBounds.isValid()) {
            grp->setGeometry(g_grpBounds);
            if (auto pg = ctl<QWidget>(d, "pgopt"))
                pg->resize(grp->width() - 8, pg->height());
        }
        if (auto cats = ctl<QWidget>(d, "poptcategories"))
            cats->show();
    }
    // Lets events still pending from the closing be handled before the host work below begins.
    QApplication::processEvents();
    if (text(d, "edtopt17") != g_helpFolderAtOpen)
        host.refreshReferenceMenus();
    // A tag of 1 means the button was pressed while the dialog was open; the request had to wait
    // until the modal loop ended.
    if (dlg::tagOf(findNamed(&d, QStringLiteral("btn_opt26"))) == 1)
        host.requestDownload(23, QStringLiteral("Referenciák"));
    if (dlg::tagOf(findNamed(&d, QStringLiteral("btnopt26"))) == 1)
        host.requestDownload(14, QStringLiteral("Referenciák"));
    if (dlg::tagOf(findNamed(&d, QStringLiteral("btn_opt29"))) == 1)
        host.requestDownload(13, stripColon(labelText(d, "lbl_opt29")));
    if (dlg::tagOf(findNamed(&d, QStringLiteral("btn_opt30"))) == 1) {
        QApplication::processEvents();
        host.repaintSkin(true);
    }
}

// Shows the options at the category given by word; 0 leaves the category as it was. The call
// blocks in exec until the dialog closes, and only then does the follow-up work run.
void OptionNyit(int word, int singlePage)
{
    TfBeker* d = TfBeker::ensure();
    if (!d || !prepareOptions(*d, word, singlePage))
        return;
    d->exec();
    afterOptionsClosed(*d, singlePage);
}

// ---- saving ----

bool btnsave01Click(TfBeker& d, QObject* sender)
{
    // Steps 1 to 3 may refuse and return false with nothing stored. After them the save goes
    // through to the end, and true is returned even if writing failed, which is reported by
    // message only.
    ISettings& s = nrv::settings();
    IOptionsHost& host = nrv::optionsHost();
    Messages& msg = nrv::messages();

    // 1. Not while the browser search runs.
    if (BrowserSearch::instance().running()) {
        msg.ShowInfo(LangEgy(185).replace(QStringLiteral("%s"), QStringLiteral("\n\n")), 1, true);
        return false;
    }
    // 2. Temporary file name of the test view.
    if (auto e = ctl<QLineEdit>(d, "edt_opt4"); e && e->isModified()) {
        auto method = ctl<QComboBox>(d, "lst_opt4");
        if (method && method->currentIndex() == 0 && e->text() != s.OKS(31) && !IsValidFileName(e->text())) {
            msg.ShowInfo(LangMes(15).replace(QStringLiteral("%s"), QStringLiteral("\n")), 1, true);
            return false;
        }
    }
    // 3. Numbers.
    if (!numbersValid(d))
        return false;
    // 4. Restart notice.
    const int lockMode = checked(d, "chk_opt84") ? 2 : checked(d, "chk_opt85") ? 3 : 1;
    // Only possible here, while the settings still hold the old values; after step 11 the controls
    // and settings would no longer differ.
    if (lockMode != s.OKI(265) || checked(d, "chk_opt81") != s.OKB(261) || checked(d, "chk_opt100") != s.OKB(390))
        msg.ShowInfo(LangMes(180), 1, true);
    // 5. Test programs.
    bool writeFailed = false;
    QStringList testers;
    if (auto l = ctl<QListWidget>(d, "lstopt2"))
        for (int i = 0; i < l->count(); ++i)
            testers << l->item(i)->text();
    // The setting counts from 1 while the combo box counts from 0.
    if (auto method = ctl<QComboBox>(d, "lst_opt4"))
        s.OBI(81, method->currentIndex() + 1);
    host.setTestPrograms(testers);
    BrowserSearch::instance().clearFound();
    // 6. Did the program colours change?
    const bool colorsChanged = checked(d, "chk_opt98") != s.OKB(5) || text(d, "edtcolor10") != s.OKS(16)
                               || text(d, "edtcolor12") != s.OKS(51) || text(d, "edtcolor13") != s.OKS(88);
    // The tool-bar theme and the dark palette are repainted at once as well.
    const QString themeBefore = s.OKS(249);
    // Old theme and palette are kept because both settings are overwritten before the repaint
    // decision after step 17.
    const bool darkBefore = s.OKB(390);
    // 7. Reopen list.
    {
        // A limit that cannot be read as a number, including one from a missing field, becomes 15.
        bool ok = false;
        int count = text(d, "edt_opt5").toInt(&ok);
        if (!ok)
            count = 15;
        const QString memo = ctl<QPlainTextEdit>(d, "memoopt") ? ctl<QPlainTextEdit>(d, "memoopt")->toPlainText() : QString();
        const QStringList current = nrv::dialogHost().reopenList();
        if (memo != current.join(QLatin1Char('\n')) || count != s.OKI(50)) {
            s.OBI(50, count);
            // Splitting an empty string gives one empty entry, not none, so an emptied box is
            // handled apart.
            const QStringList lines = memo.isEmpty() ? QStringList() : memo.split(QLatin1Char('\n'));
            host.setReopenList(lines, false);
            if (auto m = ctl<QPlainTextEdit>(d, "memoopt"))
                m->setPlainText(nrv::dialogHost().reopenList().join(QLatin1Char('\n')));
        }
    }
    // 8, 9. Notes and used-actions files.
    moveListFile(d, "edtopt20", 9, true);
    // Both moves come before step 11, so that a file name put back after a failed move is the one
    // in the field when the controls are stored.
    moveListFile(d, "edtopt65", 343, false);
    // 10.
    const QString oldRefs = s.OKS(191);
    // Both old values are taken before step 11 overwrites them; applyOptions is later told whether
    // either has changed.
    const QString oldTestView = s.OKS(167);
    s.OBI(265, lockMode);
    // 11. Every control into the grid.
    if (!nrv::SetOpt(2, 0))
        writeFailed = true;
    // 13. Bracket pairs.
    if (auto l = ctl<QListWidget>(d, "lstopt4")) {
        QList<BracketPair> pairs;
        for (int i = 0; i < l->count(); ++i)
            pairs.append({l->item(i)->text(), l->item(i)->checkState() == Qt::Checked});
        s.OBS(91, bracketPairsSetting(pairs));
    }
    // 14.
    if (s.OKS(149).isEmpty())
        s.OBS(149, QStringLiteral("Modules/Docs"));
    // 15. Display mode.
    s.OBI(163, checked(d, "chk_opt48") ? 2 : checked(d, "chk_opt49") ? 3 : 1);
    // 16. Skin (repainted after step 17 so that the new tool-bar theme comes with it).
    bool skinReloaded = false;
    if (auto c = ctl<QComboBox>(d, "lstskins")) {
        const QString chosen = SkinsList::settingFor(c->currentText());
        if (chosen != s.OKS(151)) {
            // Only a real change of skin is stored and asks for the full repaint; choosing the
            // same one again costs nothing.
            s.OBS(151, chosen);
            skinReloaded = true;
        }
    }
    // 17.
    if (auto c = ctl<QComboBox>(d, "lsttbxthemes"))
        s.OBS(249, c->currentText());
    // At most one repaint is done: the full one for a new skin, otherwise the lighter call if
    // colours, theme or palette changed. Both compare against values remembered before storing.
    if (skinReloaded)
        host.repaintSkin(true);
    else if (colorsChanged || s.OKS(249) != themeBefore || s.OKB(390) != darkBefore)
        host.repaintSkin(false);
    // The repaint, if needed, has just been done, so a pending request is cleared and
    // afterOptionsClosed does not repeat it.
    dlg::setTag(findNamed(&d, QStringLiteral("btn_opt30")), 0);
    // 18. Completion key.
    if (auto h = ctl<QKeySequenceEdit>(d, "hotkey4")) {
        const QString key = h->keySequence().toString(QKeySequence::PortableText);
        // The same key goes into two settings, which must stay equal; prepareOptions reads back
        // only 246.
        s.OBS(217, key);
        s.OBS(246, key);
    }
    // 19.
    if (auto c = ctl<QComboBox>(d, "lstproghelpplace"))
        s.OBI(432, c->currentIndex());
    // 12 and the rest that concern the main window, with every setting in place.
    host.applyOptions(s.OKS(191) != oldRefs || s.OKS(167) != oldTestView);
    // 20. The settings file.
    const QStringList failed = host.saveSettingsFile(1);
    // Collects failures from both the control pass and the file, so the user sees one warning for
    // the two.
    writeFailed = writeFailed || !failed.isEmpty();
    // 21.
    if (sender && sender->objectName() == QLatin1String("btnsave01"))
        d.close();
    if (writeFailed)
        msg.ShowInfo(LangMes(96) + QLatin1Char('\n') + LangMes(89), 2, true);
    // 22.
    host.startFullSettingsWrite();
    return true;
}

// Asks first only if a search is running and has already found something, since stopping it then
// would lose results. Any answer but 1 keeps both the search and the dialog going.
void btnclose1Click(TfBeker& d)
{
    BrowserSearch& search = BrowserSearch::instance();
    if (search.running() && search.foundAny()) {
        QString q = LangEgy(184);
        q.replace(q.indexOf(QStringLiteral("%s")), 2, QStringLiteral("\n"));
        q.replace(QStringLiteral("%s"), QStringLiteral("\n\n"));
        if (nrv::messages().ShowM(q, QStringLiteral("confirm")) != 1)
            return;
    }
    search.stop(true);
    d.button_cancel6Click();
}

// Page 133 asks for confirmation and goes through TarsitasTorol; other pages go straight to SetOpt
// without a question.
void btn_opt16Click(TfBeker& d)
{
    auto pg = ctl<QStackedWidget>(d, "pgopt");
    if (pg && dlg::tagOf(pg->currentWidget()) == 133) {
        // Forced: asked even when confirmations are switched off; the button's hint says what goes.
        auto b = ctl<QPushButton>(d, "btn_opt16");
        if (nrv::messages().ShowM(quoted(b ? b->toolTip() : QString()) + QLatin1Char('?'), QStringLiteral("confirm")) == 1)
            TarsitasTorol(d);
        return;
    }
    nrv::SetOpt(1, 0);
    // The sample is drawn from the controls, so it is brought up to date after SetOpt has run.
    if (pg && dlg::tagOf(pg->currentWidget()) == 134)
        applyMarginSample(d);
}

// ---- page commands ----

void connectOptionsHandlers(TfBeker& d)
{
    // Meant to run once per dialog: a second call would connect the handlers twice and add another
    // sample editor. Each button is also the context of its connection, so the handler goes away
    // with it.
    auto click = [&d](const char* name, std::function<void()> f) {
        if (auto b = ctl<QAbstractButton>(d, name))
            QObject::connect(b, &QAbstractButton::clicked, b, f);
    };
    // Handlers run long after this function has returned, so they copy this pointer; the dialog
    // must outlive them.
    TfBeker* dp = &d;
    if (auto lst = ctl<QListWidget>(d, "lstopt"))
        QObject::connect(lst, &QListWidget::currentRowChanged, lst, [dp] { lstoptClick(*dp); });
    d.registerCommand(QStringLiteral("btnsave01Click"), [dp](QObject* sender) { btnsave01Click(*dp, sender); });
    // Save and Apply share one handler and differ only in the sender passed: btnsave01Click closes
    // the dialog for "btnsave01" alone.
    click("btnsave01", [dp] { btnsave01Click(*dp, findNamed(dp, QStringLiteral("btnsave01"))); });
    click("btnapply01", [dp] { btnsave01Click(*dp, findNamed(dp, QStringLiteral("btnapply01"))); });
    click("btnclose1", [dp] { btnclose1Click(*dp); });
    click("btn_opt16", [dp] { btn_opt16Click(*dp); });

    // Hot-key boxes speak the interface's language.
    for (auto k : d.findChildren<QKeySequenceEdit*>())
        if (auto e = k->findChild<QLineEdit*>())
            e->setPlaceholderText(QStringLiteral("Nyomd le a billentyűkombinációt"));

    // Hints of the labels the number checks quote.
    for (auto [label, hint] : {std::pair{"lbl_opt14", "A tabulátor szélessége karakterekben"},
                               std::pair{"lbl_opt15", "A sorok közötti többlet képpontokban"},
                               std::pair{"lbl_opt11", "Ennyi másodperc után a kapcsolat megszakad"}})
        if (auto l = ctl<QLabel>(d, label))
            l->setToolTip(QString::fromUtf8(hint));

    // Margin sample: a small HTML skeleton whose gutter follows the margin controls.
    if (auto g = ctl<QGroupBox>(d, "grpopt1")) {
        auto syn = new QsciScintilla(g);
        syn->setObjectName(QStringLiteral("synopt"));
        QFont mono(QStringLiteral("Monospace"));
        mono.setStyleHint(QFont::TypeWriter);
        mono.setPointSize(9);
        syn->setFont(mono);
        syn->setText(QStringLiteral("<html>\n<head></head>\n<body></body>\n</html>"));
        // The sample is for looking at only: read-only and disabled, with scroll bars off, so it
        // takes neither typing nor focus.
        syn->setReadOnly(true);
        syn->setEnabled(false);
        syn->setMinimumHeight(90);
        syn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        syn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setTitle(LangWords(62));
        if (auto form = qobject_cast<QFormLayout*>(g->layout()))
            form->addRow(syn);
        else if (g->layout())
            g->layout()->addWidget(syn);
    }
    // Every control that applyMarginSample reads must be connected here or below, or the sample
    // lags behind it.
    for (const char* n : {"chk_opt10", "chk_opt12", "chk_opt13"})
        if (auto b = ctl<QAbstractButton>(d, n))
            QObject::connect(b, &QAbstractButton::toggled, b, [dp] { applyMarginSample(*dp); });
    if (auto g = ctl<QGroupBox>(d, "grp_opt2"))
        QObject::connect(g, &QGroupBox::toggled, g, [dp] { applyMarginSample(*dp); });
    if (auto e = ctl<QLineEdit>(d, "edtopt1"))
        QObject::connect(e, &QLineEdit::textChanged, e, [dp] { applyMarginSample(*dp); });

    // Editor font.
    click("btnmodify04", [dp] {
        auto l = ctl<QLabel>(*dp, "lblopt1");
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, l ? l->font() : QFont(), dp);
        if (ok)
            fontLabelFrom(*dp, f);
    });
    // Bracket pairs.
    click("btn_opt19", [dp] {
        bool ok = false;
        const QString a = optui::input(LangEgy(9), LangMes(130).replace(QStringLiteral("%s"), QStringLiteral("\n")), QString(), ok);
        auto l = ctl<QListWidget>(*dp, "lstopt4");
        // Accepts exactly three characters with a space in the middle that are not in the list
        // yet: "< >" passes, "<>" does not. bracketPairsSetting relies on this shape.
        if (!ok || !l || a.size() != 3 || a[1] != QLatin1Char(' ') || !l->findItems(a, Qt::MatchExactly).isEmpty())
            return;
        auto it = new QListWidgetItem(a, l);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Checked);
    });
    click("btn_opt20", [dp] {
        // takeItem hands ownership to the caller, so the item has to be deleted here.
        if (auto l = ctl<QListWidget>(*dp, "lstopt4"); l && l->currentItem())
            delete l->takeItem(l->currentRow());
    });
    // Event log.
    click("btn_opt21", [] { nrv::optionsHost().openInTab(ProgramFolders::dataPath(QStringLiteral("Data/events.log"))); });
    // Colour labels toggle their boxes.
    // Reopen list.
    click("btn_opt11", [dp] {
        auto b = ctl<QAbstractButton>(*dp, "btn_opt11");
        if (nrv::messages().ShowM(quoted(b ? b->toolTip() : QString()), QStringLiteral("confirm1")) != 1)
            return;
        // The host's list is emptied at once, without waiting for Save.
        nrv::optionsHost().setReopenList({}, true);
        if (auto m = ctl<QPlainTextEdit>(*dp, "memoopt"))
            m->clear();
    });
    if (auto m = ctl<QPlainTextEdit>(d, "memoopt")) {
        QObject::connect(m, &QPlainTextEdit::cursorPositionChanged, m, [m] {
            const QTextCursor c = m->textCursor();
            // Long entries can be read in full as a hint on the box; on the first line the hint
            // stays as it was.
            if (c.blockNumber() > 0)
                m->setToolTip(c.block().text());
        });
    }
    // Download requests close the dialog.
    for (const char* n : {"btn_opt26", "btnopt26"})
        click(n, [dp, n] {
            // The tag is set before closing, because afterOptionsClosed reads it as soon as exec
            // returns.
            dlg::setTag(findNamed(dp, QString::fromLatin1(n)), 1);
            dp->close();
        });
    // Notes and used-actions files.
    for (const char* n : {"btnopt18", "btnopt25"})
        click(n, [dp, n] {
            const bool notes = QLatin1String(n) == QLatin1String("btnopt18");
            auto e = ctl<QLineEdit>(*dp, notes ? "edtopt20" : "edtopt65");
            if (!e)
                return;
            const QString chosen = optui::pickFile(LangWords(17), QFileInfo(e->text()).fileName(),
                                                   LangEgy(131).replace(QStringLiteral("%s"), QStringLiteral("*.*|*.*")), true);
            if (chosen.isEmpty())
                return;
            const QString dataDir = ProgramFolders::dataPath(QStringLiteral("Data/"));
            e->setText(chosen.startsWith(dataDir) ? QFileInfo(chosen).fileName() : chosen);
        });
    // Folder buttons.
    auto folder = [dp](const char* edit, bool backup) {
        auto e = ctl<QLineEdit>(*dp, edit);
        if (!e)
            return;
        const QString chosen = optui::pickFolder(LangMes(3) + QLatin1Char(':'), e->text());
        if (chosen.isEmpty())
            return;
        // Offers to open the index in the old folder, so the field must still hold the old path
        // here; the new one is written only afterwards.
        if (backup && chosen != e->text()) {
            const QString index = QStringLiteral("backup.lst");
            QString q = LangMes(50);
            q.replace(q.indexOf(QStringLiteral("%s")), 2, index);
            q.replace(QStringLiteral("%s"), QStringLiteral("\n\n"));
            if (nrv::messages().ShowM(q, QStringLiteral("confirm")) == 1)
                nrv::optionsHost().openInTab(QDir(e->text()).filePath(index));
        }
        e->setText(chosen);
    };
    click("btnopt17", [folder] { folder("edtopt17", false); });
    click("btnopt23", [folder] { folder("edtopt23", false); });
    click("btnopen4", [folder] { folder("edtopt56", true); });

    connectFileAssocPage(d);
    connectTestProgramsPage(d);
    connectSkinsList(d);
}
