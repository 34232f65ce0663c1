# The layers of src/, lowest first. Each is a static library that links only
# the layers it USES, and its files may include only those layers' headers
# (and, through them, the layers below). A file belongs to the layer that
# names it in FILES, else to the layer of its folder. scripts/check-layers.py
# holds every include of src/ to this table (the test "layering").
#
#   corvale_layer(<name> [DIRS folder...] [FILES glob...] [USES layer...] [LIBS target...])
function(corvale_layer name)
  cmake_parse_arguments(L "" "" "DIRS;FILES;USES;LIBS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY CORVALE_LAYERS ${name})
  set_property(GLOBAL PROPERTY CORVALE_LAYER_${name}_DIRS ${L_DIRS})
  set_property(GLOBAL PROPERTY CORVALE_LAYER_${name}_FILES ${L_FILES})
  set_property(GLOBAL PROPERTY CORVALE_LAYER_${name}_USES ${L_USES})
  set_property(GLOBAL PROPERTY CORVALE_LAYER_${name}_LIBS ${L_LIBS})
endfunction()

# Build values, number texts, paths, singletons, observables: what every
# layer may use. design.md keeps them in utility/ and platform/device/.
corvale_layer(base
  FILES utility/BuildConfig.* utility/NumberText.* utility/Singleton.h utility/Observable.h
        platform/device/StoragePaths.*
  LIBS Qt6::Core)
# The device and social layers, the chart item, and the holder of the layers
# installed at start-up (PlatformLayers).
corvale_layer(platform
  DIRS platform/device platform/social platform/chart
  USES base
  LIBS Qt6::Gui Qt6::Qml Qt6::Quick Qt6::Network Qt6::Positioning Qt6::Sensors Qt6::Multimedia)
# The AMF codec alone: the stand-in server and the fuzz target link just this.
corvale_layer(amf
  FILES platform/remoting/Amf* platform/remoting/FlexMessages.*
  USES base)
corvale_layer(remoting DIRS platform/remoting USES amf platform)
corvale_layer(webmap DIRS platform/webmap USES platform LIBS Qt6::Svg)
# Work sliced over display frames or timer ticks.
corvale_layer(threads DIRS customThread FILES utility/PseudoThread.* USES platform)
corvale_layer(records DIRS model module USES webmap)
corvale_layer(database DIRS database USES records threads
  LIBS PkgConfig::SQLCIPHER OpenSSL::Crypto ZLIB::ZLIB)
# The document stores and the utilities on top of them.
# The area analysis job reads the settings and fills a tile list.
corvale_layer(utility DIRS utility FILES customThread/MapAnalyzeRunnable.* USES database LIBS pugixml::pugixml)
corvale_layer(services DIRS services USES utility remoting)
corvale_layer(controllers DIRS controllers USES utility)
# Screens, their stack and the services seam (AppServices), the components
# and skins they are built of.
corvale_layer(screens DIRS views components skin USES services controllers LIBS Qt6::QuickControls2)
corvale_layer(app DIRS app USES screens)

# Makes a library corvale_<layer> of each layer from the files below src/
# (but app/main.cpp) and writes the table and every file's layer to out_file
# for the check.
function(corvale_add_layers src_dir out_file)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE "${src_dir}" "${src_dir}/*.cpp" "${src_dir}/*.h")
  get_property(layers GLOBAL PROPERTY CORVALE_LAYERS)
  set(table "")
  foreach(layer IN LISTS layers)
    get_property(uses GLOBAL PROPERTY CORVALE_LAYER_${layer}_USES)
    string(REPLACE ";" " " uses_text "${uses}")
    string(APPEND table "layer ${layer} ${uses_text}\n")
    set(files_${layer} "")
  endforeach()
  foreach(rel IN LISTS all)
    set(owner "")
    # Named files first, then the longest folder.
    foreach(layer IN LISTS layers)
      get_property(globs GLOBAL PROPERTY CORVALE_LAYER_${layer}_FILES)
      foreach(g IN LISTS globs)
        string(REPLACE "." "\\." re "${g}")
        string(REPLACE "*" "[^/]*" re "${re}")
        if(rel MATCHES "^${re}$")
          set(owner ${layer})
        endif()
      endforeach()
    endforeach()
    if(NOT owner)
      set(best 0)
      foreach(layer IN LISTS layers)
        get_property(dirs GLOBAL PROPERTY CORVALE_LAYER_${layer}_DIRS)
        foreach(d IN LISTS dirs)
          string(LENGTH "${d}" n)
          string(FIND "${rel}" "${d}/" at)
          if(at EQUAL 0 AND n GREATER best)
            set(owner ${layer})
            set(best ${n})
          endif()
        endforeach()
      endforeach()
    endif()
    if(NOT owner)
      message(FATAL_ERROR "src/${rel} belongs to no layer: add its folder to cmake/Layers.cmake")
    endif()
    string(APPEND table "file ${rel} ${owner}\n")
    # main() is the executable's own.
    if(NOT rel STREQUAL "app/main.cpp")
      list(APPEND files_${owner} "${src_dir}/${rel}")
    endif()
  endforeach()
  foreach(layer IN LISTS layers)
    set(target corvale_${layer})
    add_library(${target} STATIC ${files_${layer}})
    corvale_rerun_moc_on_new_files(${target} "${CMAKE_BINARY_DIR}/generated/${target}_sources.txt")
    target_include_directories(${target} PUBLIC "${src_dir}" "${CMAKE_BINARY_DIR}/generated")
    corvale_warnings(${target})
    get_property(uses GLOBAL PROPERTY CORVALE_LAYER_${layer}_USES)
    get_property(libs GLOBAL PROPERTY CORVALE_LAYER_${layer}_LIBS)
    list(TRANSFORM uses PREPEND corvale_)
    target_link_libraries(${target} PUBLIC ${uses} ${libs})
  endforeach()
  file(WRITE "${out_file}" "${table}")
endfunction()
