#include "core/windows/DownloadTimeWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/Services.h"
#include "core/TextTables.h"

namespace {
const QLocale& hungarian()
{
    static const QLocale locale(QLocale::Hungarian);
    return locale;
}

// Thousands grouped by "." as the program writes sizes.
QString grouped(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}
} // namespace

const QStringList& DownloadTimeWindow::speedHeadings()
{
    static const QStringList headings = {QStringLiteral("33 (Modem)"), QStringLiteral("53 (Modem)"), QStringLiteral("64 (ISDN)"),
                                         QStringLiteral("128 (ISDN)"), QStringLiteral("512 (ADSL)"), QStringLiteral("1024 (ADSL)"),
                                         QStringLiteral("2000 (ADSL)")};
    return headings;
}

const QList<qint64>& DownloadTimeWindow::speedDivisors()
{
    static const QList<qint64> divisors = {33792, 54579, 65536, 131072, 524288, 1048576, 2048000};
    return divisors;
}

QString DownloadTimeWindow::sizeSummary(const QList<qint64>& sizes)
{
    qint64 total = 0;
    QStringList parts;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        total += sizes.at(i);
        if (i == 0 || sizes.at(i) != 0)
            parts << grouped(sizes.at(i));
    }
    qint64 kb = qint64(std::llround(double(total) / 1024.0));
    if (kb == 0 && total > 0)
        kb = 1;
    return nrv::texts().general(124) + QStringLiteral(" : ") + parts.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + grouped(total)
        + QStringLiteral(" b = ") + grouped(kb) + QStringLiteral(" Kb");
}

QStringList DownloadTimeWindow::times(qint64 total)
{
    QStringList out;
    for (const qint64 divisor : speedDivisors())
        out << hungarian().toString(double(total) / double(divisor), 'g', 4);
    return out;
}

std::optional<QString> DownloadTimeWindow::ownSpeedTime(const QString& kbits, qint64 total)
{
    bool ok = false;
    const qint32 speed = kbits.trimmed().toInt(&ok);
    if (!ok || speed <= 0)
        return std::nullopt;
    return hungarian().toString(double(total) / (double(speed) * 1000.0), 'g', 15);
}

DownloadTimeWindow::DownloadTimeWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmspeed"));
    setWindowTitle(nrv::texts().word(38));
    auto* lay = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lbl1"));
    lay->addWidget(m_summary);

    auto* speeds = new QGroupBox(QStringLiteral(" Letöltési sebességek (Kbit/sec) "), this);
    auto* speedsLay = new QVBoxLayout(speeds);
    m_table = new QTableWidget(2, int(speedHeadings().size()), speeds);
    m_table->setObjectName(QStringLiteral("sgSpeed"));
    // No fixed cells: the headings are the first row.
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < m_table->columnCount(); ++c) {
        m_table->setItem(0, c, new QTableWidgetItem(speedHeadings().at(c)));
        m_table->setItem(1, c, new QTableWidgetItem);
    }
    m_table->setFixedHeight(m_table->rowHeight(0) * 2 + 4);
    m_table->resizeColumnsToContents();
    speedsLay->addWidget(m_table);
    lay->addWidget(speeds);

    auto* own = new QGroupBox(QStringLiteral(" Saját sebességméret megadása "), this);
    auto* ownLay = new QHBoxLayout(own);
    m_ownSpeed = new QLineEdit(own);
    m_ownSpeed->setObjectName(QStringLiteral("eSpeedCus"));
    m_ownSpeed->setMaximumWidth(90);
    ownLay->addWidget(m_ownSpeed);
    ownLay->addWidget(new QLabel(QStringLiteral("Kbit/sec ="), own));
    m_result = new QLabel(own);
    m_result->setObjectName(QStringLiteral("edtspeedcus"));
    ownLay->addWidget(m_result, 1);
    lay->addWidget(own);

    auto* ok = new QPushButton(nrv::texts().word(3), this);
    ok->setObjectName(QStringLiteral("btnok"));
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ownSpeed, &QLineEdit::textChanged, this, &DownloadTimeWindow::ownSpeedChanged);
}

void DownloadTimeWindow::fill(const QList<qint64>& sizes)
{
    m_total = 0;
    for (const qint64 size : sizes)
        m_total += size;
    m_summary->setText(sizeSummary(sizes));
    const QStringList seconds = times(m_total);
    for (int c = 0; c < m_table->columnCount() && c < seconds.size(); ++c)
        m_table->item(1, c)->setText(seconds.at(c));
    m_result->clear();
    ownSpeedChanged();
}

void DownloadTimeWindow::ownSpeedChanged()
{
    // Anything but a whole number above 0 leaves the result as it was.
    if (const std::optional<QString> seconds = ownSpeedTime(m_ownSpeed->text(), m_total))
        m_result->setText(*seconds);
}

void DownloadTimeWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && m_showHelp) {
        m_showHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event); // Esc closes
}

void DownloadTimeWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->geometry().center() - rect().center());
}

void DownloadTimeWindow::run(const QList<qint64>& sizes, std::function<void()> showHelp)
{
    m_showHelp = std::move(showHelp);
    fill(sizes);
    exec();
}
