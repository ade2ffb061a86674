// Opening and paging a large recorder data file: an AutoSave file of three
// million rows ending in a note block, generated once. Opening (the scan
// with the note pass, the header lines and the first page) is compared with
// a plain line-by-line read of the same file; a page turn near the start,
// the middle and the end re-opens the file and reads one page. Counters:
// the line index's bytes and the heap allocations of one operation.
// Targets: opening within 2x the plain read; a page turn at the end within
// 2x one at the start; memory a page plus the index whatever the file's size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench/allocation_count.h"
#include "recorder/recorder_data_format.h"
#include "recorder/recorder_file_reader.h"

namespace {

constexpr int kRows = 3'000'000;

const std::string& BigFile() {
    static const std::string path = [] {
        const std::string p = "/tmp/lumetra_pager_bench_" + std::to_string(::getpid()) + ".txt";
        std::ofstream out(p, std::ios::binary);
        const recfile::HeaderTexts h{"d\tt", "d\tt", "1s", "1V", "1V"};
        out << recfile::AutoSaveHeader(h);
        std::string chunk;
        for (int n = 0; n < kRows; ++n) {
            chunk += recfile::AutoSaveRow(n, n % 256, 255 - n % 256);
            if (chunk.size() > (1 << 20)) out << chunk, chunk.clear();
        }
        out << chunk << recfile::AutoSaveTrailer("d\tt", datafile::NoteBlock{20, 30, false, {"bench", "note"}});
        std::atexit([] { std::remove(BigFile().c_str()); });
        return p;
    }();
    return path;
}

void BM_RecorderFilePlainRead(benchmark::State& state) {
    const std::string& path = BigFile();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        long lines = 0;
        while (std::getline(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_RecorderFilePlainRead)->Unit(benchmark::kMillisecond);

void BM_RecorderFileOpen(benchmark::State& state) {
    const std::string& path = BigFile();
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        RecorderFileReader r;
        r.Open(path);
        datafile::NoteRead note;
        r.ReadNote(11, 20, note);
        benchmark::DoNotOptimize(recfile::ReadHeaderIndexes(r.Line(5), r.Line(8), r.Line(9)));
        const RecorderPage page = ReadRecorderPage(r, 13, false);
        benchmark::DoNotOptimize(page.ch1[0]);
        allocations = AllocationCount() - before;
        state.counters["index_bytes"] = double((r.LineCount() / 1024 + 1) * sizeof(std::streamoff));
    }
    state.counters["allocations"] = double(allocations);
}
BENCHMARK(BM_RecorderFileOpen)->Unit(benchmark::kMillisecond);

// One page turn whose first row is at `where` (per mille of the file).
void BM_RecorderPageTurn(benchmark::State& state) {
    const std::string& path = BigFile();
    RecorderFileReader r;
    r.Open(path);
    r.Release();
    const std::int64_t first = std::int64_t(kRows - 2000) * state.range(0) / 1000 + 13;
    long allocations = 0;
    for (auto _ : state) {
        const long before = AllocationCount();
        r.Reopen(path);
        const RecorderPage page = ReadRecorderPage(r, first, false);
        r.Release();
        benchmark::DoNotOptimize(page.ch1[1999]);
        allocations = AllocationCount() - before;
    }
    state.counters["allocations"] = double(allocations);
}
BENCHMARK(BM_RecorderPageTurn)->Arg(0)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
