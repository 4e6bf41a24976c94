# The game's sounds are synthesised at build time by soundgen from the
# recipes in tools/sounds/ and embedded as assets/sounds/<name>.wav.
set(TORVANE_SOUNDS
  Sound_MenuBG Sound_GameBG sound_engine_work sound_nitro_1
  sound_click_tap sound_change_page sfx_beep
  sfx_hit_vehicle_first sound_peng1 sound_peng2 sound_peng3 sound_peng4 sound_peng5 sound_peng6 sound_peng7
  sound_peng8 car_impact_0 car_impact_1 car_impact_2 car_impact_3 car_impact_4 sound_explode1 sound_explode2
  sfx_hit_hump sound_right1 sound_wrong1
  sound_keng_1 sound_keng_2 sound_keng_3 sound_teng1 sound_heart sound_fang1 sound_fang2 sound_fang3
  sound_oil_got sound_bang1 sound_bang2
  sfx_moo sfx_cash sfx_fruit_2 sound_oil1 sfx_hit_banana sfx_hit_beachball sfx_hit_bird sfx_hit_barrier_1
  sfx_hit_barrier_2 sfx_hit_snow)

file(GLOB soundgen_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sounds/*.cpp)
# The WAV writer is compiled in directly: linking the platform library would
# make the generator depend on the files it generates.
add_executable(soundgen ${soundgen_srcs} ${PROJECT_SOURCE_DIR}/src/platform/audio/WavWriter.cpp
                        ${PROJECT_SOURCE_DIR}/src/platform/base/OutputFile.cpp)
target_include_directories(soundgen PRIVATE ${PROJECT_SOURCE_DIR}/src)
# Generation runs inside the build, so keep it fast even in sanitizer builds.
target_compile_options(soundgen PRIVATE -O2)
if(TORVANE_SANITIZE OR TORVANE_FUZZ OR TORVANE_TSAN)
  target_compile_options(soundgen PRIVATE -fno-sanitize=all)
  target_link_options(soundgen PRIVATE -fno-sanitize=all)
endif()

set(sound_dir ${PROJECT_BINARY_DIR}/sounds)
file(MAKE_DIRECTORY ${sound_dir})
set(sound_files)
foreach(s IN LISTS TORVANE_SOUNDS)
  add_custom_command(OUTPUT ${sound_dir}/${s}.wav
    COMMAND soundgen ${sound_dir} ${s}
    DEPENDS soundgen
    COMMENT "Synthesising sound ${s}"
    VERBATIM)
  list(APPEND sound_files ${sound_dir}/${s}.wav)
endforeach()
add_custom_target(torvane_sounds DEPENDS ${sound_files})
foreach(s IN LISTS TORVANE_SOUNDS)
  torvane_embed_generated(assets/sounds/${s}.wav ${sound_dir}/${s}.wav DEPENDS torvane_sounds)
endforeach()
