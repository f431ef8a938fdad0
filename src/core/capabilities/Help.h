#pragma once
// The program's local help: the current topic (a page key and an anchor on it) and opening it.
// The main window provides it; the input dialog stores the topic of the panel it shows.
#include <QString>

class Help
{
public:
    virtual ~Help() = default;

    virtual QString topic() const = 0;
    // A new topic; the anchor of the previous one never stays.
    virtual void setTopic(const QString& key, const QString& anchor = QString()) = 0;
    // Opens the current topic ("welcome" when there is none).
    virtual void openTopic() = 0;
    // Opens a page as a help link does ("key" or "key#anchor"); the anchor stays on its own page.
    virtual void openPage(const QString& topic) = 0;
    // Caption of the help menu command, without accelerators.
    virtual QString commandCaption() const = 0;
};
