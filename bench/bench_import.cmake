set(KVX_BENCH_LIBS kvx_exchange kvx_schema kvx_common kvx_forms kvx_db)
