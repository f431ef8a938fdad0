#pragma once
// Pictures of the active tab's page for the image converter. The visible part is the view's own
// picture; the whole page is drawn by a view of its own, off the screen, as wide as the tab's
// view and as high as the page, that loads the same address and is pictured once it has drawn it.
#include <QObject>

#include "core/capabilities/PageSnapshot.h"

class BrowserCommands;

class PageSnapshotter : public QObject, public PageSnapshot
{
    Q_OBJECT
public:
    explicit PageSnapshotter(BrowserCommands& commands, QObject* parent = nullptr);

    bool pageReady() const override;
    void snapshot(bool wholePage, std::function<void(const QImage&)> done) override;

    // The tallest page pictured whole; a longer one is cut there (a picture of that size is
    // already 60 MB at 1000 pixels wide).
    static constexpr int kMaxHeight = 16000;

private:
    BrowserCommands& m_commands;
};
