/*
 * Turns the areas' constant tables into one list ordered by number, and supplies what start-up
 * needs around it: a test of whether a stored text fits its type, and defaults that depend on the
 * data folder or the palette.
 */
#include "core/settings/SettingsTable.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>
#include <QRegularExpression>

#include "core/ProgramFolders.h"
#include "utils/ColorTexts.h"
#include "utils/IniRoutines.h"

QString settingTableText(const char16_t* text)
{
    // The QString points into the table instead of copying, so `text` must end in a zero and
    // outlive the result.
    return text ? QString::fromRawData(reinterpret_cast<const QChar*>(text), QStringView(text).size()) : QString();
}

QList<DeclaredSetting> settingRows(const QList<AreaSettings>& areas)
{
    QList<DeclaredSetting> rows;
    for (const AreaSettings& area : areas)
        for (const SettingRow& r : area.rows)
            rows.append({int(r.setting), r.type, settingTableText(r.section), settingTableText(r.key), r.def, settingTableText(r.control),
                         settingTableText(r.pageTag)});
    // Stable, so rows with equal numbers keep the order of the areas.
    std::stable_sort(rows.begin(), rows.end(), [](const DeclaredSetting& a, const DeclaredSetting& b) { return a.number < b.number; });
    return rows;
}

bool readsAsType(SettingType type, const QString& value)
{
    switch (type) {
    case SettingType::Flag:
        return value == QLatin1String("0") || value == QLatin1String("1");
    case SettingType::Number: {
        int n = 0;
        return tryParseInteger(value, n);
    }
    case SettingType::Colour: {
        static const QRegularExpression hex(QStringLiteral("^#?[0-9A-Fa-f]{6}$"));
        return hex.match(value).hasMatch();
    }
    case SettingType::Text:
    case SettingType::Path:
    case SettingType::List:
        return true;
    }
    return true;
}

QString dataFolderDefault(const QString& relative)
{
    QString d = ProgramFolders::dataDir();
    // With an empty `relative` the result is the folder itself, ending in a slash.
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d + relative;
}

QString paletteColourDefault(int role)
{
    // Without a QApplication, as in a console run, a default-made palette serves.
    const QPalette pal = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::palette() : QPalette();
    const QColor c = pal.color(QPalette::Active, QPalette::ColorRole(role));
    // Red sits in the lowest byte: red 255, green 128, blue 0 make 255 + 32768 = 33023.
    return colorToHtmlHex(c.red() + c.green() * 256 + c.blue() * 65536);
}
