#pragma once
// The three user commands an empty "User Command" section starts with: open the document in
// the desktop's editor, in the word processor, and show its folder in the file manager.
#include <QStringList>

inline QStringList builtinUserCommands()
{
    return {
        QStringLiteral("Szövegszerkesztő|xdg-open|$n||||1|1|000000|1|||1|1|||Auto"),
        QStringLiteral("Szövegszerkesztő (LibreOffice)|libreoffice|--writer $n||||1|1|000000|1|||1|1|||Auto"),
        QStringLiteral("Fájlkezelő|xdg-open|$p||||1|1|000000|1|||1|1|||Auto"),
    };
}
