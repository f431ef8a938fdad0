#include "core/windows/WindowTable.h"

#include <QApplication>
#include <QWidget>
#include <exception>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "utils/TextPlaces.h"

namespace {}

const QVector<WindowRow>& WindowTable::rows()
{
    auto byAction = [](const char* n, const char* c, ActionId a) {
        return WindowRow{QString::fromLatin1(n), QString::fromLatin1(c), a, -1, {}};
    };
    auto byWord = [](const char* n, const char* c, int w) { return WindowRow{QString::fromLatin1(n), QString::fromLatin1(c), {}, w, {}}; };
    static const QVector<WindowRow> table = {
        byAction("frmnevjegy", "TfrmNevjegy", cmd::mi_showabout),
        byAction("frmszinlopas", "TfrmSzinLopas", cmd::mi_colorpick),
        byWord("frmspeed", "TfrmSpeed", 38),
        byWord("frmkeres", "TfrmKeres", 118),
        {QStringLiteral("frmdebug"), QStringLiteral("TfrmDebug"), {}, -1, QStringLiteral("<DEBUG>")},
        byAction("frmtextoperations", "TfrmTextOperations", cmd::pnl_comp0),
        byAction("frmbrowser", "TfrmBrowser", cmd::mi_openbrowser),
        byAction("frmmenu", "TfrmMenu", cmd::mi_newmenuwizard),
        byAction("frmimageconvert", "TfrmImageConvert", cmd::mi_imageconvert),
        byAction("frmscreenshotcb", "TfrmScreenShotCB", cmd::mi_imageconvert),
        byAction("frmupdate", "TfrmUpdate", cmd::mi_update),
        byAction("frmruler", "TfrmRuler", cmd::mi_ruler),
        byAction("frmcdemodify", "TfrmCDEModify", cmd::mi_cdechange),
        byAction("frmhelp", "TfrmHelp", cmd::mi_openhelp),
        byWord("frmapp", "TfrmApp", 104),
        byWord("frmtab", "TfrmTab", 78),
        byWord("frmsearchthread", "TfrmSearchThread", 108),
        byWord("fbeker", "TfBeker", 118),
        byWord("frmpopupwindows", "TfrmPopupWindows", 118),
        byWord("frmtranslate", "TfrmTranslate", 118),
        byWord("frmfirstrun", "TfrmFirstrun", 118),
        byWord("frmgroupoperations", "TfrmGroupOperations", 118),
    };
    return table;
}

int WindowTable::indexOf(const QString& name)
{
    const auto& t = rows();
    for (int i = 0; i < t.size(); ++i)
        if (t.at(i).name == name)
            return i;
    return -1;
}

WindowTable::WindowTable(QWidget* owner, QObject* parent, const ActionRegistry* commands)
    : QObject(parent), m_owner(owner), m_commands(commands)
{}

WindowTable::~WindowTable() = default;

void WindowTable::setFactory(const QString& name, Factory factory)
{
    if (factory)
        m_factories.insert(name, std::move(factory));
    else
        m_factories.remove(name);
}

bool WindowTable::hasFactory(const QString& name) const
{
    return m_factories.contains(name);
}

QWidget* WindowTable::window(const QString& name) const
{
    return m_windows.value(name);
}

QString WindowTable::statusLabel(const WindowRow& row) const
{
    if (row.labelAction) {
        return m_commands && m_commands->contains(row.labelAction) ? frame::cleanCaption(m_commands->text(*row.labelAction))
                                                                   : row.className;
    }
    if (row.labelWord >= 0)
        return nrv::texts().word(row.labelWord);
    return row.labelText;
}

bool WindowTable::createRow(const WindowRow& row)
{
    const Factory factory = m_factories.value(row.name);
    if (!factory)
        return false;
    nrv::messages().showInfo(fillPlaces(nrv::texts().message(25), statusLabel(row)), MessageLevel::Plain);
    // Let the bar repaint, but run no user command inside the creation.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QWidget* w = factory();
    if (!w)
        return false;
    if (!w->parentWidget() && m_owner) // kept until the program ends, like every window here
        w->setParent(m_owner, w->windowFlags() | Qt::Window);
    if (w->objectName().isEmpty())
        w->setObjectName(row.name);
    w->setProperty("className", row.className);
    w->hide();
    m_windows.insert(row.name, w);
    emit created(row.name, w);
    // The tip on windows; the window switcher is too small a window for it.
    if (row.name != QLatin1String("frmtab"))
        nrv::messages().showTip(3);
    return true;
}

bool WindowTable::create(const QString& name)
{
    if (!name.isEmpty() && m_windows.value(name))
        return true;
    bool ok = true;
    try {
        bool any = false;
        for (const WindowRow& row : rows()) {
            if (!(name.isEmpty() || name == row.name) || m_windows.value(row.name))
                continue;
            if (name.isEmpty() && !m_factories.contains(row.name))
                continue;
            any = true;
            ok = createRow(row) && ok;
        }
        ok = ok && (any || name.isEmpty());
        nrv::messages().showInfo(QString(), MessageLevel::Plain);
    } catch (const std::exception& e) {
        nrv::messages().showOperationFailed(nrv::texts().word(115),
                                            QStringLiteral("Create ") + name + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()),
                                            MessageLevel::Error);
        return false;
    } catch (...) {
        nrv::messages().showOperationFailed(nrv::texts().word(115), QStringLiteral("Create ") + name, MessageLevel::Error);
        return false;
    }
    return ok;
}
