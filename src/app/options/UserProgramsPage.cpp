/*
 * Runs the dialog page where users define their own commands: it loads a stored command into the
 * controls, checks and stores edits, deletes commands and inserts parameter placeholders.
 * connectUserProgramsPage wires the controls, ShowUserPrograms opens the page, and cusersChange
 * then moves a table row into the fields, which btnsave05Click turns back into a row. Controls are
 * looked up by object name at each use, and a missing one is mostly just skipped. What was loaded
 * is remembered in dynamic properties on the name and hotkey fields, so that saving can tell a
 * rename or a changed shortcut from an untouched one.
 */
#include "app/options/UserProgramsPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "app/options/ControlTags.h"
#include "app/options/IDialogHost.h"
#include "app/options/IOptionsHost.h"
#include "app/options/OptionsUi.h"
#include "app/options/TfBeker.h"
#include "app/options/UserCommandTable.h"
#include "utils/ColorTexts.h"
#include "utils/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;
using C = UserCommandTable;

namespace {
// These properties hold the name and shortcut as last loaded or saved, apart from what the user
// has typed since. An empty name means no stored command is being edited.
const char* const kLoadedName = "nrvLoadedName";
const char* const kLoadedKey = "nrvLoadedKey";
const QString kBuffer = QStringLiteral("$Pufferfile$");

QLineEdit* edit(const TfBeker& d, const char* n) { return findNamedAs<QLineEdit>(&d, QString::fromLatin1(n)); }
QAbstractButton* box(const TfBeker& d, const char* n) { return findNamedAs<QAbstractButton>(&d, QString::fromLatin1(n)); }
QGroupBox* capture(const TfBeker& d) { return findNamedAs<QGroupBox>(&d, QStringLiteral("chk_usercapture")); }

QString text(const TfBeker& d, const char* n)
{
    auto e = edit(d, n);
    return e ? e->text() : QString();
}

void setText(TfBeker& d, const char* n, const QString& t)
{
    if (auto e = edit(d, n)) {
        e->setText(t);
        e->end(false);
    }
}

// chk_usercapture is a checkable group box, not a button, so box() cannot find it and it needs its
// own branch here and in setOn. A missing control reads as off.
bool isOn(const TfBeker& d, const char* n)
{
    if (QString::fromLatin1(n) == QLatin1String("chk_usercapture"))
        return capture(d) && capture(d)->isChecked();
    auto b = box(d, n);
    return b && b->isChecked();
}

void setOn(TfBeker& d, const char* n, bool on)
{
    if (QString::fromLatin1(n) == QLatin1String("chk_usercapture")) {
        if (capture(d))
            capture(d)->setChecked(on);
        return;
    }
    if (auto b = box(d, n))
        b->setChecked(on);
}

// Flags are stored as "1" or as empty text. cusersChange relies on both forms: it compares most
// columns with "1" but tests IsProgram for emptiness.
QString flag(bool on) { return on ? QStringLiteral("1") : QString(); }

// Proposes a file in the document base directory, or in the program's data directory when there is
// none. The slash is added only if missing, so "/tmp" and "/tmp/" both give "/tmp/nrvbuffer.txt".
QString defaultBufferFile()
{
    QString dir = nrv::dialogHost().documentBaseDir();
    if (dir.isEmpty())
        dir = ProgramFolders::dataDir();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + QStringLiteral("nrvbuffer.txt");
}

QString loadedName(const TfBeker& d)
{
    auto e = edit(d, "edtusername");
    return e ? e->property(kLoadedName).toString() : QString();
}

QKeySequenceEdit* hotKey(const TfBeker& d)
{
    return findNamedAs<QKeySequenceEdit>(&d, QStringLiteral("hkuser"));
}
} // namespace

// Expands a leading "~/" and each %NAME% found in the environment. The name is tried as written,
// then in upper case, so "%home%/bin" becomes "/home/u/bin" when only HOME=/home/u is set. An
// unset or empty variable leaves its %NAME% text in place, and inserted values are not scanned
// again.
QString ExpandWindowsFolderVars(const QString& text)
{
    QString out = text;
    // mid(1) drops only the tilde, so the slash stays between the home path and the rest.
    if (out.startsWith(QLatin1String("~/")))
        out = QDir::homePath() + out.mid(1);
    static const QRegularExpression var(QStringLiteral("%([A-Za-z_][A-Za-z0-9_]*)%"));
    QString result;
    qsizetype last = 0;
    auto it = var.globalMatch(out);
    while (it.hasNext()) {
        const auto m = it.next();
        result += out.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        QByteArray value = qgetenv(name.toLocal8Bit().constData());
        if (value.isEmpty())
            value = qgetenv(name.toUpper().toLocal8Bit().constData());
        result += value.isEmpty() ? m.captured(0) : QString::fromLocal8Bit(value);
        last = m.capturedEnd();
    }
    return result + out.mid(last);
}

// Rebuilds the list and keeps the selection by its text, falling back to entry 0 when that name is
// gone. Signals are blocked so that clearing and refilling does not run cusersChange; the caller
// must run it afterwards.
void fillUserCommandList(TfBeker& d)
{
    auto c = findNamedAs<QComboBox>(&d, QStringLiteral("cusers"));
    if (!c)
        return;
    QSignalBlocker block(c);
    const QString kept = c->currentText();
    c->clear();
    // Entry 0 is the "new command" choice and not a stored name. cusersChange tests for index 0,
    // and the code that removes names from the list skips that index.
    c->addItem(QStringLiteral("< ") + LangWords(79) + QStringLiteral(" >"));
    c->addItems(nrv::optionsHost().userCommands().names());
    c->setCurrentIndex(qMax(0, c->findText(kept)));
}

void chk_userprogramChange(TfBeker& d)
{
    const bool program = isOn(d, "chk_userprogram");
    for (const char* n : {"chk_userthread", "chk_usercapture", "chk_userbufferfile"}) {
        QWidget* w = QString::fromLatin1(n) == QLatin1String("chk_usercapture") ? static_cast<QWidget*>(capture(d))
                                                                                : static_cast<QWidget*>(box(d, n));
        if (!w)
            continue;
        w->setEnabled(program);
        if (!program)
            setOn(d, n, false);
    }
}

void chk_userbufferfileChange(TfBeker& d)
{
    const bool buffer = isOn(d, "chk_userbufferfile");
    if (auto t = box(d, "chk_userthread")) {
        t->setEnabled(!buffer);
        t->setChecked(buffer);
    }
    if (auto e = edit(d, "edtuserpars"); e && !e->text().contains(kBuffer)) {
        e->setText(e->text() + kBuffer);
        e->end(false);
    }
}

// Loads the selected command into the fields, or prepares for a new one at index 0. In the new
// case program, parameters and directory keep their contents, so an existing command can serve as
// a template.
void cusersChange(TfBeker& d)
{
    auto c = findNamedAs<QComboBox>(&d, QStringLiteral("cusers"));
    const int index = c ? qMax(0, c->currentIndex()) : 0;
    // This visibility is also state: btnsave05Click reads it to decide between changing a stored
    // command and adding one.
    if (auto b = findNamedAs<QWidget>(&d, QStringLiteral("btn_user3")))
        b->setVisible(index > 0);
    auto save = findNamedAs<QPushButton>(&d, QStringLiteral("btnsave05"));
    auto name = edit(d, "edtusername");
    if (index == 0) {
        // A new command: only the name goes, and the name loaded before is forgotten, so
        // that saving cannot take it out of the list.
        if (name) {
            name->clear();
            name->setProperty(kLoadedName, QString());
        }
        if (auto h = hotKey(d))
            h->setProperty(kLoadedKey, QString());
        if (save)
            save->setText(LangWords(9));
        setOn(d, "chk_userfile", true);
        // Called directly because toggled is emitted only on a change; if chk_userfile was already
        // checked, the dependent options would not be updated.
        chk_userprogramChange(d);
        return;
    }
    UserCommandTable& t = nrv::optionsHost().userCommands();
    // A name not in the table ends the load here, leaving the fields as they were.
    const int row = t.find(c->currentText());
    if (row < 0)
        return;
    const QStringList r = t.row(row);
    if (name) {
        name->setText(r[C::Name]);
        name->setProperty(kLoadedName, r[C::Name]);
    }
    setText(d, "edtuserprog", r[C::Program]);
    setText(d, "edtuserpars", r[C::Params]);
    setText(d, "edtuserdir", r[C::Dir]);
    if (auto h = hotKey(d)) {
        // Portable text is also what btnsave05Click produces from the key sequence, so the loaded
        // and current shortcuts can be compared as strings.
        h->setKeySequence(QKeySequence(r[C::HotKey], QKeySequence::PortableText));
        h->setProperty(kLoadedKey, r[C::HotKey]);
    }
    setOn(d, "chk_usercapture", r[C::Capture] == QLatin1String("1"));
    setOn(d, "chk_userwinshow", r[C::WinShow] == QLatin1String("1"));
    setOn(d, "chk_usercapture2", r[C::Oem] == QLatin1String("1"));
    setOn(d, "chk_usercapture3", r[C::Frame] == QLatin1String("1"));
    setOn(d, "chk_userthread", r[C::Thread] == QLatin1String("1"));
    setOn(d, "chk_showactionulist", r[C::ListAlways] == QLatin1String("1"));
    if (save)
        save->setText(LangWords(66));
    setText(d, "edtusericon", r[C::Icon]);
    setOn(d, "chk_userprogram", true);
    if (r[C::IsProgram].isEmpty())
        setOn(d, "chk_userfile", true);
    {
        // Blocked because chk_userbufferfileChange would otherwise run during the load and could
        // append the buffer token to the parameters just read from the row.
        auto b = box(d, "chk_userbufferfile");
        QSignalBlocker block(b);
        setOn(d, "chk_userbufferfile", !r[C::BufferFile].isEmpty());
    }
    // The default path is only a proposal: btnsave05Click stores the path only while
    // chk_userbufferfile is checked, so an empty column means the option is off.
    setText(d, "edtuserbufferfile", r[C::BufferFile].isEmpty() ? defaultBufferFile() : r[C::BufferFile]);
    setText(d, "edtuserbufferfilecontent", r[C::BufferContent]);
    if (auto cs = findNamedAs<QComboBox>(&d, QStringLiteral("lstbufercharset"))) {
        const QString v = r[C::BufferCharset].toLower();
        // The numbers are positions in the list that connectUserProgramsPage fills, so both must
        // change together. "UTF8" is lowered to "utf8" and selects 2; unknown or empty text
        // selects 0, Auto.
        const int i = v == QLatin1String("ansi") ? 1 : v == QLatin1String("utf8") ? 2 : v == QLatin1String("utf16lsb") ? 3
                    : v == QLatin1String("utf16msb") ? 4 : 0;
        cs->setCurrentIndex(i);
    }
    chk_userprogramChange(d);
    // Does for the thread box what the blocked signal skipped: a buffer file forces it on and
    // locks it. This must follow chk_userprogramChange, which enables the box again for programs.
    if (isOn(d, "chk_userbufferfile"))
        if (auto t2 = box(d, "chk_userthread")) {
            t2->setEnabled(false);
            t2->setChecked(true);
        }
}

// Validates the fields, stores them as one table row, brings the list and the remembered values up
// to date, saves the settings and closes the dialog. On false nothing has been saved and the
// dialog stays open with the input intact.
bool btnsave05Click(TfBeker& d)
{
    IOptionsHost& host = nrv::optionsHost();
    Messages& msg = nrv::messages();
    const QString name = text(d, "edtusername").trimmed();
    const QString loaded = loadedName(d);
    // Set only for a rename: "Build" loaded and "Make" typed gives "Build", while an unchanged
    // name or a new command gives an empty string.
    const QString oldName = loaded != name ? loaded : QString();
    const QString dir = text(d, "edtuserdir");
    // A missing directory only brings up a notice and saving continues. Variables are expanded
    // just for this test; the text is stored as typed.
    if (!dir.isEmpty() && !QDir(ExpandWindowsFolderVars(dir)).exists())
        msg.ShowM(LangMes(71) + QLatin1Char('\n') + dir, QStringLiteral("info"));
    auto del = findNamedAs<QWidget>(&d, QStringLiteral("btn_user3"));
    // isHidden reports the button's own hidden state, whereas isVisible would also be false
    // whenever a parent is not shown.
    const bool existing = del && !del->isHidden();
    UserCommandTable& table = host.userCommands();
    if (!existing) {
        // A new name must be non-empty and unused among both the user operations and the stored
        // commands. For an existing command, objections can come only from table.store below.
        if (name.isEmpty() || host.userOperationNames().contains(name) || table.find(name) >= 0) {
            msg.ShowM(LangMes(5).replace(QStringLiteral("%s"), QStringLiteral("\n")), QStringLiteral("info"));
            return false;
        }
    }
    QKeySequenceEdit* hk = hotKey(d);
    const QString key = hk ? hk->keySequence().toString(QKeySequence::PortableText) : QString();
    // Only a shortcut that differs from the loaded one is checked, so saving a command again with
    // its own key does not test it against itself.
    if (!key.isEmpty() && key != (hk ? hk->property(kLoadedKey).toString() : QString())) {
        const QString owner = host.shortcutOwner(key);
        if (!owner.isEmpty() && owner != QLatin1String("1")) {
            QString m = LangMes(12);
            // The first %s takes the owner's name; the ones left over become line breaks, so this
            // order matters.
            m.replace(m.indexOf(QStringLiteral("%s")), 2, owner);
            m.replace(QStringLiteral("%s"), QStringLiteral("\n"));
            msg.ShowM(m, QStringLiteral("info"));
            if (hk)
                hk->setFocus();
            return false;
        }
    }
    const QString bufferFile = isOn(d, "chk_userbufferfile") ? text(d, "edtuserbufferfile") : QString();
    auto cs = findNamedAs<QComboBox>(&d, QStringLiteral("lstbufercharset"));
    // Creates all columns as empty strings up front, which makes the indexed assignments below
    // valid.
    QStringList fields(C::ColumnCount);
    fields[C::Name] = name;
    fields[C::Program] = text(d, "edtuserprog");
    fields[C::Params] = text(d, "edtuserpars");
    fields[C::Dir] = dir;
    fields[C::HotKey] = key;
    fields[C::Capture] = flag(isOn(d, "chk_usercapture"));
    fields[C::WinShow] = flag(isOn(d, "chk_userwinshow"));
    fields[C::Oem] = flag(isOn(d, "chk_usercapture2"));
    fields[C::Color] = ColorToHtmlHex(host.colorDialogColor());
    fields[C::Frame] = flag(isOn(d, "chk_usercapture3"));
    fields[C::Icon] = text(d, "edtusericon");
    fields[C::Thread] = flag(isOn(d, "chk_userthread"));
    fields[C::ListAlways] = flag(isOn(d, "chk_showactionulist"));
    fields[C::IsProgram] = flag(isOn(d, "chk_userprogram"));
    fields[C::BufferFile] = bufferFile;
    fields[C::BufferContent] = text(d, "edtuserbufferfilecontent");
    fields[C::BufferCharset] = cs ? cs->currentText() : QStringLiteral("Auto");
    // Mode 2 goes with an existing command and 1 with a new one. An empty result means success;
    // otherwise it is the message to show.
    const QString error = table.store(fields, existing ? 2 : 1, oldName);
    if (!error.isEmpty()) {
        msg.ShowM(error, QStringLiteral("info"));
        return false;
    }
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("cusers"))) {
        // Without the block, removing, adding or selecting an entry would run cusersChange and
        // reload the fields in the middle of the save.
        QSignalBlocker block(c);
        if (name != loaded && !loaded.isEmpty()) {
            const int at = c->findText(loaded);
            if (at > 0)
                c->removeItem(at);
        }
        if (c->findText(name) < 0)
            c->addItem(name);
        c->setCurrentIndex(c->findText(name));
    }
    // The saved values become the loaded ones, so a later save compares against what is now in the
    // table.
    if (auto e = edit(d, "edtusername"))
        e->setProperty(kLoadedName, name);
    if (hk)
        hk->setProperty(kLoadedKey, key);
    host.saveSettingsFile(1);
    d.close();
    return true;
}

// Asks for confirmation using the button's tooltip as the question, so changing the tooltip
// changes this message too. Any answer other than 1 cancels.
void btn_user3Click(TfBeker& d)
{
    auto b = findNamedAs<QWidget>(&d, QStringLiteral("btn_user3"));
    const QString q = QLatin1Char('"') + (b ? b->toolTip() : QString()) + QStringLiteral("!\"");
    if (nrv::messages().ShowM(q, QStringLiteral("confirm1")) != 1)
        return;
    // Deletes by the loaded name, not the name field, so a name edited but not saved still removes
    // the right entry. cusersChange clears that property, so it has to run last.
    nrv::optionsHost().userCommands().remove(loadedName(d));
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("cusers"))) {
        const int at = c->findText(loadedName(d));
        QSignalBlocker block(c);
        if (at > 0)
            c->removeItem(at);
        c->setCurrentIndex(0);
    }
    cusersChange(d);
}

// The list is filled first with signals blocked, so cusersChange is called explicitly to load the
// selection. With modal set the call returns only after the dialog closes.
void ShowUserPrograms(TfBeker& d, bool modal)
{
    fillUserCommandList(d);
    d.showPanel(QStringLiteral("Felhasználói programok"), QStringLiteral("pUser"), QStringLiteral("user_event"));
    cusersChange(d);
    if (modal)
        d.exec();
    else
        d.show();
}

// Meant to run once per dialog: the handlers are lambdas, so a second call would connect each of
// them again and one click would act twice.
void connectUserProgramsPage(TfBeker& d)
{
    TfBeker* dp = &d;
    auto click = [&d](const char* name, std::function<void()> f) {
        // The button is also the connection's context object, so the connection ends with it.
        if (auto b = findNamedAs<QAbstractButton>(&d, QString::fromLatin1(name)))
            QObject::connect(b, &QAbstractButton::clicked, b, f);
    };
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("cusers")))
        QObject::connect(c, &QComboBox::currentIndexChanged, c, [dp] { cusersChange(*dp); });
    if (auto cs = findNamedAs<QComboBox>(&d, QStringLiteral("lstbufercharset")); cs && cs->count() == 0)
        cs->addItems({QStringLiteral("Auto"), QStringLiteral("Ansi"), QStringLiteral("UTF8"), QStringLiteral("UTF16LSB"),
                      QStringLiteral("UTF16MSB")});
    if (auto b = findNamedAs<QWidget>(&d, QStringLiteral("btn_user3")))
        b->setToolTip(QStringLiteral("Biztosan törlöd a kiválasztott eseményt"));
    click("btnsave05", [dp] { btnsave05Click(*dp); });
    click("btn_user3", [dp] { btn_user3Click(*dp); });
    // Empties the entry fields but leaves the list selection and remembered name alone, so a
    // loaded command remains the one being edited.
    click("btn_user2", [dp] {
        for (const char* n : {"edtusername", "edtuserprog", "edtuserpars", "edtuserdir"})
            setText(*dp, n, QString());
        if (auto h = hotKey(*dp))
            h->clear();
    });
    click("btn_user1", [dp] {
        if (auto e = edit(*dp, "edtuserpars")) {
            e->clear();
            e->setFocus();
        }
    });
    for (const char* n : {"chk_userprogram", "chk_userfile"})
        if (auto b = box(d, n))
            QObject::connect(b, &QAbstractButton::toggled, b, [dp] { chk_userprogramChange(*dp); });
    if (auto b = box(d, "chk_userbufferfile"))
        QObject::connect(b, &QAbstractButton::toggled, b, [dp] { chk_userbufferfileChange(*dp); });
    // Placeholders go into whichever of the two fields had the focus last.
    auto pars = edit(d, "edtuserpars");
    auto content = edit(d, "edtuserbufferfilecontent");
    for (int i = 1; i <= 15; ++i) {
        auto l = findNamedAs<QLabel>(&d, QStringLiteral("lbl_userpar%1").arg(i));
        if (!l)
            continue;
        l->setProperty("nrvPlaceholder", true);
    }
    // One command serves all the placeholder labels, with the sender telling which was used. The
    // token is the label text up to the first space, so "$X$ some text" yields "$X$". It is
    // appended at the end of the field, not at the cursor.
    d.registerCommand(QStringLiteral("lbl_userpar1Click"), [dp, pars, content](QObject* sender) {
        auto l = qobject_cast<QLabel*>(sender);
        if (!l)
            return;
        const QString token = l->text().section(QLatin1Char(' '), 0, 0);
        // Tag 1 on the content field directs the token there; any other value sends it to the
        // parameters.
        QLineEdit* target = content && dlg::tagOf(content) == 1 ? content : pars;
        if (target) {
            target->setText(target->text() + token);
            target->end(false);
        }
    });
    click("btnuserprog", [dp] {
        // Expanded only to find a start folder for the picker. An empty result leaves the field
        // unchanged.
        const QString cur = ExpandWindowsFolderVars(text(*dp, "edtuserprog"));
        const QString dir = QFileInfo(cur).absolutePath();
        const QString f = optui::pickFile(LangWords(7), QDir(dir).exists() ? dir : QString(),
                                          LangEgy(288) + QStringLiteral(" (*.sh, *)|*.sh;*|")
                                              + LangEgy(131).replace(QStringLiteral("%s"), QStringLiteral(" (*.*)|*.*|")),
                                          false);
        if (!f.isEmpty())
            setText(*dp, "edtuserprog", f);
    });
    click("btnuserdir", [dp] {
        auto l = findNamedAs<QLabel>(dp, QStringLiteral("lbl_userrun2"));
        QString cap = l ? l->text().trimmed() : QString();
        // Removes the label's colon before one is added again, so "Dir" and "Dir:" both give the
        // caption "Dir:".
        if (cap.endsWith(QLatin1Char(':')))
            cap.chop(1);
        const QString f = optui::pickFolder(cap + QLatin1Char(':'), text(*dp, "edtuserdir"));
        if (!f.isEmpty())
            setText(*dp, "edtuserdir", f);
    });
    click("btnuserprog2", [dp] { nrv::optionsHost().openInTab(text(*dp, "edtuserprog")); });
    if (auto b = findNamedAs<QPushButton>(&d, QStringLiteral("btnsave05")))
        b->setText(LangWords(9));
}
