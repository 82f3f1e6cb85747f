# The surface-sheet benchmark drives the functional-unit sheet on a user database.
set(KVX_BENCH_LIBS kvx_sections_phsheets kvx_sections kvx_schema kvx_common kvx_db SQLite::SQLite3 Qt6::Widgets)
