// Owner-drawn cells ask for a theme colour for every cell they paint: one look-up must stay
// far below a microsecond.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>

#include "app/skins/ThemeColors.h"
#include "core/Services.h"

namespace {

class MapSettings : public ISettings
{
public:
    QHash<int, QString> v{{5, QStringLiteral("1")}, {16, QStringLiteral("1E1F22")}, {51, QStringLiteral("D8D8D8")},
                          {88, QStringLiteral("3A3D42")}};
    int OKI(int i) const override { return v.value(i, QStringLiteral("-1")).toInt(); }
    QString OKS(int i) const override { return v.value(i); }
    bool OKB(int i) const override { return v.value(i) == QLatin1String("1"); }
    void OBI(int i, int x) override { v[i] = QString::number(x); }
    void OBS(int i, const QString& x) override { v[i] = x; }
    void OBB(int i, bool x) override { v[i] = x ? QStringLiteral("1") : QStringLiteral("0"); }
};

void BM_ThemeColorPerCell(benchmark::State& state)
{
    MapSettings settings;
    nrv::setSettings(&settings);
    const QString roles[] = {QStringLiteral("back"), QStringLiteral("fore"), QStringLiteral("fixed")};
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ThemeColor(roles[i++ % 3]));
    nrv::setSettings(nullptr);
}
BENCHMARK(BM_ThemeColorPerCell);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
