set(KVX_BENCH_LIBS kvx_audit kvx_schema kvx_exchange SQLite::SQLite3 Qt6::Widgets)
