# Build-time rasters of the SVG art: every assets/**/*.svg is rendered at
# scale 1 by svgraster and embedded as "raster/<path>.px", which the runtime
# decodes instead of rendering the drawing (see assets/README.md). The SVG
# text stays embedded too: scaled and turned draws render the vectors.
add_executable(svgraster ${CMAKE_CURRENT_SOURCE_DIR}/raster/svg_raster.cpp)
target_include_directories(svgraster PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(svgraster PRIVATE PkgConfig::RSVG PkgConfig::CAIRO)

file(GLOB_RECURSE torvane_svgs CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets
     ${PROJECT_SOURCE_DIR}/assets/*.svg)
set(torvane_raster_outputs)
foreach(rel IN LISTS torvane_svgs)
  set(out ${PROJECT_BINARY_DIR}/raster/${rel}.px)
  add_custom_command(OUTPUT ${out}
    COMMAND svgraster ${PROJECT_SOURCE_DIR}/assets/${rel} ${out}
    DEPENDS svgraster ${PROJECT_SOURCE_DIR}/assets/${rel}
    VERBATIM)
  torvane_embed_generated(raster/${rel}.px ${out} DEPENDS torvane_rasters)
  list(APPEND torvane_raster_outputs ${out})
endforeach()
add_custom_target(torvane_rasters DEPENDS ${torvane_raster_outputs})
