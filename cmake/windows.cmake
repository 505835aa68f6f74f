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
# The module's floating point in SSE2 registers, as a 32-bit MSVC build has it by default: its doubles are then
# doubles whatever precision the game's Direct3D leaves the x87 unit in, so the filters' vector and table forms
# (which give what the double arithmetic gives) are theirs in the game too.
add_compile_options(-msse2 -mfpmath=sse)

# The third-party libraries are built once per machine into a cache folder outside the checkout
# (cmake/windows-deps/), keyed by the source packages' versions, the compilers and the files that build them, so
# that every checkout and CI run on this machine reuses them and a change to any of those builds them anew.
set(TRENNIC_WIN32_LIBS_CACHE "$ENV{HOME}/.cache/trennic/win32-libs" CACHE PATH
    "Where the Windows build's third-party libraries are built, once per machine")
set(key_text "${CMAKE_C_COMPILER_VERSION} ${CMAKE_CXX_COMPILER_VERSION}")
foreach(dep imgui libpng1.6 libjpeg-turbo assimp minizip)
  file(STRINGS ${TRENNIC_DEPS}/${dep}/debian/changelog version LIMIT_COUNT 1)
  string(APPEND key_text "\n${version}")
endforeach()
foreach(file ${CMAKE_SOURCE_DIR}/cmake/windows-deps/CMakeLists.txt ${CMAKE_TOOLCHAIN_FILE})
  file(SHA256 ${file} hash)
  string(APPEND key_text "\n${hash}")
endforeach()
string(SHA256 key "${key_text}")
string(SUBSTRING ${key} 0 16 key)
set(WIN32_LIBS ${TRENNIC_WIN32_LIBS_CACHE}/${key})
if(NOT EXISTS ${WIN32_LIBS}/complete)
  file(MAKE_DIRECTORY ${TRENNIC_WIN32_LIBS_CACHE})
  # Two checkouts configuring at once build it once.
  file(LOCK ${TRENNIC_WIN32_LIBS_CACHE}/${key}.lock GUARD PROCESS TIMEOUT 3600)
  if(NOT EXISTS ${WIN32_LIBS}/complete)
    message(STATUS "Building the Windows build's libraries into ${WIN32_LIBS} (once on this machine)")
    set(work ${WIN32_LIBS}.work)
    file(REMOVE_RECURSE ${work} ${WIN32_LIBS})
    execute_process(COMMAND nproc OUTPUT_VARIABLE jobs OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR}/cmake/windows-deps -B ${work} -G Ninja
              -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_INSTALL_PREFIX=${work}/install
              -DTRENNIC_DEPS=${TRENNIC_DEPS} -DTRENNIC_STAGE=${WIN32_LIBS}
      OUTPUT_FILE ${work}.log ERROR_FILE ${work}.log RESULT_VARIABLE configured)
    if(configured EQUAL 0)
      execute_process(COMMAND ${CMAKE_COMMAND} --build ${work} --target stage -j ${jobs}
                      OUTPUT_FILE ${work}.log ERROR_FILE ${work}.log RESULT_VARIABLE built)
    endif()
    if(NOT configured EQUAL 0 OR NOT built EQUAL 0)
      message(FATAL_ERROR "Building the Windows build's libraries failed: see ${work}.log")
    endif()
    file(TOUCH ${WIN32_LIBS}/complete)
    file(REMOVE_RECURSE ${work})
    file(REMOVE ${work}.log)
  endif()
  file(LOCK ${TRENNIC_WIN32_LIBS_CACHE}/${key}.lock RELEASE)
endif()

function(trennic_win32_library name file)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${WIN32_LIBS}/lib/${file}
                                           INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()
find_library(MINGW_ZLIB NAMES libz.a z REQUIRED)
trennic_win32_library(imgui libimgui.a ${TRENNIC_DEPS}/imgui)
trennic_win32_library(png libpng.a ${TRENNIC_DEPS}/libpng1.6 ${WIN32_LIBS}/include/png)
target_link_libraries(png INTERFACE ${MINGW_ZLIB})
trennic_win32_library(jpeg_win libjpeg.a ${TRENNIC_DEPS}/libjpeg-turbo ${WIN32_LIBS}/include/jpeg)
trennic_win32_library(assimp libassimp.a ${TRENNIC_DEPS}/assimp/include ${WIN32_LIBS}/include/assimp)
target_link_libraries(assimp INTERFACE ${MINGW_ZLIB})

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

# The shipped files carry no debug data (it would be mapped into the 32-bit game process): the build keeps it
# beside each as FILE.debug, linked by name, for a debugger to find.
function(ship_stripped target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:${target}> $<TARGET_FILE_NAME:${target}>.debug
    COMMAND ${CMAKE_STRIP} --strip-all $<TARGET_FILE_NAME:${target}>
    COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug $<TARGET_FILE_NAME:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
ship_stripped(trennic_asi)
ship_stripped(halvex_twitch)
