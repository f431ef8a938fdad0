#pragma once
// Answers the program's private scheme from the program's page server.
#include <QWebEngineUrlSchemeHandler>

#include "platform/web/WebEngineBackend.h"

class PageSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    PageSchemeHandler(const webengine::PageRequests* pages, QObject* parent) : QWebEngineUrlSchemeHandler(parent), m_pages(pages) {}
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    const webengine::PageRequests* m_pages;
};
