#pragma once
// The file-association page of the options: the grid `sgopt1` of the extensions of setting 158
// with their association ticks, and its buttons.
class FileAssociations;
class QGroupBox;
class QObject;
class QTableWidget;
class QWidget;

// The association store the page works on (the desktop's, by default; tests point it at
// temporary folders through the XDG variables).
FileAssociations& fileAssociations();

class FileAssocPage
{
public:
    // `page` holds the page's buttons; `onlyTicked` is the group "associate only the ticked types".
    FileAssocPage(QTableWidget* grid, QGroupBox* onlyTicked, QWidget* page);

    void prepare(); // columns, headers and hints, once
    void connectButtons(QObject* context);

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
    QWidget* m_page;
};
