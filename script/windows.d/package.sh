#!/usr/bin/env bash
# Gathers the Windows programs with what they need to run into dist/Sobytex-LK-<version>-win64/, then writes the
# portable zip and the NSIS setup beside it.
#   script/windows.d/package.sh QT_PREFIX BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
source script/windows.d/common.sh package
qt="$1"
build="$2"
name="Sobytex-LK-$version-win64"
stage="dist/$name"

rm -rf "$stage" "dist/$name.zip" "dist/$name-setup.exe"
mkdir -p "$stage"/{platforms,styles,imageformats,printsupport,translations,help/en}

cp "$build/bin/sobytex-lk.exe" "$build/bin/sobytex-lk-cli.exe" "$stage/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport Qt6Network; do
    cp "$qt/bin/$dll.dll" "$stage/"
done
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
[ -f "$qt/plugins/styles/qwindowsvistastyle.dll" ] && cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
for p in qico qjpeg qgif; do
    [ -f "$qt/plugins/imageformats/$p.dll" ] && cp "$qt/plugins/imageformats/$p.dll" "$stage/imageformats/"
done
[ -f "$qt/plugins/printsupport/windowsprintersupport.dll" ] \
    && cp "$qt/plugins/printsupport/windowsprintersupport.dll" "$stage/printsupport/"
for lib in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    found="$(x86_64-w64-mingw32-g++-posix -print-file-name="$lib")"
    [ -f "$found" ] || found="$(find /usr/lib/gcc/x86_64-w64-mingw32 /usr/x86_64-w64-mingw32/lib -name "$lib" \
        -path '*posix*' -o -name "$lib" -path '*/x86_64-w64-mingw32/lib/*' | head -1)"
    cp "$found" "$stage/"
done
# Qt's own texts in Russian; in English they are Qt's source texts (its qtbase_en.qm is empty), and the program's
# own English catalog is embedded in the programs.
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"
cp help/*.html help/*.css "$stage/help/"
cp help/en/*.html "$stage/help/en/"
cp "$build/sobytex-lk.ico" "$stage/"
# Qt finds its plugins and translations beside the programs.
printf '[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n' > "$stage/qt.conf"
# Windows reads these with Notepad: CR LF.
sed 's/$/\r/' packaging/windows/README-windows.txt > "$stage/README.txt"
x86_64-w64-mingw32-strip "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

(cd dist && rm -f "$name.zip" && zip -qr9 "$name.zip" "$name")

# The uninstaller removes exactly the files installed, listed here from the stage.
files_nsh="$build/installed-files.nsh"
dirs_nsh="$build/installed-dirs.nsh"
: > "$files_nsh"
: > "$dirs_nsh"
(cd "$stage" && find . -type f | sed 's|^\./||' | sort) | while read -r f; do
    printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}" >> "$files_nsh"
done
(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r d; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}" >> "$dirs_nsh"
done
makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DSTAGE="$(realpath "$stage")" -DOUTFILE="$(realpath dist)/$name-setup.exe" \
    -DFILES_NSH="$(realpath "$files_nsh")" -DDIRS_NSH="$(realpath "$dirs_nsh")" \
    -DICON="$(realpath "$build/sobytex-lk.ico")" packaging/windows/sobytex-lk.nsi

echo "dist/$name-setup.exe  $(du -h "dist/$name-setup.exe" | cut -f1)"
echo "dist/$name.zip  $(du -h "dist/$name.zip" | cut -f1)"
