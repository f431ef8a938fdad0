// Owner-drawn cells ask for a theme colour for every cell they paint: one look-up must stay
// far below a microsecond.
#include <benchmark/benchmark.h>

#include "OffscreenBenchmarks.h"

#include <QApplication>
#include <QHash>

#include "app/skins/ThemeColors.h"
#include "core/Services.h"

namespace {

// Settings held in a hash, so the values are the same on every run. A number missing from the hash
// gives nullopt, which a caller can tell from a stored empty string, and no defaults stand behind
// it.
class MapSettings : public Settings
{
public:
    QHash<int, QString> v{{int(Setting::ProgramCustomProgramColor), QStringLiteral("1")},
                          {int(Setting::ProgramColorBackground), QStringLiteral("1E1F22")},
                          {int(Setting::ProgramColorFont), QStringLiteral("D8D8D8")},
                          {int(Setting::ProgramColorFixed), QStringLiteral("3A3D42")}};
    std::optional<QString> valueAt(int n) const override { return v.contains(n) ? std::optional<QString>(v.value(n)) : std::nullopt; }
    void setValueAt(int n, const QString& x) override { v[n] = x; }
    std::optional<QString> defaultAt(int) const override { return std::nullopt; }
};

void BM_ThemeColorPerCell(benchmark::State& state)
{
    MapSettings settings;
    // The address of a local is handed over, so it must be cleared after the loop, before this
    // function returns and leaves it dangling.
    nrv::setSettings(&settings);
    const QString roles[] = {QStringLiteral("back"), QStringLiteral("fore"), QStringLiteral("fixed")};
    int i = 0;
    // The index runs 0, 1, 2, 0, so successive look-ups ask for different roles.
    for (auto _ : state)
        benchmark::DoNotOptimize(themeColor(roles[i++ % 3]));
    nrv::setSettings(nullptr);
}
BENCHMARK(BM_ThemeColorPerCell);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
