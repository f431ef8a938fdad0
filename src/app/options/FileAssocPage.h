#pragma once
// The file-association page of the options (133): the grid `sgopt1` of the extensions of setting
// 158 with their association ticks, and its buttons. Its defaults are more than the grid's
// values: resetting removes every association of the desktop as well.
#include "core/panels/DeclaredOptionsPage.h"

class FileAssociations;
class QGroupBox;
class QTableWidget;
struct OptionsPageDeclaration;

// The association store the page works on (the desktop's, by default; tests point it at
// temporary folders through the XDG variables).
FileAssociations& fileAssociations();

class FileAssocPage : public DeclaredOptionsPage
{
    Q_OBJECT
public:
    static const OptionsPageDeclaration& declaration();

    FileAssocPage();

    void prepareAtCreation() override; // columns, headers, hints and the buttons, once
    void prepareToShow() override;     // the columns fit the grid
    void shown() override;             // a grid never filled is filled now
    bool restoreOwnDefaults() override;

    void refill(); // the grid from setting 158 and the desktop
    void refillWhenEmpty();
    void addExtension();    // "+": asks for one, registers it
    void removeExtension(); // "-": the selected row's
    void applyTicks();      // registers the ticked rows, unregisters the others
    void registerAllFiles();
    void unregisterAllFiles();
    void resetToDefaults(); // every row's association removed, setting 158 reset

private:
    QTableWidget* m_grid;
    QGroupBox* m_onlyTicked;
};
