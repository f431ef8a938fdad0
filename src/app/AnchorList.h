#pragma once
// The anchors the link dialogs offer: those of the table editor's cells and of the active
// document, or of a recorded text when its tab is not the active one.
#include <QStringList>

class ActiveDocument;
class QTabWidget;
struct FeatureSet;

class AnchorList
{
public:
    // `tabs` tells whether the recorded tab is the active one.
    AnchorList(const FeatureSet& features, ActiveDocument& active, const QTabWidget& tabs)
        : m_features(features), m_active(active), m_tabs(tabs)
    {}

    void jumpToAnchor();
    QStringList anchorList() const { return m_anchors; }
    void setAnchorRecord(const QString& text, int tab)
    {
        m_anchorText = text;
        m_anchorTab = tab;
    }

private:
    const FeatureSet& m_features;
    ActiveDocument& m_active;
    const QTabWidget& m_tabs;
    QStringList m_anchors;
    QString m_anchorText;
    int m_anchorTab = -1;
};
