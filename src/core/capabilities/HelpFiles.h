#pragma once
// The help files of the help folder as the help-files tool bar offers them: the one chosen last
// opens in the desktop's viewer. The tools provide it; F1 uses it where the settings say so.
class HelpFiles
{
public:
    virtual ~HelpFiles() = default;

    // False when no help file is chosen or it could not be opened.
    virtual bool openQuickFile() = 0;
};
