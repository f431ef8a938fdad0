#include "app/options/SkinsList.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include "app/options/ControlTags.h"
#include "app/options/IOptionsHost.h"
#include "app/options/OptionsDialog.h"
#include "app/options/TfBeker.h"
#include "utils/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamedAs;

namespace SkinsList {
QString builtinLine()
{
    return QStringLiteral("< ") + LangWords(93) + QStringLiteral(" >");
}

QStringList skinNames(const QString& folder)
{
    QStringList out;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    for (const QFileInfo& fi : files)
        if (fi.fileName() != QLatin1String("App_Skins.zip"))
            out << fi.completeBaseName();
    return out;
}

QString settingFor(const QString& line)
{
    return line == builtinLine() ? QString() : line;
}
} // namespace SkinsList

void btn_opt29Click(TfBeker& d, bool closeWhenMissing)
{
    auto c = findNamedAs<QComboBox>(&d, QStringLiteral("lstskins"));
    if (!c)
        return;
    const QString folder = ProgramFolders::dataPath(QStringLiteral("Skins"));
    if (closeWhenMissing && !QFileInfo::exists(folder + QStringLiteral("/Opera_ShadowGuard.zip"))) {
        dlg::setTag(findNamedAs<QObject>(&d, QStringLiteral("btn_opt29")), 1);
        btnclose1Click(d);
        return;
    }
    const QString kept = c->currentText();
    c->clear();
    c->addItem(SkinsList::builtinLine());
    c->addItems(SkinsList::skinNames(folder));
    const int at = c->findText(kept);
    c->setCurrentIndex(at >= 0 ? at : 0);
}

void btn_opt30Click(TfBeker& d)
{
    auto c = findNamedAs<QComboBox>(&d, QStringLiteral("lstskins"));
    if (!c)
        return;
    dlg::setTag(findNamedAs<QObject>(&d, QStringLiteral("btn_opt30")), 1);
    ISettings& s = nrv::settings();
    const QString kept = s.OKS(151);
    s.OBS(151, SkinsList::settingFor(c->currentText()));
    nrv::optionsHost().repaintSkin(true);
    s.OBS(151, kept);
}

void connectSkinsList(TfBeker& d)
{
    TfBeker* dp = &d;
    if (auto b = findNamedAs<QAbstractButton>(&d, QStringLiteral("btn_opt29"))) {
        b->setToolTip(QStringLiteral("Frissítés|Újraolvassa az elérhető felületfájlokat (Skins alkönyvtár)"));
        QObject::connect(b, &QAbstractButton::clicked, b, [dp] { btn_opt29Click(*dp); });
    }
    if (auto b = findNamedAs<QAbstractButton>(&d, QStringLiteral("btn_opt30"))) {
        b->setToolTip(QStringLiteral("Tesztelés|A kiválasztott bőr átmeneti alkalmazása"));
        QObject::connect(b, &QAbstractButton::clicked, b, [dp] { btn_opt30Click(*dp); });
    }
    btn_opt29Click(d, false);
}
