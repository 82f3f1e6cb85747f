# The CAD exchange benchmark fills the Cad folder's dBase files through the
# CAD step's filling and compares it with the same reads bare beside shapelib
# writing the same records.
set(KVX_BENCH_LIBS kvx_sections_drawing kvx_shell kvx_schema kvx_common kvx_db shapelib::shp)
