# Pictures of the art for review, made by the build into <build>/art/: a
# contact sheet of every road-view clip and of the page clips (contactsheet)
# and a straight-road still per theme (roadstill). Nothing here is embedded.
set(art_dir ${PROJECT_BINARY_DIR}/art)
file(MAKE_DIRECTORY ${art_dir})
file(GLOB_RECURSE road_art CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/road/*.svg
     ${PROJECT_SOURCE_DIR}/assets/road/*.xml)
list(APPEND road_art ${PROJECT_SOURCE_DIR}/assets/library.xml)

set(road_clips billboardObjects roadsign9 roadsign8 MyRoadBlock roadsign mylove roadblocks superoil vatBox
               bg_sky_edit)
foreach(i RANGE 1 12)
  list(APPEND road_clips RoadDesign${i})
endforeach()
set(road_clip_args)
foreach(c IN LISTS road_clips)
  list(APPEND road_clip_args --clip ${c})
endforeach()

set(road_themes circuit desert snow city night coast wall)
set(road_stills)
foreach(t IN LISTS road_themes)
  list(APPEND road_stills ${art_dir}/road_${t}.png)
endforeach()
add_custom_command(OUTPUT ${road_stills}
  COMMAND roadstill ${art_dir} all
  DEPENDS roadstill ${road_art}
  COMMENT "Road stills of the road-view art"
  VERBATIM)
set(road_pictures ${road_stills})

if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/tool_contactsheet.cpp)
  add_custom_command(OUTPUT ${art_dir}/road_clips.png
    COMMAND contactsheet --max 640 ${road_clip_args} ${art_dir}/road_clips.png
    DEPENDS contactsheet ${road_art}
    COMMENT "Contact sheet of the road-view clips"
    VERBATIM)
  list(APPEND road_pictures ${art_dir}/road_clips.png)
endif()

# Page art: a contact sheet of the pages and their widgets.
file(GLOB_RECURSE page_art CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pages/*.svg
     ${PROJECT_SOURCE_DIR}/assets/pages/*.xml)
set(page_clips Transition PreparingScreen titleScreen hud pauseScreen ui_hudLights ui_hudTurbo ui_hudBendArrow
               ui_touchLeft ui_touchRight ui_touchGo ui_touchStop ui_touchSuper ui_btnAnim_wide_yellow
               ui_btnAnim_mid_blue ui_btnAnim_round_green ui_generic)
set(page_clip_args)
foreach(c IN LISTS page_clips)
  list(APPEND page_clip_args --clip ${c})
endforeach()
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/tool_contactsheet.cpp)
  add_custom_command(OUTPUT ${art_dir}/page_clips.png
    COMMAND contactsheet --max 400 ${page_clip_args} ${art_dir}/page_clips.png
    DEPENDS contactsheet ${page_art}
    COMMENT "Contact sheet of the page clips"
    VERBATIM)
  list(APPEND road_pictures ${art_dir}/page_clips.png)
endif()

add_custom_target(road_art_pictures ALL DEPENDS ${road_pictures})

# The cars and effects: a contact sheet of their clips, and every car frame
# composed in its layers (paint 255, 102, 0; each damage level) with turbo
# flames at its exhaust points (carsheet).
file(GLOB_RECURSE car_art CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/cars/* ${PROJECT_SOURCE_DIR}/assets/fx/*)
list(APPEND car_art ${PROJECT_SOURCE_DIR}/assets/library.xml)
set(car_clips car_base car_colour car_damage_level1 car_damage_level2 car_damage_level3 car_engineglow flames
              car_a_broken car_b_broken car_c_broken car_d_broken debris explosion fx_smoke Popup_Cash1 Popup_Cash2
              Popup_Overtaken)
set(car_clip_args)
foreach(c IN LISTS car_clips)
  list(APPEND car_clip_args --clip ${c})
endforeach()
set(car_pictures ${art_dir}/car_frames.png)
add_custom_command(OUTPUT ${art_dir}/car_frames.png
  COMMAND carsheet ${art_dir}/car_frames.png
  DEPENDS carsheet ${car_art}
  COMMENT "Every car frame in its layers, with flames"
  VERBATIM)
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/tool_contactsheet.cpp)
  add_custom_command(OUTPUT ${art_dir}/car_clips.png
    COMMAND contactsheet --max 240 ${car_clip_args} ${art_dir}/car_clips.png
    DEPENDS contactsheet ${car_art}
    COMMENT "Contact sheet of the car and effect clips"
    VERBATIM)
  list(APPEND car_pictures ${art_dir}/car_clips.png)
endif()
add_custom_target(car_art_pictures ALL DEPENDS ${car_pictures})
