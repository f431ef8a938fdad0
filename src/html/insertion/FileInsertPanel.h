#pragma once
// "Állomány beszúrása...": a chosen file goes into the document, or onto the clipboard, as
// Base64 text or as its MD5 digest. The panel "pSpecialOpen" of the input dialog asks which and
// where; closing it without an operation inserts and copies nothing.
#include <QPointer>
#include <functional>

#include "core/panels/InputPanel.h"

class ActionRegistry;
class ActiveDocument;
class InputPanels;
class MarkupInsertion;
class PanelRegistry;
class QRadioButton;

class FileInsertPanel : public InputPanel
{
    Q_OBJECT
public:
    enum class Operation { None, Base64, Md5 };

    explicit FileInsertPanel(InputPanelHost& host);

    void prepareToShow() override { m_operation = Operation::None; }
    Operation operation() const { return m_operation; }
    bool toClipboard() const;

    // The text the operation gives for the file: Base64 with CR LF after every 76 characters,
    // or 32 upper-case hexadecimal digits. Empty, with the reason in `error`, when the file
    // cannot be read.
    static QString textOf(const QString& file, Operation operation, QString* error = nullptr);

private:
    Operation m_operation = Operation::None;
    QRadioButton* m_clipboard;
};

// The command mi_insertfile over the panel.
class FileInsertCommand : public QObject
{
    Q_OBJECT
public:
    FileInsertCommand(ActionRegistry& actions, ActiveDocument& document, MarkupInsertion& markup, InputPanels& panels,
                      QObject* parent = nullptr);

    // Chooses the file; by default the open dialog in the active document's folder.
    void setFileChooser(std::function<QString(const QString& folder)> choose) { m_choose = std::move(choose); }
    void run();

private:
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    MarkupInsertion& m_markup;
    InputPanels& m_panels;
    std::function<QString(const QString& folder)> m_choose;
};

void registerFileInsertPanel(PanelRegistry& registry);
