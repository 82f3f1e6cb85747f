set(KVX_BENCH_LIBS kvx_xml kvx_transfer)
