set(KVX_BENCH_LIBS kvx_sections_measurements kvx_schema SQLite::SQLite3)
