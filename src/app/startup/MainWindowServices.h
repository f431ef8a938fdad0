#pragma once
// The main window's side of the program-wide service interfaces: what the settings writer,
// the shared routines and the input dialog read from it. The documents service is the
// documents subsystem's own (DocumentsService).
#include "app/options/LeastDialogHost.h"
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

    class DialogHost : public LeastDialogHost
    {
    public:
        explicit DialogHost(TfrmMain* main);
        QString helpKey() const override;
        void setHelpKey(const QString& key) override;
        void setHelpAnchor(const QString& anchor) override { m_anchor = anchor; }
        void localHelp() override;
        QString helpMenuCaption() const override;
        QWidget* formByPrefix(int prefix) override;
        QStringList reopenList() const override;
        void setFontSizeTag(int size) override;
        QString choosePicture(const QString& title, const QString& initialDir) override;
        int documentCount() const override;
        QString selectedText() const override;
        QString activeFileName() const override;
        QString documentBaseDir() const override;
        QStringList usedShortCuts() const override;
        int activeTabIndex() const override;
        void inputDialogClosed(int tabAtShow) override;

    private:
        TfrmMain* m_main;
        QString m_anchor;   // a help button's anchor, taken with the next key
    };

private:
    TfrmMain* m_main;
    DialogHost m_dialogHost;
    bool m_registered = false;
};
