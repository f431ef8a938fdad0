#pragma once
// What the settings writer needs from the windows: window geometry, tool-bar state, the lists
// and records the windows own, the document history and the event log. The main window
// implements it; tests and the start-up life cycle use a plain snapshot.
#include "core/settings/StoredRecords.h"

class Settings;

class ISettingsWriterSources
{
public:
    virtual ~ISettingsWriterSources() = default;
    // Fills `out` with the current state; fields left empty keep what the file holds.
    virtual void collect(StoredRecords& out) = 0;
    // Copies live control state into setting rows before they are written (current page of
    // a pane, checked menu items, the download radio buttons ...).
    virtual void copyLiveSettings(Settings& settings) { (void)settings; }
    // Stores every open document's view state into its history row before the history is written.
    virtual void storeDocumentViewStates() {}
    // The process's closing flag.
    virtual bool closing() const { return false; }
    // Texts naming the history and log commands in the failed-saves list.
    virtual QString historyCommandHint() const { return QStringLiteral("history"); }
    virtual QString logCommandCaption() const { return QStringLiteral("log"); }
};

// The sources as a plain value: what start-up read, handed back unchanged.
class SnapshotWriterSources : public ISettingsWriterSources
{
public:
    StoredRecords records;
    bool closingFlag = false;
    void collect(StoredRecords& out) override { out = records; }
    bool closing() const override { return closingFlag; }
};
