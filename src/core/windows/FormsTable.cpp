#include "core/windows/FormsTable.h"

#include <QHash>

namespace {
QHash<QString, FormsTable::Factory>& factories()
{
    static QHash<QString, FormsTable::Factory> f;
    return f;
}
} // namespace

const QVector<FormRow>& FormsTable::rows()
{
    auto byAction = [](const char* n, const char* c, const char* a) { return FormRow{QString::fromLatin1(n), QString::fromLatin1(c), QString::fromLatin1(a), -1, {}}; };
    auto byWord = [](const char* n, const char* c, int w) { return FormRow{QString::fromLatin1(n), QString::fromLatin1(c), {}, w, {}}; };
    static const QVector<FormRow> table = {
        byAction("frmnevjegy", "TfrmNevjegy", "mi_showabout"),
        byAction("frmszinlopas", "TfrmSzinLopas", "mi_colorpick"),
        byWord("frmspeed", "TfrmSpeed", 38),
        byWord("frmkeres", "TfrmKeres", 118),
        {QStringLiteral("frmdebug"), QStringLiteral("TfrmDebug"), {}, -1, QStringLiteral("<DEBUG>")},
        byAction("frmtextoperations", "TfrmTextOperations", "pnl_comp0"),
        byAction("frmbrowser", "TfrmBrowser", "mi_openbrowser"),
        byAction("frmmenu", "TfrmMenu", "mi_newmenuwizard"),
        byAction("frmimageconvert", "TfrmImageConvert", "mi_imageconvert"),
        byAction("frmscreenshotcb", "TfrmScreenShotCB", "mi_imageconvert"),
        byAction("frmupdate", "TfrmUpdate", "mi_update"),
        byAction("frmruler", "TfrmRuler", "mi_ruler"),
        byAction("frmcdemodify", "TfrmCDEModify", "mi_cdechange"),
        byAction("frmhelp", "TfrmHelp", "mi_openhelp"),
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

int FormsTable::indexOf(const QString& name)
{
    const auto& t = rows();
    for (int i = 0; i < t.size(); ++i)
        if (t.at(i).name == name)
            return i;
    return -1;
}

void FormsTable::setFactory(const QString& name, Factory factory)
{
    factories().insert(name, std::move(factory));
}

FormsTable::Factory FormsTable::factory(const QString& name)
{
    return factories().value(name);
}
