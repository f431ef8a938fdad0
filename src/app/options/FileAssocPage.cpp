#include "app/options/FileAssocPage.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>

#include "app/options/ControlTags.h"
#include "app/options/FileAssociations.h"
#include "app/options/OptionsUi.h"
#include "app/options/TfBeker.h"
#include "core/Services.h"
#include "core/TextTables.h"

using dlg::findNamedAs;

namespace {
QTableWidget* grid(const TfBeker& d)
{
    return findNamedAs<QTableWidget>(&d, QStringLiteral("sgopt1"));
}

QString cell(QTableWidget* g, int row, int col)
{
    auto it = g->item(row, col);
    return it ? it->text() : QString();
}

void setCell(QTableWidget* g, int row, int col, const QString& text)
{
    auto it = g->item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        g->setItem(row, col, it);
    }
    it->setText(text);
    if (col == 0) {
        it->setText(QString());
        it->setData(Qt::UserRole, text);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    }
}

bool rowChecked(QTableWidget* g, int row)
{
    auto it = g->item(row, 0);
    return it && it->checkState() == Qt::Checked;
}

void failed(int level)
{
    nrv::messages().ShowInfo(LangMes(2) + QLatin1Char('\n') + LangMes(89), level, true);
}
} // namespace

FileAssociations& fileAssociations()
{
    static FileAssociations assoc;
    return assoc;
}

void btnopt1Click(TfBeker& d)
{
    QTableWidget* g = grid(d);
    if (!g)
        return;
    const QString setting = nrv::settings().OKS(158);
    const QStringList items = setting.size() > 1 ? AssocList::items(setting) : QStringList();
    g->clearContents();
    g->setRowCount(qMax(1, int(items.size())));
    FileAssociations& a = fileAssociations();
    for (int r = 0; r < items.size(); ++r) {
        setCell(g, r, 1, items[r]);
        setCell(g, r, 2, a.openCommand(items[r]));
        setCell(g, r, 0, a.isRegistered(items[r]) ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void btn_opt23Click(TfBeker& d)
{
    QTableWidget* g = grid(d);
    auto b = findNamedAs<QAbstractButton>(&d, QStringLiteral("btn_opt23"));
    if (!g)
        return;
    bool ok = false;
    const QString ext = optui::input(LangWords(79), (b ? b->toolTip() : QString()) + QLatin1Char(':'), QString(), ok).trimmed();
    if (!ok || ext.isEmpty())
        return;
    for (int r = 0; r < g->rowCount(); ++r)
        if (cell(g, r, 1) == ext)
            return;
    int row = g->rowCount();
    if (row == 1 && cell(g, 0, 1).isEmpty())
        row = 0;
    else
        g->setRowCount(row + 1);
    setCell(g, row, 1, ext);
    ISettings& s = nrv::settings();
    if (AssocList::contains(s.OKS(158), ext))
        return;
    if (fileAssociations().registerType(ext)) {
        s.OBS(158, AssocList::appended(s.OKS(158), ext));
        btnopt1Click(d);
        for (int r = 0; r < g->rowCount(); ++r)
            if (cell(g, r, 1) == ext)
                g->selectRow(r);
    } else {
        if (row == 0)
            setCell(g, 0, 1, QString());
        else
            g->removeRow(row);
        failed(2);
    }
}

void btn_opt24Click(TfBeker& d)
{
    QTableWidget* g = grid(d);
    if (!g || g->currentRow() < 0)
        return;
    const QString ext = cell(g, g->currentRow(), 1);
    if (ext.isEmpty())
        return;
    if (fileAssociations().unregisterType(ext)) {
        ISettings& s = nrv::settings();
        s.OBS(158, AssocList::removed(s.OKS(158), ext));
        btnopt1Click(d);
    } else {
        failed(2);
    }
}

void btn_opt33Click(TfBeker& d)
{
    auto group = findNamedAs<QGroupBox>(&d, QStringLiteral("grp_opt34"));
    QTableWidget* g = grid(d);
    if (!g || !group || !group->isChecked())
        return;
    FileAssociations& a = fileAssociations();
    bool ok = a.unregisterType(QStringLiteral("*"));
    for (int r = 0; r < g->rowCount(); ++r) {
        const QString ext = cell(g, r, 1);
        if (ext.isEmpty())
            continue;
        ok = (rowChecked(g, r) ? a.registerType(ext) : a.unregisterType(ext)) && ok;
    }
    if (!ok)
        failed(2);
}

void btn_opt37Click(TfBeker&)
{
    if (fileAssociations().registerType(QStringLiteral("*")))
        nrv::messages().ShowInfo(LangWords(3), 1, true);
    else
        failed(3);
}

void btn_opt36Click(TfBeker&)
{
    if (fileAssociations().unregisterType(QStringLiteral("*")))
        nrv::messages().ShowInfo(LangWords(3), 1, true);
    else
        failed(3);
}

void TarsitasTorol(TfBeker& d)
{
    QTableWidget* g = grid(d);
    if (g)
        for (int r = 0; r < g->rowCount(); ++r)
            if (!cell(g, r, 1).isEmpty())
                fileAssociations().unregisterType(cell(g, r, 1));
    ISettings& s = nrv::settings();
    s.OBS(158, s.OKS(1158));
    btnopt1Click(d);
}

void connectFileAssocPage(TfBeker& d)
{
    TfBeker* dp = &d;
    auto click = [&d](const char* name, std::function<void()> f) {
        if (auto b = findNamedAs<QAbstractButton>(&d, QString::fromLatin1(name)))
            QObject::connect(b, &QAbstractButton::clicked, b, f);
    };
    click("btnopt1", [dp] { btnopt1Click(*dp); });
    click("btn_opt23", [dp] { btn_opt23Click(*dp); });
    click("btn_opt24", [dp] { btn_opt24Click(*dp); });
    click("btn_opt33", [dp] { btn_opt33Click(*dp); });
    click("btn_opt37", [dp] { btn_opt37Click(*dp); });
    click("btn_opt36", [dp] { btn_opt36Click(*dp); });
    if (auto b = findNamedAs<QAbstractButton>(&d, QStringLiteral("btn_opt23")))
        b->setToolTip(QStringLiteral("Új kiterjesztés"));
    if (auto g = findNamedAs<QGroupBox>(&d, QStringLiteral("grp_opt34")))
        g->setChecked(true);
    if (QTableWidget* g = grid(d)) {
        g->setColumnCount(3);
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(20);
        g->horizontalHeader()->setStretchLastSection(true);
        QObject::connect(g, &QTableWidget::cellClicked, g, [g](int row, int) { g->setToolTip(cell(g, row, 2)); });
    }
}
