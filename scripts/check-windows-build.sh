#!/usr/bin/env bash
# Cross-builds Trennic.asi with mingw-w64 (i686) and checks the file: a PE32 DLL for i386 with relocations,
# stripped (its debug data and symbols in Trennic.asi.debug beside it; the size of both is printed; the chat
# library likewise), the four
# option exports at their ordinals, the module entry and assimp's importer linked, imports only from Windows' own
# libraries (the C and C++ runtimes are linked in; BASS and XInput are loaded at run time), and a fault guard free
# of emulated thread-local storage.
# The host record layouts are asserted at compile time by the build itself. This machine cannot run 32-bit
# code, so the DLL is built and inspected here, never run.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "windows build: $*"; exit 1; }
# The declarations the Windows backend refuses (`kSimChoice`) are exactly those listed, each named in the README: a
# resolved one does not come back unnoticed, and a new refusal is listed and said. Comments are left out of the
# search; a declaration is the statement that carries the provenance.
refused=$(find kit core chaos effects menu minigames movement pictures plugin trainer chatlib -path kit/sim -prune -o \
            \( -name '*.h' -o -name '*.cpp' \) -print |
          xargs perl -0777 -ne 's{//[^\n]*}{}g; for (split /;/) { next unless /\bkSimChoice\b/; print "$1\n" while /\b(k[A-Z]\w*)\s*\{/g }' |
          sort -u)
listed=$(awk '!/^#/ && NF {print $1}' scripts/refused-declarations.txt | sort -u)
unlisted=$(comm -23 <(echo "$refused") <(echo "$listed") | tr '\n' ' ')
[ -z "${unlisted// }" ] || fail "refused but not in scripts/refused-declarations.txt: $unlisted(a resolved declaration back to kSimChoice, or a new refusal to list and name in the README)"
stale=$(comm -13 <(echo "$refused") <(echo "$listed") | tr '\n' ' ')
[ -z "${stale// }" ] || fail "listed in scripts/refused-declarations.txt but no longer refused: $stale(drop it there and from the README)"
for name in $refused; do
  sed -n '/^## What it does not do yet/,/^## /p' README.md | grep -q "\`$name\`" || fail "README's \"What it does not do yet\" does not name $name"
done
echo "windows build: refused on the game ($(wc -w <<<"$refused")): $(tr '\n' ' ' <<<"$refused")"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$(nproc)"
dll=build/win32/Trennic.asi
dump=$(i686-w64-mingw32-objdump -p "$dll")
grep -q "file format pei-i386" <<<"$dump" || fail "not a PE32 file for i386"
chars=$(awk '/^Characteristics/ {print $2; exit}' <<<"$dump")
(( (chars & 0x2000) != 0 )) || fail "not a DLL (characteristics $chars)"
grep -q "Base Relocation Directory \[.reloc\]" <<<"$dump" && grep -q "reloc .* HIGHLOW" <<<"$dump" || fail "no relocations"
for e in "1 AddMenuOption" "2 AddMenuOptionNew" "3 GetVelmoraVersion" "4 RemoveMenuOption"; do
  set -- $e
  sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | grep -qE "\[ *$(( $1 - 1 ))\] $2$" || fail "export $2 missing"
  grep -qE "^\s+$2 @$1\b" plugin/Trennic.def || fail "export $2 is not ordinal $1 in plugin/Trennic.def"
done
# Shipped stripped: no symbols or debug sections in a shipped file; they stay beside it in the build folder.
check_stripped() {
  local sections
  sections=$(i686-w64-mingw32-objdump -h "$1")
  grep -q '\.debug_' <<<"$sections" && fail "$1 carries debug sections"
  grep -q '\.gnu_debuglink' <<<"$sections" || fail "$1 does not name its debug file"
  grep -q "no symbols" <<<"$(i686-w64-mingw32-nm "$1" 2>&1)" || fail "$1 carries a symbol table"
  [ -s "$1.debug" ] || fail "$1 has no debug file beside it"
}
check_stripped "$dll"
symbols=$(i686-w64-mingw32-nm "$dll.debug")
grep -q " T _DllMain@12$" <<<"$symbols" || fail "the module entry DllMain is not linked"
# assimp's importer with its FBX reader: the module's own models are FBX.
grep -q " T __ZN6Assimp8Importer8ReadFileEPKcj$" <<<"$symbols" || fail "assimp's importer is not linked"
grep -q " T __ZN6Assimp11FBXImporter14InternReadFile" <<<"$symbols" || fail "assimp's FBX importer is not linked"
allowed="kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll msvcrt.dll ole32.dll"
while read -r lib; do
  grep -qiw "$lib" <<<"$allowed" || fail "imports $lib, which is not one of Windows' own libraries"
done < <(awk '/DLL Name:/ {print tolower($3)}' <<<"$dump")
# The fault guard's exception handler sees every thread's exceptions: it must not reach emulated thread-local
# storage, whose first use on a thread allocates.
guard=build/win32/CMakeFiles/trennic_asi.dir/kit/win32/fault_guard.cpp.obj
grep -q emutls <<<"$(i686-w64-mingw32-nm "$guard")" && fail "the fault guard uses emulated thread-local storage"
echo "windows build: $dll is a PE32 i386 DLL with relocations, exports 1-4, imports $(awk '/DLL Name:/ {printf "%s ", $3}' <<<"$dump")"
echo "windows build: $dll is $(stat -c %s "$dll") bytes stripped; its debug data is $dll.debug ($(stat -c %s "$dll.debug") bytes)"
# The chat library stand-in: its own PE32 DLL under the name the module loads, exporting exactly the six names.
chat=build/win32/halvex_twitch.dll
chatdump=$(i686-w64-mingw32-objdump -p "$chat")
grep -q "file format pei-i386" <<<"$chatdump" || fail "$chat is not a PE32 file for i386"
exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$chatdump" | awk '/\[/ && NR > 1 {print $NF}' | sort | tr '\n' ' ')
[ "$exports" = "init last_message last_sub major_version minor_version patch_version " ] || fail "$chat exports: $exports"
while read -r lib; do
  grep -qiw "$lib" <<<"$allowed ws2_32.dll" || fail "$chat imports $lib"
done < <(awk '/DLL Name:/ {print tolower($3)}' <<<"$chatdump")
check_stripped "$chat"
echo "windows build: $chat exports $exports; it is $(stat -c %s "$chat") bytes stripped, its debug data $chat.debug ($(stat -c %s "$chat.debug") bytes)"
# A routine of the wrong calling convention does not install at a site on the 32-bit build.
compile=(i686-w64-mingw32-g++-posix -std=c++20 -fsyntax-only -I. -Ikit/win32 tests/compile_fail/install_wrong_routine.cc)
"${compile[@]}" || fail "the compile checks' control case does not compile"
for c in WRONG_SIGNATURE WRONG_RESULT WRONG_WIDTH WRONG_CONVENTION WRONG_RESUME; do
  if "${compile[@]}" -D$c 2>/dev/null; then fail "$c compiles on the 32-bit build"; fi
done
echo "windows build: wrong signatures, results, result widths, conventions and resume addresses do not compile"
