/*
 * Walks the rows of the grid and copies a column of each row into the control it names, or reads
 * the control back into the value column; mode 4 instead writes the grid to the ini file. A
 * control name first passes windowFor, which picks the window and strips the form prefix, then
 * valueToControl or controlToValue, which act by the Qt class of the control. The font label and
 * the line-end combo do not fit the row-by-row copy, so fontLabel and afterRows move them. Edits
 * in the controls must be read into the grid before mode 4, which itself takes only the download
 * choice from the dialog.
 */
#include "app/options/SettingsTransfer.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "utils/EscapedText.h"
#include "core/panels/ControlTags.h"
#include "core/windows/WindowTable.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsIni.h"
#include "utils/IniFile.h"
#include "utils/LineEnd.h"

using controls::findNamed;
using controls::findNamedAs;

namespace {
// Windows of the form prefixes of the settings table: 1 find, 2 help, 3 ruler, 4 image
// conversion, 5 find-in-files result, 6 translation.
const char* const kPrefixWindows[] = {"frmkeres", "frmhelp", "frmruler", "frmimageconvert", "frmsearchthread", "frmtranslate"};
// The line ends in the order of the line-end combo (setting 157).
constexpr LineEnd kLineEnds[] = {LineEnd::CRLF, LineEnd::LF, LineEnd::CR};

// The one label whose font stands for three grid rows: family, size and style.
const QString kFontLabel = QStringLiteral("lblopt1");

// The stored form of a check state; valueToControl takes every text other than "1" as off.
QString checkedText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Tag of the page the options notebook shows; 0 when there is none.
int shownOptionsPageTag(QWidget* dialog)
{
    QObject* nb = findNamed(dialog, QStringLiteral("pgopt"));
    QWidget* page = nullptr;
    if (auto s = qobject_cast<QStackedWidget*>(nb))
        page = s->currentWidget();
    else if (auto t = qobject_cast<QTabWidget*>(nb))
        page = t->currentWidget();
    return controls::tagOf(page);
}

// Combos the transfer leaves alone: the optimiser's list and the line-end combo, which the
// steps after the rows move.
bool excludedCombo(const QString& name)
{
    return name.compare(QLatin1String("edtoptl1"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("edtopt19"), Qt::CaseInsensitive) == 0;
}
} // namespace

// The grid is held by reference and the table by plain pointer, so both must outlive this object.
SettingsTransfer::SettingsTransfer(SettingsGrid& grid, WindowTable* windows) : m_grid(grid), m_windows(windows)
{}

// On failure `value` keeps what the caller put there, which callers use as the fallback. "12"
// gives 12; "", " 12" and "99999999999" (beyond int) fail.
bool SettingsTransfer::isInteger(const QString& s, int* value)
{
    if (s.isEmpty() || s.trimmed() != s)
        return false;
    bool ok = false;
    const int v = s.toInt(&ok);
    if (ok && value)
        *value = v;
    return ok;
}

QWidget* SettingsTransfer::dialog() const
{
    // A dialog set through setDialog wins even when it is nullptr: that means no dialog, not a
    // return to the window table.
    if (m_dialogSet)
        return m_dialog;
    return m_windows ? m_windows->window(QStringLiteral("fbeker")) : nullptr;
}

QWidget* SettingsTransfer::mainWindow() const
{
    return m_windows ? m_windows->owner() : nullptr;
}

// With the help window there, "2.chkx" becomes "chkx" on that window. Without it the name keeps
// its "2." and is looked up whole in the default window. A leading "." picks the main window
// instead.
QWidget* SettingsTransfer::windowFor(QString& name, int mode) const
{
    QWidget* w = dialog() ? dialog() : mainWindow();
    // The sixth prefix, the translation window, counts only in mode 5; in the other modes "6."
    // stays part of the name.
    const int last = mode == 5 ? 6 : 5;
    for (int p = 1; p <= last; ++p) {
        const QString pre = QString::number(p) + QLatin1Char('.');
        if (!name.startsWith(pre))
            continue;
        if (QWidget* form = m_windows ? m_windows->window(QString::fromLatin1(kPrefixWindows[p - 1])) : nullptr) {
            name.remove(0, pre.size());
            w = form;
        }
    }
    if (name.startsWith(QLatin1Char('.'))) {
        name.remove(0, 1);
        w = mainWindow();
    }
    return w;
}

// A name with no control is passed over silently. The setters emit their usual change signals, so
// handlers bound to the controls run during the transfer.
void SettingsTransfer::valueToControl(QObject* root, const QString& name, const QString& value)
{
    const bool on = value == QLatin1String("1");
    QObject* c = findNamed(root, name);
    if (!c)
        return;
    // Kinds in a fixed order; a control is handled by the row of its own kind.
    if (auto g = qobject_cast<QGroupBox*>(c)) {
        // A group box without a check mark has no state to set; controlToValue refuses it for the
        // same reason.
        if (g->isCheckable())
            g->setChecked(on);
    } else if (auto cb = qobject_cast<QCheckBox*>(c)) {
        cb->setChecked(on);
    } else if (auto rb = qobject_cast<QRadioButton*>(c)) {
        rb->setChecked(on);
    } else if (auto e = qobject_cast<QLineEdit*>(c)) {
        // A value with control bytes (the scrambled-file header) shows as escapes, never raw.
        e->setText(e->property("nrvEscaped").toBool() ? escapeUnprintable(value) : value);
    } else if (auto a = qobject_cast<QAction*>(c)) {
        a->setChecked(on);
    } else if (auto combo = qobject_cast<QComboBox*>(c)) {
        if (excludedCombo(name))
            return;
        // An integer is an index: with five entries "4" selects the last one and "5" clears the
        // selection. Other text goes into the edit field, or selects the entry of that text;
        // findText gives -1, no selection, when there is none.
        int index = 0;
        if (isInteger(value, &index))
            combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
        else if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(combo->findText(value));
    }
}

// False means there is nothing to store: `out` is untouched and the caller leaves the grid cell as
// it was.
bool SettingsTransfer::controlToValue(QObject* root, const QString& name, const QString& def, bool combos, QString& out) const
{
    QObject* c = findNamed(root, name);
    if (!c)
        return false;
    if (auto g = qobject_cast<QGroupBox*>(c)) {
        if (!g->isCheckable())
            return false;
        out = checkedText(g->isChecked());
    } else if (auto cb = qobject_cast<QCheckBox*>(c)) {
        out = checkedText(cb->isChecked());
    } else if (auto rb = qobject_cast<QRadioButton*>(c)) {
        out = checkedText(rb->isChecked());
    } else if (auto e = qobject_cast<QLineEdit*>(c)) {
        // Undoes the escapes valueToControl put in for display, so the grid gets the raw
        // characters back.
        out = e->property("nrvEscaped").toBool() ? unescapeUnprintable(e->text()) : e->text();
    } else if (auto a = qobject_cast<QAction*>(c)) {
        out = checkedText(a->isChecked());
    } else if (auto combo = qobject_cast<QComboBox*>(c)) {
        if (!combos || excludedCombo(name))
            return false;
        // The default tells which form the setting is kept in: with default "0" the third entry is
        // stored as "2", with a default that is not an integer its text is stored.
        out = isInteger(def) ? QString::number(combo->currentIndex()) : combo->currentText();
    } else {
        return false;
    }
    return true;
}

// Moves the whole font at once between the label and grid rows 18 (family), 19 (point size) and 20
// (style). Mode 2 writes the value column, mode 0 reads it, and the remaining caller, mode 1,
// reads the defaults.
void SettingsTransfer::fontLabel(int mode)
{
    auto label = findNamedAs<QLabel>(dialog(), kFontLabel);
    if (!label)
        return;
    QFont f = label->font();
    if (mode == 2) {
        m_grid.setCell(18, SettingsGrid::ColValue, f.family());
        m_grid.setCell(19, SettingsGrid::ColValue, QString::number(f.pointSize()));
        // The style is a sum of bits, so bold and underlined is 1 + 4 = 5; the reading branch
        // tests the same bits.
        const int style = (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
        m_grid.setCell(20, SettingsGrid::ColValue, QString::number(style));
    } else {
        const auto col = mode == 0 ? SettingsGrid::ColValue : SettingsGrid::ColDefault;
        f.setFamily(m_grid.cell(18, col));
        int size = 0;
        // setPointSize needs a positive size. Anything else, also the -1 that pointSize() gives
        // for a font sized in pixels, leaves the label's present size.
        if (isInteger(m_grid.cell(19, col), &size) && size > 0)
            f.setPointSize(size);
        int style = 0;
        // A cell that is no integer leaves 0, a plain font.
        isInteger(m_grid.cell(20, col), &style);
        f.setBold(style & 1);
        f.setItalic(style & 2);
        f.setUnderline(style & 4);
        f.setStrikeOut(style & 8);
        label->setFont(f);
    }
    label->setText(f.family() + QStringLiteral(", ") + QString::number(f.pointSize()));
}

// Without a dialog the stored choice stays as it is. With one, a value is written each time: 1
// when neither of the two buttons is found checked.
void SettingsTransfer::storeDownloadTarget(Settings& settings, QWidget* d)
{
    if (!d)
        return;
    int where = 1;
    if (auto r3 = findNamedAs<QRadioButton>(d, QStringLiteral("chk_dwn3")); r3 && r3->isChecked())
        where = 3;
    else if (auto r2 = findNamedAs<QRadioButton>(d, QStringLiteral("chk_dwn2")); r2 && r2->isChecked())
        where = 2;
    settings.setInteger(Setting::DownloadOpenWith, where);
}

bool SettingsTransfer::writeFile()
{
    // Goes into the grid before writeTo, or the file would get the previous choice. It stays in
    // the grid even when saving fails.
    storeDownloadTarget(m_grid, dialog());
    IniFile ini = openIni(QString());
    if (ini.path().isEmpty()) {
        m_error = QStringLiteral("Nincs megadva a beállítások állománya.");
        return false;
    }
    m_grid.writeTo(ini);
    QString err;
    if (!ini.save(&err)) {
        m_error = ini.path() + QStringLiteral(": ") + err;
        return false;
    }
    return true;
}

// Moves what the row loop skips or cannot express. It runs in modes 0, 1, 2 and 5, after the rows,
// so on the pages named here its values override those the rows have just set.
void SettingsTransfer::afterRows(int mode)
{
    QWidget* d = dialog();
    if (mode == 1 && d) {
        switch (shownOptionsPageTag(d)) {
        case 152:
            if (auto c = findNamedAs<QComboBox>(d, QStringLiteral("lstproghelpplace")))
                c->setCurrentIndex(m_grid.defaultInteger(Setting::EdithelpOnlineHelpPagePlace));
            break;
        case 147:
            if (auto c = findNamedAs<QCheckBox>(d, QStringLiteral("chk_opt95")))
                c->setChecked(false);
            break;
        default:
            break;
        }
        // Index 0 is CRLF, the first of kLineEnds.
        if (auto c = findNamedAs<QComboBox>(d, QStringLiteral("edtopt19")))
            c->setCurrentIndex(0);
    }
    if (mode == 2) {
        // No selection (-1) or an entry past the table leaves the setting unchanged; the check
        // also keeps the index inside kLineEnds.
        if (auto c = d ? findNamedAs<QComboBox>(d, QStringLiteral("edtopt19")) : nullptr)
            if (c->currentIndex() >= 0 && c->currentIndex() < int(std::size(kLineEnds)))
                m_grid.setText(Setting::EditorDefaultEOL, lineEndName(kLineEnds[c->currentIndex()]));
    }
    // The font-size menu of the main window carries the size as its Tag.
    if (QWidget* main = mainWindow())
        if (auto menu = main->findChild<QMenu*>(QStringLiteral("mi_fontsize")))
            controls::setTag(menu, m_grid.integer(Setting::EditorFontSize));
    if (mode == 0 && d) {
        if (auto c = findNamedAs<QComboBox>(d, QStringLiteral("edtopt19"))) {
            // A name that is not recognised counts as CRLF, index 0; LF gives index 1.
            const LineEnd end = lineEndFromName(m_grid.text(Setting::EditorDefaultEOL)).value_or(LineEnd::CRLF);
            c->setCurrentIndex(int(std::find(std::begin(kLineEnds), std::end(kLineEnds), end) - std::begin(kLineEnds)));
        }
    }
}

bool SettingsTransfer::transferSettings(int mode, int prefix)
{
    // lastError() therefore speaks only of the latest call.
    m_error.clear();
    if (mode == 4)
        return writeFile();
    // Mode 3 and numbers outside 0 to 5 move nothing and still count as success.
    if (mode < 0 || mode > 5 || mode == 3)
        return true;

    // The dot belongs to the comparison: prefix 1 looks for "1." and so does not take names
    // beginning "12.".
    const QString prefixText = prefix > 0 ? QString::number(prefix) + QLatin1Char('.') : QString();
    const int pageTag = mode == 1 && dialog() ? shownOptionsPageTag(dialog()) : 0;
    bool fontDone = false;
    const int rows = m_grid.rowCount();
    for (int i = 0; i < rows; ++i) {
        const SettingsGrid::Row row = m_grid.row(i);
        // A copy, because windowFor cuts the prefix off it while the grid must keep the full name.
        QString name = row[SettingsGrid::ColControl];
        if (name.isEmpty())
            continue;
        // Mode 5 ignores the prefix. A row with a page tag counts only when the tag names a panel
        // found inside the row's window; a row without one needs just the window. Combos are not
        // read here, hence the false below.
        if (mode == 5) {
            QWidget* w = windowFor(name, mode);
            const QString tag = row[SettingsGrid::ColPageTag].toLower();
            if (!tag.isEmpty()) {
                // Rows of the options pages carry a number and never match a panel.
                if (isInteger(tag) || !w)
                    continue;
                auto panel = qobject_cast<QWidget*>(findNamed(w, tag));
                if (!panel || panel == w)
                    continue;
            }
            QString v;
            if (w && controlToValue(w, name, row[SettingsGrid::ColDefault], false, v))
                m_grid.setCell(i, SettingsGrid::ColValue, v);
            continue;
        }
        // Must come before windowFor, which may strip the very prefix compared here.
        if (!prefixText.isEmpty() && !name.startsWith(prefixText))
            continue;
        QWidget* w = windowFor(name, mode);
        // Only rows of the page on show get their defaults back; a row whose page tag is not an
        // integer belongs to no page.
        if (mode == 1) {
            int t = 0;
            if (!isInteger(row[SettingsGrid::ColPageTag], &t) || t != pageTag)
                continue;
        }
        // One call moves all three font rows, so further rows naming the label are skipped.
        if (name.compare(kFontLabel, Qt::CaseInsensitive) == 0) {
            if (!fontDone)
                fontLabel(mode);
            fontDone = true;
            continue;
        }
        if (!w)
            continue;
        if (mode == 2) {
            QString v;
            if (controlToValue(w, name, row[SettingsGrid::ColDefault], true, v))
                m_grid.setCell(i, SettingsGrid::ColValue, v);
        } else {
            valueToControl(w, name, row[mode == 0 ? SettingsGrid::ColValue : SettingsGrid::ColDefault]);
        }
    }
    afterRows(mode);
    return true;
}
