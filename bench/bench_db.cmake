set(KVX_BENCH_LIBS kvx_db SQLite::SQLite3)
