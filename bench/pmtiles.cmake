# PMTiles lookups, ours against the npm reader's (tests/interop/js, run by node), and the writer.
add_executable(bench_pmtiles ${CMAKE_CURRENT_SOURCE_DIR}/bench_pmtiles.cpp)
target_link_libraries(bench_pmtiles PRIVATE app benchmark::benchmark)
target_compile_definitions(bench_pmtiles PRIVATE KAVELO_INTEROP_JS="${PROJECT_SOURCE_DIR}/tests/interop/js")
