#pragma once
// The download-time window "frmspeed": how long a page of a given size takes to download at
// seven line speeds, and at a speed the user types. The window table makes it on first use and
// keeps it; shown modally.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;

class DownloadTimeWindow : public QDialog
{
    Q_OBJECT
public:
    // The line speeds' headings and the bytes a second the times are computed with.
    static const QStringList& speedHeadings();
    static const QList<qint64>& speedDivisors();

    // The summary line: "Letöltési méret : 1.024 + 20 = 1.044 b = 1 Kb" (further sizes of 0 left out).
    static QString sizeSummary(const QList<qint64>& sizes);
    // The seconds at each line speed, 4 significant digits.
    static QStringList times(qint64 total);
    // The seconds at an own speed of `kbits` (a whole number above 0, in Kbit/sec), 15
    // significant digits; nothing for any other text.
    static std::optional<QString> ownSpeedTime(const QString& kbits, qint64 total);

    explicit DownloadTimeWindow(QWidget* parent = nullptr);

    // Fills the window for `sizes` (the first the page, the rest what it loads) and runs it
    // modally; F1 calls `showHelp`.
    void run(const QList<qint64>& sizes, std::function<void()> showHelp);
    void fill(const QList<qint64>& sizes);

    QTableWidget* table() const { return m_table; }
    QLineEdit* ownSpeedEdit() const { return m_ownSpeed; }
    QLabel* ownSpeedResult() const { return m_result; }
    QLabel* summary() const { return m_summary; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ownSpeedChanged();

    QLabel* m_summary;
    QTableWidget* m_table;
    QLineEdit* m_ownSpeed;
    QLabel* m_result;
    qint64 m_total = 0;
    std::function<void()> m_showHelp;
};
