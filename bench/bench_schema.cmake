set(KVX_BENCH_LIBS kvx_db kvx_schema)
