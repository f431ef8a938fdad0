#pragma once
// What the shared routines read of the main window through the routine context (which goes
// when the routines take what they need as parameters).
#include "core/RoutineContext.h"

class TfrmMain;

class MainWindowServices : public IRoutineContext
{
public:
    explicit MainWindowServices(TfrmMain* main);
    ~MainWindowServices() override;

    // Registers the routine context (and unregisters it in the destructor).
    void registerAll();

    // IRoutineContext
    bool hasActiveDocument() const override;
    QString activeFileName() const override;
    bool activeDocumentSaved() const override;
    QString selectedText() const override;
    bool startingUp() const override;
    bool loaded() const override;
    QWidget* mainWindow() const override;
    bool requestClose() override;
    QStringList userCommandNames() const override;

private:
    TfrmMain* m_main;
    bool m_registered = false;
};
