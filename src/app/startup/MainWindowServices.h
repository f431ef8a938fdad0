#pragma once
// The main window's side of the program-wide service interfaces: what the settings writer and
// the shared routines read from it. The documents are the documents area's own
// (DocumentWorkspace).
#include "app/settings/ISettingsWriterSources.h"
#include "core/RoutineContext.h"

class TfrmMain;

class MainWindowServices : public ISettingsWriterSources, public IRoutineContext
{
public:
    explicit MainWindowServices(TfrmMain* main);
    ~MainWindowServices() override;

    // Registers every service with the program (and unregisters in the destructor).
    void registerAll();

    // ISettingsWriterSources
    void collect(StoredRecords& out) override;
    void copyLiveSettings(ISettings& settings) override;
    void storeDocumentViewStates() override;
    bool closing() const override;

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
