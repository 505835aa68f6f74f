# The Windows build: Trennic.asi, a 32-bit DLL with the kit's win32 backend, the module and its dependencies
# built from Debian's sources (scripts/setup-windows-deps.sh); the C and C++ runtimes are linked statically.
set(TRENNIC_DEPS "/var/cache/trennic-deps" CACHE PATH "Unpacked dependency sources for the Windows build")
foreach(dep imgui libpng1.6 libjpeg-turbo assimp minizip)
  if(NOT EXISTS ${TRENNIC_DEPS}/${dep})
    message(FATAL_ERROR "${TRENNIC_DEPS}/${dep} is missing: run scripts/setup.sh")
  endif()
endforeach()

# Host code is entered from the game with only 4-byte stack alignment.
add_compile_options(-mstackrealign)

# Dear ImGui.
set(IMGUI_DIR ${TRENNIC_DEPS}/imgui)
add_library(imgui STATIC ${IMGUI_DIR}/imgui.cpp ${IMGUI_DIR}/imgui_draw.cpp ${IMGUI_DIR}/imgui_tables.cpp
                         ${IMGUI_DIR}/imgui_widgets.cpp)
target_include_directories(imgui SYSTEM PUBLIC ${IMGUI_DIR})
# The voting window's layers. Direct3D 11's shader compiler and the desktop compositor are reached through loaders
# of the kit's (kit/win32/voting_window.cpp), so the module imports neither and loads on systems without them.
target_sources(imgui PRIVATE ${IMGUI_DIR}/backends/imgui_impl_win32.cpp ${IMGUI_DIR}/backends/imgui_impl_dx11.cpp)
set_source_files_properties(${IMGUI_DIR}/backends/imgui_impl_dx11.cpp PROPERTIES COMPILE_OPTIONS -w COMPILE_DEFINITIONS
                            D3DCompile=TrennicD3DCompile)
set_source_files_properties(${IMGUI_DIR}/backends/imgui_impl_win32.cpp PROPERTIES COMPILE_OPTIONS -w COMPILE_DEFINITIONS
  "DwmIsCompositionEnabled=TrennicDwmIsCompositionEnabled;DwmGetColorizationColor=TrennicDwmGetColorizationColor;DwmEnableBlurBehindWindow=TrennicDwmEnableBlurBehindWindow")

# zlib for mingw-w64 comes from Debian (libz-mingw-w64-dev); libpng from its source with the stock configuration.
find_library(MINGW_ZLIB NAMES libz.a z REQUIRED)
set(PNG_DIR ${TRENNIC_DEPS}/libpng1.6)
configure_file(${PNG_DIR}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/png/pnglibconf.h COPYONLY)
add_library(png STATIC ${PNG_DIR}/png.c ${PNG_DIR}/pngerror.c ${PNG_DIR}/pngget.c ${PNG_DIR}/pngmem.c
                       ${PNG_DIR}/pngpread.c ${PNG_DIR}/pngread.c ${PNG_DIR}/pngrio.c ${PNG_DIR}/pngrtran.c
                       ${PNG_DIR}/pngrutil.c ${PNG_DIR}/pngset.c ${PNG_DIR}/pngtrans.c ${PNG_DIR}/pngwio.c
                       ${PNG_DIR}/pngwrite.c ${PNG_DIR}/pngwtran.c ${PNG_DIR}/pngwutil.c)
target_include_directories(png SYSTEM PUBLIC ${PNG_DIR} ${CMAKE_BINARY_DIR}/png)
target_compile_options(png PRIVATE -w)
target_link_libraries(png PUBLIC ${MINGW_ZLIB})

# libjpeg-turbo through its own build, without SIMD (no nasm) and without the TurboJPEG layer.
set(ENABLE_SHARED OFF CACHE BOOL "" FORCE)
set(ENABLE_STATIC ON CACHE BOOL "" FORCE)
set(WITH_SIMD OFF CACHE BOOL "" FORCE)
set(WITH_TURBOJPEG OFF CACHE BOOL "" FORCE)
set(WITH_JAVA OFF CACHE BOOL "" FORCE)
set(REQUIRE_SIMD OFF CACHE BOOL "" FORCE)
add_subdirectory(${TRENNIC_DEPS}/libjpeg-turbo ${CMAKE_BINARY_DIR}/libjpeg-turbo EXCLUDE_FROM_ALL)
target_compile_options(jpeg-static PRIVATE -w)
add_library(jpeg_win INTERFACE)
target_link_libraries(jpeg_win INTERFACE jpeg-static)
target_include_directories(jpeg_win SYSTEM INTERFACE ${TRENNIC_DEPS}/libjpeg-turbo ${CMAKE_BINARY_DIR}/libjpeg-turbo)

# assimp through its own build: static, importers only, the formats a player would drop in. Debian's source drops
# the bundled zlib, minizip and utfcpp; they come from Debian's packages here as in Debian's own build. The host's
# pkg-config would hand assimp the Linux minizip, so assimp compiles Debian's minizip in, as it would its own copy.
set(CMAKE_DISABLE_FIND_PACKAGE_PkgConfig TRUE)
set(UNZIP_FOUND TRUE)
set(UNZIP_INCLUDE_DIRS ${TRENNIC_DEPS}/minizip)
# Debian's patch asks for its system Draco unconditionally; the build leaves Draco off.
file(WRITE ${CMAKE_BINARY_DIR}/no-draco/draco-config.cmake "")
set(draco_DIR ${CMAKE_BINARY_DIR}/no-draco)
set(UTFCPP_DIR /usr/include/utf8cpp)
if(NOT EXISTS ${UTFCPP_DIR}/utf8.h)
  message(FATAL_ERROR "${UTFCPP_DIR}/utf8.h is missing: run scripts/setup.sh")
endif()
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
foreach(off ASSIMP_BUILD_ASSIMP_TOOLS ASSIMP_BUILD_TESTS ASSIMP_BUILD_SAMPLES ASSIMP_BUILD_DOCS ASSIMP_INSTALL
            ASSIMP_BUILD_ZLIB ASSIMP_BUILD_DRACO ASSIMP_WARNINGS_AS_ERRORS ASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT)
  set(${off} OFF CACHE BOOL "" FORCE)
endforeach()
set(ASSIMP_NO_EXPORT ON CACHE BOOL "" FORCE)
set(ASSIMP_IGNORE_GIT_HASH ON CACHE BOOL "" FORCE)
foreach(format FBX OBJ GLTF 3DS COLLADA PLY STL X)
  set(ASSIMP_BUILD_${format}_IMPORTER ON CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${TRENNIC_DEPS}/assimp ${CMAKE_BINARY_DIR}/assimp EXCLUDE_FROM_ALL)
target_sources(assimp PRIVATE ${TRENNIC_DEPS}/minizip/unzip.c ${TRENNIC_DEPS}/minizip/ioapi.c)
target_include_directories(assimp SYSTEM PRIVATE ${UTFCPP_DIR})
target_compile_options(assimp PRIVATE -w -g0)

trennic_kit_sources(KIT_SOURCES win32)
trennic_sources(MODULE_SOURCES core menu trainer chaos effects minigames movement pictures plugin)
add_library(trennic_asi SHARED ${KIT_SOURCES} ${MODULE_SOURCES} ${CMAKE_SOURCE_DIR}/plugin/Trennic.def)
target_include_directories(trennic_asi PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/kit/win32)
target_link_libraries(trennic_asi PRIVATE imgui png jpeg_win assimp)
target_link_options(trennic_asi PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--dynamicbase -Wl,--nxcompat)
set_target_properties(trennic_asi PROPERTIES OUTPUT_NAME "Trennic" PREFIX "" SUFFIX ".asi")

# The chat library stand-in: its own DLL under the file name the module loads, Winsock its only addition.
add_library(halvex_twitch SHARED chatlib/protocol.cpp chatlib/queue.cpp chatlib/session.cpp chatlib/socket.cpp
                                 chatlib/exports.cpp)
target_include_directories(halvex_twitch PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(halvex_twitch PRIVATE _WIN32_WINNT=0x0600)
target_link_libraries(halvex_twitch PRIVATE ws2_32)
target_link_options(halvex_twitch PRIVATE -static -static-libgcc -static-libstdc++ -Wl,--dynamicbase -Wl,--nxcompat)
set_target_properties(halvex_twitch PROPERTIES PREFIX "" OUTPUT_NAME "halvex_twitch")

# The shipped module carries no debug data (it would be mapped into the 32-bit game process): the build keeps it
# beside the module as Trennic.asi.debug, linked by name, for a debugger to find.
add_custom_command(TARGET trennic_asi POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:trennic_asi> $<TARGET_FILE_NAME:trennic_asi>.debug
  COMMAND ${CMAKE_STRIP} --strip-all $<TARGET_FILE_NAME:trennic_asi>
  COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=$<TARGET_FILE_NAME:trennic_asi>.debug $<TARGET_FILE_NAME:trennic_asi>
  WORKING_DIRECTORY $<TARGET_FILE_DIR:trennic_asi>
  VERBATIM)
