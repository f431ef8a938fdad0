// Start-up and close cost of the settings: parsing a 60 KB settings file and declaring every
// row (goal: under 5 ms), and a full write of everything the writer stores (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include "OffscreenBenchmarks.h"

#include <QApplication>
#include <QTemporaryDir>

#include "app/settings/ISettingsWriterSources.h"
#include "core/settings/SettingsGrid.h"
#include "core/settings/SettingsIni.h"
#include "app/settings/ProgramSettings.h"
#include "app/settings/SettingsWriter.h"
#include "core/settings/StartupChecks.h"
#include "utils/IniFile.h"
#include "core/ProgramFolders.h"

namespace {
// Points at the folder main keeps on its stack; makeSettingsFile dereferences it, so it has to be
// set before a benchmark runs.
QTemporaryDir* g_dir = nullptr;

// A settings file of about 60 KB: every row plus long lists and records.
QString makeSettingsFile()
{
    const QString path = g_dir->filePath(QStringLiteral("config.ini"));
    SettingsGrid grid;
    IniFile empty;
    grid.setSource(&empty);
    declareProgramSettings(grid);
    IniFile ini;
    grid.writeTo(ini);
    QStringList reopen;
    // The size is tested before each round, so the file ends at or just past 61,440 bytes. The
    // list grows by one path a round and is written again whole, while the O and N keys add one
    // new pair for each i.
    for (int i = 0; ini.toBytes().size() < 60 * 1024; ++i) {
        reopen.append(QStringLiteral("/home/user/sites/project-%1/pages/page-%1.html").arg(i));
        ini.writePrefixedList(QStringLiteral("Reopen"), QStringLiteral("F"), reopen);
        ini.writeString(QStringLiteral("Text change"), QStringLiteral("O%1").arg(i), QStringLiteral("<b>|</b>"));
        ini.writeString(QStringLiteral("Text change"), QStringLiteral("N%1").arg(i), QStringLiteral("<strong>|</strong>"));
    }
    ini.saveAs(path);
    return path;
}

void BM_ParseAndDeclare(benchmark::State& state)
{
    const QString path = makeSettingsFile();
    // The file is opened and the grid built anew in each round, so both count in the time; making
    // the file does not.
    for (auto _ : state) {
        IniFile ini(path);
        SettingsGrid grid;
        grid.setSource(&ini);
        declareProgramSettings(grid);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_ParseAndDeclare)->Unit(benchmark::kMillisecond);

void BM_WriteSettingsParts(benchmark::State& state)
{
    const QString path = makeSettingsFile();
    setSettingsPath(path);
    const IniFile ini(path);
    SettingsGrid grid;
    grid.setSource(&ini);
    declareProgramSettings(grid);
    // From here the grid has no source, so the timed writes work without the parsed file behind
    // it.
    grid.setSource(nullptr);
    SnapshotWriterSources sources;
    sources.records = StartupChecks::readStoredRecords(ini, {});
    for (int i = 0; i < 300; ++i) {
        // Seventeen fields, of which only 0 and 6 are filled; the rest stay null strings.
        QStringList row(17);
        row[0] = QStringLiteral("/home/user/doc-%1.html").arg(i);
        row[6] = QStringLiteral("1");
        sources.records.history.append(row);
        sources.records.eventLog.append(QStringLiteral("2026.01.01. 10:00:00 [warn] - message %1").arg(i));
    }
    // Declared after the grid and the sources, so it is destroyed before them.
    SettingsWriter writer(grid, sources);
    for (auto _ : state)
        benchmark::DoNotOptimize(writer.writePart(0));
}
BENCHMARK(BM_WriteSettingsParts)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Outlives the whole run, since the benchmarks finish inside the call below; its destructor
    // then removes the folder and the settings file.
    QTemporaryDir dir;
    g_dir = &dir;
    return runOffscreenBenchmarks(argc, argv, [&] { ProgramFolders::init(dir.path()); });
}
