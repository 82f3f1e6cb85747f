set(KVX_BENCH_LIBS kvx_sections_accessions kvx_schema SQLite::SQLite3 Qt6::Widgets)
