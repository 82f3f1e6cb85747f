# The simplest program's package zips its members with libzip itself.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KVX_BENCH_LIBZIP REQUIRED IMPORTED_TARGET libzip)
set(KVX_BENCH_LIBS kvx_transfer kvx_schema kvx_exchange kvx_audit SQLite::SQLite3 PkgConfig::KVX_BENCH_LIBZIP)
