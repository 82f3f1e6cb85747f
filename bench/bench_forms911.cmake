set(KVX_BENCH_LIBS kvx_sections_forms911 kvx_schema SQLite::SQLite3 Qt6::Widgets)
