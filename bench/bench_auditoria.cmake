set(KVX_BENCH_LIBS kvx_audit kvx_schema SQLite::SQLite3 Qt6::Widgets)
