// What the input dialog prepares for the visible panel each time it is shown.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/options/ControlTags.h"
#include "app/options/IDialogHost.h"
#include "app/options/SettingsTransfer.h"
#include "app/options/SharedHandlers.h"
#include "app/options/TfBeker.h"
#include "utils/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;

namespace {
// Panels whose whole preparation is to focus one control.
struct FocusRow {
    // UTF-16 names of a panel and of the control that gets the focus when that panel is shown.
    const char16_t* panel;
    const char16_t* control;
};
const FocusRow kFocusRows[] = {
    {u"pVillog", u"edtbln1"},       {u"pHivatkozas", u"edtlnk1"}, {u"pVonal", u"edt_hr1"},
    {u"pHorgony", u"lst_anchr2"},   {u"pMunka", u"edt_spacename"}, {u"pwebProperties", u"synwebProperties"},
    {u"pBackup", u"membackup"},     {u"pSearchBetween", u"lstsearch1"}, {u"pTagPair", u"lsttagpair"},
};

// Accepts the result of findNamed directly: a null pointer, an object that is no widget and a
// disabled widget are all passed over.
void focus(QObject* o)
{
    if (auto w = qobject_cast<QWidget*>(o); w && w->isEnabled())
        w->setFocus();
}
} // namespace

// Reduces the selected tag to the attributes that are not among the host's parameter values and
// keeps them in the tooltip of m_eSeged. With width="5" in the list, the selection <td width="5"
// class="x"> leaves class="x". On pBody the rest goes into an edit field instead.
void TfBeker::keptTagAttributes()
{
    IDialogHost& host = nrv::dialogHost();
    const QString selected = host.selectedText();
    if (host.documentCount() <= 0 || selected.isEmpty() || panelShown(QStringLiteral("pujSablon")))
        return;
    QString work = selected;
    // A reference, so the append below changes the host's own list.
    QStringList& parval = host.parameterValues();
    for (const QString& line : std::as_const(parval)) {
        if (line.isEmpty())
            continue;
        // The blank in front and the blank or ">" behind make it match whole attributes only:
        // "border" is not found inside "bordercolor".
        int at = work.indexOf(QLatin1Char(' ') + line + QLatin1Char(' '), 0, Qt::CaseInsensitive);
        if (at < 0)
            at = work.indexOf(QLatin1Char(' ') + line + QLatin1Char('>'), 0, Qt::CaseInsensitive);
        // One more than the value's length takes the leading blank along and leaves the closing
        // blank or ">" in place. Only the first occurrence goes.
        if (at >= 0)
            work.remove(at, line.size() + 1);
    }
    // Appended after the loop, since growing the list inside it would invalidate the iteration.
    parval.append(selected);
    // Drop the tag name, then blanks and "=" signs.
    int i = 0;
    // Stops at the first blank or quote. A tag without either, such as <br>, is used up completely
    // and leaves an empty text.
    while (i < work.size() && work[i] != QLatin1Char(' ') && work[i] != QLatin1Char('"') && work[i] != QLatin1Char('\''))
        ++i;
    work.remove(0, i);
    while (!work.isEmpty() && (work[0] == QLatin1Char(' ') || work[0] == QLatin1Char('=')))
        work.remove(0, 1);
    // Removed before the single ">" below; the other way round the slash of "/>" would stay
    // behind.
    work.remove(QStringLiteral("/>"), Qt::CaseInsensitive);
    if (const int gt = work.indexOf(QLatin1Char('>')); gt >= 0)
        work.remove(gt, 1);
    m_eSeged->setToolTip(work);
    if (panelShown(QStringLiteral("pBody"))) {
        // The field gets the text without leading quotes as well, which the tooltip version keeps.
        while (!work.isEmpty() && (work[0] == QLatin1Char(' ') || work[0] == QLatin1Char('"') || work[0] == QLatin1Char('\'')))
            work.remove(0, 1);
        if (auto e = findNamedAs<QLineEdit>(this, QStringLiteral("edt_newotherbody")))
            e->setText(work);
        // The attributes are in the field now, so the tooltip must not hold them a second time.
        m_eSeged->setToolTip(QString());
        focus(findNamed(this, QStringLiteral("edtcolor2")));
    }
}

// Fills the list from lines separated by "%". The first part goes behind the visible columns and
// the others become the columns: "a%b%c" gives b, c, an empty column and a.
void TfBeker::rebuildShortcutList()
{
    auto list = findNamedAs<QTreeWidget>(this, QStringLiteral("lstshortcut"));
    if (!list)
        return;
    list->clear();
    for (const QString& line : nrv::dialogHost().usedShortCuts()) {
        const QStringList f = line.split(QLatin1Char('%'));
        // A line without "%" has nothing to show and is left out.
        if (f.size() < 2)
            continue;
        QStringList cols;
        for (int i = 1; i < f.size(); ++i)
            cols << dlg::cleanCaption(f[i]);
        // Short lines are padded, so that their first part still lands in column 3.
        while (cols.size() < 3)
            cols << QString();
        cols << f[0];
        new QTreeWidgetItem(list, cols);
    }
    for (int c = 0; c < 3; ++c)
        list->resizeColumnToContents(c);
    // Zero width hides the column but keeps its text readable from the item.
    list->setColumnWidth(3, 0);
    // Tag 0 goes back to sorting by the first column; with another tag the last sort column stays.
    if (dlg::tagOf(list) == 0)
        m_shortcutSortColumn = 0;
    if (list->topLevelItemCount() > 0) {
        // Chosen before sorting. The selection stays with its item, so it may end up in another
        // row.
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus();
    }
    list->sortItems(m_shortcutSortColumn, Qt::AscendingOrder);
    // Must agree with the ascending sort just done.
    m_shortcutDescending = false;
}

// Prepares one panel by its object name, compared without regard to case. The focus table comes
// first, then the panels that need more work; a name found in neither is left as it is. FormShow
// calls this for each visible panel, so with several of them a later one can take the focus from
// an earlier one.
void TfBeker::prepareShownPanel(const QString& name)
{
    for (const FocusRow& r : kFocusRows)
        if (name.compare(QString::fromUtf16(r.panel), Qt::CaseInsensitive) == 0)
            focus(findNamed(this, QString::fromUtf16(r.control)));

    const auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("pHorUgras")) {
        if (auto l = findNamedAs<QListWidget>(this, QStringLiteral("lst_anchr1")); l && l->count() > 0) {
            l->setFocus();
            l->setCurrentRow(0);
        }
    } else if (is("pEmail")) {
        if (auto e = findNamedAs<QLineEdit>(this, QStringLiteral("edteml1"))) {
            e->setFocus();
            e->setCursorPosition(0);
        }
        const QString sel = nrv::dialogHost().selectedText();
        // The selection replaces the text only if there is one and the field is enabled; otherwise
        // the earlier text stays.
        if (auto e4 = findNamedAs<QLineEdit>(this, QStringLiteral("edteml4")); e4 && e4->isEnabled() && !sel.isEmpty())
            e4->setText(sel);
    } else if (is("pColumnEdit")) {
        if (auto e = findNamedAs<QLineEdit>(this, QStringLiteral("edtce"))) {
            e->setFocus();
            // Puts the cursor behind the text without selecting it.
            e->end(false);
        }
    } else if (is("pOptions")) {
        if (auto e = findNamedAs<QLineEdit>(this, QStringLiteral("edtopt17")))
            e->setToolTip(e->text());
        if (auto c = findNamedAs<QComboBox>(this, QStringLiteral("lstskins")))
            c->setCurrentIndex(qMax(0, c->findText(nrv::settings().OKS(151))));
        nrv::SetOpt(0, 0);
        if (auto g = findNamedAs<QTableWidget>(this, QStringLiteral("sgopt1"))) {
            g->setColumnWidth(0, 18);
            g->setColumnWidth(1, 40);
            // The last column takes what the other two leave: a table 300 wide gives 240, and one
            // narrower than 60 gives 0 rather than a negative width.
            g->setColumnWidth(2, qMax(0, g->width() - 60));
        }
        if (auto c = findNamedAs<QComboBox>(this, QStringLiteral("lstproghelpplace"))) {
            int v = nrv::settings().OKI(432);
            // A value outside the list is replaced by setting 1432; with three entries, 0 to 2 are
            // accepted.
            if (v < 0 || v >= c->count())
                v = nrv::settings().OKI(1432);
            c->setCurrentIndex(v);
        }
    } else if (is("pShortcuts")) {
        rebuildShortcutList();
    } else if (is("pEditHelps")) {
        if (auto c = findNamedAs<QAbstractButton>(this, QStringLiteral("chk_htmlhelp3")))
            c->setChecked(nrv::settings().OKB(417));
    } else if (is("pRunProcess")) {
        if (auto c = findNamedAs<QAbstractButton>(this, QStringLiteral("chk_runprocess1")))
            c->setChecked(nrv::settings().OKB(435));
    } else if (is("pPlugin")) {
        focus(findNamed(this, QStringLiteral("edtplugin1")));
    } else if (is("pFenyUjsag")) {
        // An empty field leaves the focus where it is.
        if (auto e = findNamedAs<QLineEdit>(this, QStringLiteral("edt_mrq1")); e && !e->text().isEmpty())
            focus(findNamed(this, QStringLiteral("chk_mrq1")));
    } else if (is("pKarakter")) {
        auto t1 = findNamedAs<QWidget>(this, QStringLiteral("tblchr1"));
        // isHidden() tells whether the table itself was hidden. isVisible() would also be false
        // while the dialog is not on screen yet.
        focus(t1 && !t1->isHidden() ? static_cast<QObject*>(t1) : findNamed(this, QStringLiteral("tblchr2")));
    } else if (is("pLetoltes")) {
        // The user picks the file at once; the panel's command inserts the link.
        runCommand(QStringLiteral("btnbrowse02Click"));
    } else if (is("pTunder")) {
        QWidget* p = panel(name);
        p->setFocus();
        if (auto r = findNamedAs<QAbstractButton>(this, QStringLiteral("chk_newbgcolor")))
            r->setChecked(true);
        // Tag 0: the page wizard; 1: the body dialog borrowing the panel.
        const bool wizard = dlg::tagOf(p) == 0;
        for (const char* g : {"grp_new1", "grp_head_1"})
            if (auto w = findNamedAs<QWidget>(this, QString::fromLatin1(g)))
                w->setEnabled(wizard);
        if (wizard) {
            // The button is shown for the wizard only; the borrowed panel keeps its present state.
            if (auto b = findNamedAs<QWidget>(this, QStringLiteral("btncreate03")))
                b->show();
            focus(findNamed(this, QStringLiteral("edtnew1")));
            const QString projects = ProgramFolders::dataPath(QStringLiteral("Projects/"));
            if (QDir(projects).exists()) {
                // Changes the current directory of the whole process, so relative paths resolve
                // there from now on. FormShow sets the browse start before the panels are
                // prepared, so the wizard's folder replaces the document's.
                QDir::setCurrent(projects);
                m_openInitialDir = projects;
            }
        }
    } else if (is("pKeretTunder")) {
        focus(findNamed(this, QStringLiteral("edtframe1")));
        if (auto c = findNamedAs<QComboBox>(this, QStringLiteral("lstfrm2")))
            c->setCurrentText(QStringLiteral("%"));
        if (auto w = findNamedAs<QWidget>(this, QStringLiteral("chkimg")))
            w->hide();
        runCommand(QStringLiteral("chk_frm2Change"));
    } else if (is("pFont")) {
        auto text = findNamedAs<QWidget>(this, QStringLiteral("edtfonttext"));
        // With the text field disabled or missing, the font list gets the focus.
        focus(text && text->isEnabled() ? static_cast<QObject*>(text) : findNamed(this, QStringLiteral("lst_fonttype")));
        if (auto t = qobject_cast<QPlainTextEdit*>(text))
            t->moveCursor(QTextCursor::End);
    } else if (is("pInsertHTML")) {
        // A path that is already there is kept.
        if (auto c = findNamedAs<QComboBox>(this, QStringLiteral("lstinserthtmlpath")); c && c->currentText().isEmpty())
            c->setEditText(nrv::dialogHost().documentBaseDir());
        // The panel's tag chooses both the tab and the grid: 0 means sgimg with "src", any other
        // value sglink with "href".
        const int tag = dlg::tagOf(panel(name));
        if (auto t = findNamedAs<QTabWidget>(this, QStringLiteral("pageinsert")))
            t->setCurrentIndex(tag);
        auto grid = findNamedAs<QTableWidget>(this, tag == 0 ? QStringLiteral("sgimg") : QStringLiteral("sglink"));
        const QString want = tag == 0 ? QStringLiteral("src") : QStringLiteral("href");
        bool filled = false;
        // The attribute name in any column of row 1 shows that the grid is already set up. The two
        // commands then don't run, so reopening the panel keeps its rows.
        if (grid && grid->rowCount() > 1)
            for (int c = 0; c < grid->columnCount() && !filled; ++c)
                filled = grid->item(1, c) && grid->item(1, c)->text() == want;
        if (!filled) {
            runCommand(QStringLiteral("EmptyInsertHtmlStringGrids"));
            runCommand(QStringLiteral("btn_inserthtml1Click"));
        }
    } else if (is("pPatterns")) {
        if (auto m = findNamedAs<QPlainTextEdit>(this, QStringLiteral("memotherpatterns")))
            m->clear();
        runCommand(QStringLiteral("btnptr4Click"));
    } else if (is("pscripts")) {
        if (auto c = findNamedAs<QAbstractButton>(this, QStringLiteral("chk_scriptopt1")))
            c->setChecked(nrv::settings().OKB(41));
        if (auto c = findNamedAs<QAbstractButton>(this, QStringLiteral("chk_scriptopt2")))
            c->setChecked(nrv::settings().OKB(42));
        if (auto b = findNamedAs<QWidget>(this, QStringLiteral("btn_scriptdel")))
            b->setEnabled(false);
    } else if (is("pLinkcontrol")) {
        if (auto e = findNamedAs<QLineEdit>(this, QStringLiteral("edt_lnkctrl1"))) {
            QString dir = nrv::dialogHost().documentBaseDir();
            // Adds the closing slash only when it is missing: "C:/web" becomes "C:/web/". An empty
            // folder stays empty instead of turning into "/".
            if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
                dir += QLatin1Char('/');
            e->setText(dir);
        }
        if (auto e = findNamedAs<QLineEdit>(this, QStringLiteral("edt_lnkctrl2"))) {
            const QString sel = nrv::dialogHost().selectedText();
            if (!sel.isEmpty())
                e->setText(sel);
            else if (e->text().isEmpty())
                e->setText(QStringLiteral("http://"));
        }
    } else if (is("pMunkaBe")) {
        if (auto l = findNamedAs<QListWidget>(this, QStringLiteral("lspaces")))
            l->setEnabled(l->count() > 0);
    } else if (is("pUjWebhely")) {
        // When pTunder is shown as well, the focus is left to that panel's own preparation.
        if (!panelShown(QStringLiteral("pTunder")))
            focus(findNamed(this, QStringLiteral("edtprj")));
    } else if (is("pszovegkezeles")) {
        auto r = findNamedAs<QAbstractButton>(this, QStringLiteral("chk_str1"));
        // Without chk_str1, or with it unchecked, lststr2 gets the focus.
        focus(findNamed(this, r && r->isChecked() ? QStringLiteral("lststr1") : QStringLiteral("lststr2")));
    } else if (is("pClipboardSave")) {
        if (auto c = findNamedAs<QComboBox>(this, QStringLiteral("lst_clpbrd1")); c && c->currentText().isEmpty())
            runCommand(QStringLiteral("btn_clpbrd1Click"), QStringLiteral("btn_clpbrd1"));
        if (auto c = findNamedAs<QComboBox>(this, QStringLiteral("lstclpbrd2"))) {
            c->setFocus();
            // A combo box that is not editable has no line edit.
            if (c->lineEdit())
                c->lineEdit()->end(false);
        }
    } else if (is("pCodepage")) {
        focus(findNamed(this, QStringLiteral("lstcp2")));
    } else if (is("pImageMap")) {
        runCommand(QStringLiteral("mi_immodcolorExecute"));
    }
}

// Brings the dialog up to date on each show. The order matters: the tag's attributes and the
// browse folder are settled first, then the visible panels are prepared and may override them, and
// the dialog is placed afterwards.
void TfBeker::FormShow()
{
    IDialogHost& host = nrv::dialogHost();
    ControlRepaint();
    if (auto a = findNamed(this, QStringLiteral("mi_webprop1")); auto act = qobject_cast<QAction*>(a))
        act->setEnabled(panelShown(QStringLiteral("pwebProperties")));
    UpdateTesterListExtent(*this);
    // Cleared first, because keptTagAttributes may return early and would leave the attributes of
    // the previous show.
    m_eSeged->setToolTip(QString());
    keptTagAttributes();

    // Browse dialogs start at the document; an unsaved one at the data folder's projects.
    QString file = host.activeFileName();
    if (!file.isEmpty()) {
        // "Névtelen1" counts as unsaved and leads to the projects folder, while "Névtelen.html"
        // has a dot and is taken as a file.
        if (file.contains(QLatin1String("Névtelen")) && !file.contains(QLatin1Char('.')))
            file = ProgramFolders::dataPath(QStringLiteral("Projects/"));
        // With any other value of setting 7 the previous browse start remains.
        if (nrv::settings().OKI(7) == 1)
            m_openInitialDir = file;
    }

    for (QWidget* p : visiblePanels())
        prepareShownPanel(p->objectName());
    if (auto a = qobject_cast<QAction*>(findNamed(this, QStringLiteral("pcolumneditpaste"))))
        a->setEnabled(panelShown(QStringLiteral("pColumnEdit")));

    // Centred on the main window, inside the screen's work area.
    QWidget* main = host.mainWindow();
    const QRect area = (main && main->screen() ? main->screen() : QApplication::primaryScreen())->availableGeometry();
    QRect r(QPoint(), size());
    r.moveCenter(main ? main->frameGeometry().center() : area.center());
    // Keeps the dialog between the edges: with an area from 0 to 1919 and a width of 600, a left
    // of 1500 becomes 1319. The inner qMax holds the upper limit at the left edge for a dialog
    // wider than the screen, so its top left corner stays in view.
    r.moveLeft(qBound(area.left(), r.left(), qMax(area.left(), area.right() - r.width())));
    r.moveTop(qBound(area.top(), r.top(), qMax(area.top(), area.bottom() - r.height())));
    move(r.topLeft());

    m_tabAtShow = host.activeTabIndex();
    dlg::setTag(findNamed(this, QStringLiteral("btn_opt8")), 0);
    raise();
    // The F1 hint appears only when the host has a help key.
    setToolTip(host.helpKey().isEmpty() ? QString() : LangEgy(287).replace(QStringLiteral("%s"), QStringLiteral("F1")));
    if (panelShown(QStringLiteral("pPlugin"))) {
        // Runs only while edtplugin3 is empty, so text already there is not replaced by this call.
        if (auto e = findNamedAs<QLineEdit>(this, QStringLiteral("edtplugin3")); e && e->text().isEmpty())
            runCommand(QStringLiteral("lstplugin1Change"));
    }
    // Filled on every show, whichever panel is visible, with one file per line.
    if (auto m = findNamedAs<QPlainTextEdit>(this, QStringLiteral("memoopt")))
        m->setPlainText(host.reopenList().join(QLatin1Char('\n')));
}
