# Fetching Debian source packages through a private apt configuration: the deb-src entries of the Debian
# archives the machine already installs from, kept in a folder of the caller's, so that the machine's own
# apt set-up is never changed. Sourced by the Windows build scripts.
# Usage: debian_source_dir=<folder for the apt state>; fetch_source PACKAGE[=VERSION] UNPACK_FOLDER
# (prints the unpacked source folder).

debian_apt_options() {
    printf '%s\n' -o "Dir::Etc::SourceList=$debian_source_dir/sources.list" \
        -o "Dir::Etc::SourceParts=$debian_source_dir/sources.list.d" \
        -o "Dir::State::Lists=$debian_source_dir/lists" -o "Dir::Cache=$debian_source_dir/cache" \
        -o "APT::Sandbox::User=root"
}

# The source entries of the Debian archives the machine already installs from.
write_source_entries() {
    local apt_dir=$debian_source_dir list sources
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$apt_dir/sources.list"
    fi
    for list in /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] && sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$list" >>"$apt_dir/sources.list"
    done
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /(^|\n)URIs:[^\n]*debian/ {
                 sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
            "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
    done
}

# Unpacks a source package into FOLDER once; prints the folder of its sources.
fetch_source() {
    local package=$1 folder=$2 tarball
    local -a options
    mapfile -t options < <(debian_apt_options)
    if [ ! -f "$folder/.unpacked" ]; then
        ls "$debian_source_dir/lists/"*Sources* >/dev/null 2>&1 || {
            write_source_entries
            apt-get "${options[@]}" -q update >&2 ||
                { echo "apt-get update of the Debian source entries failed" >&2; return 1; }
        }
        rm -rf "$folder" && mkdir -p "$folder"
        # A mirror may serve the package's upstream tarball but not its Debian part: the upstream
        # sources are then unpacked as they are (the library is built without Debian's patches).
        if ! (cd "$folder" && apt-get "${options[@]}" -q source "$package" >&2); then
            tarball=$(find "$folder" -maxdepth 1 -name "*.orig.tar.*" | head -1)
            [ -n "$tarball" ] || { echo "the sources of $package cannot be fetched" >&2; return 1; }
            echo "Debian's part of $package is missing on the mirror: its upstream sources are used" >&2
            tar -xf "$tarball" -C "$folder"
        fi
        touch "$folder/.unpacked"
    fi
    find "$folder" -mindepth 1 -maxdepth 1 -type d | head -1
}
