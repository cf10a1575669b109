// solver/make_tables.cpp: tremik-make-tables FOLDER, run by the build: builds the solver's
// tables and writes them to FOLDER (the program folder) as the solver reads them there.
#include "solver/pattern_heuristic.h"
#include "solver/table_cache.h"

#include <array>
#include <cstdio>
#include <span>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tremik-make-tables FOLDER\n");
        return 2;
    }
    const std::optional<solver::HeuristicTables> tables = solver::buildHeuristicTables();
    if (!tables)
        return 1;
    std::array<std::span<const std::uint8_t>, solver::kTableCount> parts;
    for (int t = 0; t < solver::kTableCount; ++t)
        parts[t] = tables->tables[t];
    const std::filesystem::path file = std::filesystem::path(argv[1]) / solver::kTableFileName;
    if (!solver::writeTables(file, parts)) {
        std::fprintf(stderr, "tremik-make-tables: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
