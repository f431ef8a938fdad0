#pragma once
// The tag dialogs' commands: each opens its panel of the input dialog for a new element, or,
// when the selection is one tag of its kind, re-edits that tag (its values in the panel, its
// other attributes kept in the new start tag).
#include <QObject>
#include <functional>
#include <memory>

#include "core/commands/CommandId.h"

class ActionRegistry;
class ActiveDocument;
class InputPanels;
class LangDefinitions;
class MarkupInserter;
class PanelRegistry;
class TagDialogContext;
class TemplateInsertion;
class QAction;

class TagDialogs : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        ActionRegistry& actions;
        ActiveDocument& document;
        MarkupInserter& markup;
        TemplateInsertion& templates;
        InputPanels& panels;
        LangDefinitions* definitions = nullptr; // the picture dialog's data-URL prefix
    };
    TagDialogs(Services services, QObject* parent = nullptr);
    ~TagDialogs() override;

    // The panels of the dialogs, registered once by the HTML area.
    void registerPanels(PanelRegistry& registry);
    // A tag dialog's command: re-edits a selected tag of `tagName`, else opens for a new one.
    void openTagDialog(const QString& tagName);
    // The rule ("hr") or link ("a") dialog for a new element, with no document needed: the
    // conversion window picks the attributes of its rules and links with them.
    void pickAttributes(const QString& tagName);
    // The selected start tag in its dialog; false for a tag no dialog here edits.
    bool reEditSelectedTag();
    // The command whose dialog edits tags of `name`; null when none does.
    static const ActionId* commandForTag(const QString& name);

signals:
    // A dialog's command ran: it goes into the recently used commands.
    void commandRecorded(QObject* action);

private:
    // The common frame of an opener: an editable document, the Shift key's template editor.
    bool mayOpen(int templateNumber);
    QString captionOf(ActionId id) const;
    void record(ActionId id);
    template <class Panel> Panel* panel(const char* name) const;
    void openEmail(bool modify, const QString& href, const QString& status);

    Services m_services;
    std::unique_ptr<TagDialogContext> m_context;
};
