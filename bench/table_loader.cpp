// Loading a configuration table: the read and unscramble, then the family's one
// pass that cuts each cell and converts it into its row (and the reader's split
// into rows on its own), against plain code for the same bytes: one read()
// of the file, the XOR unscramble and a vectorised split of the decoded text
// into cells. The tables are synthetic wheel tables of 1, 10 and 50 MB, made
// with the packer's own code; each iteration loads a fresh manager.
//
// Goal, on the 10 MB table: the load runs at no less than 0.5 of the plain
// code's speed, and at no less than 300 MB/s. The times are the medians of
// repetitions run in random interleaved order, each after a warm-up.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/GoalReporter.h"
#include "engine/platform/Platform.h"
#include "framework/data/ZmDataReader.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "tools/tables/TablePacker.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSizes[] = {1, 10, 50};  // MB
constexpr int kGoalSize = 10;

// Cells like the ones designers write: ids, small numbers, decimals, vectors, id lists, paths.
std::string Cell(const ZmColumnInfo& column, std::size_t row, std::mt19937& random) {
  std::uniform_int_distribution<int> pick(0, 9);
  switch (column.type) {
    case ZmCellType::Int:
      if (column.name == "id") return std::to_string(row + 1);
      if (column.name == "componentID") return std::to_string(400000 + row);
      return std::to_string(pick(random) * (pick(random) < 3 ? 100 : 1));
    case ZmCellType::Float: {
      static const char* const floats[] = {"0.35", "35000", "0.25", "4500", "1", "0.75", "0.05", "35", "20", "0.6"};
      return floats[pick(random)];
    }
    case ZmCellType::Text: {
      static const char* const texts[] = {"-1",      "0,0.2,1.1",           "101,102",          "Icon_Wheel_Road_01",
                                          "103",     "-0.9,0.2,-1.1",       "Prefabs/Wheels/x", "-1",
                                          "0,0,0.3", "shift/ToolMeshs/Charge"};
      return texts[pick(random)];
    }
  }
  return "";
}

// A package folder holding one synthetic wheel table of about `megabytes` MB.
class SyntheticTable {
 public:
  explicit SyntheticTable(int megabytes) {
    root_ = fs::temp_directory_path() /
            ("velmoran-bench-tables-" + std::to_string(::getpid()) + "-" + std::to_string(megabytes));
    fs::create_directories(root_ / "Pulsek");
    const ZmTableInfo& table = *ZmFindTable("Component_WheelLib");
    std::string source;
    for (const char* line : {"names", "types", "descriptions"}) {
      for (std::size_t k = 0; k < table.columns.size(); ++k) {
        if (k > 0) source += '\t';
        const std::string_view name = table.columns[k].name;
        source += std::strcmp(line, "names") == 0   ? std::string(name)
                  : std::strcmp(line, "types") == 0 ? std::string(ZmCellTypeName(table.columns[k].type))
                                                    : "what " + std::string(name) + " means";
      }
      source += '\n';
    }
    source += "synthetic wheels for the loader benchmark\n";
    std::mt19937 random(20240611);
    const std::size_t target = static_cast<std::size_t>(megabytes) << 20;
    for (std::size_t row = 0; source.size() < target; ++row) {
      for (std::size_t k = 0; k < table.columns.size(); ++k) {
        if (k > 0) source += '\t';
        source += Cell(table.columns[k], row, random);
      }
      source += '\n';
    }
    const table_packer::PackResult packed = table_packer::PackSource(table, source, ZmDataReader::EncryptKey);
    if (!packed.ok) throw std::runtime_error(packed.error);
    bytes_ = packed.packed.size();
    path_ = root_ / "Pulsek" / std::string(table.file);
    std::ofstream(path_, std::ios::binary) << packed.packed;
  }
  ~SyntheticTable() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::size_t Bytes() const { return bytes_; }
  const fs::path& Root() const { return root_; }
  const fs::path& Path() const { return path_; }

 private:
  fs::path root_;
  fs::path path_;
  std::size_t bytes_ = 0;
};

const SyntheticTable& Table(int megabytes) {
  static std::map<int, std::unique_ptr<SyntheticTable>> tables;
  std::unique_ptr<SyntheticTable>& table = tables[megabytes];
  if (!table) table = std::make_unique<SyntheticTable>(megabytes);
  return *table;
}

// The plain code: one read() into a buffer of the file's size, the XOR with the
// key cycled over the bytes (the text is ASCII, where a UTF-16 unit is a byte),
// and an SSE2 split at TAB and LF into cells of offset and length.
struct PlainCell {
  std::uint32_t offset;
  std::uint32_t length;
};

bool PlainLoad(const fs::path& path, std::string_view key, std::vector<PlainCell>& cells) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return false;
  }
  const std::size_t n = static_cast<std::size_t>(info.st_size);
  std::unique_ptr<char[]> text = std::make_unique_for_overwrite<char[]>(n);
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd, text.get() + got, n - got);
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  ::close(fd);
  if (got != n) return false;

  // 48 bytes are a whole number of key lengths and of 16-byte vectors.
  unsigned char stream[48];
  for (std::size_t j = 0; j < sizeof stream; ++j) stream[j] = static_cast<unsigned char>(key[j % key.size()]);
  unsigned char* p = reinterpret_cast<unsigned char*>(text.get());
  unsigned char high = 0;
  std::size_t i = 0;
  for (; i + sizeof stream <= n; i += sizeof stream) {
    for (std::size_t j = 0; j < sizeof stream; ++j) {
      high |= p[i + j];
      p[i + j] ^= stream[j];
    }
  }
  for (std::size_t j = 0; i < n; ++i, ++j) {
    high |= p[i];
    p[i] ^= stream[j];
  }
  if (high & 0x80) return false;  // not the ASCII text this code is written for

  cells.clear();
  cells.reserve(n / 4);
  const char* base = text.get();
  std::size_t start = 0;
  i = 0;
#if defined(__SSE2__)
  const __m128i tabs = _mm_set1_epi8('\t');
  const __m128i lfs = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, tabs), _mm_cmpeq_epi8(chunk, lfs))));
    while (mask != 0) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
      cells.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(at - start)});
      start = at + 1;
      mask &= mask - 1;
    }
  }
#endif
  for (; i < n; ++i) {
    if (base[i] == '\t' || base[i] == '\n') {
      cells.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i - start)});
      start = i + 1;
    }
  }
  benchmark::DoNotOptimize(base);
  return true;
}

void BM_PlainReadXorSplit(benchmark::State& state) {
  const SyntheticTable& table = Table(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<PlainCell> cells;
    if (!PlainLoad(table.Path(), ZmDataReader::EncryptKey, cells)) {
      state.SkipWithError("the plain load failed");
      return;
    }
    benchmark::DoNotOptimize(cells.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.Bytes()));
}

void BM_ReaderOnly(benchmark::State& state) {
  const SyntheticTable& table = Table(static_cast<int>(state.range(0)));
  engine::Package::SetRoot(table.Root());
  for (auto _ : state) {
    const ZmDataReader::Rows rows = ZmDataReader::ReaderData(Component_WheelLibManager::FileName, true);
    benchmark::DoNotOptimize(rows.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.Bytes()));
}

void BM_TableLoad(benchmark::State& state) {
  const SyntheticTable& table = Table(static_cast<int>(state.range(0)));
  engine::Package::SetRoot(table.Root());
  std::size_t rows = 0;
  for (auto _ : state) {
    auto manager = std::make_unique<Component_WheelLibManager>();  // a fresh table each time
    manager->InitDataInfo(Component_WheelLibManager::FileName);
    rows = manager->Count();
    benchmark::DoNotOptimize(rows);
    state.PauseTiming();  // freeing the rows is not part of loading them
    manager.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * table.Bytes()));
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int size : kSizes) b->Arg(size);
  b->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2)->MinTime(0.3);
}

BENCHMARK(BM_PlainReadXorSplit)->Apply(Sizes);
BENCHMARK(BM_ReaderOnly)->Apply(Sizes);
BENCHMARK(BM_TableLoad)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  for (int size : kSizes) Table(size);  // made before any timing
  return RunBenchmarksWithGoals(
      argc, argv,
      [](const BenchTimes& times) {
        for (int size : kSizes) {
          const std::string arg = "/" + std::to_string(size);
          const auto plain = times.find("BM_PlainReadXorSplit" + arg), load = times.find("BM_TableLoad" + arg);
          if (plain == times.end() || load == times.end() || load->second <= 0) continue;
          const double ratio = plain->second / load->second;
          const double megabytesPerSecond = static_cast<double>(Table(size).Bytes()) / (1 << 20) / (load->second / 1e3);
          const std::string what = "table load " + std::to_string(size) + " MB";
          if (size == kGoalSize) {
            PrintGoal(what + ", speed against the plain read, XOR and split", ratio, true, 0.5);
            PrintGoal(what + ", throughput", megabytesPerSecond, true, 300, " MB/s");
          } else {
            std::printf("%s: %.2f of the plain read, XOR and split, %.0f MB/s\n", what.c_str(), ratio, megabytesPerSecond);
          }
        }
      },
      {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
       "--benchmark_report_aggregates_only=true"});
}
