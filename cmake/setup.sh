# Shared by ./run and ./check, which source it from the repository's root.

# install_packages NAME...: installs those that are missing.
install_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}" >&2
    as_root apt-get update -qq >&2
    as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# packages_in SECTION...
packages_in() {
    awk -v wanted=" $* " '
        /^\[/ { listed = index(wanted, " " substr($0, 2, length($0) - 2) " "); next }
        listed && /^[a-z]/' packages.txt
}

set_up() {
    install_packages $(packages_in tools libraries headers assets drivers tests)
}

set_up_sanitizers() {
    install_packages $(packages_in sanitizers)
}

set_up_arm64() {
    dpkg --print-foreign-architectures | grep -qx arm64 || as_root dpkg --add-architecture arm64
    install_packages $(packages_in arm64) $(packages_in libraries | sed 's/$/:arm64/')
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >&2
    ninja -C "build/$preset" -j "$(nproc)" "$@" >&2
}
