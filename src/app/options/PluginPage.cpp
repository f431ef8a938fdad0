/*
 * Runs the panel that creates a plug-in, and adds a few handlers for other panels of the same
 * dialog. Choosing a script type fills the fields with that type's defaults; the create button
 * collects the fields into a request, which PluginScaffold turns into a folder. Controls are
 * looked up by object name: a missing field reads as empty and a missing check box as unticked.
 * The tag of btn_plugin1 carries an answer from its click handler to ShowPluginPanel: 0 when the
 * panel opens, 1 when a download is wanted.
 */
#include "app/options/PluginPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "app/options/ControlTags.h"
#include "app/options/IOptionsHost.h"
#include "app/options/PluginScaffold.h"
#include "app/options/TfBeker.h"
#include "platform/DesktopLauncher.h"
#include "utils/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamed;
using dlg::findNamedAs;

namespace {
QLineEdit* edit(const TfBeker& d, const char* n)
{
    return findNamedAs<QLineEdit>(&d, QString::fromLatin1(n));
}

QString text(const TfBeker& d, const char* n)
{
    auto e = edit(d, n);
    return e ? e->text() : QString();
}

// The caption serves as a field name inside a message, so one closing colon is cut off: "Név:"
// becomes "Név". A missing label gives an empty string.
QString labelCaption(const TfBeker& d, const char* n)
{
    auto l = findNamedAs<QLabel>(&d, QString::fromLatin1(n));
    QString t = l ? l->text().trimmed() : QString();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t;
}

bool checked(const TfBeker& d, const char* n)
{
    auto b = findNamedAs<QAbstractButton>(&d, QString::fromLatin1(n));
    return b && b->isChecked();
}
} // namespace

void lstplugin1Change(TfBeker& d)
{
    auto c = findNamedAs<QComboBox>(&d, QStringLiteral("lstplugin1"));
    // Without the list the defaults are those of "js". The values set below replace whatever the
    // user has typed into the three fields.
    const PluginDefaults def = PluginScaffold::defaultsFor(c ? c->currentText() : QStringLiteral("js"));
    if (auto e = edit(d, "edtplugin3")) {
        e->setText(def.interpreter);
        // The placeholder asks for a program when the type brings no interpreter; otherwise it is
        // cleared, so that it does not linger from an earlier choice.
        e->setPlaceholderText(def.interpreter.isEmpty() ? QStringLiteral("értelmező programja") : QString());
    }
    if (auto e = edit(d, "edtplugin4"))
        e->setText(def.params);
    if (auto e = edit(d, "edtplugin5"))
        e->setText(def.bufferParam);
    if (auto l = findNamedAs<QLabel>(&d, QStringLiteral("lbl_plugin8"))) {
        l->setText(def.note);
        l->setVisible(!def.note.isEmpty());
        l->setStyleSheet(QStringLiteral("color: maroon"));
    }
}

bool btncreate02Click(TfBeker& d)
{
    PluginRequest s;
    // The name and the interpreter lose their outer spaces; the caption and both parameter fields
    // go on exactly as typed.
    s.name = text(d, "edtplugin1").trimmed();
    s.caption = text(d, "edtplugin2");
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("lstplugin1")))
        s.extension = c->currentText();
    s.interpreter = text(d, "edtplugin3").trimmed();
    s.params = text(d, "edtplugin4");
    s.bufferParam = text(d, "edtplugin5");
    if (auto c = findNamedAs<QComboBox>(&d, QStringLiteral("lstplugin2")))
        s.mode = c->currentText();
    s.hideSelection = checked(d, "chk_plugin1");

    Messages& msg = nrv::messages();
    QString folder, error;
    // The failing cases return before the dialog is closed, so the user's entries stay on screen
    // to be corrected.
    switch (PluginScaffold::create(ProgramFolders::dataDir(), s, &folder, &error)) {
    case PluginScaffold::Result::Exists:
        msg.ShowInfo(LangMes(15).replace(QStringLiteral("%s"), QStringLiteral("\n")), 2, true);
        return false;
    case PluginScaffold::Result::Invalid:
        msg.ShowInfo(LangMes(92) + QLatin1Char('\n')
                         + QStringList{labelCaption(d, "lbl_plugin1"), labelCaption(d, "lbl_plugin3"),
                                       labelCaption(d, "lbl_plugin4"), labelCaption(d, "lbl_plugin5")}
                               .join(QStringLiteral(", ")),
                     2, true);
        return false;
    case PluginScaffold::Result::CreateFailed:
        msg.ShowInfo(LangMes(2) + QStringLiteral("\nCreateDir: ") + folder + QLatin1Char('\n') + error, 3, true);
        return false;
    case PluginScaffold::Result::Created:
        break;
    }
    // The check boxes below are read after closing, so the dialog object has to outlive close().
    d.close();
    IOptionsHost& host = nrv::optionsHost();
    if (checked(d, "chkplugin3")) {
        host.openInTab(folder + QLatin1Char('/') + PluginScaffold::scriptName(s));
        host.openInTab(folder + QStringLiteral("/readme.txt"));
        host.openInTab(folder + QStringLiteral("/nrvconfig.ini"));
    }
    host.refreshPlugins();
    if (checked(d, "chkplugin2"))
        host.showInFileManagerPane(folder);
    return true;
}

void ShowPluginPanel(TfBeker& d, bool modal)
{
    // Reset before showing: a 1 left from an earlier run would request the download again.
    dlg::setTag(findNamed(&d, QStringLiteral("btn_plugin1")), 0);
    d.showPanel(QStringLiteral("Új bővítmény"), QStringLiteral("pPlugin"), QStringLiteral("plugin"));
    if (!modal) {
        d.show();
        return;
    }
    d.exec();
    if (dlg::tagOf(findNamed(&d, QStringLiteral("btn_plugin1"))) == 1)
        nrv::optionsHost().requestDownload(31, LangWords(165));
}

void connectPluginPage(TfBeker& d)
{
    TfBeker* dp = &d;
    auto click = [&d](const char* name, std::function<void()> f) {
        // The button is also the receiver, so the connection ends together with it.
        if (auto b = findNamedAs<QAbstractButton>(&d, QString::fromLatin1(name)))
            QObject::connect(b, &QAbstractButton::clicked, b, f);
    };
    for (const char* n : {"lstplugin1", "lstplugin2"})
        if (auto c = findNamedAs<QComboBox>(&d, QString::fromLatin1(n)))
            QObject::connect(c, &QComboBox::currentIndexChanged, c, [dp] { lstplugin1Change(*dp); });
    // The first fill is skipped when the interpreter field already has text, which it would
    // overwrite.
    if (text(d, "edtplugin3").isEmpty())
        lstplugin1Change(d);
    click("btncreate02", [dp] { btncreate02Click(*dp); });
    click("btnplugin1", [] {
        nrv::launcher().showInFileManager(ProgramFolders::dataPath(QStringLiteral("Modules/Plugin")), true);
    });
    click("btn_plugin1", [dp] {
        // An empty setting means "Modules/Plugin". Backslashes become slashes, and a relative
        // folder counts from the data folder, while an absolute one is taken as it is.
        QString dir = nrv::settings().OKS(196);
        if (dir.isEmpty())
            dir = QStringLiteral("Modules/Plugin");
        dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString abs = QDir::isAbsolutePath(dir) ? dir : ProgramFolders::dataPath(dir);
        if (QDir(abs).exists()) {
            nrv::optionsHost().showInFileManagerPane(abs);
            return;
        }
        // There is no folder to show, so the panel closes and leaves the request in the tag. The
        // tag must be set first, because ShowPluginPanel reads it once exec() has returned.
        dlg::setTag(findNamed(dp, QStringLiteral("btn_plugin1")), 1);
        dp->close();
    });
    // Image insertion: a ticked box fills its attribute column with the pictures' names.
    d.registerCommand(QStringLiteral("chk_inserthtml1Change"), [dp](QObject* sender) {
        auto box = qobject_cast<QAbstractButton*>(sender);
        auto grid = findNamedAs<QTableWidget>(dp, QStringLiteral("sgimg"));
        if (!box || !box->isChecked() || !grid)
            return;
        const QString n = box->objectName();
        // The last character of the box's object name selects the column: 1 for "name", 2 for
        // "title", anything else for "alt".
        const QString attr = n.endsWith(QLatin1Char('1')) ? QStringLiteral("name")
                             : n.endsWith(QLatin1Char('2')) ? QStringLiteral("title") : QStringLiteral("alt");
        // Both columns are found by their header text, so their order is free. If either is
        // missing, the grid stays untouched.
        int col = -1, src = -1;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString h = grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString();
            if (h == attr)
                col = c;
            if (h == QLatin1String("src"))
                src = c;
        }
        if (col < 0 || src < 0)
            return;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QString path = grid->item(r, src) ? grid->item(r, src)->text() : QString();
            // With slashes QFileInfo finds the file name on any platform: "img\a.b.png" gives
            // "a.b", since only the last extension is dropped. setItem replaces the old cell,
            // which the table deletes.
            path.replace(QLatin1Char('\\'), QLatin1Char('/'));
            grid->setItem(r, col, new QTableWidgetItem(QFileInfo(path).completeBaseName()));
        }
    });
    // Background operations.
    click("btnok24", [dp] {
        auto c = findNamedAs<QAbstractButton>(dp, QStringLiteral("chk_runprocess1"));
        // A missing check box is stored as false.
        nrv::settings().OBB(435, c && c->isChecked());
        dp->close();
    });
    click("btn_runprocess1", [dp] {
        nrv::optionsHost().clearRunningOperations();
        dp->close();
    });
}
