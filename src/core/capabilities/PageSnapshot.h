#pragma once
// A picture of the web page the active tab shows (its preview or a browser tab), for the image
// converter. The preview area provides it.
#include <QImage>
#include <functional>

class PageSnapshot
{
public:
    virtual ~PageSnapshot() = default;
    // The active tab shows a loaded page: shown, with a document, not loading, with an address.
    virtual bool pageReady() const = 0;
    // `done` gets the page's picture: the whole page (`wholePage`) or the part its view shows;
    // a null image when the page cannot be pictured.
    virtual void snapshot(bool wholePage, std::function<void(const QImage&)> done) = 0;
};
