# Each SVG drawing is embedded once, in the form the game reads it in.
# Road-view art and the cars are only ever drawn from their pictures at
# scale 1 (the display-object cache pre-renders them; the road renderer
# scales the result), so svgraster renders each at build time and only the
# raster is embedded, as "raster/<path>.px" (see assets/README.md); their
# SVG text stays in the source tree. Page art and effects are also drawn
# scaled, turned and at fractions of a pixel, so they are embedded as SVG
# and rendered at run time.
set(TORVANE_RASTER_ONLY_ART road cars)

add_executable(svgraster ${CMAKE_CURRENT_SOURCE_DIR}/raster/svg_raster.cpp)
target_include_directories(svgraster PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(svgraster PRIVATE PkgConfig::RSVG PkgConfig::CAIRO)

set(torvane_raster_outputs)
foreach(family IN LISTS TORVANE_RASTER_ONLY_ART)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets
       ${PROJECT_SOURCE_DIR}/assets/${family}/*.svg)
  foreach(rel IN LISTS svgs)
    set(out ${PROJECT_BINARY_DIR}/raster/${rel}.px)
    add_custom_command(OUTPUT ${out}
      COMMAND svgraster ${PROJECT_SOURCE_DIR}/assets/${rel} ${out}
      DEPENDS svgraster ${PROJECT_SOURCE_DIR}/assets/${rel}
      VERBATIM)
    torvane_embed_generated(raster/${rel}.px ${out} DEPENDS torvane_rasters)
    list(APPEND torvane_raster_outputs ${out})
  endforeach()
  torvane_embed_exclude("^assets/${family}/.*\\.svg$")
endforeach()
add_custom_target(torvane_rasters DEPENDS ${torvane_raster_outputs})
