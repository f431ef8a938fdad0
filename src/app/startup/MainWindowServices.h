#pragma once
// The main window's side of the program-wide service interfaces: what the settings writer,
// the shared routines and the input dialog read from it, and the least documents service that
// works on the main window's own tabs until the documents subsystem takes over.
#include "app/options/LeastDialogHost.h"
#include "app/settings/ISettingsWriterSources.h"
#include "documents/IDocuments.h"
#include "utils/RoutineContext.h"

class TfrmMain;

class MainWindowServices : public ISettingsWriterSources, public IRoutineContext, public IDocuments
{
public:
    explicit MainWindowServices(TfrmMain* main);
    ~MainWindowServices() override;

    // Registers every service with the program (and unregisters in the destructor).
    void registerAll();

    // ISettingsWriterSources
    void collect(StoredRecords& out) override;
    void copyLiveSettings(ISettings& settings) override;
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

    // IDocuments (least: plain tabs of the main window)
    bool OpenPassedFile(const QString& name, int mode) override;
    void UjBetoltPageChange(QChar kind) override;
    int documentCount() const override;
    int activeIndex() const override;
    void activate(int index) override;
    bool OnlySaveFile(bool all, int tab) override;
    void mi_closeallExecute() override;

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
    bool saveDocument(int index);

    TfrmMain* m_main;
    DialogHost m_dialogHost;
    bool m_registered = false;
};
