# Sourced by the Windows build scripts: makes `apt-get source` work on Debian 12 by adding a
# deb-src entry for bookworm when the machine has none (through sudo unless run as root).
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    as_root=
    [ "$(id -u)" -eq 0 ] || as_root=sudo
    $as_root tee /etc/apt/sources.list.d/velarix-deb-src.sources >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    $as_root apt-get -o DPkg::Lock::Timeout=900 update
fi
