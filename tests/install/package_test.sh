#!/usr/bin/env bash
# Builds the Debian package from the build folder into a scratch folder,
# unpacks it there with dpkg-deb -x (nothing is installed on the machine) and
# uses the unpacked tree alone: paths, publish, preview, the desktop entry and
# file type, the manual page, the completion; then lintian on the package.
#   package_test.sh BUILD_DIR NODE_MODULES SCRATCH
set -euo pipefail

build=$1
node_modules=$2
scratch=$3

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    "$@" || fail "$what"
}
contains() { grep -qF -- "$2" <<<"$1"; }

rm -rf "$scratch"
mkdir -p "$scratch/home"
# Nothing of the caller's environment may point the program elsewhere, and
# its settings stay in the scratch folder.
unset PAGEWRIGHT_NODE_MODULES QT_QPA_PLATFORM
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" LC_ALL=C.UTF-8

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack" >&2
    exit 1
fi
debs=("$scratch"/package/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: cpack made ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
pagewright="$usr/bin/pagewright"

# --- the package's fields
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6webenginewidgets6 fonts-liberation \
    fonts-font-awesome; do
    check "Depends names $package: $depends" contains "$depends" "$package"
done
check "the description has a synopsis and an extended text" \
    test "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 3

# --- the layout
for file in bin/pagewright lib/pagewright/modules/Arbelon.upgx lib/pagewright/pagedock.so \
    share/pagewright/jquery/dist/jquery.min.js \
    share/pagewright/font-awesome/css/font-awesome.min.css \
    share/pagewright/font-awesome/fonts/fontawesome-webfont.woff2 \
    share/applications/pagewright-arbelon.desktop \
    share/mime/packages/pagewright-arbelon.xml \
    share/icons/hicolor/scalable/apps/pagewright-arbelon.svg \
    share/man/man1/pagewright.1.gz \
    share/bash-completion/completions/pagewright \
    share/doc/pagewright-arbelon/copyright share/doc/pagewright-arbelon/changelog.gz; do
    check "the package holds usr/$file" test -f "$usr/$file"
done
# The browser engine is the page dock's library's alone.
check "the program does not link the browser engine" \
    test -z "$(objdump -p "$pagewright" | grep -E 'NEEDED +libQt6WebEngine')"
check "the page dock's library links it" \
    test -n "$(objdump -p "$usr/lib/pagewright/pagedock.so" | grep -E 'NEEDED +libQt6WebEngineWidgets')"
for size in 16 22 24 32 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x${size}/apps/pagewright-arbelon.png"
    # Width and height are the PNG header's bytes 16 to 23.
    check "a ${size}x${size} icon" test "$(od -An -tx1 -j16 -N8 "$icon" 2>/dev/null | tr -d ' \n')" \
        = "$(printf '%08x%08x' "$size" "$size")"
done
copyright=$(cat "$usr/share/doc/pagewright-arbelon/copyright")
for licence in "License: Expat" "License: OFL-1.1" "jQuery Foundation" "Twitter, Inc" "Dave Gandy"; do
    check "the copyright file names $licence" contains "$copyright" "$licence"
done

# --- where the program looks: all inside the unpacked tree
paths=$("$pagewright" paths)
check "paths finds the module in the tree: $paths" \
    contains "$paths" "module: $usr/lib/pagewright/modules/Arbelon.upgx"$'\n'
check "paths finds the shared files in the tree: $paths" \
    contains "$paths" "shared files: $usr/share/pagewright"$'\n'
guide="$usr/lib/pagewright/modules/Arbelon.pdf"
if [[ -f "$build/bin/Arbelon.pdf" ]]; then
    check "the guide lies beside the module" cmp -s "$build/bin/Arbelon.pdf" "$guide"
    check "paths finds the guide: $paths" contains "$paths" "guide: $guide"$'\n'
else
    echo "note: the build made no guide; none is packaged"
    check "paths reports the guide missing: $paths" contains "$paths" "guide: $guide (missing)"
fi

# --- publish: jQuery always, Font Awesome when a record has an icon
site="$scratch/site"
check "publish prints the page and counts the files" \
    test "$("$pagewright" publish -o "$site")" = "$site/index.html"$'\n'"$site: 5 file(s) written, 0 unchanged"
check "the site has jQuery 1.12.4" cmp -s "$node_modules/jquery/dist/jquery.min.js" \
    "$site/jquery-1.12.4.min.js"
check "the page loads jQuery" grep -qF '<script src="jquery-1.12.4.min.js"></script>' "$site/index.html"
check "no Font Awesome without icons" test ! -e "$site/font-awesome"

"$pagewright" dump -o "$scratch/bar.json"
sed -i '0,/"m_strIcon": ""/s//"m_strIcon": "print"/' "$scratch/bar.json"
"$pagewright" load-json "$scratch/bar.json" -o "$scratch/icons.pwx"
"$pagewright" publish "$scratch/icons.pwx" -o "$scratch/icons" >/dev/null
check "the icon site has Font Awesome's style sheet" \
    cmp -s "$node_modules/font-awesome/css/font-awesome.min.css" \
    "$scratch/icons/font-awesome/css/font-awesome.min.css"
for font in "$node_modules"/font-awesome/fonts/*; do
    check "the icon site has $(basename "$font")" \
        cmp -s "$font" "$scratch/icons/font-awesome/fonts/$(basename "$font")"
done
check "the icon page links Font Awesome" \
    grep -qF 'href="font-awesome/css/font-awesome.min.css"' "$scratch/icons/index.html"

# A tree without its shared files fails and names its own folder, never the
# build machine's npm packages.
cp -a "$root" "$scratch/broken"
rm -r "$scratch/broken/usr/share/pagewright"
status=0
message=$("$scratch/broken/usr/bin/pagewright" publish -o "$scratch/broken-site" 2>&1) || status=$?
check "publish without shared files fails: $message" test "$status" -eq 1
check "and names the tree's folder: $message" contains "$message" "$scratch/broken/usr/share/pagewright/"

# --- preview
preview=$("$pagewright" preview -o "$scratch/bar.png")
check "preview reports the minimum size: $preview" contains "$preview" "minimum size: "
check "preview writes a PNG" test "$(head -c 8 "$scratch/bar.png" | od -An -tx1 | tr -d ' \n')" \
    = 89504e470d0a1a0a

# --- desktop entry and file type
desktop="$usr/share/applications/pagewright-arbelon.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
check "the desktop entry has no errors or warnings: $report" \
    test -z "$(grep -E 'error|warning' <<<"$report")"
check "the entry runs pagewright edit %f" grep -qx 'Exec=pagewright edit %f' "$desktop"
check "the entry is called Pagewright Arbelon" grep -qx 'Name=Pagewright Arbelon' "$desktop"
check "the entry opens projects" grep -qx 'MimeType=application/x-pagewright-project;' "$desktop"
mkdir -p "$scratch/mime/packages"
cp "$usr/share/mime/packages/pagewright-arbelon.xml" "$scratch/mime/packages/"
check "update-mime-database accepts the file type" update-mime-database "$scratch/mime"
check "*.pwx is a Pagewright project" \
    grep -q '^[0-9]*:application/x-pagewright-project:\*\.pwx$' "$scratch/mime/globs2"

# --- manual page: renders cleanly and covers every command and option
manpage="$usr/share/man/man1/pagewright.1.gz"
warnings=$(man --warnings -l "$manpage" 2>&1 >/dev/null) || fail "man -l failed"
check "man -l renders without warnings: $warnings" test -z "$warnings"
rendered=$(MANWIDTH=200 man -l "$manpage" 2>/dev/null | col -b)
commands=$("$pagewright" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z][-a-z]*\) .*/\1/p')
check "the program lists its commands" test -n "$commands"
for command in $commands; do
    check "the manual page has a section for $command" grep -q "^   $command — " <<<"$rendered"
    for option in $("$pagewright" "$command" --help | grep -o -- '\(^\|[[ ]\)--*[a-z][-a-z]*' | tr -d '[ '); do
        check "the manual page mentions $command $option" contains "$rendered" "$option"
    done
done

# --- completion
complete_words() {  # complete_words WORD...: completions of the last word
    (
        cd "$scratch/files"
        # shellcheck disable=SC1091
        source /usr/share/bash-completion/bash_completion
        # shellcheck disable=SC1091
        source "$usr/share/bash-completion/completions/pagewright"
        COMP_WORDS=("$pagewright" "$@")
        COMP_CWORD=$#
        COMP_LINE="${COMP_WORDS[*]}"
        COMP_POINT=${#COMP_LINE}
        COMPREPLY=()
        _pagewright 2>/dev/null
        printf '%s\n' "${COMPREPLY[@]}" | sort
    )
}
mkdir -p "$scratch/files/sub"
touch "$scratch/files/a.pwx" "$scratch/files/b.txt"
# Each check names what it got, so that a failure says how it failed.
got=$(complete_words pu)
check "pagewright pu completes to publish (got '$got')" test "$got" = publish
got=$(complete_words '')
check "every command completes (got '$got')" test "$got" = "$(printf '%s\nhelp\n' "$commands" | sort)"
got=$(complete_words publish --no)
check "publish --no completes to --node-modules (got '$got')" test "$got" = --node-modules
got=$(complete_words dump '')
check "a project argument completes to projects and folders (got '$got')" \
    test "$got" = "$(printf 'a.pwx\nsub')"
got=$(complete_words publish -o '')
check "publish -o completes to folders (got '$got')" test "$got" = sub

# --- lintian: no errors
if ! lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1; then
    fail "lintian reports errors"
fi
sed -n '/^[EW]:/p' "$scratch/lintian.log"

if ((failures)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "package $(basename "$deb"): every check passed"
