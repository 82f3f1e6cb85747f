# The survey report, the work papers and the survey preview's opening.
set(KVX_BENCH_LIBS kvx_audit kvx_report kvx_schema SQLite::SQLite3 Qt6::Widgets)
