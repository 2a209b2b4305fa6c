#include "platform/ini_file.h"
#include "platform/wildcard.h"

#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

// Every settings read opens and parses the file anew; this is its cost on a large Morvel.ini.
static void BM_ReadIniValueFromLargeFile(benchmark::State& state) {
    morvel::test::TempFolder temp;
    QByteArray text;
    for (int s = 0; s < 50; ++s) {
        text += "[Sekce" + QByteArray::number(s) + "]\n";
        for (int k = 0; k < 20; ++k) text += "klic" + QByteArray::number(k) + "=hodnota " + QByteArray::number(k) + "\n";
    }
    temp.write("Morvel.ini", text);
    const QString path = temp.file("Morvel.ini");
    for (auto _ : state) benchmark::DoNotOptimize(morvel::read_ini_value(path, "SEKCE49", "KLIC19", ""));
}
BENCHMARK(BM_ReadIniValueFromLargeFile);

static void BM_MatchMaskOnAFolder(benchmark::State& state) {
    morvel::test::TempFolder temp;
    for (int i = 0; i < 2000; ++i) temp.write(QStringLiteral("F%1.DB").arg(i), "");
    for (auto _ : state) benchmark::DoNotOptimize(morvel::matching_entries(temp.path(), "f1???.d*"));
}
BENCHMARK(BM_MatchMaskOnAFolder);
