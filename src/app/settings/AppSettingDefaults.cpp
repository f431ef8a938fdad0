// The defaults of the window's settings that follow the running desktop.
#include <QPalette>

#include "app/AppSettingRows.h"

// Computes defaults at run time: the colour settings take theirs from a palette role, the two
// active-line colours sharing Mid, and the download path from the data folder helper. Any other
// setting falls to the default branch and gets a null string.
QString appSettingDefault(Setting setting)
{
    switch (setting) {
    case Setting::ProgramColorBackground:
        return paletteColourDefault(QPalette::Base);
    case Setting::ProgramColorFont:
        return paletteColourDefault(QPalette::Text);
    case Setting::ProgramColorFixed:
        return paletteColourDefault(QPalette::Button);
    case Setting::EditorActiveLineColor:
    case Setting::ProgramColorActive:
        return paletteColourDefault(QPalette::Mid);
    case Setting::EditorSelectBackcolor:
        return paletteColourDefault(QPalette::Highlight);
    case Setting::EditorSelectForecolor:
        return paletteColourDefault(QPalette::HighlightedText);
    case Setting::DownloadSavePath:
        return dataFolderDefault();
    default:
        return {};
    }
}
