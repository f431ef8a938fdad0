/*
 * Implements the dialog host without a window. Setters keep their value in a member, while
 * questions about documents, tabs or forms get an empty, null, 0 or -1 answer and actions that
 * need a window do nothing. Callers can therefore use the interface without first testing whether
 * a host is registered.
 */
#pragma once
// The host that answers until the main window registers itself: no secondary windows, no
// documents, help key in memory, the temporary-files list read from "Data/tmpfiles.lst".
#include "app/options/IDialogHost.h"

class LeastDialogHost : public IDialogHost
{
public:
    QString helpKey() const override { return m_helpKey; }
    void setHelpKey(const QString& key) override { m_helpKey = key; }
    void setHelpAnchor(const QString& anchor) override { m_helpAnchor = anchor; }
    QString helpAnchor() const { return m_helpAnchor; }
    void localHelp() override {}
    QString helpMenuCaption() const override;
    QWidget* mainWindow() override { return m_main; }
    QWidget* formByPrefix(int) override { return nullptr; }
    int documentCount() const override { return 0; }
    QString selectedText() const override { return {}; }
    QString activeFileName() const override { return {}; }
    QString documentBaseDir() const override { return {}; }
    // Handed out by reference, so what a caller writes stays for the next caller.
    QStringList& parameterValues() override { return m_parval; }
    QStringList usedShortCuts() const override { return {}; }
    QStringList reopenList() const override { return {}; }
    QStringList lineEndHints() const override;
    QStringList lineEndCaptions() const override;
    QStringList recordedTempFiles() const override;
    // Remembered in memory only; recordedTempFiles subtracts these paths from what it reads, so a
    // new process starts with none forgotten.
    void forgetTempFile(const QString& path) override { m_forgotten << path; }
    void applySavedOptions() override {}
    void setFontSizeTag(int size) override { m_fontSizeTag = size; }
    QString choosePicture(const QString&, const QString&) override { return {}; }
    // No tab is active; 0 would name the first one.
    int activeTabIndex() const override { return -1; }
    void inputDialogClosed(int) override {}
    bool textOperationsVisible() const override { return false; }

    // The widget is not owned, so set null here before it is destroyed.
    void setMainWindow(QWidget* w) { m_main = w; }
    int fontSizeTag() const { return m_fontSizeTag; }

private:
    QString m_helpKey;
    QString m_helpAnchor;
    QWidget* m_main = nullptr;
    QStringList m_parval;
    QStringList m_forgotten;
    int m_fontSizeTag = 0;
};
