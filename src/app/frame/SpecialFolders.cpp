/*
 * Translates a numeric folder id into a Qt standard location and returns its writable path.
 * Several ids share one location: 0 and 16 both give the desktop, 26 and 28 the general
 * configuration folder. An id outside the switch gives an empty string.
 */
#include "app/frame/SpecialFolders.h"

#include <QStandardPaths>

QString SpecialFolderPath(int folderId)
{
    QStandardPaths::StandardLocation where;
    switch (folderId) {
    case 0: case 16: where = QStandardPaths::DesktopLocation; break;
    case 5: where = QStandardPaths::DocumentsLocation; break;
    case 13: where = QStandardPaths::MusicLocation; break;
    case 14: where = QStandardPaths::MoviesLocation; break;
    case 20: where = QStandardPaths::FontsLocation; break;
    case 26: case 28: where = QStandardPaths::GenericConfigLocation; break;
    case 32: where = QStandardPaths::CacheLocation; break;
    case 39: where = QStandardPaths::PicturesLocation; break;
    case 40: where = QStandardPaths::HomeLocation; break;
    default: return {};
    }
    return QStandardPaths::writableLocation(where);
}
