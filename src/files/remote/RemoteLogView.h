#pragma once
// The connection log "sgremotelog" under the file panel's pages: one row per log line of any
// connection (time, connection, message, level), drawn in the colour of its level. The
// connection column shows once a second connection has written; the last row stays in view.
#include <QTableWidget>

class RemoteLogView : public QTableWidget
{
    Q_OBJECT
public:
    explicit RemoteLogView(QWidget* parent = nullptr);
    void append(const QString& site, const QString& text, int level);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitColumns();
    bool m_manySites = false;
};
