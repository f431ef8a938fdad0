#include "app/skins/SkinLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/SkinArchive.h"
#include "utils/FileRoutines.h"

namespace {

// The program's own overlay also ships unpacked among its resources. While the user's copy is
// the shipped archive byte for byte, its sheet comes from there: a start opens no archive, and
// so loads neither the archive library nor the crypto library beneath it.
const QString ShippedOverlayArchive = QStringLiteral(":/skins/App_Skins.zip");
const QString ShippedOverlayFolder = QStringLiteral(":/skins/App_Skins");

bool isShippedOverlay(const QString& path)
{
    QFile shipped(ShippedOverlayArchive);
    QFile copy(path);
    if (copy.size() != shipped.size() || !shipped.open(QIODevice::ReadOnly) || !copy.open(QIODevice::ReadOnly))
        return false;
    return copy.readAll() == shipped.readAll();
}

QString shippedOverlaySheet()
{
    QFile sheet(QDir(ShippedOverlayFolder).filePath(QStringLiteral("skin.qss")));
    if (!sheet.open(QIODevice::ReadOnly))
        return {};
    const QStringList images = fileNamesWithExtension(ShippedOverlayFolder, QLatin1StringView(".png"));
    return SkinArchive::withImagePaths(QString::fromUtf8(sheet.readAll()), ShippedOverlayFolder, images);
}

} // namespace

void SkinLibrary::setSkinFile(const QString& file)
{
    m_skinFile = file;
    if (!file.isEmpty())
        m_storedSkin.clear();
}

void SkinLibrary::setStoredSkin(const QString& name)
{
    m_storedSkin = name;
    if (!name.isEmpty())
        m_skinFile.clear();
}

QString SkinLibrary::extractFolder(const QString& archiveName)
{
    if (!m_images || !m_images->isValid())
        m_images = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/norvane-skin-XXXXXX"));
    // A fresh folder per activation: Qt caches images by path.
    return QDir(m_images->path()).filePath(QStringLiteral("%1-%2").arg(++m_generation).arg(QFileInfo(archiveName).completeBaseName()));
}

bool SkinLibrary::setActive(bool on)
{
    m_active = on;
    m_error.clear();
    m_overlayShipped = false;
    if (!on) {
        m_styleSheet.clear();
        return true;
    }
    bool ok = true;
    QString sheet;
    m_usesBuiltIn = true;
    if (m_storedSkin.isEmpty() && !m_skinFile.isEmpty()) {
        SkinArchive skin;
        const QString path = QDir(m_skinDir).filePath(m_skinFile);
        if (skin.read(path)) {
            sheet = skin.extractTo(extractFolder(m_skinFile));
            m_usesBuiltIn = false;
        } else {
            ok = false;
            m_error = path + QStringLiteral(": ") + skin.error();
        }
    }
    if (!m_overlaySkinFile.isEmpty()) {
        const QString path = QDir(m_skinDir).filePath(m_overlaySkinFile);
        SkinArchive second;
        m_overlayShipped = isShippedOverlay(path);
        if (m_overlayShipped)
            sheet += QLatin1Char('\n') + shippedOverlaySheet();
        else if (second.read(path))
            sheet += QLatin1Char('\n') + second.extractTo(extractFolder(m_overlaySkinFile));
    }
    m_styleSheet = sheet;
    return ok;
}
