// Loading a configuration table: the reader (read, unscramble, split) and the
// family's row conversion, against a plain read and TAB split of the same
// bytes. The table is a synthetic wheel table of more than 10 MB, made with the
// packer's own code and loaded afresh in every iteration.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

#include "engine/platform/Platform.h"
#include "framework/data/ZmDataReader.h"
#include "tables/vehicle_parts/VehiclePartTables.h"
#include "tools/tables/TablePacker.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTargetBytes = 12u << 20;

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

class SyntheticTable {
 public:
  SyntheticTable() {
    root_ = fs::temp_directory_path() / ("velmoran-bench-tables-" + std::to_string(::getpid()));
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
    for (std::size_t row = 0; source.size() < kTargetBytes; ++row) {
      for (std::size_t k = 0; k < table.columns.size(); ++k) {
        if (k > 0) source += '\t';
        source += Cell(table.columns[k], row, random);
      }
      source += '\n';
    }
    const table_packer::PackResult packed = table_packer::PackSource(table, source, ZmDataReader::EncryptKey);
    if (!packed.ok) throw std::runtime_error(packed.error);
    bytes_ = packed.packed.size();
    std::ofstream(root_ / "Pulsek" / std::string(table.file), std::ios::binary) << packed.packed;
    engine::Package::SetRoot(root_);
  }
  ~SyntheticTable() { fs::remove_all(root_); }
  std::size_t Bytes() const { return bytes_; }

 private:
  fs::path root_;
  std::size_t bytes_ = 0;
};

const SyntheticTable& Table() {
  static SyntheticTable table;
  return table;
}

const char* const kFile = Component_WheelLibManager::FileName;

// The baseline: read the same bytes and cut them at LF and TAB, nothing more.
void PlainReadAndSplit(benchmark::State& state) {
  const std::size_t bytes = Table().Bytes();
  const std::string path = std::string("Pulsek/") + kFile;
  for (auto _ : state) {
    const std::optional<std::string> text = engine::Package::ReadFile(path);
    std::vector<std::string_view> cells;
    cells.reserve(text->size() / 4);
    const char* p = text->data();
    const char* end = p + text->size();
    const char* cell = p;
    for (; p < end; ++p) {
      if (*p == '\t' || *p == '\n') {
        cells.emplace_back(cell, static_cast<std::size_t>(p - cell));
        cell = p + 1;
      }
    }
    benchmark::DoNotOptimize(cells.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void ReaderOnly(benchmark::State& state) {
  const std::size_t bytes = Table().Bytes();
  for (auto _ : state) {
    const ZmDataReader::Rows rows = ZmDataReader::ReaderData(kFile, true);
    benchmark::DoNotOptimize(rows.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void ReaderAndRowConversion(benchmark::State& state) {
  const std::size_t bytes = Table().Bytes();
  std::size_t rows = 0;
  for (auto _ : state) {
    auto manager = std::make_unique<Component_WheelLibManager>();  // a fresh table each time
    manager->InitDataInfo(kFile);
    rows = manager->Count();
    benchmark::DoNotOptimize(rows);
    state.PauseTiming();  // freeing the rows is not part of loading them
    manager.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

BENCHMARK(PlainReadAndSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(ReaderOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ReaderAndRowConversion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
