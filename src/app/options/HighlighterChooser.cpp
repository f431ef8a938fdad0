/*
 * Fills and handles the list from which the active document's highlighter is picked, and the
 * message log panel of the same dialog. btn_high2Click builds the rows and g_entries together, and
 * lHighsClick finds a row's file types by subtracting the number of built-in rows. Handlers that
 * end the dialog with a request set a control's tag to 1 and close it; runHighlighterChooser and
 * ShowLogs clear those tags beforehand and read them once exec() returns.
 */
#include "app/options/HighlighterChooser.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "app/options/ControlTags.h"
#include "app/options/IDialogHost.h"
#include "app/options/IOptionsHost.h"
#include "app/options/OptionsDialog.h"
#include "app/options/OptionsUi.h"
#include "app/options/TfBeker.h"
#include "utils/AtomicFile.h"
#include "utils/ColorTexts.h"
#include "utils/FileRoutines.h"
#include "utils/IniFile.h"
#include "utils/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;

namespace Highlighters {
HighlighterList build(const QStringList& builtin, const QString& folder, bool onlyForExt, const QString& ext)
{
    HighlighterList out;
    for (const QString& b : builtin)
        out.lines << QLatin1Char('<') + b + QLatin1Char('>');
    out.builtinCount = int(builtin.size());
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& fi : files) {
        IniFile ini;
        if (!ini.load(fi.absoluteFilePath()))
            continue;
        const QString types = ini.readString(QStringLiteral("Basic"), QStringLiteral("FileTypes"));
        if (onlyForExt && !types.contains(ext, Qt::CaseInsensitive))
            continue;
        out.lines << fi.fileName();
        out.entries << fi.fileName() + QLatin1Char('|') + types + QLatin1Char('|');
    }
    return out;
}

int lineForCode(const QStringList& lines, const QString& code)
{
    // With five lines, "3" gives 3, while "7" and "x" both give 0; a code such as "web.ini" is
    // compared as a whole line, case included.
    if (code.size() == 1) {
        bool ok = false;
        const int n = code.toInt(&ok);
        return ok && n >= 0 && n < lines.size() ? n : 0;
    }
    const int at = lines.indexOf(code);
    return at < 0 ? 0 : at;
}

QString fileTypesMask(const QString& entry)
{
    const int bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return QString();
    // For "name|htm|html|" rest goes from "|htm|html|" to "|htm|html", then to ";*.htm;*.html",
    // and the first character is dropped. Empty file types, "name||", shrink to a single bar and
    // give an empty mask.
    QString rest = entry.mid(bar);
    if (rest.endsWith(QLatin1Char('|')))
        rest.chop(1);
    if (rest.size() <= 1)
        return QString();
    rest.replace(QLatin1Char('|'), QStringLiteral(";*."));
    return rest.mid(1);
}
} // namespace Highlighters

QString SetIniIntValueInverted(const QString& line, const QString& key)
{
    // The key must open the line, in the same case and directly before the equals sign. Blanks
    // around the value are lost when the line is rebuilt.
    const QString prefix = key + QLatin1Char('=');
    if (!line.startsWith(prefix))
        return line;
    bool ok = false;
    const int value = line.mid(prefix.size()).trimmed().toInt(&ok);
    if (!ok)
        return line;
    return prefix + QString::number(InvertColor(value));
}

bool copyHighlighterFile(const QString& source, const QString& target, bool invert)
{
    if (!QFile::copy(source, target))
        return false;
    if (!invert)
        return true;
    QFile f(target);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    f.close();
    // The copy keeps the source's encoding: UTF-16 files stay UTF-16, others are written UTF-8.
    const bool utf16 = bytes.startsWith("\xFF\xFE");
    const QString text = IniFile::decode(bytes);
    // One CRLF is enough to treat the file as CRLF text. Splitting and joining use the same
    // separator, so the line ends come out as they were.
    const bool crlf = text.contains(QStringLiteral("\r\n"));
    QStringList lines = text.split(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    for (QString& l : lines)
        l = SetIniIntValueInverted(SetIniIntValueInverted(l, QStringLiteral("BackgroundColor")), QStringLiteral("ForeColor"));
    const QString out = lines.join(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    return AtomicFile::write(target, utf16 ? IniFile::encodeUtf16(out) : out.toUtf8());
}

namespace {
// Entry 0 belongs to the first row after the built-in ones. The list is replaced together with the
// rows in btn_high2Click; refilling one without the other would show the wrong file types.
QStringList g_entries;   // `HighlighterEntries`

QString highlighterFolder()
{
    return ProgramFolders::dataPath(QStringLiteral("Modules/Highlighters"));
}

QListWidget* list(const TfBeker& d)
{
    return findNamedAs<QListWidget>(&d, QStringLiteral("lHighs"));
}

bool checkedBox(const TfBeker& d, const char* n)
{
    auto b = findNamedAs<QAbstractButton>(&d, QString::fromLatin1(n));
    return b && b->isChecked();
}

// Counts the leading rows that start with "<", the form build gives the built-in captions. The
// result is both the first file row and the offset into g_entries.
int builtinLines(const QListWidget* l)
{
    int n = 0;
    while (n < l->count() && l->item(n)->text().startsWith(QLatin1Char('<')))
        ++n;
    return n;
}
} // namespace

// What happens depends on the sender. The dialog itself fills only an empty list and marks a row;
// a button, check boxes included, rereads the folder and then also runs lHighsClick, unless it is
// btn_high4. A null sender fills an empty list and selects nothing.
void btn_high2Click(TfBeker& d, QObject* sender)
{
    QListWidget* l = list(d);
    if (!l)
        return;
    const bool form = qobject_cast<QWidget*>(sender) && qobject_cast<QWidget*>(sender)->isWindow();
    const bool button = qobject_cast<QAbstractButton*>(sender) != nullptr;
    QString ext;
    const QString file = nrv::dialogHost().activeFileName();
    // Without an active file ext stays empty, and since every string contains the empty one, build
    // then lists all readable files even with the box checked.
    if (checkedBox(d, "chk_high2") && !file.isEmpty())
        ext = QFileInfo(file).suffix();
    if (!QDir(highlighterFolder()).exists()) {
        dlg::setTag(findNamed(&d, QStringLiteral("btnhigh6")), 1);
        d.close();
        return;
    }
    if (l->count() == 0 || button) {
        const HighlighterList h = Highlighters::build(nrv::optionsHost().builtinHighlighters(), highlighterFolder(),
                                                      checkedBox(d, "chk_high2"), ext);
        l->clear();
        l->addItems(h.lines);
        g_entries = h.entries;
    }
    const bool selects = form || (button && sender->objectName() != QLatin1String("btn_high4"));
    if (l->count() > 0 && selects) {
        // Row 0 is the fallback without a file, and also when the document's code has no row, for
        // example because the extension filter left its file out.
        int index = 0;
        if (!file.isEmpty())
            index = Highlighters::lineForCode([l] {
                QStringList s;
                for (int i = 0; i < l->count(); ++i)
                    s << l->item(i)->text();
                return s;
            }(), nrv::optionsHost().highlighterCode());
        l->setCurrentRow(index);
        // A dialog being opened gets only its row marked; lHighsClick could already apply a code
        // through chk_high1.
        if (!form)
            lHighsClick(d);
    }
}

void lHighsClick(TfBeker& d)
{
    QListWidget* l = list(d);
    auto label = findNamedAs<QLabel>(&d, QStringLiteral("lblacthighexts"));
    if (label) {
        label->clear();
        label->setToolTip(QString());
    }
    if (!l || l->count() == 0 || l->currentRow() < 0)
        return;
    const QString file = nrv::dialogHost().activeFileName();
    if (file.isEmpty()) {
        nrv::messages().ShowM(LangMes(161), QStringLiteral("info"));
        return;
    }
    nrv::messages().ShowInfo(LangEgy(289).replace(QStringLiteral("%s"), QFileInfo(file).fileName()), 0, true);
    const int n = builtinLines(l);
    const int i = l->currentRow();
    // With five built-in rows, row 7 reads entry 2. Built-in rows have no entry and leave the
    // label empty.
    if (i >= n && label) {
        const QString mask = Highlighters::fileTypesMask(g_entries.value(i - n));
        label->setText(mask);
        label->setToolTip(mask);
    }
    // With chk_high1 on, a click applies the highlighter at once as a preview; a modal
    // runHighlighterChooser puts the old code back unless the choice is confirmed. Built-ins are
    // written as their row number, files by their name.
    if (checkedBox(d, "chk_high1"))
        nrv::optionsHost().setHighlighterCode(i < n ? QString::number(i) : l->item(i)->text());
    nrv::messages().ShowInfo(QString(), 0, true);
}

void btn_high1Click(TfBeker& d, bool copy)
{
    QListWidget* l = list(d);
    if (!l || !l->currentItem())
        return;
    const QString line = l->currentItem()->text();
    if (line.startsWith(QLatin1Char('<'))) {
        nrv::messages().ShowM(LangMes(169), QStringLiteral("info"));
        return;
    }
    const QString file = highlighterFolder() + QLatin1Char('/') + line;
    if (!QFileInfo::exists(file)) {
        nrv::messages().ShowM(LangMes(26) + QLatin1Char('\n') + file, QStringLiteral("info"));
        return;
    }
    IOptionsHost& host = nrv::optionsHost();
    if (!copy) {
        host.openInTab(file);
        return;
    }
    bool ok = false;
    const QString answer = optui::input(LangWords(79), LangEgy(233).replace(QStringLiteral("%s"), QStringLiteral("\n")),
                                        QFileInfo(line).completeBaseName(), ok).trimmed();
    if (!ok || answer.isEmpty())
        return;
    // completeBaseName drops a folder part and the last extension, so the copy lands in the
    // highlighter folder and ends in .ini: "dark" and "dark.txt" both become "dark.ini".
    const QString name = QFileInfo(answer).completeBaseName() + QStringLiteral(".ini");
    const QString target = highlighterFolder() + QLatin1Char('/') + name;
    if (QFileInfo::exists(target) || !IsValidFileName(name)) {
        nrv::messages().ShowM(LangMes(15).replace(QStringLiteral("%s"), QStringLiteral("\n")), QStringLiteral("info"));
        return;
    }
    const bool invert = nrv::messages().ShowM(LangMes(34), QStringLiteral("confirm")) == 1;
    nrv::messages().ShowInfo(LangEgy(22), 0, true);
    if (!copyHighlighterFile(file, target, invert)) {
        TfBeker::ShowOperationFailed(LangWords(79), target, 2);
        return;
    }
    // Passing the button as sender forces a reread; the filled list would otherwise be kept and
    // the copy would be missing from it.
    btn_high2Click(d, findNamed(&d, QStringLiteral("btn_high2")));
    // The inner btn_high1Click call has copy false, so it opens the new file and goes no deeper.
    // If the extension filter hides the copy, no row matches and nothing is opened.
    for (int i = 1; i < l->count(); ++i) {
        if (l->item(i)->text() == name) {
            l->setCurrentRow(i);
            lHighsClick(d);
            btn_high1Click(d, false);
            break;
        }
    }
    nrv::messages().ShowInfo(QString(), 0, true);
}

void btn_high3Click(TfBeker&)
{
    const QString q = QLatin1Char('"') + LangMes(145).replace(QStringLiteral("%s"), QStringLiteral("\n\n")) + QLatin1Char('"');
    if (nrv::messages().ShowM(q, QStringLiteral("confirm1")) == 1)
        nrv::optionsHost().forgetHighlighterFiles();
}

// True only for a modal run confirmed by btnok3 or a double click while a row is current. A
// non-modal call returns false at once and does not reach the restoring or the download request.
bool runHighlighterChooser(TfBeker& d, bool modal)
{
    IOptionsHost& host = nrv::optionsHost();
    btn_high2Click(d, &d);
    // Cleared before the dialog runs; a 1 left from an earlier showing would otherwise count as an
    // answer.
    dlg::setTag(d.panel(QStringLiteral("pHighs")), 0);
    dlg::setTag(findNamed(&d, QStringLiteral("btnhigh6")), 0);
    // Read before the refresh below, which may itself apply a code through lHighsClick.
    const QString before = host.highlighterCode();
    if (!d.showPanel(LangWords(129), QStringLiteral("pHighs"), QStringLiteral("highlight")))
        return false;
    // A list kept from an earlier showing was filtered by the extension of that time, so an active
    // filter needs a reread.
    if (checkedBox(d, "chk_high2"))
        btn_high2Click(d, findNamed(&d, QStringLiteral("btn_high2")));
    if (!modal) {
        d.show();
        return false;
    }
    d.exec();
    QListWidget* l = list(d);
    if (dlg::tagOf(d.panel(QStringLiteral("pHighs"))) == 1 && l && l->currentItem()) {
        const int n = builtinLines(l);
        host.setHighlighterCode(l->currentRow() < n ? QString::number(l->currentRow()) : l->currentItem()->text());
        return true;
    }
    // Setting a code applies it at once, so it is written back only if a preview changed it.
    if (host.highlighterCode() != before)
        host.setHighlighterCode(before);
    if (dlg::tagOf(findNamed(&d, QStringLiteral("btnhigh6"))) == 1)
        host.requestDownload(0, LangWords(129));
    return false;
}

void ShowLogs(TfBeker& d, bool modal)
{
    IOptionsHost& host = nrv::optionsHost();
    dlg::setTag(findNamed(&d, QStringLiteral("btn_log3")), 0);
    auto only = findNamedAs<QAbstractButton>(&d, QStringLiteral("chk_log1"));
    if (only) {
        const QString file = nrv::dialogHost().activeFileName();
        only->setText(LangEgy(284).replace(QStringLiteral("%s"), file.isEmpty() ? QStringLiteral("\"") + LangWords(68) + QStringLiteral("\"")
                                                                                 : QFileInfo(file).fileName()));
        only->setEnabled(!nrv::dialogHost().activeFileName().isEmpty());
    }
    if (auto m = findNamedAs<QPlainTextEdit>(&d, QStringLiteral("mLogs")))
        m->setPlainText(host.logText(only && only->isChecked()));
    d.showPanel(QStringLiteral("Napló"), QStringLiteral("pLogs"), QStringLiteral("logs"));
    if (!modal) {
        d.show();
        return;
    }
    d.exec();
    // Opened only after exec() has returned, when the log dialog is already closed.
    if (dlg::tagOf(findNamed(&d, QStringLiteral("btn_log3"))) == 1)
        OptionNyit(130, 0);
}

// Meant for one call per dialog: connect adds a further handler each time, so a second call would
// run every click twice. Controls that are not found are skipped.
void connectHighlighterChooser(TfBeker& d)
{
    TfBeker* dp = &d;
    auto click = [&d](const char* name, std::function<void()> f) {
        if (auto b = findNamedAs<QAbstractButton>(&d, QString::fromLatin1(name)))
            QObject::connect(b, &QAbstractButton::clicked, b, f);
    };
    auto hint = [&d](const char* name, const char* text) {
        if (auto w = findNamedAs<QWidget>(&d, QString::fromLatin1(name)))
            w->setToolTip(QString::fromUtf8(text));
    };
    hint("btn_high1", "Szerkesztés|A színkiemelő állomány megnyitása új lapon");
    hint("btn_high4", "Másolás|A kijelölt színkiemelőről másolat készítése, majd szerkesztése");
    hint("btn_high2", "Frissítés|Színkiemelő állományok keresése");
    hint("btn_high3", "Színkiemelők alaphelyzetre|A dokumentumokhoz rendelt színkiemelő állományok elfelejtése");
    click("btn_high1", [dp] { btn_high1Click(*dp, false); });
    click("btn_high4", [dp] { btn_high1Click(*dp, true); });
    click("btn_high2", [dp] { btn_high2Click(*dp, findNamed(dp, QStringLiteral("btn_high2"))); });
    click("btn_high3", [dp] { btn_high3Click(*dp); });
    click("btnhigh6", [dp] {
        dlg::setTag(findNamed(dp, QStringLiteral("btnhigh6")), 1);
        dp->close();
    });
    click("btnok3", [dp] {
        dlg::setTag(dp->panel(QStringLiteral("pHighs")), 1);
        dp->close();
    });
    // The box passes itself as sender; as a button it triggers a reread with the new filter state.
    if (auto c = findNamedAs<QAbstractButton>(&d, QStringLiteral("chk_high2")))
        QObject::connect(c, &QAbstractButton::toggled, c, [dp, c] { btn_high2Click(*dp, c); });
    if (QListWidget* l = list(d)) {
        // itemClicked comes from the mouse, not from setCurrentRow, which is why the code that
        // selects rows calls lHighsClick itself.
        QObject::connect(l, &QListWidget::itemClicked, l, [dp] { lHighsClick(*dp); });
        QObject::connect(l, &QListWidget::itemDoubleClicked, l, [dp] {
            dlg::setTag(dp->panel(QStringLiteral("pHighs")), 1);
            dp->close();
        });
    }
    // Log page.
    click("btn_log1", [dp] {
        auto only = findNamedAs<QAbstractButton>(dp, QStringLiteral("chk_log1"));
        // Everything is cleared unless chk_log1 limits the log to the active document; a missing
        // box also means everything.
        nrv::optionsHost().clearLog(!(only && only->isChecked()));
        dp->close();
    });
    click("btnlog1", [dp] {
        auto m = findNamedAs<QPlainTextEdit>(dp, QStringLiteral("mLogs"));
        nrv::optionsHost().openNewTextDocument(m ? m->toPlainText() : QString());
        dp->close();
    });
    click("btn_log3", [dp] {
        dlg::setTag(findNamed(dp, QStringLiteral("btn_log3")), 1);
        dp->close();
    });
    if (auto c = findNamedAs<QAbstractButton>(&d, QStringLiteral("chk_log1")))
        QObject::connect(c, &QAbstractButton::toggled, c, [dp](bool on) {
            if (auto m = findNamedAs<QPlainTextEdit>(dp, QStringLiteral("mLogs")))
                m->setPlainText(nrv::optionsHost().logText(on));
        });
}
