#pragma once
// The skin library: which skin archive is in force and the style sheet built from it.
// `SkinFile` names an archive in `SkinDir`; `StoredSkin` names a skin kept inside the program
// (only "_internal.zip", the built-in look: Fusion with the theme palette and no skin sheet).
// `SkinFile2` is a second archive whose sheet is added after the skin's own.
#include <QString>
#include <QTemporaryDir>
#include <memory>

class SkinLibrary
{
public:
    static constexpr const char* BuiltInSkin = "_internal.zip";

    bool isActive() const { return m_active; }
    // Activating reads the archives and builds styleSheet(); false when the chosen skin could
    // not be read (the library then falls back to the built-in skin, error() says why).
    bool setActive(bool on);

    QString skinFolder() const { return m_skinDir; }
    void setSkinFolder(const QString& dir) { m_skinDir = dir; }
    QString skinFile() const { return m_skinFile; }
    void setSkinFile(const QString& file); // clears storedSkin
    QString overlaySkinFile() const { return m_overlaySkinFile; }
    void setOverlaySkinFile(const QString& file) { m_overlaySkinFile = file; }
    QString storedSkin() const { return m_storedSkin; }
    void setStoredSkin(const QString& name); // clears skinFile

    bool usesBuiltInSkin() const { return m_usesBuiltIn; }
    QString styleSheet() const { return m_styleSheet; }
    // The overlay in force is the program's own, whose rules the built-in look's style draws.
    bool overlayIsShipped() const { return m_overlayShipped; }
    QString error() const { return m_error; }

private:
    QString extractFolder(const QString& archiveName);

    bool m_active = false;
    bool m_usesBuiltIn = true;
    bool m_overlayShipped = false;
    QString m_skinDir, m_skinFile, m_overlaySkinFile, m_storedSkin = QString::fromLatin1(BuiltInSkin);
    QString m_styleSheet, m_error;
    std::unique_ptr<QTemporaryDir> m_images;
    int m_generation = 0;
};
