// Resource chunk look-up and load through the cache, and text-table record look-up.
// Run with repetitions; the median per operation is the figure to quote.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/ResourceFileWriter.h"
#include "framework/base/TextTableWriter.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/base/zTextDataFile.h"
#include "platform/sys/SysPath.h"

namespace {

// A program folder of its own, removed at exit.
struct BenchFolder {
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orrindel-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        path = pattern;
        sysSetProgramFolder(path);
    }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

BenchFolder& Folder()
{
    static BenchFolder folder;
    return folder;
}

// 'DSnd' chunks 1..count of `size` bytes each, listed by an index.
std::string WriteSounds(const char* name, int count, size_t size)
{
    ResourceFileWriter writer;
    for (int i = 1; i <= count; ++i) {
        BigEndianBytes b;
        b.PutU32(uint32_t(i)).PutZeros(size - 4);
        writer.AddChunk(kResourceDSnd, uint32_t(i), b.Take());
    }
    if (writer.Write(Folder().path + "/" + name) != 0) {
        std::abort();
    }
    return name;
}

void RunLookups(benchmark::State& state, const char* name, int count, size_t size)
{
    zFile file(zString("%s", WriteSounds(name, count, size).c_str()));
    zResourceFile resources(file);
    uint32_t id = 0;
    for (auto _ : state) {
        id = id % uint32_t(count) + 1;
        zResourceBlock* block = resources.GetResource(kResourceDSnd, id);
        benchmark::DoNotOptimize(block->GetData());
        resources.ReleaseBlock(block);
    }
    state.counters["chunk_reads"] = double(resources.GetChunkReads());
}

// Every chunk stays in the cache: a look-up walks the cache list.
void BM_ResourceLookupCached(benchmark::State& state)
{
    RunLookups(state, "cached.dat", 100, 4096);
}
BENCHMARK(BM_ResourceLookupCached)->Repetitions(5)->ReportAggregatesOnly(true);

// 300 chunks of 8 KiB do not fit the 900 KiB budget: cycling through them evicts the least recently used
// chunk and reloads a purged one from the file on every request.
void BM_ResourceLoadThroughCache(benchmark::State& state)
{
    RunLookups(state, "evicting.dat", 300, 8192);
}
BENCHMARK(BM_ResourceLoadThroughCache)->Repetitions(5)->ReportAggregatesOnly(true);

// A first load of a chunk: find it in the index, make room, read and fix it up.
void BM_ResourceFirstLoad(benchmark::State& state)
{
    zFile file(zString("%s", WriteSounds("first.dat", 64, 8192).c_str()));
    for (auto _ : state) {
        state.PauseTiming();
        auto resources = std::make_unique<zResourceFile>(file);
        state.ResumeTiming();
        for (uint32_t id = 1; id <= 64; ++id) {
            benchmark::DoNotOptimize(resources->GetResource(kResourceDSnd, id));
        }
        state.PauseTiming();
        resources.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_ResourceFirstLoad)->Repetitions(5)->ReportAggregatesOnly(true);

class PointRecord : public zTextRecord {
public:
    bool ReadFields(zTextDataFile& table) override
    {
        table.ReadShort(column);
        table.ReadShort(row);
        table.ReadString(label);
        return true;
    }
    int16_t column = 0;
    int16_t row = 0;
    zString label;
};

// A table of 500 rows: one binary search over the key index and three field conversions.
void BM_TextTableFindRecord(benchmark::State& state)
{
    TextTableWriter writer({12, 4, 4, 32});
    std::vector<std::string> keys;
    for (int i = 0; i < 500; ++i) {
        keys.push_back("point" + std::to_string(i * 7919 % 100000));
        writer.AddRow({keys.back(), std::to_string(i % 69), std::to_string(i % 52), "label of " + keys.back()});
    }
    if (writer.Write(Folder().path + "/points.tdb") != 0) {
        std::abort();
    }
    zTextDataFile table(zString("%s", "points.tdb"));
    if (table.Load() != 0) {
        std::abort();
    }
    PointRecord record;
    size_t i = 0;
    for (auto _ : state) {
        record.SetKey(keys[i].c_str());
        i = (i + 1) % keys.size();
        benchmark::DoNotOptimize(table.FindRecord(record));
    }
}
BENCHMARK(BM_TextTableFindRecord)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
