#!/usr/bin/env bash
# Checks the unpacked Debian package as a desktop would see it and as the
# loader will: the menu entry and the AppStream metadata pass their
# validators and point at a program and an icon that exist; every library the
# packaged programs load is found through their run paths or comes from a
# package the .deb depends on; the run-time pieces no linked library shows
# (Qt's window-system plugin, the fonts) are dependencies too.
#   check_package.sh <output folder of build_package.sh>
set -euo pipefail
here=$(dirname "$0")
. "$here/unpack.sh"
unpack_package "$1"

status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# The package names of the Depends field, without versions or alternatives.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n' | sed 's/(.*//; s/:.*//; s/[[:space:]]//g' | sed '/^$/d')
depends_on() { grep -qx -- "$1" <<<"$depends"; }

# Sets owner to the Debian package that holds a file of the running system
# (empty if none); /lib and /usr/lib name the same folder on merged systems,
# but dpkg knows only one of them. Remembered, as every query reads dpkg's
# whole file list.
declare -A owners=()
owner_of() {
    local path candidate
    path=$(readlink -f "$1")
    if [ -z "${owners[$path]+set}" ]; then
        owners[$path]=""
        for candidate in "$path" "$1" "${path#/usr}" "/usr$path"; do
            owners[$path]=$(dpkg-query -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' || true)
            [ -n "${owners[$path]}" ] && break
        done
    fi
    owner=${owners[$path]}
}

# Menu entry and AppStream metadata.
shopt -s nullglob
desktops=("$root"/usr/share/applications/*.desktop)
metainfos=("$root"/usr/share/metainfo/*.metainfo.xml)
shopt -u nullglob
[ ${#desktops[@]} -eq 1 ] || fail "expected one desktop entry, found ${#desktops[@]}"
[ ${#metainfos[@]} -eq 1 ] || fail "expected one AppStream file, found ${#metainfos[@]}"
for desktop in "${desktops[@]}"; do
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $(basename "$desktop")"
    entry() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
    program=$(entry Exec | cut -d' ' -f1)
    [ -x "$root/usr/bin/$program" ] || fail "Exec=$program is not a program of the package"
    icon=$(entry Icon)
    [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
    # The icon theme's fallback size must be there; every size must be what its folder says.
    [ -f "$root/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "no 48x48 icon $icon"
    for png in "$root"/usr/share/icons/hicolor/*x*/apps/"$icon".png; do
        [ -f "$png" ] || continue
        size=$(basename "$(dirname "$(dirname "$png")")")
        file -b "$png" | grep -q "PNG image data, ${size%x*} x ${size#*x}," ||
            fail "$(file -b "$png") in the $size folder"
    done
done
# The document type: the menu entry opens .plotwerk files handed to it,
# and the package's shared-mime-info description passes update-mime-database
# (which checks it against its own rules) and yields the type with its glob.
for desktop in "${desktops[@]}"; do
    grep -qx 'MimeType=application/x-plotwerk;' "$desktop" || fail "the menu entry names no application/x-plotwerk"
    grep -q '^Exec=plotwerk %f$' "$desktop" || fail "the menu entry does not hand a file to the program"
done
mimes=("$root"/usr/share/mime/packages/*.xml)
if [ ${#mimes[@]} -ne 1 ] || [ ! -f "${mimes[0]}" ]; then
    fail "expected one shared-mime-info description in the package"
else
    xmllint --noout "${mimes[0]}" || fail "$(basename "${mimes[0]}") is no well-formed XML"
    data=$(mktemp -d)
    mime=$data/mime
    mkdir -p "$mime/packages"
    cp "${mimes[0]}" "$mime/packages/"
    log=$(XDG_DATA_HOME=$data update-mime-database "$mime" 2>&1) || fail "update-mime-database fails: $log"
    [ -z "$log" ] || fail "update-mime-database complains: $log"
    [ -f "$mime/application/x-plotwerk.xml" ] || fail "the description yields no application/x-plotwerk"
    grep -q ':application/x-plotwerk:\*\.plotwerk' "$mime/globs2" || fail "no glob *.plotwerk for the type"
    rm -rf "$data"
fi
[ -f "$root/usr/share/icons/hicolor/scalable/mimetypes/application-x-plotwerk.svg" ] ||
    fail "no icon for the document type"
for metainfo in "${metainfos[@]}"; do
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $(basename "$metainfo")"
done
# Across the tree: the metadata's desktop entry and the entry itself agree.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"

# Run paths and libraries of every ELF file in the package.
while IFS= read -r -d '' elf; do
    file -b "$elf" | grep -q '^ELF' || continue
    name=${elf#"$root"}
    for path in $(readelf -d "$elf" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p' | tr ':' ' '); do
        case $path in
            '$ORIGIN'*) ;;
            *) fail "$name has the run path $path, which points outside the installed tree" ;;
        esac
    done
    resolved=$(env -u LD_LIBRARY_PATH ldd "$elf" 2>&1) || fail "ldd cannot read $name: $resolved"
    for needed in $(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        # "lib => path (address)", or "path (address)" for the loader itself.
        path=$(awk -v lib="$needed" '$1 == lib && $2 == "=>" { print $3 }
                                     { n = split($1, part, "/"); if (n > 1 && part[n] == lib) print $1 }' <<<"$resolved")
        if [ -z "$path" ] || [ "$path" = "not" ]; then
            fail "$name needs $needed, which the loader does not find"
        elif [[ $path == "$root"/* ]]; then
            :
        else
            owner_of "$path"
            if [ -z "$owner" ]; then
                fail "$name loads $path, which belongs to no Debian package"
            elif ! depends_on "$owner"; then
                fail "$name needs $needed from $owner, which the package does not depend on"
            fi
        fi
    done
done < <(find "$root" -type f -print0)

# What Qt and the plot load without linking it.
xcb_owner=$(dpkg-query -S '*/qt6/plugins/platforms/libqxcb.so' 2>/dev/null | sed -n '1s/:.*//p' || true)
if [ -z "$xcb_owner" ]; then
    fail "no Debian package on this system holds Qt's xcb platform plugin"
elif ! depends_on "$xcb_owner"; then
    fail "the package does not depend on $xcb_owner, which holds Qt's xcb platform plugin"
fi
depends_on fonts-liberation || fail "the package does not depend on fonts-liberation"

# The command-line renderer: its manual page, and a plot drawn from the
# unpacked tree with no display.
[ -f "$root/usr/share/man/man1/plotwerk-render.1" ] || fail "no manual page of plotwerk-render"
[ -f "$root/usr/share/man/man1/plotwerk.1" ] || fail "no manual page of plotwerk"
[ -f "$root/usr/share/plotwerk/plotwerk-points-1.schema.json" ] ||
    fail "no schema of plotwerk-render's special points"
if [ -x "$root/usr/bin/plotwerk-render" ]; then
    out=$(mktemp -d)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/plotwerk-render" \
        --size 40x30mm -o "$out/plot.png" || fail "the installed plotwerk-render cannot draw"
    file -b "$out/plot.png" | grep -q "PNG image data, 151 x 113," ||
        fail "the installed plotwerk-render wrote $(file -b "$out/plot.png" 2>&1)"
    rm -rf "$out"
else
    fail "no plotwerk-render in the package"
fi

[ $status -eq 0 ] && echo "package $(basename "$deb") checked"
exit $status
