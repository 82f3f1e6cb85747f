# The start-up benchmark drives the shell's steps on a user database.
set(KVX_BENCH_LIBS kvx_shell kvx_procedure kvx_schema kvx_common kvx_db)
