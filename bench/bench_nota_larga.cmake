set(KVX_BENCH_LIBS kvx_transfer kvx_schema kvx_exchange kvx_audit SQLite::SQLite3)
