set(KVX_BENCH_LIBS kvx_sections_drawing kvx_schema SQLite::SQLite3)
