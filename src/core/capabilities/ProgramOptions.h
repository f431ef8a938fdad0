#pragma once
// The program options dialog, opened by the areas' commands at the category that concerns them.
// The main window provides it.
class ProgramOptions
{
public:
    virtual ~ProgramOptions() = default;

    // `category`: the number of the options' category; one that names none shows the first.
    virtual void openOptions(int category) = 0;
};
